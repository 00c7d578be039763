/*
 * Holds one main window against tables of expected places, texts, list entries, keys and pictures.
 * The window, its editor and the game data are built once and shared by the whole run, and no game
 * is loaded into them, which is why boxes are expected empty and lists without a selection. A
 * function ending in _data fills a table, and QtTest then calls the function of the same name once
 * for each row. Controls are found by object name below the client area, menus below the menu bar.
 * Tests that need real focus, keys or clicks show the window and hide it again at their end, so
 * that the next one starts from a hidden window.
 */
#include "main/Artwork.h"
#include "main/MainWindow.h"
#include "model/CodeLists.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

// The main window as the user meets it: its size, the places, captions and keyboard order of its
// controls, the menus, the pictures and whether every caption fits its control in the
// application's font. Places are pixels, from the twips of the design (15 twips a pixel).
class MainWindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once, before the first test function. The GameData stays as constructed,
    // so the window shows neither a team nor a player.
    void initTestCase() {
        // The style comes before the window, so that the sizes and fonts measured later are those
        // of the application and not of the platform's default style.
        ui::applyApplicationStyle(*qApp);
        data = std::make_unique<GameData>();
        editor = std::make_unique<GameEditor>(*data);
        window = std::make_unique<MainWindow>(*editor);
        // fonts of a class take effect when the widgets are polished, as showing them does
        window->ensurePolished();
    }

    // At 15 twips a pixel, 8640 / 15 = 576 and 6030 / 15 = 402.
    void clientAreaSize() {
        // 8640 x 6030 twips below the menu bar
        QCOMPARE(window->clientArea()->size(), QSize(576, 402));
    }

    // Samples from each part of the window; the columns and rows are covered by the tests below. A
    // place is x, y, width and height, relative to the control's parent.
    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("group list") << "Combo1" << QRect(8, 8, 193, 21);
        QTest::newRow("support") << "Text1(12)" << QRect(96, 212, 101, 19);
        QTest::newRow("second banner") << "Image2" << QRect(16, 288, 169, 105);
        // The line fills x 208 and 209. It stands in the gap between the group list, which ends
        // before 8 + 193 = 201, and the squad list, which begins at 216.
        QTest::newRow("left separator") << "Line1" << QRect(208, 4, 2, 392);
        QTest::newRow("squad list") << "List1" << QRect(216, 8, 125, 251);
        QTest::newRow("Delete player") << "Command2" << QRect(216, 364, 121, 25);
        QTest::newRow("surname") << "Text1(7)" << QRect(484, 8, 85, 21);
        QTest::newRow("potential") << "Text1(6)" << QRect(452, 348, 113, 17);
        QTest::newRow("shown player's number") << "Label3" << QRect(384, 372, 109, 17);
    }
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QCOMPARE(control<QWidget>(name)->geometry(), place);
    }

    // Every control of a column has the same left edge (and width).
    void columnsLineUp_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width"); // 0: the widths differ
        QTest::newRow("team captions")
            << QStringList{"Label2(15)", "Label2(14)", "Label2(17)", "Label2(16)",
                           "Label2(18)", "Label2(19)", "Label2(20)"}
            << 8 << 81;
        // The captions end at 8 + 81 = 89, which leaves 7 pixels before the fields at 96.
        QTest::newRow("team fields")
            << QStringList{"lblteamno", "Text1(8)",  "Text1(9)", "Combo4(5)",
                           "Text1(10)", "Text1(11)", "Text1(12)"}
            << 96 << 101;
        // The list is 125 pixels wide and the buttons are 121, so only the left edge is common to
        // them.
        QTest::newRow("squad buttons")
            << QStringList{"List1", "Command3", "Command1", "Command4", "Command2"} << 216 << 0;
        QTest::newRow("player captions")
            << QStringList{"Label2(1)", "Label2(13)", "Label2(22)", "Label2(2)", "Label2(3)",
                           "Label2(4)", "Label2(5)",  "Label2(6)",  "Label2(7)", "Label2(8)",
                           "Label2(9)", "Label2(10)", "Label2(11)", "Label2(12)"}
            << 360 << 89;
        // The captions end at 360 + 89 = 449, 3 pixels before these fields. Only the first field
        // of each row is listed, as the surname and the other date parts stand further right.
        QTest::newRow("player fields")
            << QStringList{"Text1(15)", "Text1(0)", "Combo3",    "Combo4(0)", "Combo4(1)",
                           "Text1(1)",  "Text1(2)", "Combo4(2)", "Combo4(3)", "Text1(3)",
                           "Text1(4)",  "Text1(5)", "Combo4(4)", "Text1(6)"}
            << 452 << 0;
    }
    void columnsLineUp() {
        QFETCH(QStringList, names);
        QFETCH(int, left);
        QFETCH(int, width);
        for (const QString& name : names) {
            const QWidget* widget = control<QWidget>(name);
            // QVERIFY2 is used for its message: a failure names the control that is out of line,
            // which the row's name alone would not tell.
            QVERIFY2(widget->x() == left, qPrintable(name));
            // A width of 0 in the table switches this check off and leaves only the left edge
            // compared.
            QVERIFY2(width == 0 || widget->width() == width, qPrintable(name));
        }
    }

    // Each caption stands on the line of its field.
    void rowsLineUp_data() {
        // Only the top edges are compared, so a caption and its field may differ in height. The
        // row below a drop-down list starts 28 pixels further down, the row below a single-line
        // box 24, except that the player's name is followed by a step of 28. For example, the
        // team's home country at 136 puts the reputation at 164, and the wealth follows at 188.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("top");
        QTest::newRow("Team number") << QStringList{"Label2(15)", "lblteamno"} << 64;
        QTest::newRow("Team Name") << QStringList{"Label2(14)", "Text1(8)"} << 88;
        QTest::newRow("Abbr.") << QStringList{"Label2(17)", "Text1(9)"} << 112;
        QTest::newRow("Home Country of the team") << QStringList{"Label2(16)", "Combo4(5)"} << 136;
        QTest::newRow("Reputation") << QStringList{"Label2(18)", "Text1(10)"} << 164;
        QTest::newRow("Wealth") << QStringList{"Label2(19)", "Text1(11)"} << 188;
        QTest::newRow("Support") << QStringList{"Label2(20)", "Text1(12)"} << 212;
        QTest::newRow("Player Name") << QStringList{"Label2(1)", "Text1(15)", "Text1(7)"} << 8;
        // One date takes three text boxes, with the two slash labels between them, so six controls
        // have to share this line.
        QTest::newRow("Date of birth")
            << QStringList{"Label2(13)", "Text1(0)", "Label1", "Text1(13)", "Label4", "Text1(14)"}
            << 36;
        QTest::newRow("Home Country of the player") << QStringList{"Label2(22)", "Combo3"} << 60;
        QTest::newRow("Bat position") << QStringList{"Label2(2)", "Combo4(0)"} << 88;
        QTest::newRow("Bats") << QStringList{"Label2(3)", "Combo4(1)"} << 116;
        QTest::newRow("Bat skill") << QStringList{"Label2(4)", "Text1(1)"} << 144;
        QTest::newRow("Bat aggr.") << QStringList{"Label2(5)", "Text1(2)"} << 168;
        QTest::newRow("Bowl Type") << QStringList{"Label2(6)", "Combo4(2)"} << 192;
        QTest::newRow("Bowls") << QStringList{"Label2(7)", "Combo4(3)"} << 220;
        QTest::newRow("Bowl Skill") << QStringList{"Label2(8)", "Text1(3)"} << 248;
        QTest::newRow("Bowl Economy") << QStringList{"Label2(9)", "Text1(4)"} << 272;
        QTest::newRow("Field ability") << QStringList{"Label2(10)", "Text1(5)"} << 296;
        QTest::newRow("Fields at") << QStringList{"Label2(11)", "Combo4(4)"} << 320;
        QTest::newRow("Potential") << QStringList{"Label2(12)", "Text1(6)"} << 348;
    }
    void rowsLineUp() {
        QFETCH(QStringList, names);
        QFETCH(int, top);
        for (const QString& name : names)
            QVERIFY2(control<QWidget>(name)->y() == top, qPrintable(name));
    }

    // The four buttons stand one below the other, 25 pixels high with 7 between them.
    void squadButtonsStack() {
        // Listed from top to bottom, which is not the order of the names. Each top is the one
        // before plus 25 + 7 = 32: 268, 300, 332, 364.
        const std::pair<const char*, int> tops[] = {
            {"Command3", 268}, {"Command1", 300}, {"Command4", 332}, {"Command2", 364}};
        for (const auto& [name, top] : tops) {
            QCOMPARE(control<QWidget>(QString::fromLatin1(name))->geometry(),
                     QRect(216, top, 121, 25));
        }
    }

    // Each entry is the control's name, a space and its caption in quotes. The whole list is
    // compared, so a caption that was added to the window without an entry here fails the test
    // just as a missing one does.
    void captions() {
        QStringList expected{
            "Label2(15) \"Team number\"",
            "lblteamno \"123\"",
            "Label2(14) \"Team Name\"",
            "Label2(17) \"Abbr.\"",
            "Label2(16) \"Home Country\"",
            "Label2(18) \"Reputation\"",
            "Label2(19) \"Wealth\"",
            "Label2(20) \"Support\"",
            "Command3 \"Add New Player\"",
            "Command1 \"Add Existing Player (s)\"",
            "Command4 \"Replace Player\"",
            "Command2 \"Delete player\"",
            "Label2(1) \"Player Name\"",
            "Label2(13) \"Date of birth\"",
            "Label1 \"/\"",
            "Label4 \"/\"",
            "Label2(22) \"Home Country\"",
            "Label2(2) \"Bat position\"",
            "Label2(3) \"Bats\"",
            "Label2(4) \"Bat skill\"",
            "Label2(5) \"Bat aggr.\"",
            "Label2(6) \"Bowl Type\"",
            "Label2(7) \"Bowls\"",
            "Label2(8) \"Bowl Skill\"",
            "Label2(9) \"Bowl Economy\"",
            "Label2(10) \"Field ability\"",
            "Label2(11) \"Fields at\"",
            "Label2(12) \"Potential\"",
            "Label3 \"\"",
            // hidden: they name the group and team lists for screen readers
            "lblCombo1 \"Country group\"",
            "lblCombo2 \"Team\"",
        };
        // The comparison goes position by position, while the list above is written column by
        // column. Sorting goes by characters and not by numbers, so "Label2(10)" comes before
        // "Label2(2)".
        expected.sort();
        QCOMPARE(test::captionsOf(window->clientArea()), expected);
    }

    // Holds only as long as no test before it has put a team or a player into the shared window.
    void textBoxesStartEmpty() {
        for (const char* name :
             {"Text1(8)", "Text1(9)", "Text1(10)", "Text1(11)", "Text1(12)", "Text1(15)",
              "Text1(7)", "Text1(0)", "Text1(13)", "Text1(14)", "Text1(1)", "Text1(2)", "Text1(3)",
              "Text1(4)", "Text1(5)", "Text1(6)"})
            QVERIFY2(ui::control<QLineEdit>(window->clientArea(), name)->text().isEmpty(), name);
    }

    void windowItself() {
        QCOMPARE(window->objectName(), QStringLiteral("main"));
        // With the place for the mark of unsaved changes.
        QCOMPARE(window->windowTitle(), QStringLiteral("QUILBO editor[*]"));
        // Each flag is tested by itself, because windowFlags() also carries the window type and
        // other hints that may differ between platforms.
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        // The window is not shown here, so isVisible() would be false for every control.
        // isHidden() is true only for a control that was hidden itself.
        QVERIFY(control<QLabel>("Label3")->isHidden());
        // The text the label has as long as no team's number has replaced it.
        QCOMPARE(control<QLabel>("lblteamno")->text(), QStringLiteral("123"));
        // findChild returns null when there is no such timer, so the pointer is checked before it
        // is used.
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 100);
        // Building the window must not start the timer; it only has its interval of 100
        // milliseconds set.
        QVERIFY(!timer->isActive());
    }

    // The expected entries come from the code lists themselves, so this checks which list each box
    // is filled from and in what order, not the wording of the entries. The batting and the
    // bowling hand share one list.
    void dropDownsHoldTheCodeLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("groups") << "Combo1" << CountryGroupList.texts();
        QTest::newRow("home country") << "Combo4(5)" << HomeCountryList.texts();
        QTest::newRow("nationality") << "Combo3" << CountryList.texts();
        QTest::newRow("bat position") << "Combo4(0)" << BatPositionList.texts();
        QTest::newRow("bats") << "Combo4(1)" << HandList.texts();
        QTest::newRow("bowl type") << "Combo4(2)" << BowlTypeList.texts();
        QTest::newRow("bowls") << "Combo4(3)" << HandList.texts();
        QTest::newRow("fields at") << "Combo4(4)" << FieldingPositionList.texts();
        // Empty because no group is chosen and no game is loaded.
        QTest::newRow("teams") << "Combo2" << QStringList();
    }
    void dropDownsHoldTheCodeLists() {
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        auto* box = control<QComboBox>(name);
        QVERIFY(!box->isEditable());
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, entries);
        // QComboBox normally makes the first entry current when an empty box is filled. A box at
        // -1 shows no value, so it does not pretend to hold a code before a record is shown.
        QCOMPARE(box->currentIndex(), -1);
    }

    // Measures each text with the font metrics of its own widget and compares it with the room the
    // style leaves inside that kind of control. An overlong caption would be cut off without any
    // other sign.
    void everyCaptionFits() {
        const QWidget* client = window->clientArea();
        // Direct children only: the inner parts of the controls, such as the views of the
        // drop-down lists, belong to those controls and are not measured by themselves.
        for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QByteArray name = widget->objectName().toLatin1();
            const QFontMetrics metrics = widget->fontMetrics();
            const QStyle* style = widget->style();
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
            // A picture has no caption to measure. The test comes ahead of the QLabel branch, so
            // that a picture that is also a label is not measured as one.
            if (qobject_cast<ui::ClickablePicture*>(widget))
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= widget->width(), name);
                QVERIFY2(metrics.height() <= widget->height(), name);
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                // the label is drawn inside the button's contents rectangle
                QStyleOptionButton option;
                // Takes the button's size, state and font metrics into the option. Without it the
                // style would compute the contents of an empty rectangle.
                option.initFrom(button);
                option.text = button->text();
                const QRect contents =
                    style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                QVERIFY2(metrics.horizontalAdvance(button->text()) <= contents.width(), name);
                QVERIFY2(metrics.height() <= contents.height(), name);
            } else if (qobject_cast<QLineEdit*>(widget)) {
                // Only the height matters, as the text is the user's: one line of text and the
                // frame above and below it must fit.
                QVERIFY2(metrics.height() + 2 * frame <= widget->height(), name);
            } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
                QStyleOptionComboBox option;
                option.initFrom(box);
                // The edit field is what remains of the box beside its arrow and frame, so the
                // entries are compared with less than the full width.
                const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, box);
                // Checked ahead of the loop, so the height is tested for the team list too, which
                // has no entries here.
                QVERIFY2(metrics.height() <= field.height(), name);
                for (int i = 0; i < box->count(); ++i)
                    QVERIFY2(metrics.horizontalAdvance(box->itemText(i)) <= field.width(),
                             qPrintable(QStringLiteral("%1: %2").arg(name, box->itemText(i))));
            }
        }
        // Joined into one string, so that a failure prints all the captions found and not just
        // that the list was not empty.
        QCOMPARE(test::unreadableCaptions(client).join(u';'), QString());
    }

    // Reads the order from the running window, because the place of the controls says nothing
    // about it: from the squad list it goes up the player sheet from the fielding position, and
    // the last two date parts, the forename and the nationality come at the very end.
    void tabOrderStartsAtTheSquadList() {
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() is null as long as no window of the application is active,
        // so the focus can be checked only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("List1"));
        const QStringList order{
            "List1",     "Combo4(4)", "Text1(6)",  "Combo4(3)", "Combo4(2)", "Combo4(1)",
            "Combo4(0)", "Text1(5)",  "Text1(4)",  "Text1(3)",  "Text1(2)",  "Text1(1)",
            "Text1(0)",  "Text1(7)",  "Text1(8)",  "Text1(9)",  "Combo4(5)", "Text1(10)",
            "Text1(11)", "Text1(12)", "Command1",  "Command2",  "Command3",  "Command4",
            "Combo2",    "Combo1",    "Text1(13)", "Text1(14)", "Text1(15)", "Combo3",
        };
        QCOMPARE(test::tabOrderFrom(control<QWidget>("List1")), order);
        // The window is shared, so it is hidden again for the tests that follow.
        window->hide();
    }

    // The menu and item columns hold object names, the caption columns the texts with their "&"
    // marks. An empty QKeySequence states that the item has no shortcut, so one added by mistake
    // fails the row.
    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("options") << "file"
                                 << "&File"
                                 << "opt"
                                 << "&Options" << QKeySequence();
        // A single "&" marks the access key, here U, while "&&" shows one plain ampersand.
        QTest::newRow("save") << "file"
                              << "&File"
                              << "updf"
                              << "&Update Player && Team data file"
                              << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("exit") << "file"
                              << "&File"
                              << "exit"
                              << "E&xit" << QKeySequence();
        // The access key is P, as O already belongs to Options in the same menu.
        QTest::newRow("open game") << "file"
                                   << "&File"
                                   << "openGame"
                                   << "O&pen Game\u2026" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("quit") << "file"
                              << "&File"
                              << "quit"
                              << "&Quit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("help contents") << "help"
                                       << "&Help"
                                       << "helpContents"
                                       << "Help &Contents\u2026" << QKeySequence();
        QTest::newRow("help") << "help"
                              << "&Help"
                              << "hoe"
                              << "Help On Editor" << QKeySequence(Qt::Key_F1);
        QTest::newRow("about") << "help"
                               << "&Help"
                               << "abt"
                               << "&About" << QKeySequence();
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QString, menuCaption);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        auto* menuWidget = ui::control<QMenu>(window->menuBar(), menu.toLatin1().constData());
        QCOMPARE(menuWidget->title(), menuCaption);
        QAction* action = test::menuItemNamed(*window, item.toLatin1().constData());
        // The item was looked up in the whole window, so this is what ties it to the menu named in
        // the row.
        QVERIFY(menuWidget->actions().contains(action));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }

    // Options stays the first item of the File menu, and no two items of a menu share an access
    // key, which would make the key only move between them.
    void menuAccessKeys() {
        QCOMPARE(window->menus().file->actions().first(), window->menus().options);
        // Takes every menu below the menu bar, so a menu added later is covered without a change
        // here.
        for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
            QStringList keys;
            for (const QAction* item : menu->actions()) {
                // Works on a copy and drops the doubled ampersands first, since they stand for a
                // plain character. Otherwise a caption such as "A && &B" would give "&" as its key
                // instead of "b".
                const QString text = QString(item->text()).replace(QStringLiteral("&&"), QString());
                const qsizetype mark = text.indexOf(u'&');
                // An item without a mark, such as "Help On Editor" or a separator, adds no key.
                // Letters are compared in lower case, because access keys do not depend on case.
                if (mark >= 0 && mark + 1 < text.size())
                    keys.append(text.at(mark + 1).toLower());
            }
            // The set drops repeated keys, so the two counts differ as soon as one is used twice.
            // The five File captions listed above give o, u, x, p and q, five of five; a second
            // "o" would make six keys but still five distinct ones.
            const QStringList distinct(QSet<QString>(keys.cbegin(), keys.cend()).values());
            QVERIFY2(distinct.size() == keys.size(),
                     qPrintable(menu->objectName() + QStringLiteral(": ") + keys.join(u' ')));
        }
    }

    void helpMessageOnF1() {
        // Set up before the key is pressed: it records the message box and answers it, where a
        // real modal box would wait for a user.
        test::ScriptedMessageBoxes boxes;
        window->show();
        // The F1 shortcut belongs to an action of this window and is triggered only while the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F1);
        // The count is checked first, since the checks below index the first entry.
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Help"));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Please read help.txt file for help on QUILBO editor."));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        window->hide();
    }

    // The size is that of the stored picture and not of its place in the window: the second one
    // has 270 x 135 pixels but a place of 169 x 105. The addresses are macros that the build has
    // to define.
    void banners_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QUrl>("address");
        QTest::newRow("first") << "Image1" << QSize(400, 100)
                               << QUrl(QStringLiteral(QUILBO_BANNER1_URL));
        QTest::newRow("second") << "Image2" << QSize(270, 135)
                                << QUrl(QStringLiteral(QUILBO_BANNER2_URL));
    }
    void banners() {
        QFETCH(QString, name);
        QFETCH(QSize, pictureSize);
        QFETCH(QUrl, address);
        // shown from the stored pixels, not painted afresh at start-up
        for (const char* picture : {"banner1.rgba", "banner2.rgba", "pointer.rgba", "icon.rgba"})
            QVERIFY2(QFile::exists(QStringLiteral(":/quilbo/main/") + QLatin1String(picture)),
                     picture);
        auto* banner = control<ui::ClickablePicture>(name);
        QCOMPARE(banner->pixmap().size(), pictureSize);
        // BitmapCursor is the shape Qt reports for a cursor made from a picture.
        QCOMPARE(banner->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(banner->cursor().pixmap().size(), QSize(32, 32));
        // An invalid address in the build settings could still equal the one the banner opens, so
        // it is ruled out separately.
        QVERIFY(address.isValid());

        // Collects the addresses the clicks open, so it has to exist before the first click.
        test::OpenedUrls opened;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(banner, Qt::LeftButton);
        QTest::mouseClick(banner, Qt::LeftButton);
        // every click opens another browser window
        QCOMPARE(opened.urls, QList<QUrl>({address, address}));
        window->hide();
    }

private:
    // The Latin-1 copy of the name is a temporary that lives until the end of the return
    // statement, which is long enough for the lookup.
    template <class T> T* control(const QString& name) const {
        return ui::control<T>(window->clientArea(), name.toLatin1().constData());
    }

    // Members are destroyed in reverse order, so the window goes before the editor it was given,
    // and the editor before its data. Keep this order.
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
};

// Q_OBJECT in a .cpp file needs the moc output included at the end of that same file, or the class
// does not link.
QUILBO_GUI_TEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"

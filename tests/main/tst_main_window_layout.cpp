#include "MainWindowDriver.h"
#include "main/Artwork.h"
#include "main/MainWindowControls.h"
#include "model/CodeLists.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ClickablePicture.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;
using test::controlOf;

// The built window against its control table: names, kinds, places and captions, the menus,
// the pictures and whether every caption fits its control in the application's font.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        data = std::make_unique<GameData>();
        editor = std::make_unique<GameEditor>(*data);
        window = std::make_unique<MainWindow>(*editor);
        // fonts of a class take effect when the widgets are polished, as showing them does
        window->ensurePolished();
    }

    void everyControlStandsAtItsPlace() {
        for (const ui::ControlEntry& declared : mainwindow::kMainWindowControls) {
            const QString name = QString::fromLatin1(declared.name);
            QWidget* widget = window->clientArea()->findChild<QWidget*>(name);
            QVERIFY2(widget, declared.name);
            QCOMPARE(widget->geometry(), ui::twipsRect(declared));
            const QString caption = QString::fromUtf8(declared.caption ? declared.caption : "");
            switch (declared.kind) {
            case ui::ControlKind::Label:
                QVERIFY2(qobject_cast<QLabel*>(widget), declared.name);
                QCOMPARE(qobject_cast<QLabel*>(widget)->text(), caption);
                break;
            case ui::ControlKind::Button:
                QVERIFY2(qobject_cast<QPushButton*>(widget), declared.name);
                QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), caption);
                break;
            case ui::ControlKind::TextBox:
                QVERIFY2(qobject_cast<QLineEdit*>(widget), declared.name);
                QVERIFY2(qobject_cast<QLineEdit*>(widget)->text().isEmpty(), declared.name);
                break;
            case ui::ControlKind::DropDown:
                QVERIFY2(qobject_cast<QComboBox*>(widget), declared.name);
                QVERIFY2(!qobject_cast<QComboBox*>(widget)->isEditable(), declared.name);
                break;
            case ui::ControlKind::ListBox:
                QVERIFY2(qobject_cast<QListWidget*>(widget), declared.name);
                break;
            case ui::ControlKind::Picture:
                QVERIFY2(qobject_cast<ui::ClickablePicture*>(widget), declared.name);
                break;
            default:
                QVERIFY2(qobject_cast<QFrame*>(widget), declared.name);
            }
        }
        QCOMPARE(window->clientArea()->size(),
                 ui::twipsSize(mainwindow::kMainWindowWidth, mainwindow::kMainWindowHeight));
    }

    void windowItself() {
        QCOMPARE(window->objectName(), QStringLiteral("main"));
        // With the place for the mark of unsaved changes.
        QCOMPARE(window->windowTitle(), QStringLiteral("QUILBO editor[*]"));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(controlOf<QLabel>(*window, "Label3")->isHidden());
        QCOMPARE(controlOf<QLabel>(*window, "lblteamno")->text(), QStringLiteral("123"));
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 100);
        QVERIFY(!timer->isActive());
    }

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
        QTest::newRow("teams") << "Combo2" << QStringList();
    }
    void dropDownsHoldTheCodeLists() {
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        auto* box = controlOf<QComboBox>(*window, name.toLatin1().constData());
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, entries);
        QCOMPARE(box->currentIndex(), -1);
    }

    void everyCaptionFits() {
        for (const ui::ControlEntry& declared : mainwindow::kMainWindowControls) {
            QWidget* widget =
                window->clientArea()->findChild<QWidget*>(QString::fromLatin1(declared.name));
            const QFontMetrics metrics = widget->fontMetrics();
            const QStyle* style = widget->style();
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
            const QString caption = QString::fromUtf8(declared.caption ? declared.caption : "");
            switch (declared.kind) {
            case ui::ControlKind::Label:
                QVERIFY2(metrics.horizontalAdvance(caption) <= widget->width(), declared.name);
                QVERIFY2(metrics.height() <= widget->height(), declared.name);
                break;
            case ui::ControlKind::Button: {
                // the label is drawn inside the button's contents rectangle
                auto* button = qobject_cast<QPushButton*>(widget);
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect contents =
                    style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                QVERIFY2(metrics.horizontalAdvance(caption) <= contents.width(), declared.name);
                QVERIFY2(metrics.height() <= contents.height(), declared.name);
                break;
            }
            case ui::ControlKind::TextBox:
                QVERIFY2(metrics.height() + 2 * frame <= widget->height(), declared.name);
                break;
            case ui::ControlKind::DropDown: {
                auto* box = qobject_cast<QComboBox*>(widget);
                QStyleOptionComboBox option;
                option.initFrom(box);
                const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, box);
                QVERIFY2(metrics.height() <= field.height(), declared.name);
                for (int i = 0; i < box->count(); ++i)
                    QVERIFY2(
                        metrics.horizontalAdvance(box->itemText(i)) <= field.width(),
                        qPrintable(QStringLiteral("%1: %2").arg(declared.name, box->itemText(i))));
                break;
            }
            default:
                break;
            }
        }
    }

    void tabOrderStartsAtTheSquadList() {
        QWidget* widget = controlOf<QWidget>(*window, mainwindow::kMainWindowTabOrder[0]);
        for (const char* name : mainwindow::kMainWindowTabOrder) {
            QCOMPARE(widget->objectName(), QString::fromLatin1(name));
            do {
                widget = widget->nextInFocusChain();
            } while (!(widget->focusPolicy() & Qt::TabFocus) ||
                     widget->parent() != window->clientArea());
        }
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), controlOf<QWidget>(*window, "List1"));
        window->hide();
    }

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
        QTest::newRow("save") << "file"
                              << "&File"
                              << "updf"
                              << "&Update Player && Team data file"
                              << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("exit") << "file"
                              << "&File"
                              << "exit"
                              << "E&xit" << QKeySequence();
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
        auto* menuWidget = window->menuBar()->findChild<QMenu*>(menu);
        QVERIFY(menuWidget);
        QCOMPARE(menuWidget->title(), menuCaption);
        QAction* action = nullptr;
        for (QAction* candidate : menuWidget->actions())
            if (candidate->objectName() == item)
                action = candidate;
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }

    void helpMessageOnF1() {
        test::ScriptedMessageBoxes boxes;
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Help"));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Please read help.txt file for help on QUILBO editor."));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        window->hide();
    }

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
        auto* banner = controlOf<ui::ClickablePicture>(*window, name.toLatin1().constData());
        QCOMPARE(banner->pixmap().size(), pictureSize);
        QCOMPARE(banner->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(banner->cursor().pixmap().size(), QSize(32, 32));
        QVERIFY(address.isValid());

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
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
};

QUILBO_GUI_TEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"

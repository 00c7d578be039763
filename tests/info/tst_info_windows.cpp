/*
 * Checks the About and Help windows: their size, control positions, captions, icon, separator and
 * ways of closing. Most tests are driven by rows that name a window by its object name, which
 * openWindow turns into a new dialog, so one test body serves both windows. Layout and captions
 * are compared with fixed values, and the separator is checked on a picture of the painted window.
 * The closing test runs the dialog modally, so its answer has to be in place before exec() blocks.
 */
#include "info/AboutWindow.h"
#include "info/EditorIcon.h"
#include "info/HelpWindow.h"
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace quilbo;

namespace {

// Any name other than "abt1" opens the help window. The caller owns the dialog even when it has an
// owner widget, so it must be destroyed before that owner, which would otherwise delete it as its
// child.
std::unique_ptr<QDialog> openWindow(const QString& objectName, QWidget* owner) {
    if (objectName == QLatin1String("abt1"))
        return std::make_unique<info::AboutWindow>(owner);
    return std::make_unique<info::HelpWindow>(owner);
}

} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void windowItself_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QStringList>("tabOrder");
        // The sizes are the twips at 15 to the pixel: 5460 / 15 = 364 and 2370 / 15 = 158.
        QTest::newRow("about, 5460 x 2370 twips")
            << "abt1"
            << "About" << QSize(364, 158) << QStringList{"cmdOK"};
        QTest::newRow("help, 2115 x 3780 twips")
            << "Help1"
            << "Help" << QSize(141, 252) << QStringList{"Command1"};
    }
    void windowItself() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QSize, clientSize);
        QFETCH(QStringList, tabOrder);
        const auto shown = openWindow(window, nullptr);
        shown->show();
        QCOMPARE(shown->objectName(), window);
        QCOMPARE(shown->windowTitle(), title);
        QCOMPARE(shown->size(), clientSize);
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(shown->minimumSize(), shown->maximumSize());
        // Joining the problems into one string makes a failure print them all; an empty string
        // means there are none.
        QCOMPARE(test::unreadableCaptions(shown.get()).join(u';'), QString());
        // The focus can be read only once the window is active; before that focusWidget() may be
        // null and the next line would crash.
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        QCOMPARE(QApplication::focusWidget()->objectName(), tabOrder.first());
        // Each row lists a single name, so the OK button is the one stop for the Tab key.
        QCOMPARE(test::tabOrderFrom(QApplication::focusWidget()), tabOrder);
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        QTest::newRow("about icon") << "abt1"
                                    << "Image1" << QRect(8, 16, 51, 47);
        QTest::newRow("about title") << "abt1"
                                     << "lblTitle" << QRect(76, 12, 275, 48);
        // The title's box ends at 12 + 48 = 60, four pixels below the top of this one. Such an
        // overlap is accepted as long as the texts themselves keep clear of each other.
        QTest::newRow("about version") << "abt1"
                                       << "lblVersion(0)" << QRect(84, 56, 239, 15);
        QTest::newRow("about credits") << "abt1"
                                       << "Label2" << QRect(8, 84, 233, 17);
        // The box ends at 136 + 29 = 165, beyond the client height of 158. Just the text has to
        // stay inside the window, which unreadableCaptions checks.
        QTest::newRow("about second credit line") << "abt1"
                                                  << "Label1(1)" << QRect(8, 136, 345, 29);
        QTest::newRow("about OK") << "abt1"
                                  << "cmdOK" << QRect(260, 100, 92, 25);
        QTest::newRow("help intro") << "Help1"
                                    << "Label1" << QRect(8, 8, 125, 57);
        QTest::newRow("help first name") << "Help1"
                                         << "Label2(0)" << QRect(8, 72, 81, 17);
        QTest::newRow("help last name") << "Help1"
                                        << "Label2(5)" << QRect(8, 192, 81, 17);
        // Shares its top, 192, with the name in Label2(5), whose box ends at 8 + 81 = 89, so there
        // are 7 pixels between name and range.
        QTest::newRow("help last range") << "Help1"
                                         << "Label3(5)" << QRect(96, 192, 37, 17);
        QTest::newRow("help OK") << "Help1"
                                 << "Command1" << QRect(28, 220, 85, 25);
    }
    void controlPlaces() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        // The window is never shown here: the places must be right as soon as it is built.
        const auto shown = openWindow(window, nullptr);
        QCOMPARE(ui::control<QWidget>(shown.get(), control.toLatin1().constData())->geometry(),
                 place);
    }

    void captionsAreTheFixedTexts_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("about")
            << "abt1"
            << QStringList{
                   "lblTitle \"QUILBO Team Editor  \"",
                   "lblVersion(0) \"Version  1.0.0\"",
                   "Label2 \"Credits :\"",
                   "Label1(0) \"Thanks to the author of QUILBO for the game,\n"
                   "and to the keeper of the QUILBO web site.\"",
                   "Label1(1) \"Thanks also to everyone who tested the editor.\"",
                   "cmdOK \"OK\"",
               };
        QTest::newRow("help")
            << "Help1"
            << QStringList{
                   "Label1 \"The ranges for the different player statistics are as follows:\"",
                   "Label2(0) \"Bat Skill\"",
                   "Label3(0) \"0 - 60\"",
                   "Label2(1) \"Bat Aggression\"",
                   "Label3(1) \"0 - 20\"",
                   "Label2(2) \"Bowl Skill\"",
                   "Label3(2) \"0 - 60\"",
                   "Label2(3) \"Bowl Econ.\"",
                   "Label3(3) \"0 - 20\"",
                   "Label2(4) \"Field Skill\"",
                   "Label3(4) \"10 - 40\"",
                   "Label2(5) \"Potential\"",
                   "Label3(5) \"0 - 20\"",
                   "Command1 \"OK\"",
               };
    }
    void captionsAreTheFixedTexts() {
        QFETCH(QString, window);
        QFETCH(QStringList, captions);
        const auto shown = openWindow(window, nullptr);
        // The rows list the captions in reading order; sorting them makes the comparison
        // independent of that.
        captions.sort();
        QCOMPARE(test::captionsOf(shown.get()), captions);
    }

    void aboutSeparatorIsEtched() {
        info::AboutWindow about(nullptr);
        about.show();
        // Paints the window into a picture, so the test sees which line ends up on top, which the
        // geometry alone would not tell.
        const QImage shot = about.grab().toImage();
        // Line1(1) grey lies over the upper pixel row of the two-pixel white Line1(0).
        const int top = ui::twipsToPixels(1140);
        // Probes the first pixel, one in the middle and the last: x = 12, 150 and 343, at y = 76
        // for the grey row. Row 77 must be white and row 78 no longer, which fixes the thickness
        // at two.
        for (int x : {ui::twipsToPixels(180), 150, ui::twipsToPixels(5160) - 1}) {
            QCOMPARE(shot.pixelColor(x, top), QColor(128, 128, 128));
            QCOMPARE(shot.pixelColor(x, top + 1), QColor(Qt::white));
            QVERIFY(shot.pixelColor(x, top + 2) != QColor(Qt::white));
        }
        // At x = 345, past the right end, the grey must have stopped.
        QVERIFY(shot.pixelColor(ui::twipsToPixels(5160) + 1, top) != QColor(128, 128, 128));
    }

    void aboutShowsTheSixteenColourIcon() {
        const QImage icon = info::editorIcon();
        QCOMPARE(icon.size(), QSize(32, 32));
        // Looks at the size of the colour table; the loop below counts the colours that pixels
        // really use, so that a blank icon fails.
        QVERIFY(icon.colorCount() <= 16);
        QSet<QRgb> used;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                used.insert(icon.pixel(x, y));
        QVERIFY2(used.size() >= 4, "the picture shows something");

        info::AboutWindow about(nullptr);
        const auto* picture = ui::control<ui::ClickablePicture>(&about, "Image1");
        QCOMPARE(picture->pixmap().size(), QSize(32, 32));
        // The icon's box is 51 x 47, larger than the 32 x 32 picture. Without scaling it keeps its
        // own size and is not stretched.
        QVERIFY(!picture->hasScaledContents());
    }

    void closesLikeOk_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        // Two windows times four ways give eight rows, with names such as "abt1 Escape".
        for (const char* window : {"abt1", "Help1"}) {
            for (const char* how : {"Enter", "Escape", "click OK", "title bar"})
                QTest::addRow("%s %s", window, how) << window << how;
        }
    }
    void closesLikeOk() {
        QFETCH(QString, window);
        QFETCH(QString, how);
        // Declared before the dialog and so destroyed after it, which keeps the owner from
        // deleting a child that the unique_ptr also owns.
        QWidget owner;
        owner.show();
        const auto shown = openWindow(window, &owner);
        QString modalName;
        QWidget* modalOwner = nullptr;
        // Runs while exec() below is blocking. It just records what it sees: a failed QCOMPARE in
        // here would return from the lambda and not from the test, so the comparisons wait until
        // exec() is over.
        test::ModalAnswer answer([&](QWidget* modal) {
            modalName = modal->objectName();
            modalOwner = modal->parentWidget();
            // Keys go to the control with the focus, as they would from a keyboard, or to the
            // dialog itself when none has it.
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            if (how == QLatin1String("Enter"))
                test::pressKey(target, Qt::Key_Return);
            else if (how == QLatin1String("Escape"))
                test::pressKey(target, Qt::Key_Escape);
            else if (how == QLatin1String("click OK"))
                QTest::mouseClick(modal->findChildren<QPushButton*>().first(), Qt::LeftButton);
            else
                modal->close();
        });
        shown->exec();
        // Tells a dialog closed by the chosen way from one that was never answered or ran out of
        // time.
        QVERIFY(answer.answered());
        QVERIFY(!answer.timedOut());
        QCOMPARE(modalName, window);
        QCOMPARE(modalOwner, &owner);
        QVERIFY(!shown->isVisible());
        // Closing the dialog must leave its owner open.
        QVERIFY(owner.isVisible());
    }
};

QUILBO_GUI_TEST_MAIN(InfoWindowsTest)
#include "tst_info_windows.moc"

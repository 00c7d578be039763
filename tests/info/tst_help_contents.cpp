// Help > Help Contents…: the help text in a window of its own, searched as the user types.
#include "info/HelpContentsWindow.h"
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace quilbo;
using info::HelpContentsWindow;

namespace {

// The tests count on this wording. Letter case aside, "back" occurs 4 times, "backups" 2 times and
// "save" 3 times (saves, save, SAVED); "Saving" does not count. Changing the text means changing
// those numbers.
const QString kHelp = QStringLiteral("Saving\n"
                                     "Ctrl+S saves both files. A save keeps a backup.\n"
                                     "\n"
                                     "Backups\n"
                                     "File > Restore Backup lists the SAVED backups.\n");

} // namespace

class HelpContentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    // Every test starts with a new window, shown and active, with the focus in the search box. The
    // wait matters because there is no focus widget until the window is active.
    void init() {
        window_ = std::make_unique<HelpContentsWindow>(kHelp, nullptr);
        window_->showForReading();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), searchBox());
    }
    void cleanup() { window_.reset(); }

    void showsTheTextInAResizableWindow() {
        QCOMPARE(text()->toPlainText(), kHelp);
        QVERIFY(text()->isReadOnly());
        QVERIFY(!window_->isModal());
        // A window of fixed size would have equal minimum and maximum sizes.
        QVERIFY(window_->minimumSize() != window_->maximumSize());
        const QSize before = window_->size();
        window_->resize(before + QSize(120, 80));
        QCOMPARE(window_->size(), before + QSize(120, 80));
        // Escape closes it; the next opening shows the same window again.
        QTest::keyClick(searchBox(), Qt::Key_Escape);
        // Closing may only hide the window: window_ still owns it, and the lines below show it
        // again.
        QVERIFY(!window_->isVisible());
        window_->showForReading();
        QVERIFY(window_->isVisible());
    }

    // Each key searches again, letter case aside; the first place at or after the one selected
    // is shown, so a longer text stays where it was.
    void searchFollowsEachKey() {
        test::typeCharacters(searchBox(), QStringLiteral("back"));
        QCOMPARE(window_->matchCount(), 4);
        QCOMPARE(window_->currentMatch(), 0);
        QCOMPARE(status(), QStringLiteral("1 of 4"));
        QCOMPARE(selected(), QStringLiteral("back"));
        // Return moves on from "backup" in the second line to the heading "Backups", which is
        // where the longer text below has to stay.
        QTest::keyClick(searchBox(), Qt::Key_Return);
        QCOMPARE(status(), QStringLiteral("2 of 4"));
        QCOMPARE(selected(), QStringLiteral("Back"));
        // The box now holds "backups". The selected "Back" begins a match for it, so the selection
        // grows in place. The status falls from 2 of 4 to 1 of 2 because "backup." and "Backup
        // lists" no longer match.
        test::typeCharacters(searchBox(), QStringLiteral("ups"));
        QCOMPARE(window_->matchCount(), 2);
        QCOMPARE(status(), QStringLiteral("1 of 2"));
        QCOMPARE(selected(), QStringLiteral("Backups"));
        test::typeCharacters(searchBox(), QStringLiteral("x"));
        QCOMPARE(window_->matchCount(), 0);
        QCOMPARE(status(), QStringLiteral("Not found"));
        // Without matches there is nowhere to step to, and the highlights of the previous text
        // must be gone.
        QVERIFY(!button("nextMatch")->isEnabled());
        QVERIFY(text()->extraSelections().isEmpty());
        // An empty box is not a failed search: the status is blank and not "Not found".
        test::typeOver(searchBox(), QString());
        QCOMPARE(status(), QString());
    }

    // Enter and F3 go on, Shift with either goes back, both round the ends; so do the buttons.
    void nextAndPreviousGoRound_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("F3") << "F3";
        QTest::newRow("the buttons") << "buttons";
    }
    void nextAndPreviousGoRound() {
        QFETCH(QString, way);
        test::typeCharacters(searchBox(), QStringLiteral("save"));
        QCOMPARE(window_->matchCount(), 3);
        // Takes one step in the way named by the row, so that all rows run through the same
        // sequence. Shift reverses the keys; the buttons have one for each direction.
        const auto step = [&](bool back) {
            if (way == QLatin1String("buttons"))
                QTest::mouseClick(button(back ? "previousMatch" : "nextMatch"), Qt::LeftButton);
            else
                QTest::keyClick(searchBox(),
                                way == QLatin1String("F3") ? Qt::Key_F3 : Qt::Key_Return,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
        };
        QCOMPARE(status(), QStringLiteral("1 of 3"));
        // Going back from the first match wraps round to the third, and the next step forward
        // wraps to the first again.
        step(true);
        QCOMPARE(status(), QStringLiteral("3 of 3"));
        // The selection shows the help text's own letters, here the first four of SAVED, not the
        // letters typed.
        QCOMPARE(selected(), QStringLiteral("SAVE"));
        step(false);
        QCOMPARE(status(), QStringLiteral("1 of 3"));
        step(false);
        QCOMPARE(status(), QStringLiteral("2 of 3"));
        // Stepping must not close the window, which matters most for Enter, as in a dialog that
        // key can press a default button.
        QVERIFY(window_->isVisible());
        // Every match is highlighted, not just the current one.
        QCOMPARE(text()->extraSelections().size(), 3);
    }

    // Ctrl+F from the text goes back to the search box with its text selected.
    void findKeyReturnsToTheSearchBox() {
        test::typeCharacters(searchBox(), QStringLiteral("files"));
        text()->setFocus();
        // The key is sent to the text and not to the search box, so the shortcut has to work from
        // there as well.
        QTest::keyClick(text(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), searchBox());
        QCOMPARE(searchBox()->selectedText(), QStringLiteral("files"));
    }

private:
    QLineEdit* searchBox() const {
        // The controls are found by object name, so renaming one in the window breaks these
        // helpers: findChild then returns null.
        return window_->findChild<QLineEdit*>(QStringLiteral("searchText"));
    }
    QPlainTextEdit* text() const {
        return window_->findChild<QPlainTextEdit*>(QStringLiteral("helpText"));
    }
    QPushButton* button(const char* name) const {
        return window_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString status() const {
        return window_->findChild<QLabel*>(QStringLiteral("searchStatus"))->text();
    }
    // The current match is the text cursor's selection; the highlights on all matches are kept
    // apart from it as extra selections.
    QString selected() const { return text()->textCursor().selectedText(); }

    std::unique_ptr<HelpContentsWindow> window_;
};

QUILBO_GUI_TEST_MAIN(HelpContentsTest)
#include "tst_help_contents.moc"

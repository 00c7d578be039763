// A statistic on the player sheet outside the game's range is marked, and stored as typed.
#include "SmallGame.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

// Types into the sheet of player 1 and looks at the two parts of a mark: a tooltip that names the
// range, and a border in the box's style sheet. Each row gets a new game and window, so no mark is
// left over from the row before.
class RangeMarksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        // Fixes the decimal point, so that "60.4" does not depend on the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void init() {
        data = std::make_unique<GameData>();
        test::fillSmallGame(*data);
        editor = std::make_unique<GameEditor>(*data);
        window = std::make_unique<MainWindow>(*editor);
        window->showFirstGroupAfterReload(); // player 1, bat skill -3
        // Stopped before the window is shown, so that no tick comes between the typing and the
        // checks.
        window->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window goes first and the data last, as each was built on the next one.
    void cleanup() {
        window.reset();
        editor.reset();
        data.reset();
    }

    // Both limits belong to the range: 60 and 10 stay unmarked, while 65 and 9 are marked.
    void typedValues_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tooltip"); // empty: not marked
        QTest::newRow("bat skill highest") << "Text1(1)"
                                           << "60"
                                           << "";
        QTest::newRow("bat skill above") << "Text1(1)"
                                         << "65"
                                         << "Outside the game's range for Bat skill: 0 - 60";
        QTest::newRow("bat skill below") << "Text1(1)"
                                         << "-1"
                                         << "Outside the game's range for Bat skill: 0 - 60";
        // The value is rounded before it is compared: 60.4 becomes 60, which is still within 0 -
        // 60.
        QTest::newRow("rounds into the range") << "Text1(1)"
                                               << "60.4"
                                               << "";
        // Text that is no number has no value to compare, so it gets no mark.
        QTest::newRow("not a number") << "Text1(1)"
                                      << "6x"
                                      << "";
        QTest::newRow("field skill lowest") << "Text1(5)"
                                            << "10"
                                            << "";
        QTest::newRow("field skill below") << "Text1(5)"
                                           << "9"
                                           << "Outside the game's range for Field skill: 10 - 40";
        QTest::newRow("potential above") << "Text1(6)"
                                         << "21"
                                         << "Outside the game's range for Potential: 0 - 20";
        QTest::newRow("a date part has no range") << "Text1(14)"
                                                  << "3000"
                                                  << "";
    }
    void typedValues() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, tooltip);
        QLineEdit* edit = ui::control<QLineEdit>(window->clientArea(), box.toLatin1().constData());
        test::typeOver(edit, typed);
        QCOMPARE(edit->toolTip(), tooltip);
        // The border and the tooltip must come and go together.
        QCOMPARE(edit->styleSheet().contains(QStringLiteral("border")), !tooltip.isEmpty());
    }

    // The mark only informs: 65 is above the highest bat skill of 60, yet it must reach the record
    // neither clipped to 60 nor dropped.
    void markedValueIsStoredAsTyped() {
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("65"));
        // Takes the typed text into the record; the check below reads the record, not the box.
        window->writeBackEdits();
        QCOMPARE(data->players.find(1)->batSkill, i16(65));
    }

    // A record brought with a value outside the range shows marked; the next player unmarked.
    void shownRecordsAreMarked() {
        // Nothing is typed here, so the mark has to come from showing the record.
        QLineEdit* batSkill = ui::control<QLineEdit>(window->clientArea(), "Text1(1)");
        QVERIFY(!batSkill->toolTip().isEmpty()); // player 1's bat skill is -3
        // Row 1 is the second member of the squad {1, 2, 3}, player 2, whose bat skill of 30 lies
        // within 0 - 60.
        test::clickEntry(ui::control<QListWidget>(window->clientArea(), "List1"), 1); // 30
        QVERIFY(batSkill->toolTip().isEmpty());
        QVERIFY(batSkill->styleSheet().isEmpty());
    }

private:
    // Declared in the order they are built, so that they are also destroyed from the window down
    // to the data.
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
};

QUILBO_GUI_TEST_MAIN(RangeMarksTest)
#include "tst_range_marks.moc"

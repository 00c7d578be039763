/*
 * Checks how text boxes and drop-downs turn into record fields, and how records changed elsewhere
 * come back to the window. init loads the first group, so a test starts with team 1 in the panel
 * and player 1 on the sheet. Most tests edit a control, call writeBackEdits themselves in place of
 * waiting for the timer, and then read the record directly from the data. The sheet and the panel
 * each write to the record they last showed, which need not be the one selected in the lists.
 */
#include "SmallGame.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <optional>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

// Exactly one of the two member pointers is set. The null one tells typedNumbers whether the box
// belongs to the player sheet or to the team panel.
struct BoxField {
    const char* box;
    i16 PlayerRecord::*playerField;
    i16 TeamRecord::*teamField;
};

// Every number box and the field it writes.
const BoxField kNumberBoxes[] = {
    {"Text1(0)", &PlayerRecord::birthDate1, nullptr},
    {"Text1(13)", &PlayerRecord::birthDate2, nullptr},
    {"Text1(14)", &PlayerRecord::birthDate3, nullptr},
    {"Text1(1)", &PlayerRecord::batSkill, nullptr},
    {"Text1(2)", &PlayerRecord::batAggression, nullptr},
    {"Text1(3)", &PlayerRecord::bowlSkill, nullptr},
    {"Text1(4)", &PlayerRecord::bowlEconomy, nullptr},
    {"Text1(5)", &PlayerRecord::fieldSkill, nullptr},
    {"Text1(6)", &PlayerRecord::potential, nullptr},
    {"Text1(10)", nullptr, &TeamRecord::reputation},
    {"Text1(11)", nullptr, &TeamRecord::wealth},
    {"Text1(12)", nullptr, &TeamRecord::support},
};

} // namespace

// The tick of Timer1: what stands in the team panel and on the player sheet reaches the records.
class WriteBackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        // Number boxes are read by the default locale. Fixing it here keeps rows such as "2.5"
        // independent of the settings of the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // Unlike a bare window, this one already shows records when the test body starts, so a
    // write-back has both a player and a team to write to.
    void init() {
        data = std::make_unique<GameData>();
        test::fillSmallGame(*data);
        editor = std::make_unique<GameEditor>(*data);
        window = std::make_unique<MainWindow>(*editor);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->showFirstGroupAfterReload(); // team 1, player 1
    }
    void cleanup() {
        window.reset();
        editor.reset();
        data.reset();
    }

    void typedNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -100000: the field keeps its value
        // The marker lies far outside the 16-bit range, whose lowest value is -32768, so it cannot
        // be mistaken for a number that a row expects to be stored.
        const int kept = -100000;
        QTest::newRow("whole") << "45" << 45;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("negative") << "-12" << -12;
        QTest::newRow("plus sign") << "+8" << 8;
        // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2.
        // Rounding halves away from zero would give 3, 4 and -3.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        QTest::newRow("negative half") << "-2.5" << -2;
        QTest::newRow("above a half") << "2.51" << 3;
        // The only limit is what the 16-bit field can hold. A number that makes no sense in the
        // game is stored as typed and not clamped.
        QTest::newRow("outside the game's range") << "500" << 500;
        QTest::newRow("lowest") << "-32768" << -32768;
        QTest::newRow("highest") << "32767" << 32767;
        // The text is below 32768, but it rounds to 32768, which no longer fits. So the rounded
        // value has to be within range, not just its whole part.
        QTest::newRow("rounds past 16 bits") << "32767.5" << kept;
        QTest::newRow("too big") << "40000" << kept;
        QTest::newRow("letters after digits") << "12a" << kept;
        QTest::newRow("letters") << "abc" << kept;
        // An empty box does not mean zero: the record keeps its number. It is the same for blanks
        // alone and for text that is only partly a number.
        QTest::newRow("empty") << "" << kept;
        QTest::newRow("only blanks") << "   " << kept;
    }
    void typedNumbers() {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        // Every row runs through all twelve boxes, so a box wired to the wrong field or converted
        // differently fails under its own name. The old value is read before typing, for the rows
        // that expect it to be kept.
        for (const BoxField& number : kNumberBoxes) {
            const int before =
                number.playerField ? player(1).*number.playerField : team(1).*number.teamField;
            test::typeOver(lineEdit(number.box), typed);
            window->writeBackEdits();
            const int after =
                number.playerField ? player(1).*number.playerField : team(1).*number.teamField;
            QVERIFY2(after == (stored == -100000 ? before : stored), number.box);
            // the box keeps what was typed, taken or not
            QCOMPARE(lineEdit(number.box)->text(), typed);
        }
    }

    // With a German locale the comma is the decimal sign, so "3,5" is read as 3.5 and goes to the
    // even neighbour 4.
    void numbersFollowTheUsersLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        test::typeOver(lineEdit("Text1(1)"), QStringLiteral("3,5"));
        window->writeBackEdits();
        // The locale goes back before the comparison, because a failing QCOMPARE returns at once
        // and would leave the German setting to the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(player(1).batSkill, i16(4));
    }

    void listChoices_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        // The two hand lists store the position itself, so position 1 is stored as 1. The other
        // lists store position plus one: "Tail Ender" at position 5 becomes 6.
        QTest::newRow("bats left") << "Combo4(1)" << 1 << "batHand" << 1;
        QTest::newRow("bowls right") << "Combo4(3)" << 0 << "bowlHand" << 0;
        QTest::newRow("tail ender") << "Combo4(0)" << 5 << "batPosition" << 6;
        QTest::newRow("opener") << "Combo4(0)" << 0 << "batPosition" << 1;
        QTest::newRow("bowls none") << "Combo4(2)" << 6 << "bowlType" << 7;
        QTest::newRow("boundary") << "Combo4(4)" << 3 << "fieldingPosition" << 4;
        // Namibia stands in the list twice, at positions 12 and 28. The position decides what is
        // stored, here 13, since the text could not tell the two apart.
        QTest::newRow("first Namibia") << "Combo3" << 12 << "nationality" << 13;
        QTest::newRow("China") << "Combo3" << 38 << "nationality" << 39;
        QTest::newRow("team in Bangladesh") << "Combo4(5)" << 9 << "homeCountry" << 10;
    }
    void listChoices() {
        QFETCH(QString, box);
        QFETCH(int, position);
        QFETCH(QString, field);
        QFETCH(int, stored);
        QVERIFY(test::pickInDropDown(
            ui::control<QComboBox>(window->clientArea(), box.toLatin1().constData()), position));
        window->writeBackEdits();
        // Reads every field a row can name, so that the row picks its own by text. A name missing
        // from the map makes at() throw.
        const std::map<QString, int> values = {
            {"batHand", player(1).batHand},
            {"bowlHand", player(1).bowlHand},
            {"batPosition", player(1).batPosition},
            {"bowlType", player(1).bowlType},
            {"fieldingPosition", player(1).fieldingPosition},
            {"nationality", player(1).nationality},
            {"homeCountry", team(1).homeCountry},
        };
        QCOMPARE(values.at(field), stored);
    }

    // Scrolling over the sheet never changes a record: a closed drop-down without the focus
    // leaves the wheel to the window; once it has the focus, the wheel chooses again.
    void wheelOverADropDownWithoutTheFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("position"); // what player 1 and team 1 show
        QTest::newRow("home country of the player") << "Combo3" << 28;
        QTest::newRow("bowl type") << "Combo4(2)" << 6;
        QTest::newRow("fields at") << "Combo4(4)" << 0;
        QTest::newRow("home country of the team") << "Combo4(5)" << 0;
    }
    void wheelOverADropDownWithoutTheFocus() {
        QFETCH(QString, box);
        QFETCH(int, position);
        // A widget has keyboard focus only while its window is active, so both hasFocus checks
        // below depend on this wait.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Parks the focus on the squad list, so that the drop-down surely starts without it.
        squadList()->setFocus();
        QComboBox* list = ui::control<QComboBox>(window->clientArea(), box.toLatin1().constData());
        QCOMPARE(list->currentIndex(), position);
        // A copy of the whole game, so the check after the wheel turn also catches a change in a
        // record other than the two shown.
        const GameData before = *data;

        test::turnWheel(list, 1);
        QCOMPARE(list->currentIndex(), position);
        QVERIFY(!list->hasFocus());
        window->writeBackEdits();
        QVERIFY(test::sameRecords(*data, before));

        // The second half shows that the wheel is not simply switched off: with the focus, one
        // step moves the choice on by one, for instance from 28 to 29 in Combo3.
        list->setFocus();
        QVERIFY(list->hasFocus());
        test::turnWheel(list, 1);
        QCOMPARE(list->currentIndex(), position + 1);
    }

    // Position 9 stores home country 10, which is the group at position 9. That group has no teams
    // in the small game, so the moved team is its only entry. The write-back comes before the
    // group choice, because the list is gathered from the records.
    void teamMovedToAnotherGroupIsListedThere() {
        QVERIFY(test::pickInDropDown(ui::control<QComboBox>(window->clientArea(), "Combo4(5)"), 9));
        window->writeBackEdits();
        QVERIFY(test::pickInDropDown(ui::control<QComboBox>(window->clientArea(), "Combo1"), 9));
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->count(), 1);
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->itemData(0).toInt(), 1);
    }

    // Player 1 has nationality 29, the second Namibia. A write-back that searched for the text
    // would find the first one and turn 29 into 13 without any edit by the user.
    void secondNamibiaSurvivesTheTick() {
        window->writeBackEdits();
        QCOMPARE(player(1).nationality, i16(29));
    }

    // The rows after the first hold differences that a comparison ignoring case or trimming blanks
    // would miss, which would leave the record or the list with the old name.
    void nameChangeRebuildsTheSquadList_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        QTest::newRow("surname") << "Text1(7)"
                                 << "Bowman"
                                 << "Ann Bowman";
        QTest::newRow("only the case of the forename") << "Text1(15)"
                                                       << "ann"
                                                       << "ann Archer";
        QTest::newRow("a trailing blank") << "Text1(7)"
                                          << "Archer "
                                          << "Ann Archer ";
    }
    void nameChangeRebuildsTheSquadList() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        test::typeOver(lineEdit(box.toLatin1().constData()), typed);
        window->writeBackEdits();
        QCOMPARE(player(1).forename + QLatin1Char(' ') + player(1).surname, entry);
        QCOMPARE(squadList()->count(), 3);
        QCOMPARE(squadList()->item(0)->text(), entry);
        QCOMPARE(squadList()->item(0)->data(Qt::UserRole).toInt(), 1);
        // Rebuilding the list drops its selection, and the count of 3 above shows that the entries
        // were replaced and not added to.
        QCOMPARE(window->selectedMemberPosition(), -1);
        // the sheet still belongs to the player
        QCOMPARE(ui::control<QLabel>(window->clientArea(), "Label3")->text(), QStringLiteral("1"));
    }

    void tickWithoutNameChangeLeavesTheListAndBoxesAlone() {
        QLineEdit* box = lineEdit("Text1(2)");
        // Text that is not a number stays in the box. If the tick put the stored number back, the
        // user would lose a half-typed entry.
        test::typeOver(box, QStringLiteral("12a"));
        // Setting the text of a QLineEdit moves the cursor to the end, so a cursor still at 1
        // after two ticks shows that the box was not refilled. The kept selection shows likewise
        // that the list was not rebuilt.
        box->setCursorPosition(1);
        window->writeBackEdits();
        window->writeBackEdits();
        QCOMPARE(window->selectedMemberPosition(), 0);
        QCOMPARE(box->text(), QStringLiteral("12a"));
        QCOMPARE(box->cursorPosition(), 1);
        QVERIFY(box->hasFocus());
    }

    // Names are neither trimmed nor required: the leading blank is kept, and an empty abbreviation
    // is stored as empty, whereas an empty number box leaves its field alone.
    void teamTextsAreStoredAsTyped() {
        test::typeOver(lineEdit("Text1(8)"), QStringLiteral(" Swans United"));
        test::typeOver(lineEdit("Text1(9)"), QString());
        window->writeBackEdits();
        QCOMPARE(team(1).name, QStringLiteral(" Swans United"));
        QCOMPARE(team(1).abbreviation, QString());
        // the team list keeps the old name until the group is chosen again
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->itemText(0),
                 QStringLiteral("Sydney Swans"));
    }

    void sheetKeepsWritingToItsPlayerAfterATeamChange() {
        QVERIFY(test::pickInDropDown(ui::control<QComboBox>(window->clientArea(), "Combo1"),
                                     1)); // England
        test::clickEntry(squadList(), 0); // player 4
        QVERIFY(test::pickInDropDown(ui::control<QComboBox>(window->clientArea(), "Combo2"),
                                     1)); // team 5
        // The team choice moves the panel to team 5 but leaves the sheet on player 4. So 51 must
        // go to player 4 and 9 to team 5, and this copy shows that player 5 got nothing.
        const PlayerRecord playerOfNewTeam = player(5);
        test::typeOver(lineEdit("Text1(1)"), QStringLiteral("51"));
        test::typeOver(lineEdit("Text1(12)"), QStringLiteral("9"));
        window->writeBackEdits();
        QCOMPARE(player(4).batSkill, i16(51));
        QCOMPARE(player(5), playerOfNewTeam);
        QCOMPARE(team(5).support, i16(9)); // the panel shows team 5 now
    }

    void tickNeverTouchesIdentityOrSquads() {
        const TeamRecord teamBefore = team(1);
        const PlayerRecord playerBefore = player(1);
        test::typeOver(lineEdit("Text1(6)"), QStringLiteral("19"));
        window->writeBackEdits();
        QCOMPARE(player(1).number, playerBefore.number);
        QCOMPARE(player(1).club, playerBefore.club);
        QCOMPARE(player(1).reserved, playerBefore.reserved);
        QCOMPARE(team(1).number, teamBefore.number);
        QCOMPARE(team(1).squad, teamBefore.squad);
        // Number 0 means no player, yet a record can be found under it. It has to stay blank, so
        // that a write without a real player would be noticed here.
        QCOMPARE(player(0), PlayerRecord());
    }

    // Needs a window of its own, since the one from init already shows team 1 and player 1. This
    // one never loads a group, so whatever its boxes hold belongs to no record.
    void nothingIsWrittenBeforeAnythingIsShown() {
        GameData fresh;
        test::fillSmallGame(fresh);
        GameEditor freshEditor(fresh);
        MainWindow unshown(freshEditor);
        for (const BoxField& number : kNumberBoxes)
            ui::control<QLineEdit>(unshown.clientArea(), number.box)->setText(QStringLiteral("5"));
        ui::control<QLineEdit>(unshown.clientArea(), "Text1(8)")->setText(QStringLiteral("Nobody"));
        ui::control<QComboBox>(unshown.clientArea(), "Combo4(5)")->setCurrentIndex(3);
        ui::control<QComboBox>(unshown.clientArea(), "Combo3")->setCurrentIndex(3);
        unshown.writeBackEdits();
        // A second game filled the same way serves as the reference. Comparing all records catches
        // a stray write wherever it lands.
        GameData expected;
        test::fillSmallGame(expected);
        QVERIFY(test::sameRecords(fresh, expected));
    }

    // Showing a record never shortens a name, however long (a text box takes 32,767 characters
    // unless told otherwise), so the next tick writes nothing.
    void namesOfAnyLengthStayWhole() {
        // The name has 40,003 characters, well over the usual limit of 32,767. The different
        // ending makes a cut-off tail visible.
        const QString longName = QString(40000, u'x') + QStringLiteral("End");
        player(2).surname = longName;
        team(1).name = longName;
        int edits = 0;
        // Connected before the records are shown again, so an edit caused by the showing itself
        // would be counted as well.
        QObject::connect(editor.get(), &GameEditor::editMade, [&edits](const Edit&) { ++edits; });
        window->showFirstGroupAfterReload();
        test::clickEntry(ui::control<QListWidget>(window->clientArea(), "List1"), 1);
        QCOMPARE(lineEdit("Text1(7)")->text(), longName);
        QCOMPARE(lineEdit("Text1(8)")->text(), longName);
        window->writeBackEdits();
        QCOMPARE(player(2).surname, longName);
        QCOMPARE(team(1).name, longName);
        QCOMPARE(edits, 0);
    }

    void timerWritesWithoutBeingAsked() {
        test::typeOver(lineEdit("Text1(1)"), QStringLiteral("45"));
        // The macro keeps the event loop running while it waits, which lets Timer1 fire. The write
        // has to arrive within two seconds without a call to writeBackEdits.
        QTRY_COMPARE_WITH_TIMEOUT(player(1).batSkill, i16(45), 2000);
    }

    void nameBoxesRefuseWhatTheFilesCannotHold_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("forename") << "Text1(15)";
        QTest::newRow("surname") << "Text1(7)";
        QTest::newRow("team name") << "Text1(8)";
        QTest::newRow("abbreviation") << "Text1(9)";
    }
    void nameBoxesRefuseWhatTheFilesCannotHold() {
        QFETCH(QString, box);
        QLineEdit* edit = lineEdit(box.toLatin1().constData());
        // Has to exist before the first key press, because the test counts one beep for each
        // refusal and none for accepted text.
        test::BeepCounter beeps;
        test::typeOver(edit, QStringLiteral("Zoë"));
        QCOMPARE(edit->text(), QStringLiteral("Zoë"));
        QCOMPARE(beeps.count, 0);

        test::typeCharacters(edit, QStringLiteral("Ω"));
        QCOMPARE(edit->text(), QStringLiteral("Zoë"));
        QCOMPARE(beeps.count, 1);

        // A paste is taken whole or not at all: "a\nb" does not even leave its "a" behind. Three
        // refused pastes after the one refused key make four beeps.
        for (const QString& pasted :
             {QStringLiteral("a\nb"), QStringLiteral("x\r\ny"), QStringLiteral("日本")}) {
            test::paste(edit, pasted);
            QCOMPARE(edit->text(), QStringLiteral("Zoë"));
        }
        QCOMPARE(beeps.count, 4);
        // The euro sign lies outside Latin-1 and is still accepted, so a plain Latin-1 check would
        // be too strict here.
        test::paste(edit, QStringLiteral(" €5"));
        QCOMPARE(edit->text(), QStringLiteral("Zoë €5"));
    }

    // An edit made by another window (a table of all players, a batch) shows on the sheet, in the
    // team panel and in the lists at once, keeping what is selected, and the next write-back does
    // not put the old values back.
    void editsMadeElsewhereShowAtOnce() {
        test::clickEntry(squadList(), 1); // player 2 of team 1
        RecordChanges changes;
        // A change carries whole records, so each starts as a copy of the current one and only the
        // fields in question are altered. Building it from an empty record would wipe the others.
        PlayerRecord shown = player(2);
        shown.batSkill = 55;
        shown.surname = QStringLiteral("Renamed");
        TeamRecord teamShown = team(1);
        teamShown.name = QStringLiteral("Sydney Sixers");
        teamShown.wealth = 42;
        changes.players = {shown};
        changes.teams = {teamShown};
        // The edit goes through the editor, not straight into the data, and that is how the window
        // learns of it. No list is chosen again and no tick is asked for before the checks.
        editor->changeRecords(changes, QStringLiteral("Paste"));

        QCOMPARE(lineEdit("Text1(1)")->text(), QStringLiteral("55"));
        QCOMPARE(lineEdit("Text1(7)")->text(), QStringLiteral("Renamed"));
        QCOMPARE(lineEdit("Text1(8)")->text(), QStringLiteral("Sydney Sixers"));
        QCOMPARE(lineEdit("Text1(11)")->text(), QStringLiteral("42"));
        auto* teamList = ui::control<QComboBox>(window->clientArea(), "Combo2");
        QCOMPARE(teamList->currentText(), QStringLiteral("Sydney Sixers"));
        QCOMPARE(squadList()->item(1)->text(), QStringLiteral(" Renamed"));
        // The selection survives this refresh, unlike the rebuild after a name typed on the sheet,
        // which leaves no member selected.
        QCOMPARE(squadList()->currentRow(), 1);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(2));

        // Connected only after the change above, so that edit is not counted and the expected 0
        // speaks for the write-back alone.
        int edits = 0;
        QObject::connect(editor.get(), &GameEditor::editMade, [&edits](const Edit&) { ++edits; });
        window->writeBackEdits();
        QCOMPARE(edits, 0);
        QCOMPARE(player(2).batSkill, i16(55));
        QCOMPARE(team(1).wealth, i16(42));
    }

private:
    // Returns the live record in the data, so a test can change it as well as read it. The number
    // must exist, because the result of find is dereferenced without a check.
    PlayerRecord& player(int number) { return *data->players.find(number); }
    TeamRecord& team(int number) { return *data->teams.find(number); }
    QLineEdit* lineEdit(const char* name) const {
        return ui::control<QLineEdit>(window->clientArea(), name);
    }
    QListWidget* squadList() const {
        return ui::control<QListWidget>(window->clientArea(), "List1");
    }

    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
};

QUILBO_GUI_TEST_MAIN(WriteBackTest)
#include "tst_write_back.moc"

/*
 * Drives a real MainWindow over a small in-memory game and checks what the group, team and squad
 * lists, the team panel and the player sheet show after each choice. init builds data, editor and
 * window afresh, and a test then calls showFirstGroupAfterReload before it picks or clicks. A
 * group choice runs on to the first team and its first member, while a team choice stops at the
 * squad list and leaves the sheet on the player from before. The helpers at the end find controls
 * by name and flatten both lists into "number text" strings, so one comparison covers contents and
 * order.
 */
#include "SmallGame.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

// The group and team lists, the squad list and the player sheet, driven as the user drives them.
class TeamBrowserAndSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before the first init, so the style is in place before any window is
    // built.
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    // Each object is built on the one before it: the editor takes the data, the window takes the
    // editor. Waiting for exposure matters because the tests send mouse and key events to widgets
    // on screen.
    void init() {
        data = std::make_unique<GameData>();
        test::fillSmallGame(*data);
        editor = std::make_unique<GameEditor>(*data);
        window = std::make_unique<MainWindow>(*editor);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Takes the objects down in reverse order of building, so the window never outlives its
    // editor, nor the editor its data.
    void cleanup() {
        window.reset();
        editor.reset();
        data.reset();
    }

    void firstGroupShowsItsFirstTeamAndMember() {
        window->showFirstGroupAfterReload();
        QCOMPARE(box("Combo1")->currentText(), QStringLiteral("Australia"));
        QCOMPARE(teamEntries(), QStringList({"1 Sydney Swans", "2 Perth Hawks", "3 Empty XI"}));
        QCOMPARE(box("Combo2")->currentIndex(), 0);
        QCOMPARE(label("lblteamno"), QStringLiteral("1"));
        // Player 2 has no forename, so the entry text itself is " Sur2". With the blank that
        // squadEntries puts after the number, that makes two blanks in "2  Sur2".
        QCOMPARE(squadEntries(), QStringList({"1 Ann Archer", "2  Sur2", "3 Fore3 Sur3"}));
        QCOMPARE(window->selectedMemberPosition(), 0);
        QCOMPARE(label("Label3"), QStringLiteral("1"));
        QCOMPARE(text("Text1(7)"), QStringLiteral("Archer"));
        // The write-back timer must be running once something is shown, or typed edits would stay
        // in the boxes.
        QVERIFY(window->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    }

    void groupChoice_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("teams");
        QTest::addColumn<QString>("homeCountry");
        QTest::addColumn<QStringList>("squad");
        // Groups are picked by zero-based position, and home countries count from 1: position 7 is
        // home country 8. The two Lions differ only in the number kept as item data, which
        // teamEntries puts in front of the name.
        QTest::newRow("England: two teams of one name, told apart by number")
            << 1 << QStringList({"4 Lions", "5 Lions"}) << "England"
            << QStringList({"4 Fore4 Sur4"});
        QTest::newRow("West Indies and Mics.: home country 8")
            << 7 << QStringList({"6 Kingston"}) << "West Indies" << QStringList({"6 Fore6 Sur6"});
    }
    void groupChoice() {
        QFETCH(int, group);
        QFETCH(QStringList, teams);
        QFETCH(QString, homeCountry);
        QFETCH(QStringList, squad);
        window->showFirstGroupAfterReload();
        QVERIFY(test::pickInDropDown(box("Combo1"), group));
        QCOMPARE(teamEntries(), teams);
        QCOMPARE(box("Combo2")->currentIndex(), 0);
        // This box belongs to the team panel, so it proves that the panel followed the group
        // choice and not just the lists.
        QCOMPARE(box("Combo4(5)")->currentText(), homeCountry);
        QCOMPARE(squadEntries(), squad);
        // the group choice ends on the first member of the first team
        QCOMPARE(window->selectedMemberPosition(), 0);
        // The expected player number is the part of the first entry before its first blank: "4
        // Fore4 Sur4" gives "4".
        QCOMPARE(label("Label3"), squad.first().section(QLatin1Char(' '), 0, 0));
    }

    // An empty group clears both lists, yet the panel stays on team 1 and the sheet on player 1,
    // because there is no new record to show in their place.
    void groupWithoutTeamsKeepsPanelAndSheet() {
        window->showFirstGroupAfterReload();
        QVERIFY(test::pickInDropDown(box("Combo1"), 9)); // Bangladesh
        QCOMPARE(box("Combo2")->count(), 0);
        QCOMPARE(squadEntries(), QStringList());
        QCOMPARE(label("lblteamno"), QStringLiteral("1"));
        QCOMPARE(text("Text1(8)"), QStringLiteral("Sydney Swans"));
        QCOMPARE(label("Label3"), QStringLiteral("1"));
        QCOMPARE(text("Text1(7)"), QStringLiteral("Archer"));
    }

    void teamChoiceShowsPanelAndSquadButNoMember() {
        window->showFirstGroupAfterReload();
        QVERIFY(test::pickInDropDown(box("Combo2"), 1)); // Perth Hawks
        QCOMPARE(label("lblteamno"), QStringLiteral("2"));
        QCOMPARE(text("Text1(8)"), QStringLiteral("Perth Hawks"));
        QCOMPARE(text("Text1(9)"), QStringLiteral("PER"));
        QCOMPARE(text("Text1(10)"), QStringLiteral("20"));
        QCOMPARE(text("Text1(11)"), QStringLiteral("-2"));
        QCOMPARE(text("Text1(12)"), QStringLiteral("102"));
        QCOMPARE(box("Combo4(5)")->currentText(), QStringLiteral("Australia"));
        // slots 17, 0, 0, 0, 230, 2500: the gap closes up and a number beyond the table is skipped
        QCOMPARE(squadEntries(), QStringList({"17 Fore17 Sur17", "230 Fore230 Sur230"}));
        // Position -1 and player number 0 both stand for no selection. Unlike a group choice, a
        // team choice does not go on to select the first member.
        QCOMPARE(window->selectedMemberPosition(), -1);
        QCOMPARE(window->selectedMemberPlayerNumber(), 0);
        // the sheet still shows the player from before
        QCOMPARE(label("Label3"), QStringLiteral("1"));
        QCOMPARE(text("Text1(7)"), QStringLiteral("Archer"));
        QCOMPARE(window->currentTeamNumber(), 2);
        QCOMPARE(window->squadListSize(), 2);
    }

    void emptySquadLeavesSheetAsItWas() {
        window->showFirstGroupAfterReload();
        QVERIFY(test::pickInDropDown(box("Combo2"), 2)); // Empty XI
        QCOMPARE(label("lblteamno"), QStringLiteral("3"));
        QCOMPARE(squadEntries(), QStringList());
        QCOMPARE(label("Label3"), QStringLiteral("1"));
        QCOMPARE(text("Text1(7)"), QStringLiteral("Archer"));
    }

    // Entry 0 is already the current one, so the index does not change. The choice must still run
    // its handler, which a connection to currentIndexChanged alone would not do.
    void choosingTheSameTeamAgainRereadsTheRecords() {
        window->showFirstGroupAfterReload();
        // This writes straight to the record and not through the editor, so the new name can reach
        // the list only when the squad is read again.
        data->players.find(2)->surname = QStringLiteral("Renamed");
        test::removeSlotFromTeam(*data, 1, 3);
        QVERIFY(test::pickInDropDown(box("Combo2"), 0));
        QCOMPARE(squadEntries(), QStringList({"1 Ann Archer", "2  Renamed"}));
        QCOMPARE(window->selectedMemberPosition(), -1);

        // the same through the link the squad commands use
        data->players.find(1)->forename = QStringLiteral("Anne");
        window->showCurrentTeamAgain();
        QCOMPARE(squadEntries(), QStringList({"1 Anne Archer", "2  Renamed"}));
    }

    // Player 2 is the one without a forename, so the forename box must be emptied and not keep
    // "Ann" from the player shown before.
    void squadClickShowsThePlayer() {
        window->showFirstGroupAfterReload();
        test::clickEntry(list(), 1);
        QCOMPARE(label("Label3"), QStringLiteral("2"));
        QCOMPARE(text("Text1(15)"), QString());
        QCOMPARE(text("Text1(7)"), QStringLiteral("Sur2"));
        QCOMPARE(text("Text1(1)"), QStringLiteral("30"));
        // keyboard moves on to the next member
        test::pressKey(list(), Qt::Key_Down);
        QCOMPARE(label("Label3"), QStringLiteral("3"));
        QCOMPARE(text("Text1(7)"), QStringLiteral("Sur3"));
    }

    // The squad list is single-selection and a member, once selected, stays selected.
    void squadSelectionStays_data() {
        QTest::addColumn<bool>("onTheBlankPart"); // else Ctrl and a click on the selected member
        QTest::newRow("click on the blank part of the list") << true;
        QTest::newRow("Ctrl and a click on the selected member") << false;
    }
    void squadSelectionStays() {
        QFETCH(bool, onTheBlankPart);
        window->showFirstGroupAfterReload();
        test::clickEntry(list(), 1);
        QCOMPARE(window->selectedMemberPosition(), 1);
        if (onTheBlankPart) {
            const QRect last = list()->visualItemRect(list()->item(list()->count() - 1));
            // The point lies 20 pixels under the last entry. The check after it makes sure that it
            // is still inside the viewport, since a click outside would prove nothing about the
            // blank part.
            const QPoint below(last.center().x(), last.bottom() + 20);
            QVERIFY(list()->viewport()->rect().contains(below));
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, below);
        } else {
            // In Qt's ordinary single selection, Ctrl and a click on the selected entry deselects
            // it. Here the entry has to stay selected.
            test::clickEntry(list(), 1, Qt::ControlModifier);
        }
        QCOMPARE(window->selectedMemberPosition(), 1);
        // Qt keeps the selected items apart from the current row, so both are checked: one could
        // be lost while the other stays.
        QCOMPARE(list()->selectedItems().size(), 1);
        QCOMPARE(label("Label3"), QStringLiteral("2"));
        QCOMPARE(text("Text1(7)"), QStringLiteral("Sur2"));

        // Ctrl and a click on another member moves the selection there, as a plain click does.
        test::clickEntry(list(), 2, Qt::ControlModifier);
        QCOMPARE(window->selectedMemberPosition(), 2);
        QCOMPARE(list()->selectedItems().size(), 1);
        QCOMPARE(label("Label3"), QStringLiteral("3"));
    }

    void sheetShowsEveryField() {
        window->showFirstGroupAfterReload();
        // The sheet already shows player 1 after loading. Going to player 2 and back forces every
        // box to be filled again, so a field that is not refreshed would still hold the value of
        // player 2.
        test::clickEntry(list(), 1);
        test::clickEntry(list(), 0);
        const QList<std::pair<const char*, QString>> expected = {
            {"Text1(15)", "Ann"},  {"Text1(7)", "Archer"}, {"Text1(0)", "3"},  {"Text1(13)", "11"},
            {"Text1(14)", "1988"}, {"Text1(1)", "-3"},     {"Text1(2)", "10"}, {"Text1(3)", "20"},
            {"Text1(4)", "8"},     {"Text1(5)", "25"},     {"Text1(6)", "12"},
        };
        for (const auto& [name, value] : expected)
            QCOMPARE(text(name), value);
        // nationality 29 is the second "Namibia", not the first one at position 12
        QCOMPARE(box("Combo3")->currentIndex(), 28);
        QCOMPARE(box("Combo4(0)")->currentText(), QStringLiteral("Tail Ender"));
        QCOMPARE(box("Combo4(1)")->currentText(), QStringLiteral("Left Handed"));
        QCOMPARE(box("Combo4(2)")->currentText(), QStringLiteral("None"));
        QCOMPARE(box("Combo4(3)")->currentText(), QStringLiteral("Right Handed"));
        QCOMPARE(box("Combo4(4)")->currentText(), QStringLiteral("WK"));
    }

    void codeWithoutEntryLeavesListUnselected() {
        window->showFirstGroupAfterReload(); // player 1 on the sheet: every list has a selection
        test::clickEntry(list(), 2);         // player 3: codes 0, 9, 5, 12, -1, 0
        // Starting from a player whose codes all have entries matters: a list that merely ignored
        // an unknown code would keep that player's choice and fail here. The name passed to
        // QVERIFY2 tells which box it was.
        for (const char* name :
             {"Combo3", "Combo4(0)", "Combo4(1)", "Combo4(2)", "Combo4(3)", "Combo4(4)"})
            QVERIFY2(box(name)->currentIndex() == -1, name);
        // Index -1 must count as "no choice" in the write-back. The whole record is compared, so a
        // code without an entry has to survive unchanged even though no list can show it.
        const PlayerRecord before = *data->players.find(3);
        window->writeBackEdits();
        QCOMPARE(*data->players.find(3), before);
    }

    void programmaticSelectionRunsTheHandlerEvenWhenAlreadySelected() {
        window->showFirstGroupAfterReload();
        // edits the timer has not taken yet are replaced from the record when the member is shown
        ui::control<QLineEdit>(window->clientArea(), "Text1(1)")->setText(QStringLiteral("59"));
        QCOMPARE(window->selectedMemberPosition(), 0);
        window->selectSquadMember(0);
        QCOMPARE(text("Text1(1)"), QStringLiteral("-3"));

        // The same rule for the team panel: entry 0 is already chosen, yet selecting it again must
        // reload the name from the record and drop the typed text.
        ui::control<QLineEdit>(window->clientArea(), "Text1(8)")->setText(QStringLiteral("Typed"));
        window->selectTeamEntry(0);
        QCOMPARE(text("Text1(8)"), QStringLiteral("Sydney Swans"));

        window->selectSquadMember(5); // no such entry: nothing changes
        // The list has three entries, so position 5 selects none and the selection goes to -1.
        // What stays unchanged is the sheet, still on player 1.
        QCOMPARE(window->selectedMemberPosition(), -1);
        QCOMPARE(label("Label3"), QStringLiteral("1"));
        window->selectSquadMember(2);
        QCOMPARE(window->selectedMemberPlayerNumber(), 3);
        QCOMPARE(label("Label3"), QStringLiteral("3"));
    }

    void groupWithoutTeamsAtStartLeavesEverythingEmpty() {
        // The first group is home country 1, and teams 1 to 3 are all its teams. Moving them to
        // home country 4 leaves that group empty from the first load.
        for (int number = 1; number <= 3; ++number)
            data->teams.find(number)->homeCountry = 4;
        window->showFirstGroupAfterReload();
        QCOMPARE(box("Combo2")->count(), 0);
        QCOMPARE(squadEntries(), QStringList());
        // This is the text the label holds while no team has been shown yet. Only showing a team
        // replaces it.
        QCOMPARE(label("lblteamno"), QStringLiteral("123"));
        QCOMPARE(label("Label3"), QString());
        QCOMPARE(text("Text1(8)"), QString());
        QCOMPARE(text("Text1(7)"), QString());
        QCOMPARE(box("Combo3")->currentIndex(), -1);
    }

    // A reload differs from picking an empty group: the records behind the sheet may have been
    // replaced, so a sheet that gets no new player is cleared and forgets its old one.
    void reloadClearsWhatWasShownWhenNothingNewIsShown() {
        window->showFirstGroupAfterReload();
        // another directory loaded: Australia's first team now has an empty squad
        data->teams.find(1)->squad = Squad{};
        window->showFirstGroupAfterReload();
        QCOMPARE(label("lblteamno"), QStringLiteral("1"));
        QCOMPARE(label("Label3"), QString());
        QCOMPARE(text("Text1(7)"), QString());
        QVERIFY(!window->shownPlayerNumber());
        const PlayerRecord before = *data->players.find(1);
        // With no player shown, a typed number has no record to go to. It must not land in player
        // 1, whom the sheet showed before the reload.
        ui::control<QLineEdit>(window->clientArea(), "Text1(1)")->setText(QStringLiteral("44"));
        window->writeBackEdits();
        QCOMPARE(*data->players.find(1), before);
    }

private:
    // Looks the control up by name on every call, so no pointer is carried over from one test's
    // window to the next.
    QComboBox* box(const char* name) const {
        return ui::control<QComboBox>(window->clientArea(), name);
    }
    QListWidget* list() const { return ui::control<QListWidget>(window->clientArea(), "List1"); }
    QString text(const char* name) const {
        return ui::control<QLineEdit>(window->clientArea(), name)->text();
    }
    QString label(const char* name) const {
        return ui::control<QLabel>(window->clientArea(), name)->text();
    }
    // "data text" for each entry
    QStringList teamEntries() const {
        QStringList entries;
        for (int i = 0; i < box("Combo2")->count(); ++i)
            entries << QStringLiteral("%1 %2")
                           .arg(box("Combo2")->itemData(i).toInt())
                           .arg(box("Combo2")->itemText(i));
        return entries;
    }
    // The player number sits under Qt::UserRole of each entry and is not part of the visible text.
    // A missing forename shows up as two blanks after the number.
    QStringList squadEntries() const {
        QStringList entries;
        for (int i = 0; i < list()->count(); ++i)
            entries << QStringLiteral("%1 %2")
                           .arg(list()->item(i)->data(Qt::UserRole).toInt())
                           .arg(list()->item(i)->text());
        return entries;
    }

    // Declared in building order, so that plain destruction, which runs backwards, also takes the
    // window first and the data last.
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output is included below, after
// the class definition it needs.
QUILBO_GUI_TEST_MAIN(TeamBrowserAndSheetTest)
#include "tst_team_browser_and_sheet.moc"

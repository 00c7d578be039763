#include "finder/FinderFixture.h"
#include "finder/PlayerFinderWindow.h"
#include "main/MainWindow.h"
#include "main/SquadCommands.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::finder;
using namespace quilbo::test;
using mainwindow::SquadCommands;

namespace {

enum class Command { AddNew, AddExisting, Replace, Delete };

void run(SquadCommands& commands, Command command) {
    switch (command) {
    case Command::AddNew:
        commands.addNewPlayer();
        break;
    case Command::AddExisting:
        commands.addExistingPlayer();
        break;
    case Command::Replace:
        commands.replacePlayer();
        break;
    case Command::Delete:
        commands.deletePlayer();
        break;
    }
}

// The small game with team 1 current, its squad filled up to `squadSize` members.
struct MainWindowState {
    // Accepts 0 to 20 members and a zero-based position to select, -1 for nobody. The finder game
    // is taken to start with ten members, players 1 to 10, so the first loop adds and the second
    // removes, and at most one of them runs.
    explicit MainWindowState(int squadSize = 10, int selected = -1)
        : data(makeFinderGame()), editor(std::make_unique<GameEditor>(*data)), squad(*data, 1),
          commands(*editor, squad) {
        // With squadSize 12, slots 10 and 11 receive players 110 and 111, named Extra10 and
        // Extra11. At 10 or less the loop does not run.
        for (int slot = 10; slot < squadSize; ++slot) {
            data->teams.find(1)->squad[slot] = static_cast<i16>(100 + slot);
            data->players.find(100 + slot)->surname = QStringLiteral("Extra%1").arg(slot);
        }
        // With squadSize 1, slots 1 to 9 are set to 0, which marks a slot as empty; the player
        // records keep their fields.
        for (int slot = squadSize; slot < 10; ++slot)
            data->teams.find(1)->squad[slot] = 0;
        // The list of entries is refilled from the slots just written before a position is
        // selected, since a position counts within that list.
        squad.rebuild();
        squad.select(selected);
        commands.openNewPlayerWindow = [this] { ++newPlayerWindowsOpened; };
        // As the program opens the finder.
        const auto openFinder = [this](FinderMode mode) {
            // The finder lives on the stack and exec() runs its own event loop until the dialog
            // closes. A pointer to it or to its controls is dead once the command returns.
            PlayerFinderWindow finder(*editor, squad, mode, &squad.owner);
            finder.exec();
        };
        // Captures openFinder by value because the local lambda ends with the constructor, while
        // the hook is called later. It holds `this` inside, so the state must stay at its address.
        commands.openFinderToAdd = [openFinder] { openFinder(FinderMode::Add); };
        commands.openFinderToReplace = [openFinder] { openFinder(FinderMode::Replace); };
    }
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    StandInMainWindow squad;
    SquadCommands commands;
    int newPlayerWindowsOpened = 0;
};

// What the finder showed when it opened.
struct OpenedFinder {
    QString objectName;
    QString title;
    bool addVisible = false;
    bool replaceVisible = false;
    QString closeCaption;
    QStringList clubs;
};

// Copies what a test wants to compare out of the open dialog. It has to run before the dialog is
// closed: isVisible() is true only for a shown widget whose ancestors are shown too, and the
// finder is destroyed soon after.
OpenedFinder lookAtFinder(QWidget* modal) {
    OpenedFinder seen;
    seen.objectName = modal->objectName();
    seen.title = modal->windowTitle();
    seen.addVisible = ui::control<QPushButton>(modal, "Command1")->isVisible();
    seen.replaceVisible = ui::control<QPushButton>(modal, "Command4")->isVisible();
    seen.closeCaption = ui::control<QPushButton>(modal, "Command2")->text();
    auto* clubs = ui::control<QComboBox>(modal, "Combo2");
    for (int i = 0; i < clubs->count(); ++i)
        seen.clubs.append(clubs->itemText(i));
    return seen;
}

const QStringList kClubEntries{"All Clubs", "Ashford Rovers", "Brookfield Hawks",
                               "Cindergate Kings", "Dovermoor United"};

} // namespace

Q_DECLARE_METATYPE(Command)

class SquadCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void refusals_data();
    void refusals();
    void addingCommandsOpenTheirWindowWithRoom_data();
    void addingCommandsOpenTheirWindowWithRoom();
    void replaceOpensFinderInReplaceMode();
    void deleteAnsweredNoChangesNothing();
    void deleteClosesTheGap_data();
    void deleteClosesTheGap();
    void deleteInSquadWithGaps();
    void finderAddsAndReplacesThroughCommands();
    void mainWindowButtonsRunTheCommands();
};

void SquadCommandsTest::refusals_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("squadSize");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString maximum =
        QStringLiteral("You already have the maximum of 20 players in the squad.");
    QTest::newRow("add existing, 20 members")
        << Command::AddExisting << 20 << 3 << "Maximum Players" << maximum;
    QTest::newRow("add new, 20 members")
        << Command::AddNew << 20 << -1 << "Maximum Players" << maximum;
    QTest::newRow("replace, nobody selected") << Command::Replace << 10 << -1 << "Replace Player"
                                              << "No Player Selected";
    // The squad is full, yet the message is about the selection, so replacing is not held to the
    // limit of 20.
    QTest::newRow("replace, nobody selected in a full squad")
        << Command::Replace << 20 << -1 << "Replace Player"
        << "No Player Selected";
    QTest::newRow("delete, nobody selected") << Command::Delete << 10 << -1 << "Delete Player"
                                             << "No Player Selected";
    QTest::newRow("delete, empty squad") << Command::Delete << 0 << -1 << "Delete Player"
                                         << "No Player Selected";
}

void SquadCommandsTest::refusals() {
    QFETCH(Command, command);
    QFETCH(int, squadSize);
    QFETCH(int, selected);
    QFETCH(QString, title);
    QFETCH(QString, text);

    MainWindowState state(squadSize, selected);
    const auto before = std::make_unique<GameData>(*state.data);
    ScriptedMessageBoxes boxes;
    // Closes a dialog if one opens by mistake, so that the test goes on to fail at the answered()
    // check instead of hanging in exec().
    ModalAnswer noWindow([](QWidget* modal) { modal->close(); }, 200);
    run(state.commands, command);

    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, title);
    QCOMPARE(boxes.boxes[0].text, text);
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
    QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!noWindow.answered());
    QCOMPARE(state.newPlayerWindowsOpened, 0);
    QVERIFY(sameRecords(*before, *state.data));
    QCOMPARE(state.squad.timesShownAgain, 0);
    QCOMPARE(state.squad.selected, selected);
}

void SquadCommandsTest::addingCommandsOpenTheirWindowWithRoom_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("squadSize");
    // 19 members leave one free slot, the highest count at which adding is allowed.
    QTest::newRow("add existing, 19 members") << Command::AddExisting << 19;
    QTest::newRow("add existing, empty squad") << Command::AddExisting << 0;
    QTest::newRow("add new, 19 members") << Command::AddNew << 19;
}

void SquadCommandsTest::addingCommandsOpenTheirWindowWithRoom() {
    QFETCH(Command, command);
    QFETCH(int, squadSize);

    MainWindowState state(squadSize);
    ScriptedMessageBoxes boxes;
    OpenedFinder seen;
    QWidget* owner = nullptr;
    ModalAnswer answer([&](QWidget* modal) {
        seen = lookAtFinder(modal);
        owner = modal->parentWidget();
        modal->close();
    });
    run(state.commands, command);

    QVERIFY(boxes.boxes.isEmpty());
    if (command == Command::AddNew) {
        QCOMPARE(state.newPlayerWindowsOpened, 1);
        return;
    }
    QTRY_VERIFY(answer.answered());
    QVERIFY(!answer.timedOut());
    QCOMPARE(seen.objectName, QStringLiteral("playeradd"));
    QCOMPARE(seen.title, QStringLiteral("Add Player.."));
    QVERIFY(seen.addVisible);
    QVERIFY(!seen.replaceVisible);
    QCOMPARE(seen.closeCaption, QStringLiteral("Finished"));
    QCOMPARE(seen.clubs, kClubEntries);
    QCOMPARE(owner, &state.squad.owner);
}

void SquadCommandsTest::replaceOpensFinderInReplaceMode() {
    // Position 19 is player 119 in the last slot. A full squad is no obstacle here, since
    // replacing needs no free slot.
    MainWindowState state(20, 19);
    ScriptedMessageBoxes boxes;
    for (int opening = 0; opening < 2; ++opening) {
        OpenedFinder seen;
        ModalAnswer answer([&](QWidget* modal) {
            seen = lookAtFinder(modal);
            modal->close();
        });
        state.commands.replacePlayer();
        QVERIFY(answer.answered());
        QCOMPARE(seen.title, QStringLiteral("Replace player.."));
        QVERIFY(!seen.addVisible);
        QVERIFY(seen.replaceVisible);
        QCOMPARE(seen.closeCaption, QStringLiteral("Cancel"));
        QCOMPARE(seen.clubs, kClubEntries); // each opening starts afresh
    }
    QVERIFY(boxes.boxes.isEmpty());
}

void SquadCommandsTest::deleteAnsweredNoChangesNothing() {
    MainWindowState state(10, 2);
    const auto before = std::make_unique<GameData>(*state.data);
    ScriptedMessageBoxes boxes;
    // Overrides the default button, Yes, with which the deletion would go through.
    boxes.answers = {QMessageBox::No};
    state.commands.deletePlayer();

    QCOMPARE(boxes.boxes.size(), 1);
    const ScriptedMessageBoxes::Box& box = boxes.boxes[0];
    QCOMPARE(box.title, QStringLiteral("Delete Player"));
    QCOMPARE(
        box.text,
        QStringLiteral("Are you sure you want to delete F3 Carver from Ashford Rovers Squad ?"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::Yes);
    QVERIFY(sameRecords(*before, *state.data));
    QCOMPARE(state.squad.timesShownAgain, 0);
    QCOMPARE(state.squad.selected, 2);
}

void SquadCommandsTest::deleteClosesTheGap_data() {
    QTest::addColumn<int>("squadSize");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    // Deleting position 2 of 12 moves the old position 3 into its place, so position 2 stays
    // selected but shows another player. When the last member goes, position 11 no longer exists
    // and the selection becomes -1.
    QTest::newRow("slot 3 of 12") << 12 << 2 << 2;
    QTest::newRow("first of 10") << 10 << 0 << 0;
    QTest::newRow("last of 12") << 12 << 11 << -1;
    QTest::newRow("the only member") << 1 << 0 << -1;
}

void SquadCommandsTest::deleteClosesTheGap() {
    QFETCH(int, squadSize);
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);

    MainWindowState state(squadSize, selected);
    QList<int> members = state.squad.entries;
    // takeAt() both gives the player to be deleted and leaves the list expected afterwards. For 12
    // members and position 2 it takes player 3 and leaves 11 numbers, padded below with nine zeros
    // to 20 slots.
    const int deleted = members.takeAt(selected);
    const PlayerRecord deletedBefore = *state.data->players.find(deleted);
    ScriptedMessageBoxes boxes; // the default button, Yes, answers
    state.commands.deletePlayer();

    QCOMPARE(boxes.boxes.size(), 1);
    QList<int> expectedSquad = members;
    while (expectedSquad.size() < 20)
        expectedSquad.append(0);
    QCOMPARE(squadOf(*state.data, 1), expectedSquad);
    PlayerRecord deletedAfter = *state.data->players.find(deleted);
    QCOMPARE(deletedAfter.club, i16(0));
    // Club is the one field allowed to change. Putting the old value back lets a single comparison
    // cover the rest of the record.
    deletedAfter.club = deletedBefore.club;
    QVERIFY(deletedAfter == deletedBefore); // every other field kept
    QCOMPARE(state.squad.timesShownAgain, 1);
    QCOMPARE(state.squad.entries, members);
    QCOMPARE(state.squad.selected, selectedAfter);
    if (selectedAfter >= 0)
        QCOMPARE(state.squad.shownMembers, QList<int>{members[selectedAfter]});
    else
        QVERIFY(state.squad.shownMembers.isEmpty());
}

void SquadCommandsTest::deleteInSquadWithGaps() {
    MainWindowState state;
    // Entries skip empty slots, so they read 5, 9, 2 and position 1 stands for slot index 4, not
    // 1.
    state.data->teams.find(1)->squad = {5, 0, 0, 0, 9, 0, 2};
    state.squad.rebuild();
    state.squad.select(1); // player 9, in slot 5
    ScriptedMessageBoxes boxes;
    state.commands.deletePlayer();

    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Are you sure you want to delete F9 Ives from Ashford Rovers Squad ?"));
    // Slots after index 4 move down by one: the 0 at index 5 goes to 4 and player 2 from 6 to 5.
    // The gaps before the deleted player stay.
    QCOMPARE(squadOf(*state.data, 1).mid(0, 8), (QList<int>{5, 0, 0, 0, 0, 2, 0, 0}));
    QCOMPARE(state.data->players.find(9)->club, i16(0));
    QCOMPARE(state.data->players.find(5)->club, i16(1));
    QCOMPARE(state.data->players.find(2)->club, i16(1));
    QCOMPARE(state.squad.entries, (QList<int>{5, 2}));
    QCOMPARE(state.squad.selected, 1);
    QCOMPARE(state.squad.shownMembers, QList<int>{2});
}

void SquadCommandsTest::finderAddsAndReplacesThroughCommands() {
    MainWindowState state;
    ScriptedMessageBoxes boxes;
    {
        bool found = false;
        ModalAnswer answer([&](QWidget* finder) {
            // `found` carries the result out, since a QVERIFY inside the lambda would return only
            // from the lambda. Both adds happen in one opening; Command2 then closes the finder.
            found = searchAndClick(finder, 29);
            clickButton(finder, "Command1");
            found = found && clickHit(finder, 15);
            clickButton(finder, "Command1");
            clickButton(finder, "Command2");
        });
        state.commands.addExistingPlayer();
        QVERIFY(answer.answered());
        QVERIFY(!answer.timedOut());
        QVERIFY(found);
    }
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("F29 Dale has been added to the Ashford Rovers squad."));
    QCOMPARE(squadOf(*state.data, 1).mid(0, 13),
             (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 29, 15, 0}));
    QCOMPARE(state.squad.timesShownAgain, 2);

    state.squad.select(3); // player 4
    {
        ModalAnswer answer([&](QWidget* finder) {
            searchAndClick(finder, 30);
            clickButton(finder, "Command4"); // closes the finder
        });
        state.commands.replacePlayer();
        QVERIFY(answer.answered());
        QVERIFY(!answer.timedOut());
    }
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(boxes.boxes[2].title, QStringLiteral("Replace Player"));
    QCOMPARE(boxes.boxes[2].text,
             QStringLiteral("F30 Ewing has replaced F4 Dunn in the Ashford Rovers squad."));
    QCOMPARE(state.data->teams.find(1)->squad[3], i16(30));
    QCOMPARE(state.data->players.find(4)->club, i16(0));
    QCOMPARE(state.squad.selected, -1);
}

void SquadCommandsTest::mainWindowButtonsRunTheCommands() {
    MainWindowState state(20, -1);
    mainwindow::MainWindow mainWindow(*state.editor);
    mainWindow.squadCommands().openNewPlayerWindow = [&state] { ++state.newPlayerWindowsOpened; };
    mainWindow.show();
    mainWindow.selectGroup(0); // no team of the game is in this group
    QCOMPARE(mainWindow.currentTeamNumber(), 0);
    // The group was found empty, so the change to the record is followed by a second selectGroup()
    // to look again.
    state.data->teams.find(1)->homeCountry = 1;
    mainWindow.selectGroup(0); // team 1, its first member selected
    QCOMPARE(mainWindow.currentTeamNumber(), 1);

    ScriptedMessageBoxes boxes;
    // The answers are used in turn. The No keeps all 20 members in place, so the third click meets
    // a full squad as well; Yes would have left 19 and opened the new player window.
    boxes.answers = {QMessageBox::Ok, QMessageBox::No, QMessageBox::Ok};
    for (const char* name : {"Command1", "Command2", "Command3"})
        clickButton(mainWindow.clientArea(), name);
    QStringList titles;
    for (const auto& box : boxes.boxes)
        titles.append(box.title);
    QCOMPARE(titles, (QStringList{"Maximum Players", "Delete Player", "Maximum Players"}));

    // The last slot is emptied in the data alone and the window is not told, so the button has to
    // count the members when clicked. The count of 1 below also shows that the refused click
    // opened nothing.
    state.data->teams.find(1)->squad[19] = 0;
    clickButton(mainWindow.clientArea(), "Command3");
    QCOMPARE(state.newPlayerWindowsOpened, 1);
}

QUILBO_GUI_TEST_MAIN(SquadCommandsTest)
#include "tst_squad_commands.moc"

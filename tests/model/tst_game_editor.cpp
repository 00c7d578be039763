// The edit layer: every change of the records, what it returns, its refusals, undo and redo.
#include "model/GameEditor.h"
#include "support/GameFixture.h"

#include <QTest>
#include <memory>

using namespace quilbo;
using test::sameRecords;
using test::squadOf;
using Refusal = GameEditor::Refusal;

// Lets a refusal be a column of the test data in refusals_data.
Q_DECLARE_METATYPE(Refusal)

namespace {

// Team 1 "Larkhaven Dolphins" holds 1, 2, 3; team 2 "Ashby Rovers" holds 4 and, in a gap, 6;
// team 3 "Full XI" is full (20 to 39); player 5 is in no squad; player 7 is in two squads (1 and 2
// after the setup below); the highest player number is 40.
void fillGame(GameData& data) {
    // Bat skill equals the player number, so tests know the old value: setting player 1 to 1 is no
    // change, setting 45 is one.
    for (int n = 1; n <= 40; ++n) {
        PlayerRecord& player = *data.players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = QStringLiteral("F%1").arg(n);
        player.surname = QStringLiteral("S%1").arg(n);
        player.batSkill = static_cast<i16>(n);
    }
    data.players.find(1)->forename = QStringLiteral("Marlow");
    data.players.find(1)->surname = QStringLiteral("Pencroft");
    // Writes a team and its squad from slot 0 on. A 0 in the list leaves that slot empty and makes
    // a gap, as in team 2.
    const auto put = [&data](int team, const char* name, std::initializer_list<int> squad) {
        TeamRecord& record = *data.teams.find(team);
        record.name = QString::fromLatin1(name);
        record.number = static_cast<i16>(team);
        int slot = 0;
        for (int player : squad) {
            record.squad[static_cast<std::size_t>(slot++)] = static_cast<i16>(player);
            // Slot value 0 is no member, and without this test the blank entry 0 would get a club.
            // A player put into two teams would keep the later one as club.
            if (player > 0)
                data.players.find(player)->club = static_cast<i16>(team);
        }
    };
    put(1, "Larkhaven Dolphins", {1, 2, 3});
    put(2, "Ashby Rovers", {4, 0, 6, 7});
    put(3, "Full XI",
        {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    // Written directly and not through put, so the club of player 7 stays 2. The tests of add rely
    // on that for the former team.
    data.teams.find(1)->squad[3] = 7; // player 7 in two squads, as a file may bring it
    data.highestPlayerNumber = 40;
    // The counter runs two ahead of the teams loaded, so 5 stands for the three teams above.
    data.teamCounter = 5;
}

// The filled game together with every edit its editor announces. The connection captures this
// object's address, so it must not be copied or moved.
struct EditedGame {
    test::Game game;
    QList<Edit> announced;
    EditedGame() {
        // The records are filled directly and before connecting, so that announced starts empty
        // and holds only what a test does.
        fillGame(*game.data);
        QObject::connect(game.editor.get(), &GameEditor::editMade,
                         [this](const Edit& edit) { announced.append(edit); });
    }
    GameEditor& editor() { return *game.editor; }
    GameData& data() { return *game.data; }
};

} // namespace

class GameEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldEditReturnsBeforeAndAfter();
    void unchangedFieldMakesNoEdit();
    void teamFieldEdits();
    void deleteTakesTheMemberOut();
    void addMovesThePlayerOutOfEverySquad();
    void addPlayerInNoSquad();
    void replacePutsTheIncomingInTheSlot();
    void createPlayerTakesTheNextNumber();
    void createPlayerWithoutATeam();
    void refusals_data();
    void refusals();
    void undoAndRedoRestoreExactly();
    void replaceGameIsNoEdit();
    void manyRecordsAreOneEdit();
    void adoptingAWorkedCopy();
};

void GameEditorTest::fieldEditReturnsBeforeAndAfter() {
    EditedGame edited;
    // A copy, not a reference: a reference would show the new bat skill after the edit and the
    // comparison with the before state would mean nothing.
    const PlayerRecord before = *edited.data().players.find(1);
    const Edit edit =
        edited.editor().setPlayerNumber(1, playerField(&PlayerRecord::batSkill), i16{45});

    QCOMPARE(edit.kind, Edit::Kind::PlayerField);
    QCOMPARE(edit.description, QStringLiteral("Bat skill of Marlow Pencroft"));
    QCOMPARE(edit.player, 1);
    // The key is wrapped so that its text is compared and not the address of the characters.
    QCOMPARE(QByteArray(edit.playerField->key), QByteArray("batSkill"));
    QCOMPARE(edit.players.size(), std::size_t(1));
    QCOMPARE(edit.players[0].before, before);
    QCOMPARE(edit.players[0].after.batSkill, i16(45));
    QVERIFY(edit.teams.empty());
    QCOMPARE(edited.data().players.find(1)->batSkill, i16(45));
    QCOMPARE(edited.announced.size(), 1);

    const Edit renamed = edited.editor().setPlayerText(1, playerField(&PlayerRecord::surname),
                                                       QStringLiteral("Pencroft-Hale"));
    // The description uses the name from before the change, although the record already has the
    // new surname.
    QCOMPARE(renamed.description, QStringLiteral("Surname of Marlow Pencroft"));
    QCOMPARE(edited.data().players.find(1)->surname, QStringLiteral("Pencroft-Hale"));
}

void GameEditorTest::unchangedFieldMakesNoEdit() {
    EditedGame edited;
    const GameData before = edited.data();
    // Player 1 has bat skill 1 from fillGame, so the same value must give an empty edit and no
    // announcement.
    QVERIFY(
        edited.editor().setPlayerNumber(1, playerField(&PlayerRecord::batSkill), i16{1}).isEmpty());
    QVERIFY(edited.editor()
                .setPlayerText(2, playerField(&PlayerRecord::forename), QStringLiteral("F2"))
                .isEmpty());
    // Numbers without a record: 0, beyond the table.
    QVERIFY(
        edited.editor().setPlayerNumber(0, playerField(&PlayerRecord::batSkill), i16{9}).isEmpty());
    QVERIFY(edited.editor()
                .setPlayerNumber(2001, playerField(&PlayerRecord::batSkill), i16{9})
                .isEmpty());
    QVERIFY(edited.editor().setTeamNumber(501, teamField(&TeamRecord::wealth), i16{9}).isEmpty());
    QVERIFY(edited.announced.isEmpty());
    // Refused numbers must not touch a neighbouring record either, so the whole game is compared
    // with the copy.
    QVERIFY(sameRecords(edited.data(), before));
}

void GameEditorTest::teamFieldEdits() {
    EditedGame edited;
    // A negative value is stored as given and not raised to 0.
    const Edit edit = edited.editor().setTeamNumber(1, teamField(&TeamRecord::reputation), i16{-7});
    QCOMPARE(edit.kind, Edit::Kind::TeamField);
    QCOMPARE(edit.description, QStringLiteral("Reputation of Larkhaven Dolphins"));
    QCOMPARE(edit.team, 1);
    QCOMPARE(edited.data().teams.find(1)->reputation, i16(-7));
    const Edit renamed = edited.editor().setTeamText(1, teamField(&TeamRecord::name),
                                                     QStringLiteral("Larkhaven Orcas"));
    // As for players, the old team name is used in the description.
    QCOMPARE(renamed.description, QStringLiteral("Team name of Larkhaven Dolphins"));
    QCOMPARE(edited.data().teams.find(1)->name, QStringLiteral("Larkhaven Orcas"));
    QCOMPARE(edited.announced.size(), 2);
}

void GameEditorTest::deleteTakesTheMemberOut() {
    EditedGame edited;
    const GameEditor::Result result = edited.editor().deleteMember(2, 6);
    QVERIFY(result);
    QCOMPARE(result.edit.kind, Edit::Kind::DeleteMember);
    QCOMPARE(result.edit.description, QStringLiteral("Delete F6 S6 from Ashby Rovers"));
    // Only the members after the removed one move up. The squad 4, 0, 6, 7 becomes 4, 0, 7, 0, and
    // the earlier gap stays where it was.
    QCOMPARE(squadOf(edited.data(), 2).mid(0, 4), (QList<int>{4, 0, 7, 0}));
    QCOMPARE(edited.data().players.find(6)->club, i16(0));
    // The edit holds just the records that changed, the player whose club was cleared and the team
    // that lost it.
    QCOMPARE(result.edit.players.size(), std::size_t(1));
    QCOMPARE(result.edit.teams.size(), std::size_t(1));
    QCOMPARE(edited.announced.size(), 1);
}

void GameEditorTest::addMovesThePlayerOutOfEverySquad() {
    EditedGame edited;
    // Player 7 is in the squads of teams 1 and 2: both lose it.
    TeamRecord& target = *edited.data().teams.find(4);
    // The team needs a name only for the description checked below; its squad is still empty.
    target.name = QStringLiteral("Target");
    const GameEditor::Result result = edited.editor().addMember(4, 7);
    QVERIFY(result);
    // Player 7 was in two squads but only one former team is returned: 2, which is also the
    // player's club.
    QCOMPARE(result.formerTeam, 2);
    QCOMPARE(result.edit.description, QStringLiteral("Add F7 S7 to Target"));
    QCOMPARE(squadOf(edited.data(), 1).mid(0, 4), (QList<int>{1, 2, 3, 0}));
    QCOMPARE(squadOf(edited.data(), 2).mid(0, 4), (QList<int>{4, 0, 6, 0}));
    QCOMPARE(squadOf(edited.data(), 4).mid(0, 2), (QList<int>{7, 0}));
    QCOMPARE(edited.data().players.find(7)->club, i16(4));
    // Teams 1 and 2 lose the player and team 4 gains it, and undo needs all three records.
    QCOMPARE(result.edit.teams.size(), std::size_t(3));
}

void GameEditorTest::addPlayerInNoSquad() {
    EditedGame edited;
    const GameEditor::Result result = edited.editor().addMember(2, 5);
    QVERIFY(result);
    // 0 says that the player came from no team.
    QCOMPARE(result.formerTeam, 0);
    // The first empty slot is the gap.
    QCOMPARE(squadOf(edited.data(), 2).mid(0, 5), (QList<int>{4, 5, 6, 7, 0}));
    QCOMPARE(edited.data().players.find(5)->club, i16(2));
}

void GameEditorTest::replacePutsTheIncomingInTheSlot() {
    EditedGame edited;
    // The arguments are the team, the outgoing member and then the incoming player. Player 4 comes
    // from team 2.
    const GameEditor::Result result = edited.editor().replaceMember(1, 2, 4);
    QVERIFY(result);
    QCOMPARE(result.formerTeam, 2);
    QCOMPARE(result.edit.description,
             QStringLiteral("Replace F2 S2 with F4 S4 in Larkhaven Dolphins"));
    // The edit names the incoming player, not the one who leaves.
    QCOMPARE(result.edit.player, 4);
    // The incoming player takes the slot of the outgoing one, so the order of the squad is kept:
    // 1, 2, 3, 7 becomes 1, 4, 3, 7.
    QCOMPARE(squadOf(edited.data(), 1).mid(0, 5), (QList<int>{1, 4, 3, 7, 0}));
    // The squad the player leaves closes up as after a delete: 4, 0, 6, 7 becomes 0, 6, 7, 0, with
    // the old gap now in front.
    QCOMPARE(squadOf(edited.data(), 2).mid(0, 4), (QList<int>{0, 6, 7, 0}));
    QCOMPARE(edited.data().players.find(2)->club, i16(0));
    QCOMPARE(edited.data().players.find(4)->club, i16(1));
}

void GameEditorTest::createPlayerTakesTheNextNumber() {
    EditedGame edited;
    // One more than the highest number, 40, whether or not there are blank entries below it.
    QCOMPARE(edited.editor().nextPlayerNumber(), 41);
    PlayerRecord values;
    values.forename = QStringLiteral("Ann");
    values.surname = QStringLiteral("Lee-Warner");
    values.batSkill = 33;
    values.club = 99; // set by the editor, not taken
    const GameEditor::Result result = edited.editor().createPlayer(1, values);
    QVERIFY(result);
    QCOMPARE(result.edit.kind, Edit::Kind::NewPlayer);
    QCOMPARE(result.edit.description, QStringLiteral("New player Ann Lee-Warner"));
    QCOMPARE(result.edit.player, 41);
    // Both values of the highest number are kept in the edit, so that undo can lower it again and
    // redo can raise it.
    QCOMPARE(result.edit.highestPlayerNumberBefore, i16(40));
    QCOMPARE(result.edit.highestPlayerNumberAfter, i16(41));
    const PlayerRecord& created = *edited.data().players.find(41);
    QCOMPARE(created.number, i16(41));
    QCOMPARE(created.club, i16(1));
    QCOMPARE(created.batSkill, i16(33));
    // The new player goes into the first empty slot, the fifth, since 1, 2, 3 and 7 fill the first
    // four.
    QCOMPARE(squadOf(edited.data(), 1).mid(0, 6), (QList<int>{1, 2, 3, 7, 41, 0}));
    QCOMPARE(edited.data().highestPlayerNumber, i16(41));
}

void GameEditorTest::createPlayerWithoutATeam() {
    EditedGame edited;
    const GameData before = edited.data();
    // For a new player team 0 is allowed and means no team, while deleting from team 0 is refused
    // as NoSuchTeam.
    const GameEditor::Result result = edited.editor().createPlayer(0, PlayerRecord{});
    QVERIFY(result);
    QCOMPARE(result.edit.team, 0);
    QCOMPARE(edited.data().players.find(41)->club, i16(0));
    // Starts at 1 because the team table has no entry 0, and find would give null there.
    for (int t = 1; t <= TeamTable::kSize; ++t)
        QVERIFY(*edited.data().teams.find(t) == *before.teams.find(t));
}

void GameEditorTest::refusals_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("team");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("other"); // replace: the outgoing member
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("delete, no team") << "delete" << 0 << 1 << 0 << Refusal::NoSuchTeam;
    QTest::newRow("delete, player 0") << "delete" << 1 << 0 << 0 << Refusal::NoSuchPlayer;
    QTest::newRow("delete, beyond the table")
        << "delete" << 1 << 2001 << 0 << Refusal::NoSuchPlayer;
    // Player 5 exists but is in no squad, so the refusal is about the squad and not about the
    // player.
    QTest::newRow("delete, not in the squad") << "delete" << 1 << 5 << 0 << Refusal::NotInSquad;
    QTest::newRow("add, in the squad already") << "add" << 1 << 2 << 0 << Refusal::AlreadyInSquad;
    QTest::newRow("add, no team") << "add" << 501 << 5 << 0 << Refusal::NoSuchTeam;
    QTest::newRow("add, no player") << "add" << 1 << 0 << 0 << Refusal::NoSuchPlayer;
    // Team 3 fills all twenty slots, from 20 to 39, so there is no empty one left for player 5.
    QTest::newRow("add, squad full") << "add" << 3 << 5 << 0 << Refusal::SquadFull;
    // The columns are team, incoming, outgoing: player 3 should take the place of 2, but is
    // already in team 1.
    QTest::newRow("replace, in the squad already")
        << "replace" << 1 << 3 << 2 << Refusal::AlreadyInSquad;
    // Player 4 is a member of team 2 only, so it cannot be the one who leaves team 1.
    QTest::newRow("replace, outgoing not in the squad")
        << "replace" << 1 << 5 << 4 << Refusal::NotInSquad;
    QTest::newRow("replace, no outgoing") << "replace" << 1 << 5 << 0 << Refusal::NoSuchPlayer;
    QTest::newRow("new player, squad full") << "new" << 3 << 0 << 0 << Refusal::SquadFull;
    QTest::newRow("new player, table full")
        << "new table full" << 1 << 0 << 0 << Refusal::PlayerTableFull;
}

void GameEditorTest::refusals() {
    QFETCH(QString, command);
    QFETCH(int, team);
    QFETCH(int, player);
    QFETCH(int, other);
    QFETCH(Refusal, refusal);
    EditedGame edited;
    // Only the counter is raised, while the records from 41 on stay blank: whether the table is
    // full goes by the highest number. It is set before the copy is taken, so it does not count as
    // a difference later.
    if (command == QLatin1String("new table full"))
        edited.data().highestPlayerNumber = 2000;
    const GameData before = edited.data();

    GameEditor& editor = edited.editor();
    GameEditor::Result result;
    if (command == QLatin1String("delete")) {
        // The question and the action must give the same refusal, so that a caller can ask first
        // and rely on the answer.
        QCOMPARE(editor.refusalToDelete(team, player), refusal);
        result = editor.deleteMember(team, player);
    } else if (command == QLatin1String("add")) {
        QCOMPARE(editor.refusalToAdd(team, player), refusal);
        result = editor.addMember(team, player);
    } else if (command == QLatin1String("replace")) {
        // Here the outgoing member comes before the incoming one, the reverse of the column order.
        QCOMPARE(editor.refusalToReplace(team, other, player), refusal);
        result = editor.replaceMember(team, other, player);
    } else {
        result = editor.createPlayer(team, PlayerRecord{});
    }
    QCOMPARE(result.refusal, refusal);
    // A result counts as true only if the edit was made.
    QVERIFY(!result);
    QVERIFY(result.edit.isEmpty());
    QVERIFY(edited.announced.isEmpty());
    QVERIFY(sameRecords(edited.data(), before));
}

void GameEditorTest::undoAndRedoRestoreExactly() {
    EditedGame edited;
    const GameData start = edited.data();
    GameEditor& editor = edited.editor();
    // The edits overlap on purpose: adding 7 to team 4, replacing 2 in team 1 and creating a
    // player there all change team 1. Undo in a wrong order would therefore leave a trace.
    editor.setPlayerNumber(1, playerField(&PlayerRecord::batSkill), i16{59});
    editor.addMember(4, 7);
    editor.replaceMember(1, 2, 5);
    editor.deleteMember(2, 6);
    editor.createPlayer(1, PlayerRecord{});
    editor.setTeamText(2, teamField(&TeamRecord::abbreviation), QStringLiteral("ASH"));
    const GameData end = edited.data();
    QCOMPARE(edited.announced.size(), 6);

    // Backwards, because each edit puts back whole records as they were just before it. Going
    // forwards, the last undo would bring back the results of earlier edits.
    for (auto edit = edited.announced.crbegin(); edit != edited.announced.crend(); ++edit)
        editor.undo(*edit);
    QVERIFY(sameRecords(edited.data(), start));
    for (const Edit& edit : edited.announced)
        editor.redo(edit);
    QVERIFY(sameRecords(edited.data(), end));
    QCOMPARE(edited.announced.size(), 6); // undo and redo are not new edits
}

// A paste or a batch: every record given replaces its own, records that hold it already and
// numbers outside the tables are left out, the counters follow, and undo and redo restore exactly.
void GameEditorTest::manyRecordsAreOneEdit() {
    EditedGame edited;
    // Counts recordsChanged, which is sent for undo and redo as well, whereas editMade is sent for
    // new edits only.
    int changedSignals = 0;
    QObject::connect(&edited.editor(), &GameEditor::recordsChanged,
                     [&changedSignals](const Edit&) { ++changedSignals; });
    const GameData start = edited.data();
    RecordChanges changes;
    // The record is copied, so the game itself stays unchanged until changeRecords is called.
    PlayerRecord first = *edited.data().players.find(1);
    first.batSkill = 59;
    PlayerRecord created;
    // The number in the record says which entry it replaces, so a new player must carry its own.
    created.number = 41;
    created.surname = QStringLiteral("Newcomer");
    PlayerRecord outside;
    outside.number = 2001;
    TeamRecord team = *edited.data().teams.find(2);
    team.wealth = 99;
    // One record of each sort: changed, the same as before, new, and beyond the table. Only the
    // first and third get into the edit.
    changes.players = {first, *edited.data().players.find(2), created, outside};
    changes.teams = {team};
    changes.highestPlayerNumber = 41;
    changes.teamCounter = 6;

    const Edit edit =
        edited.editor().changeRecords(changes, QStringLiteral("Batch edit: 3 changes"));
    QCOMPARE(edit.kind, Edit::Kind::Records);
    QCOMPARE(edit.description, QStringLiteral("Batch edit: 3 changes"));
    QCOMPARE(edit.players.size(), std::size_t(2)); // player 2 unchanged, 2001 no entry
    QCOMPARE(edit.teams.size(), std::size_t(1));
    QCOMPARE(edited.data().players.find(1)->batSkill, i16(59));
    QCOMPARE(edited.data().players.find(41)->surname, QStringLiteral("Newcomer"));
    QCOMPARE(edited.data().highestPlayerNumber, i16(41));
    QCOMPARE(edited.data().teamCounter, i16(6));
    QCOMPARE(edited.announced.size(), 1);
    const GameData end = edited.data();

    edited.editor().undo(edit);
    QVERIFY(sameRecords(edited.data(), start));
    // The counter is checked by itself, since it must go back from 6 to 5 together with the
    // records.
    QCOMPARE(edited.data().teamCounter, start.teamCounter);
    edited.editor().redo(edit);
    QVERIFY(sameRecords(edited.data(), end));
    QCOMPARE(changedSignals, 3); // the edit, its undo and its redo
    QCOMPARE(edited.announced.size(), 1);

    // The game already holds these records and counters after the redo, and 2001 is left out
    // again, so nothing remains to be changed.
    const Edit nothing = edited.editor().changeRecords(changes, QStringLiteral("Again"));
    QVERIFY(nothing.isEmpty());
    QCOMPARE(edited.announced.size(), 1);
}

// An operation that works on a copy of the game hands back the copy: what differs is one edit.
void GameEditorTest::adoptingAWorkedCopy() {
    EditedGame edited;
    GameData copy = edited.data();
    copy.players.find(3)->potential = 19;
    // Player 3 is now in the squad twice, in the third and in the last slot. The copy is adopted
    // as it stands, and the comparison below would fail if the duplicate were tidied away.
    copy.teams.find(1)->squad[19] = 3;
    const Edit edit = edited.editor().adoptChanges(copy, QStringLiteral("Merge"));
    QCOMPARE(edit.players.size(), std::size_t(1));
    QCOMPARE(edit.players[0].number, 3);
    QCOMPARE(edit.teams.size(), std::size_t(1));
    // Changes are found by comparing the copy with the game, and each carries the number of its
    // entry, so two records out of all the tables are enough.
    QCOMPARE(edit.teams[0].number, 1);
    QVERIFY(sameRecords(edited.data(), copy));
    // After the first call game and copy are equal, so adopting it again gives an empty edit.
    QVERIFY(edited.editor().adoptChanges(copy, QStringLiteral("Again")).isEmpty());
}

void GameEditorTest::replaceGameIsNoEdit() {
    EditedGame edited;
    int replaced = 0;
    // A whole new game has a signal of its own, because it cannot be undone as an edit and is not
    // announced as one.
    QObject::connect(&edited.editor(), &GameEditor::gameReplaced, [&replaced] { ++replaced; });
    GameData other;
    other.dataDirectory = QStringLiteral("/games/other");
    other.teamCounter = 2;
    // The game is moved in, so other must not be read afterwards; the checks below go through the
    // editor.
    edited.editor().replaceGame(std::move(other));
    QCOMPARE(replaced, 1);
    QVERIFY(edited.announced.isEmpty());
    QCOMPARE(edited.data().dataDirectory, QStringLiteral("/games/other"));
    QCOMPARE(edited.data().teamCounter, i16(2));
    // Player 1 was Marlow Pencroft before. The blank surname shows that the old records are gone
    // and not merged with the new ones.
    QVERIFY(edited.data().players.find(1)->surname.isEmpty());
}

// No application object is created: the signals here are direct calls within one thread and need
// no event loop.
QTEST_APPLESS_MAIN(GameEditorTest)
#include "tst_game_editor.moc"

// Merging two games made from one base: the three-way rules field by field, squads member by
// member, created and removed records, renumbering, and the conflicts with their settling.
#include "SampleGame.h"
#include "exchange/GameCheck.h"
#include "exchange/GameDiff.h"
#include "exchange/GameMerge.h"
#include "model/GameEditor.h"
#include "support/MergeFixture.h"

#include <QTest>

using namespace quilbo;
using namespace quilbo::datatool;
using namespace quilbo::test;

namespace {

// One row of the three-way table. The two edits start from separate copies of the same base, and
// the expected edits are also applied to the base, not to mine or theirs, so each of them has to
// spell out the whole merged result.
struct MergeCase {
    const char* name;
    // Empty for a side that leaves the base as it is; threeWayRules passes it to edited all the
    // same.
    GameEdit mine;
    GameEdit theirs;
    QStringList conflicts;   // mergeConflictLine of each conflict, in order
    GameEdit expectedMine;   // the merged game with every conflict settled for mine, from base
    GameEdit expectedTheirs; // and for theirs; the same as for mine when empty
};

// The player has to be in the data's table, since the result of find is used without a null check.
// The value is narrowed to i16, so it has to fit that range.
void setBatSkill(GameData& data, int player, int value) {
    data.players.find(player)->batSkill = static_cast<i16>(value);
}

// The table is built on the first call and then lives to the end of the program. That lets
// threeWayRules_data pass on plain indexes and threeWayRules hold a reference to a row.
const std::vector<MergeCase>& mergeCases() {
    static const std::vector<MergeCase> cases = {
        {"only theirs changed a field",
         {},
         [](GameData& t) { setBatSkill(t, 2, 45); },
         {},
         [](GameData& r) { setBatSkill(r, 2, 45); },
         {}},
        {"only mine changed a field",
         [](GameData& m) { setBatSkill(m, 2, 46); },
         {},
         {},
         [](GameData& r) { setBatSkill(r, 2, 46); },
         {}},
        {"both changed a field alike",
         [](GameData& m) { m.players.find(3)->surname = QStringLiteral("Mossop"); },
         [](GameData& t) { t.players.find(3)->surname = QStringLiteral("Mossop"); },
         {},
         [](GameData& r) { r.players.find(3)->surname = QStringLiteral("Mossop"); },
         {}},
        {"both changed different fields of one player",
         [](GameData& m) { setBatSkill(m, 2, 46); },
         [](GameData& t) { t.players.find(2)->potential = 9; },
         {},
         [](GameData& r) {
             // A conflict belongs to a field, not to a record: mine's batSkill 46 and theirs'
             // potential 9 both reach player 2, and nothing has to be settled.
             setBatSkill(r, 2, 46);
             r.players.find(2)->potential = 9;
         },
         {}},
        {"both changed a field otherwise",
         [](GameData& m) { setBatSkill(m, 2, 46); },
         [](GameData& t) { setBatSkill(t, 2, 45); },
         {"player 2 (Bo Ray): batSkill: base 20, mine 46, theirs 45"},
         [](GameData& r) { setBatSkill(r, 2, 46); },
         [](GameData& r) { setBatSkill(r, 2, 45); }},
        {"codes and names are shown as diff shows them",
         [](GameData& m) {
             // The conflict text gives a code with its name, as in 2 (England), and puts strings
             // in quotes. The label before the field takes the record's name from mine, so team 3
             // is called Brown Bears there although the base says Bears.
             m.players.find(1)->nationality = 2;
             m.teams.find(3)->name = QStringLiteral("Brown Bears");
         },
         [](GameData& t) {
             t.players.find(1)->nationality = 39;
             // The inner quotes come out with a backslash before each in the conflict line, which
             // is why the expected literal needs both the backslash and the quote escaped.
             t.teams.find(3)->name = QStringLiteral("Black \"Bears\"");
         },
         {"player 1 (Ann Lee): nationality: base 1 (Australia), mine 2 (England), theirs 39 "
          "(China)",
          "team 3 (Brown Bears): name: base \"Bears\", mine \"Brown Bears\", theirs \"Black "
          "\\\"Bears\\\"\""},
         [](GameData& r) {
             r.players.find(1)->nationality = 2;
             r.teams.find(3)->name = QStringLiteral("Brown Bears");
         },
         [](GameData& r) {
             r.players.find(1)->nationality = 39;
             r.teams.find(3)->name = QStringLiteral("Black \"Bears\"");
         }},
        {"members added on both sides",
         [](GameData& m) { movePlayer(m, 7, 1); },
         [](GameData& t) { movePlayer(t, 8, 1); },
         {},
         [](GameData& r) {
             // Squads merge by member, so two additions to one squad do not conflict. Mine's
             // player 7 comes before theirs' player 8, giving slots 1, 2, 3, 7, 8.
             movePlayer(r, 7, 1);
             movePlayer(r, 8, 1);
         },
         {}},
        {"a member moved alike on both sides",
         [](GameData& m) { movePlayer(m, 3, 2); },
         [](GameData& t) { movePlayer(t, 3, 2); },
         {},
         [](GameData& r) { movePlayer(r, 3, 2); },
         {}},
        {"mine reordered, theirs added a member",
         [](GameData& m) { std::swap(m.teams.find(1)->squad[0], m.teams.find(1)->squad[2]); },
         [](GameData& t) { movePlayer(t, 8, 1); },
         {},
         [](GameData& r) {
             // Theirs only added a member, and that needs nothing of the order mine chose: 1, 2, 3
             // becomes 3, 2, 1 by mine's swap, and player 8 then goes to the end.
             std::swap(r.teams.find(1)->squad[0], r.teams.find(1)->squad[2]);
             movePlayer(r, 8, 1);
         },
         {}},
        {"theirs reordered, mine added a member",
         [](GameData& m) { movePlayer(m, 8, 1); },
         [](GameData& t) { std::swap(t.teams.find(1)->squad[0], t.teams.find(1)->squad[2]); },
         {"team 1 (Lions): squad: base slots 1, 2, 3, mine slots 1, 2, 3, 8, theirs slots 3, 2, 1"},
         [](GameData& r) { movePlayer(r, 8, 1); },
         [](GameData& r) {
             // This move is here for the club it gives player 8, as the next line replaces the
             // squad. Mine's change of his club is in no conflict, so it stays even when theirs'
             // squad, which lacks him, is taken.
             movePlayer(r, 8, 1);
             r.teams.find(1)->squad = {3, 2, 1};
         }},
        {"both reordered otherwise",
         [](GameData& m) {
             // The members are the same on both sides and only their order differs. There is no
             // member to add or remove, so the order itself conflicts, and the squad is taken
             // whole from one side.
             m.teams.find(1)->squad = {2, 1, 3};
         },
         [](GameData& t) {
             t.teams.find(1)->squad = {1, 3, 2};
         },
         {"team 1 (Lions): squad: base slots 1, 2, 3, mine slots 2, 1, 3, theirs slots 1, 3, 2"},
         [](GameData& r) {
             r.teams.find(1)->squad = {2, 1, 3};
         },
         [](GameData& r) {
             r.teams.find(1)->squad = {1, 3, 2};
         }},
        {"more than twenty members",
         [](GameData& m) {
             // The base has players 1 to 8, so the players created here get the numbers 9 to 23,
             // and n can serve as the number to move. The 15 of them bring team 1 from 3 members
             // to 18.
             for (int n = 9; n <= 23; ++n) {
                 createPlayer(m, QStringLiteral("Mine"), QString::number(n), 0);
                 movePlayer(m, n, 1);
             }
         },
         [](GameData& t) {
             // Three more members would make 18 + 3 = 21, one above the 20 slots. The conflict
             // covers the whole squad; it does not let two of the three in. The order 7, 8, 6 is
             // the order of the slots in the conflict line.
             for (int player : {7, 8, 6})
                 movePlayer(t, player, 1);
         },
         {"team 1 (Lions): squad: base room for 3 more members, mine 18 of 20 slots filled, "
          "theirs slots 1, 2, 3, 7, 8, 6"},
         // The squad as mine has it or as theirs; the other changes of theirs are taken, the
         // clubs among them.
         [](GameData& r) {
             for (int n = 9; n <= 23; ++n) {
                 createPlayer(r, QStringLiteral("Mine"), QString::number(n), 0);
                 movePlayer(r, n, 1);
             }
             // Player 6 was the one member of team 3, and theirs' removal of him there is in no
             // conflict. So the team ends empty although team 1 has not taken him in.
             r.teams.find(3)->squad = {};
             // The clubs are set directly because movePlayer would also fill slots of team 1. The
             // result has 6, 7 and 8 naming club 1 while its squad holds mine's 18 members.
             for (int player : {6, 7, 8})
                 r.players.find(player)->club = 1;
         },
         [](GameData& r) {
             for (int n = 9; n <= 23; ++n) {
                 createPlayer(r, QStringLiteral("Mine"), QString::number(n), 0);
                 // The mirror of the result for mine: players 9 to 23 exist and name club 1, but
                 // they get no slot, so that the squad ends as 1, 2, 3, 7, 8, 6.
                 r.players.find(n)->club = 1;
             }
             for (int player : {7, 8, 6})
                 movePlayer(r, player, 1);
         }},
        {"a player moved to different squads",
         [](GameData& m) { movePlayer(m, 3, 2); },
         [](GameData& t) { movePlayer(t, 3, 3); },
         {"player 3 (Cy Moss): club: base 1 (Lions), mine 2 (Tigers), theirs 3 (Bears)",
          "team 3 (Bears): squad: base member 3 (Cy Moss), whose club the patch changes, mine his "
          "club a conflict, theirs member 3 (Cy Moss)"},
         [](GameData& r) { movePlayer(r, 3, 2); },
         [](GameData& r) { movePlayer(r, 3, 3); }},
        {"a player mine took out of squads and theirs moved",
         [](GameData& m) {
             // Squad and club are separate data, so both are cleared. Theirs moved the same player
             // to team 3, and his club is what conflicts, 0 against 3. The addition to team 3
             // follows that conflict, so that he is not put in a squad his club does not name.
             takeOutOfEverySquad(m, 3);
             m.players.find(3)->club = 0;
         },
         [](GameData& t) { movePlayer(t, 3, 3); },
         {"player 3 (Cy Moss): club: base 1 (Lions), mine 0, theirs 3 (Bears)",
          "team 3 (Bears): squad: base member 3 (Cy Moss), whose club the patch changes, mine his "
          "club a conflict, theirs member 3 (Cy Moss)"},
         [](GameData& r) {
             takeOutOfEverySquad(r, 3);
             r.players.find(3)->club = 0;
         },
         [](GameData& r) { movePlayer(r, 3, 3); }},
        {"a player created by theirs",
         {},
         [](GameData& t) { createPlayer(t, QStringLiteral("Ivo"), QStringLiteral("Surcroft"), 3); },
         {},
         [](GameData& r) { createPlayer(r, QStringLiteral("Ivo"), QStringLiteral("Surcroft"), 3); },
         {}},
        {"the same player created by both",
         [](GameData& m) { createPlayer(m, QStringLiteral("Ivo"), QStringLiteral("Surcroft"), 3); },
         [](GameData& t) { createPlayer(t, QStringLiteral("Ivo"), QStringLiteral("Surcroft"), 3); },
         {},
         [](GameData& r) { createPlayer(r, QStringLiteral("Ivo"), QStringLiteral("Surcroft"), 3); },
         {}},
        {"players created by both under one number",
         [](GameData& m) { createPlayer(m, QStringLiteral("Mo"), QStringLiteral("Mine"), 2); },
         [](GameData& t) { createPlayer(t, QStringLiteral("Tom"), QStringLiteral("Theirs"), 3); },
         {"team 3 (Bears): squad: base player 9 as the patch creates it, mine player 9 not "
          "created (a conflict), theirs slots 6, 9",
          "player 9 (Mo Mine): create: base no player 9, mine player 9 (Mo Mine), theirs player 9 "
          "(Tom Theirs)"},
         [](GameData& r) { createPlayer(r, QStringLiteral("Mo"), QStringLiteral("Mine"), 2); },
         // Theirs' player in mine's place; mine's squad lets him go, as theirs holds him elsewhere.
         [](GameData& r) { createPlayer(r, QStringLiteral("Tom"), QStringLiteral("Theirs"), 3); }},
        {"a record removed by theirs",
         {},
         [](GameData& t) {
             *t.players.find(8) = PlayerRecord{};
             // Player 8 is the last one of the base, so emptying his record goes with lowering the
             // highest number to 7. The merge has to carry over both, or the comparison with the
             // expected game fails.
             t.highestPlayerNumber = 7;
         },
         {},
         [](GameData& r) {
             *r.players.find(8) = PlayerRecord{};
             r.highestPlayerNumber = 7;
         },
         {}},
        {"a record removed by theirs that mine changed",
         [](GameData& m) { setBatSkill(m, 8, 1); },
         [](GameData& t) {
             *t.players.find(8) = PlayerRecord{};
             // Removing a record conflicts with any change mine made to it. Here mine's batSkill 1
             // against the base's 80 is enough to keep player 8 until theirs is preferred.
             t.highestPlayerNumber = 7;
         },
         {"player 8 (Hal Tibbs): remove: base batSkill 80, mine batSkill 1, theirs no player 8"},
         [](GameData& r) { setBatSkill(r, 8, 1); },
         [](GameData& r) {
             *r.players.find(8) = PlayerRecord{};
             r.highestPlayerNumber = 7;
         }},
        {"a record changed by theirs that mine removed",
         [](GameData& m) {
             *m.players.find(8) = PlayerRecord{};
             // The reverse of the case before: theirs changes a record that mine no longer has.
             // The label is then just "player 8", with no name in it, as mine has none to give.
             m.highestPlayerNumber = 7;
         },
         [](GameData& t) { setBatSkill(t, 8, 1); },
         {"player 8: batSkill: base 80, mine no player 8, theirs 1"},
         [](GameData& r) {
             *r.players.find(8) = PlayerRecord{};
             // The expected edit for theirs is left empty, so this result holds for both
             // preferences: taking theirs' batSkill does not bring the removed player back.
             r.highestPlayerNumber = 7;
         },
         {}},
    };
    return cases;
}

// Runs one merge and hands back only the merged game. The conflict lines and the settled flag are
// written just when the caller passes somewhere to put them, and old lines in the list are dropped
// first.
std::unique_ptr<GameData> merged(const GameData& base, const GameData& mine, const GameData& theirs,
                                 MergePreference prefer, QStringList* conflicts = nullptr,
                                 bool* settled = nullptr) {
    MergeOptions options;
    options.prefer = prefer;
    MergeResult result = mergeGames(base, mine, theirs, options);
    if (conflicts) {
        conflicts->clear();
        // A conflict alone is not enough for its text: the line shows the base, mine and theirs
        // values, so the three games go along with it.
        for (const Conflict& conflict : result.changes.conflicts)
            conflicts->append(mergeConflictLine(conflict, base, mine, theirs));
    }
    if (settled)
        *settled = result.settled;
    // The move has to be written out, because a member of a local object is not moved by a plain
    // return and a unique_ptr cannot be copied.
    return std::move(result.merged);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls threeWayRules once for
// each row of its _data slot. The slots build their own games, so they share nothing but the
// constant table of cases.
class GameMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void threeWayRules_data();
    void threeWayRules();
    void preferSettlesEveryConflict();
    void renumberedPlayersKeepTheirSquadsAndClubs();
    void mergeWithItselfChangesNothing();
    void mergesInEitherOrder();
};

void GameMerge::threeWayRules_data() {
    // The row carries an index into mergeCases and not the case itself, as an int can go through
    // QFETCH without being registered with Qt's type system.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < mergeCases().size(); ++i)
        QTest::newRow(mergeCases()[i].name) << int(i);
}

void GameMerge::threeWayRules() {
    QFETCH(int, index);
    const MergeCase& merge = mergeCases()[std::size_t(index)];
    const std::unique_ptr<GameData> base = smallGame();
    const std::unique_ptr<GameData> mine = edited(*base, merge.mine);
    const std::unique_ptr<GameData> theirs = edited(*base, merge.theirs);

    QStringList conflicts;
    bool settled = false;
    // Without a preference the merge still yields a game. It is kept for the comparison below,
    // while the conflicts and the flag are checked first.
    const std::unique_ptr<GameData> unsettled =
        merged(*base, *mine, *theirs, MergePreference::None, &conflicts, &settled);
    QCOMPARE(conflicts, merge.conflicts);
    // With no preference given, the merge counts as settled exactly when the row expects no
    // conflicts.
    QCOMPARE(settled, merge.conflicts.isEmpty());

    if (merge.expectedMine) {
        const std::unique_ptr<GameData> expected = edited(*base, merge.expectedMine);
        // The unsettled game has to equal the one settled for mine, since a conflict nobody
        // settles leaves mine's value. For batSkill 46 against 45, the player stays at 46.
        QCOMPARE(differences(*expected, *unsettled), QStringList());
        QCOMPARE(differences(*expected, *merged(*base, *mine, *theirs, MergePreference::Mine)),
                 QStringList());
        // An empty edit for theirs means the preference makes no difference, so the expected game
        // for mine is used again.
        const std::unique_ptr<GameData> forTheirs =
            edited(*base, merge.expectedTheirs ? merge.expectedTheirs : merge.expectedMine);
        QCOMPARE(differences(*forTheirs, *merged(*base, *mine, *theirs, MergePreference::Theirs)),
                 QStringList());
    }
}

void GameMerge::preferSettlesEveryConflict() {
    // From one base, 100 players changed by mine, 100 others by theirs; of another 35, 10 changed
    // by both on one field otherwise, 5 by both alike and 20 by both on different fields.
    const std::unique_ptr<GameData> base =
        makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    auto mine = std::make_unique<GameData>(*base);
    auto theirs = std::make_unique<GameData>(*base);
    // The ranges of numbers do not overlap, so what should become of a player follows from his
    // number alone, and the check further down relies on that.
    for (int n = 1; n <= 100; ++n)
        mine->players.find(n)->batAggression = static_cast<i16>(n % 21);
    for (int n = 101; n <= 200; ++n)
        theirs->players.find(n)->bowlSkill = static_cast<i16>(n % 61);
    for (int n = 201; n <= 235; ++n) {
        // Players 201 to 210 give the 10 conflicts, 211 to 215 the 5 changes made alike, and 216
        // to 235 the 20 with different fields. Mine changes the surname in all three groups.
        const bool otherwise = n <= 210;
        const bool alike = n > 210 && n <= 215;
        mine->players.find(n)->surname = QStringLiteral("Mine %1").arg(n);
        if (otherwise)
            theirs->players.find(n)->surname = QStringLiteral("Theirs %1").arg(n);
        else if (alike)
            theirs->players.find(n)->surname = QStringLiteral("Mine %1").arg(n);
        else
            theirs->players.find(n)->potential = 1;
    }
    for (const MergePreference prefer :
         {MergePreference::None, MergePreference::Mine, MergePreference::Theirs}) {
        MergeOptions options;
        options.prefer = prefer;
        const MergeResult result = mergeGames(*base, *mine, *theirs, options);
        // The count is 10 for each preference: a conflict that has been settled stays in the list,
        // and only the settled flag tells the difference.
        QCOMPARE(result.changes.conflicts.size(), 10);
        QCOMPARE(result.changes.alreadyApplied.size(), 5);
        QCOMPARE(result.settled, prefer != MergePreference::None);
        for (int n = 1; n <= 2000; ++n) {
            const PlayerRecord& player = *result.merged->players.find(n);
            // The expected player starts as mine's, which is right for 1 to 100, for the conflicts
            // unless theirs is preferred, and for the players made alike. The steps below replace
            // what has to come from theirs.
            PlayerRecord expected = *mine->players.find(n);
            if ((n > 100 && n <= 200) || n > 215)
                expected = *theirs->players.find(n);
            // Player 220, for example, is taken from theirs with potential 1 and then gets mine's
            // surname, "Mine 220", as both changes have to survive.
            if (n > 215 && n <= 235)
                expected.surname = mine->players.find(n)->surname;
            if (n > 200 && n <= 210 && prefer == MergePreference::Theirs)
                expected.surname = theirs->players.find(n)->surname;
            QCOMPARE(player, expected);
        }
    }
}

void GameMerge::renumberedPlayersKeepTheirSquadsAndClubs() {
    // Both create players, and theirs a team holding one of its players and one of mine's base.
    const std::unique_ptr<GameData> base = smallGame();
    const std::unique_ptr<GameData> mine = edited(*base, [](GameData& m) {
        // Mine takes player numbers 9 and 10 and team number 4, the same three that theirs takes
        // below. Every record theirs creates therefore needs a new number.
        createPlayer(m, QStringLiteral("Mo"), QStringLiteral("Mine"), 2);
        createPlayer(m, QStringLiteral("Max"), QStringLiteral("Mine"), 0);
        createTeam(m, QStringLiteral("Mine's Club"));
    });
    const std::unique_ptr<GameData> theirs = edited(*base, [](GameData& t) {
        createPlayer(t, QStringLiteral("Tom"), QStringLiteral("Theirs"), 3);
        // The team has to be created before Tim and player 7 are put into it. It gets number 4 in
        // theirs, and its squad is 10, 7 before the merge.
        createTeam(t, QStringLiteral("Their Club"));
        createPlayer(t, QStringLiteral("Tim"), QStringLiteral("Theirs"), 4);
        movePlayer(t, 7, 4);
    });

    MergeOptions options;
    options.renumber = true;
    const MergeResult result = mergeGames(*base, *mine, *theirs, options);
    QCOMPARE(result.changes.conflicts.size(), 0);
    QVERIFY(result.settled);
    const GameData& game = *result.merged;
    // Mine's records keep their numbers; theirs' follow them, and whatever named them follows.
    QCOMPARE(game.highestPlayerNumber, 12);
    QCOMPARE(game.loadedTeamCount(), 5);
    QCOMPARE(playerName(*game.players.find(9)), QStringLiteral("Mo Mine"));
    QCOMPARE(playerName(*game.players.find(10)), QStringLiteral("Max Mine"));
    QCOMPARE(playerName(*game.players.find(11)), QStringLiteral("Tom Theirs"));
    QCOMPARE(playerName(*game.players.find(12)), QStringLiteral("Tim Theirs"));
    QCOMPARE(game.teams.find(4)->name, QStringLiteral("Mine's Club"));
    QCOMPARE(game.teams.find(5)->name, QStringLiteral("Their Club"));
    QCOMPARE(game.teams.find(2)->squad, (Squad{4, 5, 9}));
    QCOMPARE(game.teams.find(3)->squad, (Squad{6, 11}));
    // Theirs' squad 10, 7 has become 12, 7. Tim follows his new number, while player 7 keeps his
    // because he comes from the base.
    QCOMPARE(game.teams.find(5)->squad, (Squad{12, 7}));
    QCOMPARE(game.players.find(11)->club, 3);
    QCOMPARE(game.players.find(12)->club, 5);
    // Player 7 keeps his number, but the club he was moved to does not: 4 in theirs is 5 here.
    // Left at 4, he would belong to Mine's Club.
    QCOMPARE(game.players.find(7)->club, 5);
    QCOMPARE(result.changes.renumbered.size(), 3);
    // The label shows the number the record had in theirs and "to" the one it got. The two players
    // and the team make the three entries.
    QCOMPARE(result.changes.renumbered[0].label, QStringLiteral("player 9 (Tom Theirs)"));
    QCOMPARE(result.changes.renumbered[0].to, 11);
    // Nothing that check finds is new.
    QCOMPARE(recordFindings(game), recordFindings(*mine));

    // Without renumbering, the numbers both created conflict, and so does what names theirs'.
    const MergeResult clashing = mergeGames(*base, *mine, *theirs, {});
    QVERIFY(!clashing.settled);
    // Players 9 and 10 and team 4 are three clashes by themselves. The count is a lower bound
    // because squads and clubs naming them may add conflicts of their own.
    QVERIFY(clashing.changes.conflicts.size() >= 3);
}

void GameMerge::mergeWithItselfChangesNothing() {
    const std::unique_ptr<GameData> base = smallGame();
    const std::unique_ptr<GameData> mine = edited(*base, [](GameData& m) {
        movePlayer(m, 7, 2);
        createPlayer(m, QStringLiteral("Mo"), QStringLiteral("Mine"), 1);
    });
    // Against the base, theirs has nothing to offer; against mine, everything it offers is there
    // already. Both have to give mine back unchanged.
    for (const GameData* theirs : {base.get(), mine.get()}) {
        const MergeResult result = mergeGames(*base, *mine, *theirs, {});
        QVERIFY(result.settled);
        QVERIFY(!result.changes.changedAnything());
        QCOMPARE(differences(*mine, *result.merged), QStringList());
    }
    // With one game in all three places there is no difference at all, so even the list of entries
    // is empty. The loop above does not ask for that.
    const MergeResult self = mergeGames(*mine, *mine, *mine, {});
    QVERIFY(self.changes.entries.isEmpty());
}

void GameMerge::mergesInEitherOrder() {
    const std::unique_ptr<GameData> base = smallGame();
    // The two edits share no field and no squad, and only the second creates a player, so number 9
    // is free for him in either order. Two additions to one squad would not do here, as mine's
    // members go before theirs'.
    const std::unique_ptr<GameData> first = edited(*base, [](GameData& m) {
        setBatSkill(m, 1, 1);
        movePlayer(m, 7, 2);
        m.teams.find(3)->wealth = 9;
    });
    const std::unique_ptr<GameData> second = edited(*base, [](GameData& t) {
        setBatSkill(t, 2, 2);
        movePlayer(t, 8, 3);
        t.teams.find(1)->name = QStringLiteral("Lions, North");
        createPlayer(t, QStringLiteral("Tom"), QStringLiteral("Theirs"), 1);
    });
    const MergeResult one = mergeGames(*base, *first, *second, {});
    const MergeResult other = mergeGames(*base, *second, *first, {});
    QVERIFY(one.settled && other.settled);
    QCOMPARE(differences(*one.merged, *other.merged), QStringList());
}

// Supplies main with an application object that needs no GUI. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(GameMerge)
#include "tst_game_merge.moc"

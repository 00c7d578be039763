// Applying patches: what the game holds already, conflicts that follow the created records they
// name, players in two squads, renumbering, and conflicts settled for the patch's value.
#include "exchange/GameDiff.h"
#include "exchange/GamePatch.h"
#include "model/GameEditor.h"
#include "support/MergeFixture.h"

#include <QTest>

using namespace quilbo;
using namespace quilbo::datatool;
using namespace quilbo::test;

namespace {

using Outcome = PatchEntry::Outcome;

// Makes a patch from an edit, as the difference between the base and an edited copy. The base
// itself is left alone, so a test can make the game to patch from it too.
GamePatch patchOf(const GameData& base, const GameEdit& edit) {
    return diffGames(base, *edited(base, edit));
}

// Lists the conflicts in the order applyPatch reports them, those taken for the patch included.
// The comparisons with expected lines therefore check the order as well as the text.
QStringList conflictLines(const ApplyResult& result) {
    QStringList lines;
    for (const Conflict& conflict : result.conflicts)
        lines.append(conflictLine(conflict));
    return lines;
}

} // namespace

// In these tests the patch and the game both come from smallGame by separate edits. The patch thus
// meets a game that has moved on from the base it was made on.
class PatchApply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alreadyApplied_data();
    void alreadyApplied();
    void skippedCreatedRecordsTakeWhatNamesThem_data();
    void skippedCreatedRecordsTakeWhatNamesThem();
    void playerAddedWhileInAnotherSquad();
    void renumberedTransferPack();
    void renumberingPastTheTable();
    void conflictsTakenForThePatch();
};

void PatchApply::alreadyApplied_data() {
    // The index picks a pair of edits in alreadyApplied, so the rows here and the list there have
    // to stay in the same order.
    QTest::addColumn<int>("index");
    QTest::newRow("a field") << 0;
    QTest::newRow("a member removed") << 1;
    QTest::newRow("a member added") << 2;
    QTest::newRow("a created record") << 3;
    QTest::newRow("a removed record") << 4;
}

void PatchApply::alreadyApplied() {
    QFETCH(int, index);
    // The change, and the same change made otherwise in the game meanwhile.
    const std::vector<std::pair<GameEdit, GameEdit>> cases = {
        {[](GameData& b) { b.players.find(2)->batSkill = 45; },
         [](GameData& c) {
             c.players.find(2)->batSkill = 45;
             // The extra change of potential keeps the game from being equal to the patch's
             // result. Only the fields the patch names count towards its being applied already.
             c.players.find(2)->potential = 3;
         }},
        {[](GameData& b) {
             b.teams.find(1)->squad = {1, 3};
         },
         [](GameData& c) {
             // The patch takes player 2 out of 1, 2, 3. The game has done so too but holds 3, 1,
             // so the check is whether the member is gone and not whether the order agrees.
             c.teams.find(1)->squad = {3, 1};
         }},
        {[](GameData& b) {
             b.teams.find(2)->squad = {4, 5, 7};
         },
         [](GameData& c) {
             // Player 7 sits in the first slot here and in the last in the patch's result. Being a
             // member is enough, and he must not be added again or moved.
             c.teams.find(2)->squad = {7, 4, 5};
         }},
        {[](GameData& b) { createPlayer(b, QStringLiteral("Ivo"), QStringLiteral("New"), 0); },
         [](GameData& c) { createPlayer(c, QStringLiteral("Ivo"), QStringLiteral("New"), 0); }},
        {[](GameData& b) {
             *b.players.find(8) = PlayerRecord{};
             b.highestPlayerNumber = 7;
         },
         [](GameData& c) {
             *c.players.find(8) = PlayerRecord{};
             c.highestPlayerNumber = 7;
         }},
    };
    const std::unique_ptr<GameData> base = smallGame();
    const GamePatch patch = patchOf(*base, cases[std::size_t(index)].first);
    const std::unique_ptr<GameData> game = edited(*base, cases[std::size_t(index)].second);
    // applyPatch changes the game it is given, so a copy is kept to show afterwards that nothing
    // was touched.
    const auto before = std::make_unique<GameData>(*game);

    const ApplyResult result = applyPatch(*game, patch, false);
    QVERIFY(result.applied);
    QVERIFY(result.conflicts.isEmpty());
    QVERIFY(result.wasAlreadyApplied());
    QVERIFY(!result.changedAnything());
    // A change found in place is not counted as work done: the fields, the creations and the
    // removals have to stay at zero together, although applied is true.
    QCOMPARE(result.changesApplied + result.recordsCreated + result.recordsRemoved, 0);
    QCOMPARE(differences(*before, *game), QStringList());

    // Applied to the base, the same patch is not applied already.
    auto fresh = std::make_unique<GameData>(*base);
    // Guards against a patch that reports everything as applied already: on the untouched base the
    // same patch has to find nothing in place and has to make changes.
    const ApplyResult onBase = applyPatch(*fresh, patch, false);
    QVERIFY(onBase.alreadyApplied.isEmpty());
    QVERIFY(onBase.changedAnything());
}

void PatchApply::skippedCreatedRecordsTakeWhatNamesThem_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("conflicts");
    QTest::newRow("a squad taking a created player")
        << 0
        << QStringList{"team 3 (Bears): squad: expected player 9 as the patch creates it, found "
                       "player 9 not created (a conflict)",
                       "player 9 (Other Nine): create: expected no player 9, found player 9 "
                       "(Other Nine)"};
    QTest::newRow("a club naming a created team")
        << 1
        << QStringList{"player 7 (Gus Hale): club: expected team 4 as the patch creates it, found "
                       "team 4 not created (a conflict)",
                       "team 4 (Other Club): create: expected no team 4, found team 4 (Other "
                       "Club)"};
    QTest::newRow("a created team holding a created player")
        << 2
        << QStringList{"player 9 (Other Nine): create: expected no player 9, found player 9 "
                       "(Other Nine)",
                       "team 4 (New Club): create: expected player 9 as the patch creates it, "
                       "found player 9 not created (a conflict)"};
}

// When a created record is skipped, its number belongs to some other record of the game. Whatever
// in the patch names that number has to be skipped with it, or it would point to the wrong player
// or team.
void PatchApply::skippedCreatedRecordsTakeWhatNamesThem() {
    QFETCH(int, index);
    QFETCH(QStringList, conflicts);
    const std::vector<std::pair<GameEdit, GameEdit>> cases = {
        {[](GameData& b) { createPlayer(b, QStringLiteral("Ivo"), QStringLiteral("New"), 3); },
         [](GameData& c) { createPlayer(c, QStringLiteral("Other"), QStringLiteral("Nine"), 0); }},
        {[](GameData& b) {
             // The new team gets number 4, which the move in the next step relies on. The game's
             // own Other Club has the same number, so player 7 must not be given club 4.
             createTeam(b, QStringLiteral("New Club"));
             movePlayer(b, 7, 4);
         },
         [](GameData& c) { createTeam(c, QStringLiteral("Other Club")); }},
        {[](GameData& b) {
             createTeam(b, QStringLiteral("New Club"));
             // Here one created record holds another. The game has a player 9 but no team 4, and
             // still the team is not created, because its squad would name a player the patch
             // could not bring in.
             createPlayer(b, QStringLiteral("Ivo"), QStringLiteral("New"), 4);
         },
         [](GameData& c) { createPlayer(c, QStringLiteral("Other"), QStringLiteral("Nine"), 0); }},
    };
    const std::unique_ptr<GameData> base = smallGame();
    const GamePatch patch = patchOf(*base, cases[std::size_t(index)].first);
    const std::unique_ptr<GameData> game = edited(*base, cases[std::size_t(index)].second);
    const auto before = std::make_unique<GameData>(*game);

    // The last argument is true here, and the patch counts as applied in spite of its conflicts;
    // what conflicts is left out.
    const ApplyResult result = applyPatch(*game, patch, true);
    QCOMPARE(conflictLines(result), conflicts);
    QVERIFY(result.applied);
    // The game's own records of those numbers are named by nothing new.
    QCOMPARE(game->teams.find(3)->squad, before->teams.find(3)->squad);
    QCOMPARE(game->players.find(7)->club, before->players.find(7)->club);
    QCOMPARE(*game->players.find(9), *before->players.find(9));
    // Both comparisons run for every row, also where the game never created that record, as with
    // team 4 in the first row. There they show that the patch did not create it either.
    QCOMPARE(*game->teams.find(4), *before->teams.find(4));
}

void PatchApply::playerAddedWhileInAnotherSquad() {
    // The patch moves player 7 into team 2; the game has moved him into team 3 meanwhile.
    const std::unique_ptr<GameData> base = smallGame();
    const GamePatch patch = patchOf(*base, [](GameData& b) { movePlayer(b, 7, 2); });
    const GameEdit meanwhile = [](GameData& c) { movePlayer(c, 7, 3); };
    // The same clash is run twice on fresh games, once left as the game has it and once settled
    // for the patch.
    for (const bool take : {false, true}) {
        const std::unique_ptr<GameData> game = edited(*base, meanwhile);
        ApplyOptions options;
        options.skipConflicts = true;
        options.takeEveryConflict = take;
        const ApplyResult result = applyPatch(*game, patch, options);
        QStringList expected{"player 7 (Gus Hale): club: expected 0, found 3"};
        // The squad conflict exists only because the club is in conflict. Once the club is taken
        // for the patch, the addition to team 2 can go ahead, and one line remains.
        if (!take)
            expected.append("team 2 (Tigers): squad: expected member 7 (Gus Hale), whose club the "
                            "patch changes, found his club a conflict");
        QCOMPARE(conflictLines(result), expected);
        // In one squad, with his club, whichever it is.
        QCOMPARE(game->teams.find(2)->squad, take ? (Squad{4, 5, 7}) : (Squad{4, 5}));
        QCOMPARE(game->teams.find(3)->squad, take ? (Squad{6}) : (Squad{6, 7}));
        QCOMPARE(game->players.find(7)->club, take ? 2 : 3);
    }
}

void PatchApply::renumberedTransferPack() {
    // Two new players, one in team 3, made on the base; the game has three players more.
    const std::unique_ptr<GameData> base = smallGame();
    const GamePatch pack = patchOf(*base, [](GameData& b) {
        createPlayer(b, QStringLiteral("Ivo"), QStringLiteral("New"), 3);
        createPlayer(b, QStringLiteral("Una"), QStringLiteral("Free"), 0);
    });
    const std::unique_ptr<GameData> game = edited(*base, [](GameData& c) {
        // The three players get the numbers 9, 10 and 11, so both numbers the pack uses are
        // occupied and the next free one is 12.
        for (int n = 0; n < 3; ++n)
            createPlayer(c, QStringLiteral("Own"), QString::number(n), 2);
    });

    // The attempt without renumbering runs on a copy, so the game is still as it was for the real
    // one.
    auto plain = std::make_unique<GameData>(*game);
    QVERIFY(!applyPatch(*plain, pack, false).applied);

    ApplyOptions options;
    options.renumber = true;
    const ApplyResult result = applyPatch(*game, pack, options);
    QVERIFY(result.applied);
    QVERIFY(result.conflicts.isEmpty());
    QCOMPARE(result.recordsCreated, 2);
    QCOMPARE(result.renumbered.size(), 2);
    // The label keeps the number from the pack, 9, and "to" gives the one in the game, 12. Una
    // follows from 10 to 13.
    QCOMPARE(result.renumbered[0].label, QStringLiteral("player 9 (Ivo New)"));
    QCOMPARE(result.renumbered[0].to, 12);
    QCOMPARE(game->highestPlayerNumber, 13);
    QCOMPARE(playerName(*game->players.find(12)), QStringLiteral("Ivo New"));
    QCOMPARE(playerName(*game->players.find(13)), QStringLiteral("Una Free"));
    // The squad change of the pack named player 9 and now names 12. Without that, team 3 would get
    // one of the game's own players, who is in team 2.
    QCOMPARE(game->teams.find(3)->squad, (Squad{6, 12}));
    QCOMPARE(game->players.find(12)->club, 3);
    QCOMPARE(game->teams.find(2)->squad, (Squad{4, 5, 9, 10, 11}));

    // A second time, the pack adds two more players after these.
    QVERIFY(applyPatch(*game, pack, options).applied);
    // With renumbering the pack is not taken as applied already, though players of the same names
    // are there: 13 + 2 = 15.
    QCOMPARE(game->highestPlayerNumber, 15);
}

void PatchApply::renumberingPastTheTable() {
    const std::unique_ptr<GameData> base = smallGame();
    const GamePatch pack = patchOf(*base, [](GameData& b) {
        createPlayer(b, QStringLiteral("Ivo"), QStringLiteral("New"), 3);
    });
    const std::unique_ptr<GameData> game = edited(*base, [](GameData& c) {
        // The loop ends because each created player raises the highest number by one. Afterwards
        // the table is full, and the pack's player has no number left to move to.
        while (c.highestPlayerNumber < PlayerTable::kHighestNumber)
            createPlayer(c, QStringLiteral("Own"), QString::number(c.highestPlayerNumber), 0);
    });
    ApplyOptions options;
    options.renumber = true;
    options.skipConflicts = true;
    // Even with every conflict taken for the patch, this one cannot be settled, as there is no
    // slot for the record. Skipping is allowed as well, so the test sees what is left out.
    options.takeEveryConflict = true;
    const ApplyResult result = applyPatch(*game, pack, options);
    // Player 9 of the pack is named by the number he would have had, 2000 + 1 = 2001. The squad
    // change that names him is refused with him, and team 3 keeps its one member.
    QCOMPARE(conflictLines(result),
             (QStringList{"team 3 (Bears): squad: expected player 2001 as the patch creates it, "
                          "found player 2001 not created (a conflict)",
                          "player 2001 (Ivo New): create: expected no player 2001, found no room: "
                          "the game holds 2000 players, as many as it can"}));
    QCOMPARE(game->highestPlayerNumber, PlayerTable::kHighestNumber);
    QCOMPARE(game->teams.find(3)->squad, (Squad{6}));
}

void PatchApply::conflictsTakenForThePatch() {
    const std::unique_ptr<GameData> base = smallGame();
    const GamePatch patch = patchOf(*base, [](GameData& b) {
        b.players.find(2)->batSkill = 45;
        b.players.find(3)->batSkill = 46;
    });
    const std::unique_ptr<GameData> game = edited(*base, [](GameData& c) {
        c.players.find(2)->batSkill = 50;
        c.players.find(3)->batSkill = 51;
    });
    ApplyOptions options;
    // A key is a kind of record, a number and a field. This one names player 3's batSkill alone,
    // so the conflict on player 2 stays open.
    options.taken = {ChangeKey{RecordKind::Player, 3, QStringLiteral("batSkill")}};
    // One conflict left stops the patch; taken, both would apply.
    auto stopped = std::make_unique<GameData>(*game);
    QVERIFY(!applyPatch(*stopped, patch, options).applied);
    options.skipConflicts = true;
    const ApplyResult result = applyPatch(*game, patch, options);
    QVERIFY(result.applied);
    // Both conflicts are reported, the taken one too. One of two taken leaves one, so player 2
    // keeps the game's 50 and player 3 gets the patch's 46 in place of 51.
    QCOMPARE(result.conflicts.size(), 2);
    QCOMPARE(result.conflictsTaken, 1);
    QVERIFY(result.conflictsLeft());
    QCOMPARE(game->players.find(2)->batSkill, 50);
    QCOMPARE(game->players.find(3)->batSkill, 46);
}

QTEST_GUILESS_MAIN(PatchApply)
#include "tst_patch_apply.moc"

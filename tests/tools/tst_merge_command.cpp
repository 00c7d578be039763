// quilbo-data merge: two mods made from one base merged field by field, the conflicts listed and
// settled, created players renumbered, the merge written as a game or as a patch.
#include "ToolRun.h"
#include "exchange/GameDiff.h"
#include "exchange/RecordLabels.h"
#include "support/MergeFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quilbo;
using namespace quilbo::test;

namespace {

// Creates the folder if need be and returns its path. mkpath also succeeds on a folder that exists
// already, so asking twice for one name does no harm.
QString folderIn(const QTemporaryDir& dir, const char* name) {
    const QString path = dir.filePath(QLatin1String(name));
    QDir().mkpath(path);
    return path;
}

// Saves base, mine and theirs, the last two edited from the base.
bool saveTriple(const QTemporaryDir& dir, const GameData& base, const GameEdit& mine,
                const GameEdit& theirs) {
    // Both edits start from the same unedited base, so neither side sees the other's changes. The
    // chain stops at the first save that fails, and callers check the result before running the
    // tool.
    return saveGameTo(folderIn(dir, "base"), base) &&
           saveGameTo(folderIn(dir, "mine"), *edited(base, mine)) &&
           saveGameTo(folderIn(dir, "theirs"), *edited(base, theirs));
}

// The order of the three folders carries their roles: base, mine, theirs. Without --to or --patch
// in the options the merge is written into mine itself.
QStringList mergeArguments(const QTemporaryDir& dir, const QStringList& options) {
    return QStringList{"merge", dir.filePath("base"), dir.filePath("mine"),
                       dir.filePath("theirs")} +
           options;
}

// From the sample game at full size: mine changes the bat aggression of players 1 to 100,
// theirs the bowl skill of players 101 to 200; both change the surnames of players 201 to 210
// otherwise, of 211 to 215 alike, and of 216 to 235 mine the surname, theirs the potential:
// 120 changes of theirs to take, 5 that mine holds already, 10 conflicts.
void mineOfReference(GameData& mine) {
    // Adding 1 modulo 21 gives a value other than the old one whatever it was, 20 becoming 0, so
    // each of the 100 players really counts as changed.
    for (int n = 1; n <= 100; ++n)
        mine.players.find(n)->batAggression =
            static_cast<i16>((mine.players.find(n)->batAggression + 1) % 21);
    for (int n = 201; n <= 235; ++n)
        mine.players.find(n)->surname = QStringLiteral("Mine %1").arg(n);
}

void theirsOfReference(GameData& theirs) {
    for (int n = 101; n <= 200; ++n)
        theirs.players.find(n)->bowlSkill =
            static_cast<i16>((theirs.players.find(n)->bowlSkill + 1) % 61);
    // From 211 on the text must match what mineOfReference writes, letter for letter, or these
    // five would become conflicts instead of changes mine holds already.
    for (int n = 201; n <= 215; ++n)
        theirs.players.find(n)->surname =
            n <= 210 ? QStringLiteral("Theirs %1").arg(n) : QStringLiteral("Mine %1").arg(n);
    // These 20 and the 100 bowl skills above make the 120 changes to take. Mine alters the surname
    // of the same players, which shows that two changes to one record do not conflict when the
    // fields differ.
    for (int n = 216; n <= 235; ++n)
        theirs.players.find(n)->potential =
            static_cast<i16>((theirs.players.find(n)->potential + 1) % 21);
}

} // namespace

// Qt Test runs each private slot as a test, except badArguments_data, which supplies the rows for
// badArguments. Each test builds its own temporary folder, so none depends on another having run.
class MergeCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void referenceMerge();
    void createdPlayersRenumbered();
    void mergeWithItself();
    void badArguments_data();
    void badArguments();
};

void MergeCommand::referenceMerge() {
    QTemporaryDir dir;
    const std::unique_ptr<GameData> base = fullSizeGame();
    QVERIFY(saveTriple(dir, *base, mineOfReference, theirsOfReference));
    // Taken before the first run, and compared again after the refused merge and after the --patch
    // run, neither of which may touch mine.
    const GameFiles mineBefore = gameFilesIn(dir.filePath("mine"));

    // Exactly the ten conflicts, one a line, and nothing written.
    const ToolRun refused = runTool(mergeArguments(dir, {}));
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.out, QByteArray());
    const QStringList lines = refused.errLines();
    // Ten conflicts and the closing message.
    QCOMPARE(lines.size(), 11);
    const std::unique_ptr<GameData> mine = edited(*base, mineOfReference);
    for (int n = 201; n <= 210; ++n)
        QCOMPARE(lines[n - 201],
                 QStringLiteral("conflict: %1: surname: base \"%2\", mine \"Mine %3\", theirs "
                                "\"Theirs %3\"")
                     .arg(datatool::playerLabel(*mine, n), base->players.find(n)->surname)
                     .arg(n));
    QCOMPARE(lines.last(), QStringLiteral("quilbo-data: nothing merged and no file written: 10 "
                                          "conflicts (listed above); --prefer mine or --prefer "
                                          "theirs settles them"));
    QCOMPARE(gameFilesIn(dir.filePath("mine")), mineBefore);

    // Settled for either side, field for field as the rules say.
    for (const QString& side : {QStringLiteral("mine"), QStringLiteral("theirs")}) {
        const QString destination = folderIn(dir, side == QLatin1String("mine") ? "m" : "t");
        const ToolRun run = runTool(mergeArguments(dir, {"--prefer", side, "--to", destination}));
        // Exit code 1 tells that conflicts were settled by preference; a merge without conflicts
        // ends with 0, as createdPlayersRenumbered expects.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.outLines().size(), 12);
        QVERIFY(run.outLines()[0].startsWith(side == QLatin1String("mine")
                                                 ? QStringLiteral("conflict (mine kept): ")
                                                 : QStringLiteral("conflict (theirs taken): ")));
        // Follows the ten conflict lines, 0 to 9. Only the last number depends on the side
        // preferred: the 120 and the 5 are not in dispute.
        QCOMPARE(run.outLines()[10],
                 QStringLiteral("Merged: 120 changes, 0 records created, 0 removed; 5 already in "
                                "MINE; 10 conflicts, %1 settled for theirs.")
                     .arg(side == QLatin1String("mine") ? 0 : 10));
        const std::unique_ptr<GameData> result = loadGameFrom(destination);
        const std::unique_ptr<GameData> theirs = edited(*base, theirsOfReference);
        for (int n = 1; n <= 2000; ++n) {
            // Starts from the base and takes each field from the one side that edits it; for
            // players that side left alone this is the base value again. Comparing whole records
            // also catches a change to a field neither side touched.
            PlayerRecord expected = *base->players.find(n);
            expected.batAggression = mine->players.find(n)->batAggression;
            expected.bowlSkill = theirs->players.find(n)->bowlSkill;
            expected.potential = theirs->players.find(n)->potential;
            expected.surname =
                (side == QLatin1String("theirs") ? theirs : mine)->players.find(n)->surname;
            // Above 210 the surname is not in conflict, so the preference must not matter. Player
            // 220 has "Mine 220" even with theirs preferred, since theirs kept the base surname
            // there.
            if (n > 210)
                expected.surname = mine->players.find(n)->surname;
            QCOMPARE(*result->players.find(n), expected);
        }
    }
    // Settled for mine, the merge is the patch from the base to theirs applied to mine, its
    // conflicts skipped.
    const QString patch = dir.filePath("theirs.json");
    // diff ends with 1 here because the two games differ.
    QCOMPARE(
        runTool({"diff", dir.filePath("base"), dir.filePath("theirs"), "--patch", patch}).exitCode,
        1);
    const QString applied = folderIn(dir, "applied");
    QCOMPARE(runTool({"apply", dir.filePath("mine"), patch, "--skip-conflicts", "--to", applied})
                 .exitCode,
             1);
    // Folder m was written by the first pass of the loop above, with mine preferred.
    QCOMPARE(gameFilesIn(applied).players, gameFilesIn(dir.filePath("m")).players);
    QCOMPARE(gameFilesIn(applied).teams, gameFilesIn(dir.filePath("m")).teams);

    // --patch writes the merge's changes to mine; applied to mine they give the merged game.
    const QString merged = dir.filePath("merged.json");
    const ToolRun asPatch = runTool(mergeArguments(dir, {"--prefer", "theirs", "--patch", merged}));
    QCOMPARE(asPatch.exitCode, 1);
    QCOMPARE(asPatch.outLines().last(), QStringLiteral("Wrote %1.").arg(merged));
    QCOMPARE(gameFilesIn(dir.filePath("mine")), mineBefore);
    const QString patched = folderIn(dir, "patched");
    // This patch was made against mine, so it applies without --skip-conflicts and ends with 0.
    QCOMPARE(runTool({"apply", dir.filePath("mine"), merged, "--to", patched}).exitCode, 0);
    QCOMPARE(gameFilesIn(patched).players, gameFilesIn(dir.filePath("t")).players);
}

// Both sides create players 9 and 10 independently, so theirs must move to the next free numbers,
// 11 and 12, and every reference to them must follow.
void MergeCommand::createdPlayersRenumbered() {
    QTemporaryDir dir;
    const std::unique_ptr<GameData> base = smallGame();
    QVERIFY(saveTriple(
        dir, *base,
        [](GameData& m) {
            createPlayer(m, QStringLiteral("Mo"), QStringLiteral("Mine"), 2);
            createPlayer(m, QStringLiteral("Max"), QStringLiteral("Mine"), 1);
        },
        [](GameData& t) {
            createPlayer(t, QStringLiteral("Tom"), QStringLiteral("Theirs"), 3);
            // Becomes team 4, and has to exist before Tim is created in it and player 7 moved to
            // it.
            createTeam(t, QStringLiteral("Their Club"));
            createPlayer(t, QStringLiteral("Tim"), QStringLiteral("Theirs"), 4);
            movePlayer(t, 7, 4);
        }));
    // Taken before merging, because the merge below overwrites mine.
    const QString checkOfMine = QString::fromUtf8(runTool({"check", dir.filePath("mine")}).out);

    // Without --renumber the clashing numbers are refused. Mine must be left as it was, since the
    // next run merges into it again.
    QCOMPARE(runTool(mergeArguments(dir, {})).exitCode, 2);
    const ToolRun run = runTool(mergeArguments(dir, {"--renumber"}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.outLines().mid(0, 2), (QStringList{"renumbered: player 9 (Tom Theirs) -> 11",
                                                    "renumbered: player 10 (Tim Theirs) -> 12"}));
    // Every squad and club names the player it meant; check finds nothing new.
    const std::unique_ptr<GameData> result = loadGameFrom(dir.filePath("mine"));
    QCOMPARE(result->teams.find(1)->squad, (Squad{1, 2, 3, 10}));
    QCOMPARE(result->teams.find(2)->squad, (Squad{4, 5, 9}));
    // Player 7 has left for team 4, and Tom stands here under his new number.
    QCOMPARE(result->teams.find(3)->squad, (Squad{6, 11}));
    // Tim comes first because he was created in the team before player 7 moved there.
    QCOMPARE(result->teams.find(4)->squad, (Squad{12, 7}));
    QCOMPARE(result->players.find(11)->surname, QStringLiteral("Theirs"));
    QCOMPARE(result->players.find(11)->club, 3);
    QCOMPARE(result->players.find(12)->forename, QStringLiteral("Tim"));
    QCOMPARE(result->players.find(12)->club, 4);
    QCOMPARE(result->players.find(7)->club, 4);
    QCOMPARE(QString::fromUtf8(runTool({"check", dir.filePath("mine")}).out), checkOfMine);
}

void MergeCommand::mergeWithItself() {
    QTemporaryDir dir;
    // Neither triple below reads theirs, so its edit is left empty.
    QVERIFY(saveTriple(dir, *smallGame(), [](GameData& m) { movePlayer(m, 8, 1); }, {}));
    const GameFiles mine = gameFilesIn(dir.filePath("mine"));
    const QString copy = folderIn(dir, "copy");
    // In the first triple nobody changed anything; in the second both sides made the same change.
    // Either way the result must equal mine, with no conflict.
    for (const QStringList& triple :
         {QStringList{dir.filePath("mine"), dir.filePath("mine"), dir.filePath("mine")},
          QStringList{dir.filePath("base"), dir.filePath("mine"), dir.filePath("mine")}}) {
        const ToolRun run = runTool(QStringList{"merge"} + triple + QStringList{"--to", copy});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(gameFilesIn(copy).players, mine.players);
        QCOMPARE(gameFilesIn(copy).teams, mine.teams);
    }
}

void MergeCommand::badArguments_data() {
    QTest::addColumn<QStringList>("options");
    // A part of the message expected on the error output, not the whole of it.
    QTest::addColumn<QString>("error");
    QTest::newRow("a side of no name")
        << QStringList{"--prefer", "both"} << "--prefer takes mine or theirs, not 'both'";
    QTest::newRow("a patch and a destination")
        << QStringList{"--patch", "p.json", "--to", "."}
        << "--patch writes the merge as a patch in place of the game; --to has no game to write";
    // MINE stands for a folder whose path is known only once the test has made it; badArguments
    // puts the path in.
    QTest::newRow("the patch over a game file")
        << QStringList{"--patch", "MINE/teams.dat"} << "is a game file; it is not overwritten";
}

void MergeCommand::badArguments() {
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(saveTriple(
        dir, *smallGame(), [](GameData& m) { movePlayer(m, 8, 1); },
        [](GameData& t) { movePlayer(t, 7, 1); }));
    // Replaces the text inside each option, and only in capitals, so rows without MINE pass
    // through unchanged.
    options.replaceInStrings(QStringLiteral("MINE"), dir.filePath("mine"));
    const GameFiles mine = gameFilesIn(dir.filePath("mine"));
    const ToolRun run = runTool(mergeArguments(dir, options));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
    // Bad arguments must be refused before anything is written to mine.
    QCOMPARE(gameFilesIn(dir.filePath("mine")), mine);
}

// Supplies a main without a GUI application. The moc file has to be included because the Q_OBJECT
// class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(MergeCommand)
#include "tst_merge_command.moc"

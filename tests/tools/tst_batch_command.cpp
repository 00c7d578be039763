// quilbo-data batch and check --fix, run in the test's process on games saved with the program's
// own save.
#include "ToolRun.h"
#include "exchange/BatchGame.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace quilbo;
using namespace quilbo::test;

namespace {

// Opening with WriteOnly cuts an existing file to nothing, so a test may write several scripts one
// after another to the same path. Without the Text flag the bytes go out as given, which keeps
// line feeds and the broken byte of errorsWriteNothing intact on each platform. A short write
// returns false, for QVERIFY to catch.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test calls init before and cleanup after each test function and each row of its data, so no
// test sees files of another. A test writes a script, runs the command in this process, and
// compares the exit code, the printed lines and the game's files on disk.
class BatchCommandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        game = folder->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(game));
        QVERIFY(saveGameTo(game, *batchGame()));
        script = folder->filePath(QStringLiteral("changes.quilbo-batch"));
    }
    // Destroying the QTemporaryDir removes the folder with all that a test put there: game,
    // script, patch and destination folders. It runs after a failed test too.
    void cleanup() { folder.reset(); }

    void changesAreToldAndWritten() {
        // Ann Able's 45 + 20 would be 65; "within range" holds it at 60, the top of the range for
        // bat skill. The teams' block has no such words and sets the value as written.
        QVERIFY(writeFile(script, "# the Lions' England player, and the poor teams\n"
                                  "players where club = \"Lions\" and nationality = England\n"
                                  "    batSkill += 20 within range\n"
                                  "teams where wealth < 20\n    wealth = 20\n"));
        const ToolRun run = runTool({QStringLiteral("batch"), game, script});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().mid(0, 4),
                 (QStringList{"player 1 (Ann Able): batSkill 45 -> 60",
                              "team 1 (Lions): wealth 15 -> 20", "team 3 (Bears): wealth 5 -> 20",
                              "3 changes in 3 records."}));
        QVERIFY(run.outLines().last().startsWith(QStringLiteral("Wrote ")));
        QCOMPARE(run.err, QByteArray());
        // The game is loaded again from disk, so the test covers what was written and not just
        // what was told.
        const std::unique_ptr<GameData> written = loadGameFrom(game);
        QCOMPARE(written->players.find(1)->batSkill, i16(60));
        QCOMPARE(written->teams.find(3)->wealth, i16(20));
        // Over DIR, as resave writes it: the files replaced are kept.
        QCOMPARE(QDir(game + QStringLiteral("/backups"))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
                 1);
    }

    // Warnings do not stop the write: the exit code is 1 instead of 0, and the change is in the
    // files all the same.
    void warnings() {
        // The first block is there to match nothing. The second sets 25 where the range ends at 20
        // and, without "within range", the value is not held back.
        QVERIFY(writeFile(script, "teams where wealth > 100\n  wealth = 100\n"
                                  "players where number = 2\n  potential = 25\n"));
        const ToolRun run = runTool({QStringLiteral("batch"), game, script});
        QCOMPARE(run.exitCode, 1);
        // The tool prints paths with the platform's separators, while QTemporaryDir gives forward
        // slashes, so the expected text has to be converted or it would differ on Windows.
        const QString shown = QDir::toNativeSeparators(script);
        // The order is part of the check: changes, their count, warnings about the script with its
        // line, then findings about the game that results.
        QCOMPARE(run.outLines().mid(0, 4),
                 (QStringList{"player 2 (Ben Baker): potential 8 -> 25", "1 change in 1 record.",
                              "warning: " + shown +
                                  ":1: the block matched no team: teams where wealth > 100",
                              "warning: players.dat: player 2 (Ben Baker): Potential is 25, "
                              "outside the game's range 0 - 20"}));
        QCOMPARE(loadGameFrom(game)->players.find(2)->potential, i16(25));
    }

    // Every error of the script, each as FILE:LINE:COLUMN, and nothing written.
    void errorsWriteNothing() {
        QVERIFY(writeFile(script, "players where club = \"Pumas\"\n  potential = 1\n"));
        const GameFiles before = gameFilesIn(game);
        ToolRun run = runTool({QStringLiteral("batch"), game, script});
        QCOMPARE(run.exitCode, 2);
        const QString shown = QDir::toNativeSeparators(script);
        // Columns count from 1 and point at the word at fault: in the first line of the script,
        // column 22 is the opening quotation mark of "Pumas".
        QCOMPARE(run.errLines(),
                 (QStringList{shown + ":1:22: no team of the game is named \"Pumas\"",
                              "quilbo-data: nothing changed and no file written: 1 error in the "
                              "script (listed above)"}));
        QCOMPARE(run.out, QByteArray());

        QVERIFY(writeFile(script, "players\n  batskil = 1\n  potential = x\nteams\n  \xC9\n"));
        run = runTool({QStringLiteral("batch"), game, script});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errLines().size(), 2);
        QCOMPARE(run.errLines()[0], shown + ":5:3: the line is not UTF-8 text; save the script as "
                                            "UTF-8");
        QVERIFY(run.errLines()[1].endsWith(QStringLiteral("1 error in the script (listed above)")));

        QVERIFY(writeFile(script, "players\n  batskil = 1\n  potential = x\n"));
        run = runTool({QStringLiteral("batch"), game, script});
        QCOMPARE(run.errLines().size(), 3);
        QVERIFY(run.errLines()[0].startsWith(shown + ":2:3: unknown field \"batskil\""));
        QCOMPARE(run.errLines()[1], shown + ":3:15: \"x\" is neither a number nor a field of "
                                            "players");
        // One comparison at the end covers all three runs, since a write by any of them would show
        // here.
        QCOMPARE(gameFilesIn(game), before);
    }

    void aDryRunWritesNothing() {
        // A block without "where" takes every player, so the only record left out of the changes
        // is one that holds the value already.
        QVERIFY(writeFile(script, "players\n  potential = 0\n"));
        const GameFiles before = gameFilesIn(game);
        const ToolRun run = runTool({QStringLiteral("batch"), game, script, "--dry-run"});
        QCOMPARE(run.exitCode, 0);
        // Five changes (Fay Fox's potential is 0 already), the count and the dry run.
        QCOMPARE(run.outLines().size(), 5 + 2);
        QCOMPARE(run.outLines().last(), QStringLiteral("Dry run: no file written."));
        QCOMPARE(gameFilesIn(game), before);
    }

    // A patch of the batch, applied to the game, gives the files that the batch writes.
    void thePatchGivesTheBatchsFiles() {
        // The script mixes what a patch could lose: random values, a quotation mark inside a text
        // (written twice in the script), and a field set by its country's name.
        QVERIFY(writeFile(script, "players where nationality = Namibia\n"
                                  "  potential = random 0..20\n  surname = \"N\"\"amibian\"\n"
                                  "teams where name contains \"ers\"\n  homeCountry = India\n"));
        const QString batched = folder->filePath(QStringLiteral("batched"));
        const QString patched = folder->filePath(QStringLiteral("patched"));
        const QString patch = folder->filePath(QStringLiteral("changes.json"));
        QVERIFY(QDir().mkpath(batched) && QDir().mkpath(patched));
        const GameFiles before = gameFilesIn(game);

        // Both batch runs get seed 7. With different seeds the random potentials in the patch and
        // in the batch's files could differ, and the comparison below would fail by chance.
        ToolRun run = runTool({"batch", game, script, "--seed", "7", "--patch", patch});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().last(),
                 "Wrote the patch " + QDir::toNativeSeparators(patch) + "; the game is as it was.");
        QCOMPARE(gameFilesIn(game), before);
        // Writing with --to leaves the game alone, so the patch is then applied to the same game
        // that it was made from.
        QCOMPARE(runTool({"batch", game, script, "--seed", "7", "--to", batched}).exitCode, 0);
        QCOMPARE(runTool({"apply", game, patch, "--to", patched}).exitCode, 0);
        QCOMPARE(gameFilesIn(patched), gameFilesIn(batched));
        // Guards against an empty success: if the script changed no player, the two folders could
        // match without proving anything.
        QVERIFY(gameFilesIn(batched).players != before.players);
        QCOMPARE(gameFilesIn(game), before);
    }

    // Without --seed one is chosen and told; given again, it gives the same files.
    void theSeedRepeatsARun() {
        QVERIFY(writeFile(script, "players\n  potential = random 0..20\n  batSkill = random "
                                  "0..60\n"));
        const QString first = folder->filePath(QStringLiteral("first"));
        const QString second = folder->filePath(QStringLiteral("second"));
        QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
        const ToolRun run = runTool({"batch", game, script, "--to", first});
        QCOMPARE(run.exitCode, 0);
        const QStringList seedLines = run.outLines().filter(QStringLiteral("Seed: "));
        QCOMPARE(seedLines.size(), 1);
        // Cut at blanks, the line gives "Seed:" as part 0 and the number as part 1. The next check
        // builds the whole line again from that number, which proves that the right part was
        // taken.
        const QString seed = seedLines[0].section(u' ', 1, 1);
        QCOMPARE(seedLines[0], QStringLiteral("Seed: %1 (--seed %1 repeats this run)").arg(seed));
        QCOMPARE(runTool({"batch", game, script, "--to", second, "--seed", seed}).exitCode, 0);
        QCOMPARE(gameFilesIn(second).players, gameFilesIn(first).players);
        // A script without random numbers tells no seed.
        QVERIFY(writeFile(script, "players\n  potential = 1\n"));
        QVERIFY(runTool({"batch", game, script, "--dry-run"})
                    .outLines()
                    .filter(QStringLiteral("Seed"))
                    .isEmpty());
    }

    // Each row holds options that are added to an otherwise good command, and the message expected
    // after "quilbo-data: ".
    void badArguments_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("dry run and a destination")
            << QStringList{"--dry-run", "--to", "."}
            << "--dry-run writes nothing; it takes neither --to nor --patch";
        QTest::newRow("patch and a destination")
            << QStringList{"--patch", "p.json", "--to", "."}
            << "--patch leaves the game as it is; it does not take --to";
        QTest::newRow("a seed that is not a number")
            << QStringList{"--seed", "-1"}
            << "--seed takes a whole number from 0 to 18446744073709551615, not -1";
        // This is 2 to the power of 64, one more than the largest unsigned 64-bit number; it has
        // to be refused and not wrap round to 0.
        QTest::newRow("a seed past 64 bits")
            << QStringList{"--seed", "18446744073709551616"}
            << "--seed takes a whole number from 0 to 18446744073709551615, not "
               "18446744073709551616";
    }
    void badArguments() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        // The script is sound, so exit code 2 can only come from the options.
        QVERIFY(writeFile(script, "players\n  potential = 1\n"));
        const GameFiles before = gameFilesIn(game);
        const ToolRun run = runTool(QStringList{"batch", game, script} + options);
        QCOMPARE(run.exitCode, 2);
        // value(0) gives an empty string when nothing was printed, so the comparison fails cleanly
        // where an index would be out of range.
        QCOMPARE(run.errLines().value(0), "quilbo-data: " + message);
        QCOMPARE(gameFilesIn(game), before);
    }

    void theHelpTellsTheLanguage() {
        const ToolRun run = runTool({"batch", "--help"});
        QCOMPARE(run.exitCode, 0);
        const QString help = QString::fromUtf8(run.out);
        QVERIFY(help.startsWith(QStringLiteral("Usage: quilbo-data batch DIR SCRIPT [--to DEST] "
                                               "[--seed N] [--dry-run] [--patch FILE] [--force]")));
        // The part is also the failure message, so a failing run names the text that the help
        // lacks.
        for (const char* part :
             {"players where nationality = England and batSkill >= 40", "FIELD = random A..B",
              "within range", "not binds tightest", "fieldingPosition", "homeCountry"})
            QVERIFY2(help.contains(QLatin1String(part)), part);
    }

    // check --fix: every finding with a sound mend is mended, what changed is told, and the game
    // is written as resave writes it.
    void checkFixMendsWhatHasAMend() {
        const QString faults = folder->filePath(QStringLiteral("faults"));
        QVERIFY(QDir().mkpath(faults));
        // The fixture is copied first because --fix writes. The macro has to be a string literal,
        // as the compiler joins it to "/faults".
        QVERIFY(copyGame(QStringLiteral(QUILBO_TEST_DATA_DIR "/faults"), faults));
        const GameFiles before = gameFilesIn(faults);
        const QString copy = folder->filePath(QStringLiteral("copy"));
        QVERIFY(QDir().mkpath(copy));

        ToolRun run = runTool({"check", faults, "--fix", "--to", copy});
        QCOMPARE(run.exitCode, 1);
        // Values outside a range go to its nearer end: 61 falls to 60 and 9 rises to 10. The exit
        // code is 1 because 12 findings remain.
        QCOMPARE(run.outLines().mid(0, 6),
                 (QStringList{"player 3 (Cal Cole): club 2 (Tigers) -> 0",
                              "player 4 (Dan Dean): club 0 -> 2 (Tigers)",
                              "player 5 (Eve Evans): batSkill 61 -> 60",
                              "player 5 (Eve Evans): fieldSkill 9 -> 10",
                              "player 9 (Hal Hunt): club 7 -> 0", "Fixed 5 findings; 12 remain:"}));
        QCOMPARE(gameFilesIn(faults), before);
        const ToolRun again = runTool({"check", copy});
        QCOMPARE(again.outLines().size(), 12);
        // The first six lines are five changes and the "Fixed" line, so mid(6, 12) is the list of
        // what remains. A new check of the written copy has to find exactly the same.
        QCOMPARE(again.outLines(), run.outLines().mid(6, 12));

        // Nothing left to mend: nothing more changes.
        run = runTool({"check", copy, "--fix"});
        QCOMPARE(run.outLines().first(), QStringLiteral("Fixed 0 findings; 12 remain:"));

        // Without --fix the check writes nothing, so options about writing are refused and not
        // silently ignored.
        QCOMPARE(
            runTool({"check", faults, "--to", copy}).errLines().value(0),
            QStringLiteral("quilbo-data: --to, --force, --no-backup and --in-place go with --fix"));
        QCOMPARE(runTool({"check", faults, "--fix", "--json"}).exitCode, 2);
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
    // The game has a directory of its own inside the folder. Scripts, patches and destinations lie
    // beside it, so they never show up in gameFilesIn(game).
    QString game;
    QString script;
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(BatchCommandTest)
#include "tst_batch_command.moc"

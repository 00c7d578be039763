// Runs the quilbo-data program as a process on small game directories.
#include "FixtureCopy.h"
#include "files/GameBytes.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The path that comes back is no proof that something is there: the bad-use rows pass the name
// no-such-directory and expect the tool to find no directory at it.
QString fixture(const QString& name) {
    return quilbo::test::fixtureCopy(name);
}

// A file that cannot be opened yields a text holding its path instead of empty bytes. Two missing
// files with different paths therefore do not compare as equal, and a failed comparison shows
// which file was missing.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(cannot read ") + path.toUtf8() + ')';
    return file.readAll();
}

// Opening for writing empties an existing file first, and the file is closed when the function
// returns. It reports failure as a bool because QVERIFY leaves the function it stands in without a
// value, so the check belongs in the calling test slot.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// QFile::copy does not replace an existing file, so the target directory must not yet hold either
// game file. If the first copy fails, the second is not tried.
bool copyGame(const QString& from, const QString& to) {
    return QFile::copy(from + QStringLiteral("/players.dat"),
                       to + QStringLiteral("/players.dat")) &&
           QFile::copy(from + QStringLiteral("/teams.dat"), to + QStringLiteral("/teams.dat"));
}

using quilbo::test::ProcessRun;

// QUILBO_DATA_TOOL has to be defined as a string literal for the build, because QStringLiteral
// takes nothing else. The tests drive the tool through this call and judge its exit code, standard
// output and standard error.
ProcessRun runTool(const QStringList& arguments) {
    return quilbo::test::runProcess(QStringLiteral(QUILBO_DATA_TOOL), arguments);
}

// What the editor's save writes right after loading the directory.
struct SavedForm {
    QByteArray players;
    QByteArray teams;
};
// Loads the directory inside the test process and builds the bytes in memory, without writing to
// the directory. The data directory must be set before derivePaths, and the paths must be derived
// before the load. The load's result is not looked at, so this also serves directories whose files
// are partly left out. Call it before the tool changes the directory, or the expectation is built
// from the tool's own output.
SavedForm savedFormOf(const QString& directory) {
    auto data = std::make_unique<quilbo::GameData>();
    data->dataDirectory = directory;
    quilbo::derivePaths(*data);
    quilbo::LoadGameFiles(*data);
    return {quilbo::playersFileBytes(*data).bytes, quilbo::teamsFileBytes(*data).bytes};
}

// A teams.dat of 501 teams with empty squads, and its end marker.
QByteArray teamsBeyondTheTable() {
    QByteArray bytes;
    for (int team = 1; team <= 501; ++team) {
        bytes += "0\r\nTeam " + QByteArray::number(team) + "#\r\nT#\r\n1\r\n0\r\n0\r\n0\r\n" +
                 QByteArray::number(team) + "\r\n0\r\n0\r\n";
        for (int slot = 0; slot < 20; ++slot)
            bytes += "0\r\n";
    }
    // With these twenty empty lines present, the load has no reason to report a missing end
    // marker, which leaves the surplus team as the fault under test in this file.
    for (int line = 0; line < 20; ++line)
        bytes += "\r\n";
    return bytes;
}

// The complete output of check on the faults directory, compared as a list, so the order counts
// too: players.dat before teams.dat, and rising record numbers within each. A record with several
// faults has a line for each, as players 2, 5 and 6 do. checkAsJson reads its first and last
// findings against the first and last entries here, so a new entry at either end changes that test
// as well.
const QStringList kFaultLines = {
    "players.dat: player 2 (Ben Baker): is held by the squads of team 1 (Lions) and team 2 "
    "(Tigers); a player belongs to one squad at most",
    "players.dat: player 2 (Ben Baker): is held by the squad of team 2 (Tigers), but club names "
    "team 1 (Lions)",
    "players.dat: player 3 (Cal Cole): club names team 2 (Tigers), but that team's squad does not "
    "hold the player",
    "players.dat: player 4 (Dan Dean): is held by the squad of team 2 (Tigers), but club is 0 (no "
    "club)",
    "players.dat: player 5 (Eve Evans): Bat skill is 61, outside the game's range 0 - 60",
    "players.dat: player 5 (Eve Evans): Field skill is 9, outside the game's range 10 - 40",
    "players.dat: player 6 (Fay Ford): Nationality code 40 has no entry in its list (codes 1 to "
    "39)",
    "players.dat: player 6 (Fay Ford): Batting hand code 2 has no entry in its list (codes 0 to 1)",
    "players.dat: player 7: the number holds no player (a gap in the numbering); the files carry "
    "a blank record for it",
    "players.dat: player 8 (Gus): the surname is empty",
    "players.dat: player 9 (Hal Hunt): club is 7, which is no team of teams.dat",
    "teams.dat: team 1 (Lions): squad slot 4 names player number 7, which holds no player",
    "teams.dat: team 1 (Lions): squad slot 3 is empty but slot 4 after it is filled; the members "
    "belong in the first slots",
    "teams.dat: team 2 (Tigers): squad slot 3 names player number 10, above the highest player "
    "number of players.dat (9)",
    "teams.dat: team 3 (Bears): the squad lists player 6 (Fay Ford) in slots 1 and 2",
    "teams.dat: team 3 (Bears): squad slot 3 names player number -4, which is no player number "
    "(players are numbered 1 to 2000)",
    "teams.dat: team 3 (Bears): home country code 11 has no entry in its list (codes 1 to 10)",
};

const QStringList kLoadLines = {
    "teams.dat: ends without its end marker of 20 empty lines; a record cut short at the end was "
    "taken as far as it goes",
    "players.dat: line 127: holds text that was not read: reading ends at the end marker, at a "
    "record number that is not a number, or at a record that repeats the one before it; saving "
    "drops it",
    "players.dat: line 43: player 2500: the record was not read: players are numbered 1 to 2000",
    "players.dat: line 64: player 1 (Ann Second): the number is read a second time; this record "
    "replaced the earlier one",
    "players.dat: line 106: player 3 (Cal Again): the number is read a second time, right after "
    "the record before it; that record was replaced and reading stopped here, so nothing after it "
    "was read",
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data fills
// the table for the slot named before that ending. The class has no fields, so no test depends on
// another; those that write do so in a temporary directory of their own. The exit codes expected
// throughout are 0 for a run with nothing to tell, 1 for findings or for records the load left
// out, and 2 for a call that was refused or could not be carried out.
class QuilboDataTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersion();
    void helpOpeningNamesEveryCommandItLists();
    void exitCodesForBadUse_data();
    void exitCodesForBadUse();

    void checkOfASoundDirectoryFindsNothing_data();
    void checkOfASoundDirectoryFindsNothing();
    void checkFindsEachFaultOfTheRecords();
    void checkTellsWhatTheLoadLeftOut();
    void checkTellsTeamsBeyondTheTable();
    void checkOfAnUnreadableFileDoesNothing_data();
    void checkOfAnUnreadableFileDoesNothing();
    void checkAsJson();

    void exportWritesCsvFiles();
    void exportToStandardOutput_data();
    void exportToStandardOutput();
    void exportOfGapsUnknownCodesAndMissingClubs();
    void exportTellsWhatTheLoadLeftOut();
    void exportNeverOverwritesAGameFile();
    void exportThatCannotWriteLeavesNoFile();
    void exportDisarmsFormulasUnlessRaw();
    void interruptedSaveIsFinishedAndTold();

    void resaveReproducesASavedDirectory_data();
    void resaveReproducesASavedDirectory();
    void resaveWritesWhatTheEditorsSaveWrites();
    void resaveInPlace();
    void resaveInPlaceRefusesToLoseRecords();
    void checkAfterResaveFindsTheSameFaults();
};

// Help that was asked for counts as a success: it goes to standard output with exit code 0, and
// standard error stays empty. The texts looked for are fragments, so the wording around them can
// change freely.
void QuilboDataTool::helpAndVersion() {
    const ProcessRun help = runTool({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Usage: quilbo-data COMMAND DIR"));
    for (const char* command : {"check DIR", "export DIR", "resave DIR"})
        QVERIFY2(help.out.contains(command), command);
    for (const char* told : {"--raw", "apostrophe", "backups/<date> <time>/", "interrupted"})
        QVERIFY2(help.out.contains(told), told);
    QVERIFY(help.err.isEmpty());

    const ProcessRun version = runTool({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // The whole output is compared, so this line has to change together with the tool's version
    // number.
    QCOMPARE(version.out, QByteArray("quilbo-data 1.0.0\n"));
}

// The commands are those that the help lists under "Commands:"; its opening sentence names each,
// and each answers --help and refuses a call without its operands.
void QuilboDataTool::helpOpeningNamesEveryCommandItLists() {
    const QStringList lines = runTool({QStringLiteral("--help")}).outLines();
    // The opening sentence may wrap, so the first three lines are joined with spaces before it is
    // split into words. A command named further down than the third line does not count.
    const QString opening = lines.mid(0, 3).join(u' ');
    // Two spaces, a name, one space and a capital letter: "  check DIR" gives "check". A line
    // indented deeper has a space where the name must begin, so wrapped descriptions do not match.
    const QRegularExpression listed(QStringLiteral("^  ([a-z-]+) [A-Z]"));
    QStringList commands;
    // Starting at the line that reads exactly "Commands:" keeps the usage lines above it out of
    // the list.
    for (const QString& line : lines.mid(lines.indexOf(QStringLiteral("Commands:")))) {
        if (const QRegularExpressionMatch match = listed.match(line); match.hasMatch())
            commands.append(match.captured(1));
    }
    // Without a lower bound, a change in the help's layout that stops the pattern from matching
    // would leave the list empty, and the loop below would pass without testing a command.
    QVERIFY2(commands.size() >= 6, qPrintable(commands.join(u' ')));
    // Splitting at everything but small letters and hyphens gives whole words, so a longer word
    // such as "checks" does not stand in for the command "check".
    const QStringList openingWords =
        opening.split(QRegularExpression(QStringLiteral("[^a-z-]+")), Qt::SkipEmptyParts);
    for (const QString& command : commands) {
        QVERIFY2(openingWords.contains(command), qPrintable(command));
        const ProcessRun help = runTool({command, QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: quilbo-data "));
        // With no operands the command is refused with code 2, and the message has to begin with
        // the program and the command's own name. A new command is covered here as soon as the
        // help lists it.
        const ProcessRun bare = runTool({command});
        QCOMPARE(bare.exitCode, 2);
        QVERIFY2(bare.err.startsWith("quilbo-data: " + command.toUtf8() + " takes "),
                 bare.err.constData());
    }
}

// Each row breaks one rule and keeps the rest of the call valid, so that the expected text can
// come from that rule alone. The text is a fragment of the message, not the whole of it.
void QuilboDataTool::exitCodesForBadUse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("errorText");
    const QString clean = fixture(QStringLiteral("clean"));
    const QString missing = fixture(QStringLiteral("no-such-directory"));
    const QString aFile = fixture(QStringLiteral("clean/players.dat"));
    QTest::newRow("no arguments") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"mend", clean} << "unknown command 'mend'";
    QTest::newRow("unknown option") << QStringList{"check", clean, "--fast"} << "Unknown option";
    QTest::newRow("no directory") << QStringList{"check"} << "check takes one directory";
    QTest::newRow("two directories")
        << QStringList{"check", clean, clean} << "check takes one directory";
    // The option exists, but for export; it therefore needs a different message from the unknown
    // option --fast above.
    QTest::newRow("another command's option")
        << QStringList{"check", clean, "--raw"} << "check has no option --raw";
    QTest::newRow("option without value")
        << QStringList{"resave", clean, "--to"} << "Missing value after '--to'";
    // An empty string is still an argument, so this is not the missing value of the row before:
    // the option has a value, and the value is refused.
    QTest::newRow("empty value") << QStringList{"export", clean, "--players", ""}
                                 << "--players needs a value";
    QTest::newRow("option twice") << QStringList{"resave", clean, "--to", clean, "--to", clean}
                                  << "--to is given more than once";
    QTest::newRow("directory missing") << QStringList{"check", missing} << "is not a directory";
    // The path exists but names a file. Standard output as the target makes the call complete,
    // which leaves the directory as its one fault.
    QTest::newRow("directory is a file")
        << QStringList{"export", aFile, "--players", "-"} << "is not a directory";
    QTest::newRow("export without target")
        << QStringList{"export", clean} << "export needs --players FILE, --teams FILE or both";
    QTest::newRow("export both to standard output")
        << QStringList{"export", clean, "--players", "-", "--teams", "-"}
        << "only one of --players and --teams can be -";
    QTest::newRow("export both to one file")
        << QStringList{"export", clean, "--players", "/tmp/x.csv", "--teams", "/tmp/x.csv"}
        << "--players and --teams name the same file";
    QTest::newRow("resave into a missing directory")
        << QStringList{"resave", clean, "--to", missing} << "is not an existing directory";
    QTest::newRow("resave into a file")
        << QStringList{"resave", clean, "--to", aFile} << "is not an existing directory";
}

// The refusals share one form: code 2, a message on standard error that starts with the program's
// name, and nothing on standard output, where a caller may be collecting a result.
void QuilboDataTool::exitCodesForBadUse() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, errorText);
    const ProcessRun run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(errorText), run.err.constData());
    QVERIFY(run.err.startsWith("quilbo-data: "));
    QVERIFY(run.out.isEmpty());
}

void QuilboDataTool::checkOfASoundDirectoryFindsNothing_data() {
    QTest::addColumn<QString>("directory");
    QTest::newRow("names with commas, quotes and accents, values at their limits")
        << fixture(QStringLiteral("clean"));
    // Untidy files count as sound: line feeds, stray spaces and wrong team numbers are not
    // findings for check, though resave does rewrite them, as resaveWritesWhatTheEditorsSaveWrites
    // shows.
    QTest::newRow("line feeds, spaces, wrong team numbers") << fixture(QStringLiteral("untidy"));
    QTest::newRow("bundled sample") << QStringLiteral(QUILBO_SAMPLE_DIR);
}

void QuilboDataTool::checkOfASoundDirectoryFindsNothing() {
    QFETCH(QString, directory);
    const ProcessRun run = runTool({QStringLiteral("check"), directory});
    // The output is compared before the exit code because QCOMPARE ends the test at the first
    // mismatch; this way a failure shows the unexpected findings and not just a number.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
}

// Findings are the result of a check, not an error of the program, so they go to standard output
// with code 1 and standard error stays empty.
void QuilboDataTool::checkFindsEachFaultOfTheRecords() {
    const ProcessRun run = runTool({QStringLiteral("check"), fixture(QStringLiteral("faults"))});
    QCOMPARE(run.outLines(), kFaultLines);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 1);
}

void QuilboDataTool::checkTellsWhatTheLoadLeftOut() {
    const ProcessRun run = runTool({QStringLiteral("check"), fixture(QStringLiteral("load"))});
    QCOMPARE(run.outLines(), kLoadLines);
    QCOMPARE(run.exitCode, 1);
}

void QuilboDataTool::checkTellsTeamsBeyondTheTable() {
    QTemporaryDir dir;
    // This players.dat has losses of its own that are reported too, so the test looks for a single
    // line and does not compare the whole output.
    QVERIFY(QFile::copy(fixture(QStringLiteral("load/players.dat")), dir.filePath("players.dat")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("teams.dat")), teamsBeyondTheTable()));
    const ProcessRun run = runTool({QStringLiteral("check"), dir.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.outLines().contains("teams.dat: line 15001: team 501: the record was not read: the "
                                    "game holds 500 teams at most"));
    // The end marker stands after team 501. Not finding this message shows that reading went on
    // past the record that was not stored and still recognised the marker.
    QVERIFY(!run.out.contains("teams.dat: ends without"));
}

// The last row puts a folder in the place of the file: the name exists, yet it cannot be read as a
// file, and that must be told in the same way as a missing file.
void QuilboDataTool::checkOfAnUnreadableFileDoesNothing_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("replacedByAFolder");
    QTest::addColumn<QString>("line");
    QTest::newRow("no teams.dat") << "teams.dat" << false << "teams.dat: could not be read: ";
    QTest::newRow("no players.dat") << "players.dat" << false << "players.dat: could not be read: ";
    QTest::newRow("teams.dat is a folder")
        << "teams.dat" << true << "teams.dat: could not be read: ";
}

void QuilboDataTool::checkOfAnUnreadableFileDoesNothing() {
    QFETCH(QString, removed);
    QFETCH(bool, replacedByAFolder);
    QFETCH(QString, line);
    QTemporaryDir dir;
    // The faults directory is used because the file that remains has faults of its own. If the
    // tool judged it alone, more than one line would come out and the size check below would fail.
    QVERIFY(copyGame(fixture(QStringLiteral("faults")), dir.path()));
    QVERIFY(QFile::remove(dir.filePath(removed)));
    // The file has to be removed first, since a folder cannot be made under a name that is taken.
    if (replacedByAFolder)
        QVERIFY(QDir(dir.path()).mkdir(removed));

    const ProcessRun run = runTool({QStringLiteral("check"), dir.path()});
    QCOMPARE(run.exitCode, 2);
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 1); // the records of the other file are not judged alone
    QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
    QVERIFY(run.err.contains("the check could not be made"));

    // Here standard output is the CSV itself, so the reason goes to standard error, and not even a
    // header line may come out.
    const ProcessRun exported = runTool(
        {QStringLiteral("export"), dir.path(), QStringLiteral("--players"), QStringLiteral("-")});
    QCOMPARE(exported.exitCode, 2);
    QCOMPARE(exported.out, QByteArray());
    QVERIFY2(QString::fromUtf8(exported.err).contains(line), exported.err.constData());

    // The file that was left in place. A resave that cannot read both files must leave this one
    // byte for byte as it was.
    const QString kept = removed == QLatin1String("teams.dat") ? QStringLiteral("players.dat")
                                                               : QStringLiteral("teams.dat");
    const ProcessRun resaved = runTool({QStringLiteral("resave"), dir.path()});
    QCOMPARE(resaved.exitCode, 2);
    QVERIFY2(QString::fromUtf8(resaved.err).contains(line), resaved.err.constData());
    QCOMPARE(fileBytes(dir.filePath(kept)), fileBytes(fixture(QStringLiteral("faults/") + kept)));
    // The damaged name must be as the test left it: false for the rows where the file was removed,
    // so resave made no new one, and true for the folder, so resave did not clear it away.
    QCOMPARE(QFile::exists(dir.filePath(removed)), replacedByAFolder);
}

void QuilboDataTool::checkAsJson() {
    const QString faults = fixture(QStringLiteral("faults"));
    // The same directory is checked once as text and once as JSON, so the two forms are held
    // against each other and not against a second list of expectations.
    const ProcessRun text = runTool({QStringLiteral("check"), faults});
    const ProcessRun run = runTool({QStringLiteral("check"), faults, QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 1);
    QJsonParseError error;
    // If the parse fails, object() gives an empty object, so the error is compared before anything
    // is read from the document.
    const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.value("directory").toString(), QDir::cleanPath(faults));

    const QJsonArray findings = document.value("findings").toArray();
    const QStringList lines = text.outLines();
    // The loop below takes its index from the text lines and uses it on both lists, so the sizes
    // must agree first.
    QCOMPARE(findings.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject finding = findings[i].toObject();
        // For the text "players.dat: player 8 (Gus): the surname is empty", the file is
        // "players.dat" and the message comes at the end; the record's name between them is
        // carried by fields of its own.
        QVERIFY(lines[i].startsWith(finding.value("file").toString() + ": "));
        QVERIFY(lines[i].endsWith(finding.value("message").toString()));
        // On two bools, != is true when exactly one holds: a fault of a record belongs to a player
        // or to a team, not to both and not to neither.
        QVERIFY(finding.contains("player") != finding.contains("team"));
    }
    const QJsonObject first = findings.first().toObject();
    QCOMPARE(first.value("kind").toString(), QStringLiteral("several-squads"));
    QCOMPARE(first.value("player").toInt(), 2);
    QCOMPARE(first.value("name").toString(), QStringLiteral("Ben Baker"));
    const QJsonObject last = findings.last().toObject();
    QCOMPARE(last.value("kind").toString(), QStringLiteral("unknown-code"));
    QCOMPARE(last.value("team").toInt(), 3);
    QCOMPARE(last.value("name").toString(), QStringLiteral("Bears"));

    const ProcessRun load = runTool(
        {QStringLiteral("check"), fixture(QStringLiteral("load")), QStringLiteral("--json")});
    // The findings of the load come through the same array and in the order of kLoadLines, so the
    // indexes 0, 1 and 2 below are its first three entries.
    const QJsonArray loadFindings =
        QJsonDocument::fromJson(load.out).object().value("findings").toArray();
    QCOMPARE(loadFindings.size(), kLoadLines.size());
    QCOMPARE(loadFindings[0].toObject().value("kind").toString(), "end-marker-missing");
    // A marker that is missing has no line to point at, so the field is left out; the two findings
    // after it carry the numbers 127 and 43 that their text lines name.
    QVERIFY(!loadFindings[0].toObject().contains("line"));
    QCOMPARE(loadFindings[1].toObject().value("kind").toString(), "text-not-read");
    QCOMPARE(loadFindings[1].toObject().value("line").toInt(), 127);
    QCOMPARE(loadFindings[2].toObject().value("kind").toString(), "player-not-stored");
    QCOMPARE(loadFindings[2].toObject().value("line").toInt(), 43);
    QCOMPARE(loadFindings[2].toObject().value("player").toInt(), 2500);

    const ProcessRun clean = runTool(
        {QStringLiteral("check"), fixture(QStringLiteral("clean")), QStringLiteral("--json")});
    QCOMPARE(clean.exitCode, 0);
    QVERIFY(QJsonDocument::fromJson(clean.out).object().value("findings").toArray().isEmpty());
}

// The files are compared byte for byte, so quoting, accents and line ends count as well as the
// values. Both streams must stay empty when the result goes to files and the load left nothing
// out.
void QuilboDataTool::exportWritesCsvFiles() {
    QTemporaryDir dir;
    const QString players = dir.filePath(QStringLiteral("players.csv"));
    const QString teams = dir.filePath(QStringLiteral("teams.csv"));
    const ProcessRun run =
        runTool({QStringLiteral("export"), fixture(QStringLiteral("clean")),
                 QStringLiteral("--players"), players, QStringLiteral("--teams"), teams});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(fileBytes(players), fileBytes(fixture(QStringLiteral("expected/clean-players.csv"))));
    QCOMPARE(fileBytes(teams), fileBytes(fixture(QStringLiteral("expected/clean-teams.csv"))));

    // An existing file is replaced.
    QVERIFY(writeFile(players, "old contents that are longer than nothing\n"));
    QCOMPARE(runTool({QStringLiteral("export"), fixture(QStringLiteral("clean")),
                      QStringLiteral("--players"), players})
                 .exitCode,
             0);
    QCOMPARE(fileBytes(players), fileBytes(fixture(QStringLiteral("expected/clean-players.csv"))));
}

// The expected files are the ones exportWritesCsvFiles uses, so a table must have the same bytes
// whether it goes to a file or to standard output.
void QuilboDataTool::exportToStandardOutput_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("players") << "--players"
                             << "expected/clean-players.csv";
    QTest::newRow("teams") << "--teams"
                           << "expected/clean-teams.csv";
}

void QuilboDataTool::exportToStandardOutput() {
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const ProcessRun run = runTool(
        {QStringLiteral("export"), fixture(QStringLiteral("clean")), option, QStringLiteral("-")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, fileBytes(fixture(expected)));
    QCOMPARE(run.err, QByteArray());
}

void QuilboDataTool::exportOfGapsUnknownCodesAndMissingClubs() {
    const ProcessRun run = runTool({QStringLiteral("export"), fixture(QStringLiteral("faults")),
                                    QStringLiteral("--players"), QStringLiteral("-")});
    QCOMPARE(run.exitCode, 0); // export judges only the load, not the records
    const QStringList rows = run.outLines();
    // The header is row 0, so a row's index equals its player number: rows[7] is the blank record
    // of player 7.
    QCOMPARE(rows.size(), 10); // the header and players 1 to 9, the gap included
    // A code is followed by its text, and a code without an entry keeps its number and leaves the
    // text empty: nationality 40 becomes "40,," and batting hand 2 becomes "2,,". The \r at the
    // end is there because the rows end in \r\n and splitting into lines takes off only the \n.
    QCOMPARE(rows[6], "6,Fay,Ford,1,2,1990,40,,3,Bears,1,Opener,2,,30,10,1,F,0,Right Handed,30,10,"
                      "20,1,WK,10,0\r");
    // In the blank record all numbers are 0. Code 0 has an entry in the batting hand list, so it
    // shows as "Right Handed", while nationality codes start at 1 and 0 leaves that text empty.
    QCOMPARE(rows[7], "7,,,0,0,0,0,,0,,0,,0,Right Handed,0,0,0,,0,Right Handed,0,0,0,0,,0,0\r");
    // Club 7 is no team of teams.dat, so the number is kept and the team name after it is empty.
    QCOMPARE(rows[9], "9,Hal,Hunt,1,2,1990,1,Australia,7,,1,Opener,0,Right Handed,30,10,1,F,0,"
                      "Right Handed,30,10,20,1,WK,10,0\r");
}

void QuilboDataTool::exportTellsWhatTheLoadLeftOut() {
    const QString load = fixture(QStringLiteral("load"));
    // Code 1 does not mean that nothing was exported: the records that were read are still
    // written. With the CSV on standard output the messages move to standard error, so that they
    // do not mix with the table.
    const ProcessRun toStandardOutput =
        runTool({QStringLiteral("export"), load, QStringLiteral("--players"), QStringLiteral("-")});
    QCOMPARE(toStandardOutput.exitCode, 1);
    QVERIFY(toStandardOutput.out.startsWith("number,forename,surname,"));
    QCOMPARE(QString::fromUtf8(toStandardOutput.err).split(u'\n', Qt::SkipEmptyParts), kLoadLines);

    QTemporaryDir dir;
    // With a file as the target, standard output is free and carries the messages instead.
    const ProcessRun toFile = runTool({QStringLiteral("export"), load, QStringLiteral("--teams"),
                                       dir.filePath(QStringLiteral("teams.csv"))});
    QCOMPARE(toFile.exitCode, 1);
    QCOMPARE(toFile.outLines(), kLoadLines);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("teams.csv"))));
}

void QuilboDataTool::exportNeverOverwritesAGameFile() {
    QTemporaryDir dir;
    QVERIFY(copyGame(fixture(QStringLiteral("clean")), dir.path()));
    const ProcessRun run = runTool({QStringLiteral("export"), dir.path(), QStringLiteral("--teams"),
                                    dir.path() + QStringLiteral("/./teams.dat")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("is a game file"));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("teams.dat"))),
             fileBytes(fixture(QStringLiteral("clean/teams.dat"))));
}

// The first target could be written and the second lies in a folder that does not exist. The
// export has to be all or nothing, so the players file must not stay behind when the teams file
// fails.
void QuilboDataTool::exportThatCannotWriteLeavesNoFile() {
    QTemporaryDir dir;
    const QString players = dir.filePath(QStringLiteral("players.csv"));
    const ProcessRun run = runTool({QStringLiteral("export"), fixture(QStringLiteral("clean")),
                                    QStringLiteral("--players"), players, QStringLiteral("--teams"),
                                    dir.filePath(QStringLiteral("missing/teams.csv"))});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("teams.csv could not be written"), run.err.constData());
    QVERIFY(!QFile::exists(players));
    // Listing the whole directory catches temporary files under other names too, not just
    // players.csv.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void QuilboDataTool::exportDisarmsFormulasUnlessRaw() {
    QTemporaryDir dir;
    // One player in 21 lines: the number, three texts each ended by #, the birth date line -3 and
    // sixteen zeros, followed by the empty lines that end the file. The forename starts with an
    // equals sign and the surname with an apostrophe.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("players.dat")),
                      "1\r\n#\r\n=1+2#\r\n'Neill#\r\n-3\r\n" + QByteArray("0\r\n").repeated(16) +
                          QByteArray("\r\n").repeated(21)));
    // One team whose two names start with @ and a minus sign. Its first squad slot holds player 1
    // and the other nineteen are empty, then come the twenty empty lines of the end marker.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("teams.dat")),
                      "0\r\n@Lions#\r\n-L-#\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n" +
                          QByteArray("0\r\n").repeated(19) + QByteArray("\r\n").repeated(20)));
    // Gives the first row after the header. When the tool fails, a text starting with "failed: "
    // and the tool's error comes back instead, which no expected beginning matches; value(1) gives
    // an empty string if there is no such row.
    const auto exported = [&](const QString& option, bool raw) {
        QStringList arguments{QStringLiteral("export"), dir.path(), option, QStringLiteral("-")};
        if (raw)
            arguments << QStringLiteral("--raw");
        const ProcessRun run = runTool(arguments);
        return run.exitCode == 0 ? run.outLines().value(1) : QStringLiteral("failed: ") + run.err;
    };
    // The birth date of -3 is a number, not text: it stays as it is.
    QVERIFY2(exported(QStringLiteral("--players"), false)
                 .startsWith(QStringLiteral("1,'=1+2,''Neill,-3,0,0,")),
             qPrintable(exported(QStringLiteral("--players"), false)));
    // With --raw the same values come out as the file holds them, the surname with its single
    // apostrophe.
    QVERIFY2(
        exported(QStringLiteral("--players"), true).startsWith(QStringLiteral("1,=1+2,'Neill,-3,")),
        qPrintable(exported(QStringLiteral("--players"), true)));
    // The second name starts with a minus sign and is text, so it gets an apostrophe, unlike the
    // number -3 in the players table.
    QVERIFY2(
        exported(QStringLiteral("--teams"), false).startsWith(QStringLiteral("'@Lions,'-L-,1,")),
        qPrintable(exported(QStringLiteral("--teams"), false)));
    QVERIFY2(exported(QStringLiteral("--teams"), true).startsWith(QStringLiteral("@Lions,-L-,1,")),
             qPrintable(exported(QStringLiteral("--teams"), true)));
    const ProcessRun wrongCommand =
        runTool({QStringLiteral("check"), dir.path(), QStringLiteral("--raw")});
    QCOMPARE(wrongCommand.exitCode, 2);
}

// A save killed after its commit: whatever command opens the directory next finishes it first.
void QuilboDataTool::interruptedSaveIsFinishedAndTold() {
    QTemporaryDir dir;
    QVERIFY(copyGame(fixture(QStringLiteral("clean")), dir.path()));
    // The bytes that must stand in the directory once the save is finished. The directory starts
    // with the clean game, so files left unfinished would show as different.
    const SavedForm saved = savedFormOf(fixture(QStringLiteral("untidy")));
    {
        // The untidy game's save, killed after its commit.
        auto untidy = std::make_unique<quilbo::GameData>();
        untidy->dataDirectory = fixture(QStringLiteral("untidy"));
        quilbo::derivePaths(*untidy);
        QVERIFY(quilbo::LoadGameFiles(*untidy).bothFilesOpened());
        // The records come from the fixture and are now saved into the temporary directory. The
        // file paths are derived from the data directory, so derivePaths has to run again; without
        // it the save would still aim at the fixture.
        untidy->dataDirectory = dir.path();
        quilbo::derivePaths(*untidy);
        quilbo::SaveOptions killed;
        // The save asks this function at its steps. Answering Stop at ReplaceTeams makes it end
        // there as if the process had died, while the other steps run normally.
        killed.atStep = [](quilbo::SaveStep step) {
            return step == quilbo::SaveStep::ReplaceTeams ? quilbo::StepSeam::Stop
                                                          : quilbo::StepSeam::Run;
        };
        // The stopped save reports failure to its caller, although the new files were already
        // complete by then.
        QVERIFY(!quilbo::saveNewGame(*untidy, killed).ok);
    }
    const ProcessRun run = runTool({QStringLiteral("check"), dir.path()});
    QVERIFY2(run.err.startsWith("quilbo-data: " + QDir::toNativeSeparators(dir.path()).toUtf8() +
                                ": The last save of this game was interrupted after both new "
                                "files were complete"),
             run.err.constData());
    // check otherwise reads and reports, but here it has to leave the finished game behind: both
    // files hold the untidy game's saved form and neither is from the clean one.
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("players.dat"))), saved.players);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("teams.dat"))), saved.teams);
    // None of the save's working files may be left over, or the next command would find a save to
    // finish again. The silent second run below confirms that the message is told once.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"players.dat", "teams.dat"}));
    QCOMPARE(runTool({QStringLiteral("check"), dir.path()}).err, QByteArray());
}

// Both directories must already be in the form the save writes, or the byte comparison fails; that
// is why the untidy directory has no row here.
void QuilboDataTool::resaveReproducesASavedDirectory_data() {
    QTest::addColumn<QString>("directory");
    QTest::newRow("small") << fixture(QStringLiteral("clean"));
    QTest::newRow("bundled sample") << QStringLiteral(QUILBO_SAMPLE_DIR);
}

void QuilboDataTool::resaveReproducesASavedDirectory() {
    QFETCH(QString, directory);
    QTemporaryDir dir;
    const ProcessRun run =
        runTool({QStringLiteral("resave"), directory, QStringLiteral("--to"), dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // One arg() call fills both places marked %1. For a target /d the line reads "Wrote
    // /d/players.dat and /d/teams.dat."
    QCOMPARE(run.outLines(), QStringList{QStringLiteral("Wrote %1/players.dat and %1/teams.dat.")
                                             .arg(QDir::cleanPath(dir.path()))});
    for (const char* file : {"/players.dat", "/teams.dat"})
        QVERIFY2(fileBytes(dir.path() + QLatin1String(file)) ==
                     fileBytes(directory + QLatin1String(file)),
                 file);
}

void QuilboDataTool::resaveWritesWhatTheEditorsSaveWrites() {
    const QString untidy = fixture(QStringLiteral("untidy"));
    const SavedForm expected = savedFormOf(untidy);
    // Both files must differ from their saved form to begin with. Otherwise a resave that merely
    // copied them would pass.
    QVERIFY(expected.players != fileBytes(untidy + QStringLiteral("/players.dat")));
    QVERIFY(expected.teams != fileBytes(untidy + QStringLiteral("/teams.dat")));

    QTemporaryDir first;
    QCOMPARE(
        runTool({QStringLiteral("resave"), untidy, QStringLiteral("--to"), first.path()}).exitCode,
        0);
    QCOMPARE(fileBytes(first.filePath(QStringLiteral("players.dat"))), expected.players);
    QCOMPARE(fileBytes(first.filePath(QStringLiteral("teams.dat"))), expected.teams);
    // The expectation comes from the same library functions the test trusts for the save, so this
    // fixed beginning ties it to the format itself: \r\n line ends and a # after each text.
    QVERIFY(expected.players.startsWith("1\r\n#\r\nAnn#\r\nAble#\r\n1\r\n"));

    // Resaving the result must change nothing more: the saved form, loaded and written again,
    // gives the same bytes.
    QTemporaryDir second;
    QCOMPARE(
        runTool({QStringLiteral("resave"), first.path(), QStringLiteral("--to"), second.path()})
            .exitCode,
        0);
    QCOMPARE(fileBytes(second.filePath(QStringLiteral("players.dat"))), expected.players);
    QCOMPARE(fileBytes(second.filePath(QStringLiteral("teams.dat"))), expected.teams);
}

void QuilboDataTool::resaveInPlace() {
    QTemporaryDir dir;
    const QString untidy = fixture(QStringLiteral("untidy"));
    QVERIFY(copyGame(untidy, dir.path()));
    // Taken before the run, because the resave replaces the files that this reads.
    const SavedForm expected = savedFormOf(dir.path());
    const ProcessRun run = runTool({QStringLiteral("resave"), dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("players.dat"))), expected.players);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("teams.dat"))), expected.teams);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"backups", "players.dat", "teams.dat"}));

    // The files it replaced are kept, once for each resave.
    QCOMPARE(runTool({QStringLiteral("resave"), dir.path()}).exitCode, 0);
    // The names begin with date and time, from the year down to the second, so sorting by name
    // puts the older backup first.
    const QStringList backups =
        QDir(dir.filePath(QStringLiteral("backups"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(backups.size(), 2);
    const QString first = dir.filePath(QStringLiteral("backups/") + backups.first());
    // The pattern has no end anchor, so a name may carry something after the seconds; two resaves
    // in quick succession can fall within the same second.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d"))
                 .match(backups.first())
                 .hasMatch(),
             qPrintable(backups.first()));
    QCOMPARE(fileBytes(first + QStringLiteral("/players.dat")),
             fileBytes(untidy + QStringLiteral("/players.dat")));
    QCOMPARE(fileBytes(first + QStringLiteral("/teams.dat")),
             fileBytes(untidy + QStringLiteral("/teams.dat")));
    // The second backup holds what the first resave had written, not the original untidy file:
    // each backup keeps the state just before its own resave.
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("backups/") + backups.last() +
                                    QStringLiteral("/players.dat"))),
             expected.players);

    // Written elsewhere, the files it replaces there are not kept.
    QTemporaryDir elsewhere;
    QVERIFY(copyGame(untidy, elsewhere.path()));
    QCOMPARE(
        runTool({QStringLiteral("resave"), dir.path(), QStringLiteral("--to"), elsewhere.path()})
            .exitCode,
        0);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"players.dat", "teams.dat"}));
}

// Writing in place would drop for good what the load did not take, so the tool refuses with code
// 2, lists the losses and names --force as the way to go on. The original bytes are read first to
// show that a refusal leaves both files alone.
void QuilboDataTool::resaveInPlaceRefusesToLoseRecords() {
    QTemporaryDir dir;
    QVERIFY(copyGame(fixture(QStringLiteral("load")), dir.path()));
    const QByteArray originalPlayers = fileBytes(dir.filePath(QStringLiteral("players.dat")));
    const QByteArray originalTeams = fileBytes(dir.filePath(QStringLiteral("teams.dat")));

    const ProcessRun refused = runTool({QStringLiteral("resave"), dir.path()});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.outLines(), kLoadLines);
    QVERIFY(refused.err.contains("--force"));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("players.dat"))), originalPlayers);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("teams.dat"))), originalTeams);

    // Naming the same directory as the destination is still in place.
    QCOMPARE(runTool({QStringLiteral("resave"), dir.path(), QStringLiteral("--to"),
                      dir.path() + QStringLiteral("/.")})
                 .exitCode,
             2);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("players.dat"))), originalPlayers);

    QTemporaryDir elsewhere;
    // Into another directory the loss is acceptable, since the source stays whole. The files are
    // written, but the code is 1 to tell that the copy is incomplete.
    const ProcessRun copied =
        runTool({QStringLiteral("resave"), dir.path(), QStringLiteral("--to"), elsewhere.path()});
    QCOMPARE(copied.exitCode, 1);
    // More output may follow the load's messages, such as the line naming the written files, so
    // only the beginning is compared.
    QCOMPARE(copied.outLines().mid(0, kLoadLines.size()), kLoadLines);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("players.dat"))), originalPlayers);

    const SavedForm expected = savedFormOf(dir.path());
    const ProcessRun forced =
        runTool({QStringLiteral("resave"), dir.path(), QStringLiteral("--force")});
    // --force lifts the refusal but does not hide the loss: the code is 1, as for the copy, and
    // not 0.
    QCOMPARE(forced.exitCode, 1);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("players.dat"))), expected.players);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("teams.dat"))), expected.teams);
    QCOMPARE(fileBytes(elsewhere.filePath(QStringLiteral("players.dat"))), expected.players);
    // The saved form holds just what the load took, so text that was not read cannot appear in it.
    // This is the loss that the refusal guards against.
    QVERIFY(!expected.players.contains("Unread"));
}

// resave neither repairs nor adds faults: wrong clubs, squads and codes are written as they were
// read, so check gives the same list afterwards. Its code is 0, since it answers for what the load
// left out and not for faults within the records.
void QuilboDataTool::checkAfterResaveFindsTheSameFaults() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("resave"), fixture(QStringLiteral("faults")),
                      QStringLiteral("--to"), dir.path()})
                 .exitCode,
             0);
    // The number 7 followed by three empty texts is the start of the blank record that keeps the
    // gap in the numbering, so check still reports player 7 after the resave.
    QVERIFY(
        fileBytes(dir.filePath(QStringLiteral("players.dat"))).contains("7\r\n#\r\n#\r\n#\r\n"));
    const ProcessRun run = runTool({QStringLiteral("check"), dir.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outLines(), kFaultLines);
}

// This main sets up an application without a GUI, so the tests need no display. The moc file is
// included after it because a class with Q_OBJECT that is defined in a .cpp file needs its
// generated code compiled in the same file, below the class.
QTEST_GUILESS_MAIN(QuilboDataTool)
#include "tst_quilbo_data.moc"

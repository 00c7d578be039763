#include "DataTool.h"

#include "CsvExport.h"
#include "GameCheck.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/Settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <optional>
#include <vector>

namespace quilbo::datatool {
namespace {

const QString kUsage = QStringLiteral(
    "Usage: quilbo-data COMMAND DIR [OPTIONS]\n"
    "Checks, exports and rewrites players.dat and teams.dat of the QUILBO game directory DIR,\n"
    "reading them exactly as the editor does.\n"
    "\n"
    "Commands:\n"
    "  check DIR [--json]\n"
    "      Report every fault found in the two files, one a line, or as a JSON document.\n"
    "  export DIR [--players FILE] [--teams FILE] [--raw]\n"
    "      Write the players and the teams as CSV (UTF-8, a header row); FILE - is standard\n"
    "      output. A text cell that starts with =, +, -, @, a tab, a carriage return or an\n"
    "      apostrophe gets an apostrophe in front, so that spreadsheet programs do not run it\n"
    "      as a formula; --raw writes every text unchanged.\n"
    "  resave DIR [--to DEST] [--force]\n"
    "      Write both files back in the game's form, into the existing directory DEST when\n"
    "      given. Over DIR itself it refuses when loading left records out, unless --force,\n"
    "      and first keeps the files it replaces in DIR/backups/<date> <time>/ (the newest\n"
    "      10 are kept).\n"
    "\n"
    "Every command first finishes or clears a save of DIR that was interrupted, and says so.\n"
    "\n"
    "Options:\n"
    "  -h, --help      Show this help.\n"
    "  -v, --version   Show the version.\n"
    "\n"
    "Exit status: 0 done and clean, 1 done with findings, 2 nothing done (bad arguments, or a\n"
    "file that could not be read or written).\n");

void write(QIODevice& device, const QString& text) {
    device.write(text.toUtf8());
}

int badArguments(QIODevice& err, const QString& message) {
    write(err, QStringLiteral("quilbo-data: %1\nTry 'quilbo-data --help'.\n").arg(message));
    return kExitNothingDone;
}

int failed(QIODevice& err, const QString& message) {
    write(err, QStringLiteral("quilbo-data: %1\n").arg(message));
    return kExitNothingDone;
}

void writeFindingLines(QIODevice& device, const QList<Finding>& findings) {
    for (const Finding& finding : findings)
        write(device, findingLine(finding) + u'\n');
}

struct LoadedGame {
    std::unique_ptr<GameData> data;
    QList<Finding> notes; // what the load report says
};

// nullopt (with the error told) when DIR is no directory. What the opening did about an
// interrupted save is told on the error output.
std::optional<LoadedGame> loadGame(const QString& directory, QIODevice& err) {
    const QFileInfo info(directory);
    if (!info.isDir()) {
        failed(err,
               QStringLiteral("%1 is not a directory").arg(QDir::toNativeSeparators(directory)));
        return std::nullopt;
    }
    LoadedGame game;
    game.data = openGameDirectory(QDir::cleanPath(info.absoluteFilePath()));
    if (const QString& note = game.data->loadReport.recoveryNote; !note.isEmpty())
        write(err, QStringLiteral("quilbo-data: %1: %2\n")
                       .arg(QDir::toNativeSeparators(game.data->dataDirectory), note));
    game.notes = loadReportFindings(game.data->loadReport, *game.data);
    return game;
}

// Tells each file that could not be read; true when both were read.
bool bothFilesRead(const LoadedGame& game, QIODevice& err) {
    for (const Finding& note : game.notes) {
        if (note.kind == QLatin1String("file-not-read"))
            failed(err, findingLine(note));
    }
    return game.data->loadReport.bothFilesOpened();
}

QString canonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

int runCheck(const QString& directory, bool asJson, QIODevice& out, QIODevice& err) {
    std::optional<LoadedGame> game = loadGame(directory, err);
    if (!game)
        return kExitNothingDone;
    QList<Finding> findings = game->notes;
    const bool complete = game->data->loadReport.bothFilesOpened();
    if (complete)
        findings += recordFindings(*game->data);

    if (asJson)
        out.write(findingsJson(game->data->dataDirectory, findings));
    else
        writeFindingLines(out, findings);
    if (!complete)
        return failed(err, QStringLiteral("the check could not be made: a file of %1 could not be "
                                          "read")
                               .arg(QDir::toNativeSeparators(game->data->dataDirectory)));
    return findings.isEmpty() ? kExitClean : kExitFindings;
}

struct CsvTarget {
    QString path; // "-" for standard output
    QByteArray bytes;
    std::unique_ptr<QSaveFile> file;
};

int runExport(const QString& directory, const QString& playersPath, const QString& teamsPath,
              CsvText text, QIODevice& out, QIODevice& err) {
    if (playersPath.isEmpty() && teamsPath.isEmpty())
        return badArguments(err,
                            QStringLiteral("export needs --players FILE, --teams FILE or both"));
    if (playersPath == QLatin1String("-") && teamsPath == QLatin1String("-"))
        return badArguments(err, QStringLiteral("only one of --players and --teams can be -"));
    if (!playersPath.isEmpty() && !teamsPath.isEmpty() &&
        canonicalPath(playersPath) == canonicalPath(teamsPath))
        return badArguments(err, QStringLiteral("--players and --teams name the same file"));

    std::optional<LoadedGame> game = loadGame(directory, err);
    if (!game)
        return kExitNothingDone;
    if (!bothFilesRead(*game, err))
        return kExitNothingDone;

    const GameData& data = *game->data;
    std::vector<CsvTarget> targets;
    if (!playersPath.isEmpty())
        targets.push_back({playersPath, playersCsv(data, text), {}});
    if (!teamsPath.isEmpty())
        targets.push_back({teamsPath, teamsCsv(data, text), {}});

    const QString gameFiles[] = {canonicalPath(data.playersFilePath),
                                 canonicalPath(data.teamsFilePath)};
    bool toStandardOutput = false;
    for (CsvTarget& target : targets) {
        if (target.path == QLatin1String("-")) {
            toStandardOutput = true;
            continue;
        }
        const QString shown = QDir::toNativeSeparators(target.path);
        if (canonicalPath(target.path) == gameFiles[0] ||
            canonicalPath(target.path) == gameFiles[1])
            return badArguments(err, QStringLiteral("%1 is a game file; it is not overwritten with "
                                                    "CSV")
                                         .arg(shown));
        target.file = std::make_unique<QSaveFile>(target.path);
        if (!target.file->open(QIODevice::WriteOnly) ||
            target.file->write(target.bytes) != target.bytes.size())
            return failed(err, QStringLiteral("%1 could not be written: %2")
                                   .arg(shown, target.file->errorString()));
    }
    for (CsvTarget& target : targets) {
        if (target.file && !target.file->commit())
            return failed(
                err, QStringLiteral("%1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(target.path), target.file->errorString()));
    }
    for (const CsvTarget& target : targets) {
        if (!target.file)
            out.write(target.bytes);
    }
    writeFindingLines(toStandardOutput ? err : out, game->notes);
    return game->notes.isEmpty() ? kExitClean : kExitFindings;
}

int runResave(const QString& directory, const QString& destination, bool force, QIODevice& out,
              QIODevice& err) {
    if (!destination.isEmpty() && !QFileInfo(destination).isDir())
        return failed(err, QStringLiteral("%1 is not an existing directory")
                               .arg(QDir::toNativeSeparators(destination)));
    std::optional<LoadedGame> game = loadGame(directory, err);
    if (!game)
        return kExitNothingDone;
    if (!bothFilesRead(*game, err))
        return kExitNothingDone;

    GameData& data = *game->data;
    writeFindingLines(out, game->notes);
    const bool inPlace =
        destination.isEmpty() || canonicalPath(destination) == canonicalPath(data.dataDirectory);
    if (inPlace && data.loadReport.leftSomethingOut() && !force)
        return failed(
            err, QStringLiteral("not resaved: the files hold records or text that loading left "
                                "out (listed above), and writing over the files would "
                                "lose them. Write elsewhere with --to DEST, or give "
                                "--force to lose them."));

    if (!inPlace) {
        // The files replaced there are not the game that was opened: no backup of them.
        data.dataDirectory = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
        derivePaths(data);
        data.backupBeforeNextSave = false;
    }
    const SaveResult saved = SaveGameFiles(data);
    if (!saved)
        return failed(err, saved.message);
    write(out, QStringLiteral("Wrote %1 and %2.\n")
                   .arg(QDir::toNativeSeparators(data.playersFilePath),
                        QDir::toNativeSeparators(data.teamsFilePath)));
    return game->notes.isEmpty() ? kExitClean : kExitFindings;
}

} // namespace

int runDataTool(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption players(QStringLiteral("players"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption teams(QStringLiteral("teams"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("DEST"));
    const QCommandLineOption force(QStringLiteral("force"), QString());
    const QCommandLineOption raw(QStringLiteral("raw"), QString());
    parser.addOptions({help, version, json, players, teams, to, force, raw});
    if (!parser.parse(arguments))
        return badArguments(err, parser.errorText());

    if (parser.isSet(help)) {
        write(out, kUsage);
        return kExitClean;
    }
    if (parser.isSet(version)) {
        write(out, QStringLiteral("quilbo-data %1\n").arg(QLatin1String(QUILBO_VERSION)));
        return kExitClean;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return badArguments(err, QStringLiteral("no command given"));
    const QString command = positional.first();
    const std::vector<const QCommandLineOption*> commandOptions =
        command == QLatin1String("check") ? std::vector<const QCommandLineOption*>{&json}
        : command == QLatin1String("export")
            ? std::vector<const QCommandLineOption*>{&players, &teams, &raw}
        : command == QLatin1String("resave") ? std::vector<const QCommandLineOption*>{&to, &force}
                                             : std::vector<const QCommandLineOption*>{};
    if (commandOptions.empty())
        return badArguments(err, QStringLiteral("unknown command '%1'").arg(command));
    if (positional.size() != 2)
        return badArguments(err, QStringLiteral("%1 takes one directory").arg(command));
    for (const QString& name : parser.optionNames()) {
        bool belongs = false;
        for (const QCommandLineOption* option : commandOptions)
            belongs = belongs || option->names().contains(name);
        if (!belongs)
            return badArguments(err, QStringLiteral("%1 has no option --%2").arg(command, name));
    }
    for (const QCommandLineOption* option : {&players, &teams, &to}) {
        const QString name = option->names().first();
        if (parser.values(*option).size() > 1)
            return badArguments(err, QStringLiteral("--%1 is given more than once").arg(name));
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return badArguments(err, QStringLiteral("--%1 needs a value").arg(name));
    }

    const QString directory = positional.at(1);
    if (command == QLatin1String("check"))
        return runCheck(directory, parser.isSet(json), out, err);
    if (command == QLatin1String("export"))
        return runExport(directory, parser.value(players), parser.value(teams),
                         parser.isSet(raw) ? CsvText::Raw : CsvText::ForSpreadsheets, out, err);
    return runResave(directory, parser.value(to), parser.isSet(force), out, err);
}

} // namespace quilbo::datatool

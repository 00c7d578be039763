/*
 * Carries out the commands of the quilbo-data tool and holds the table that describes them. A
 * table entry's lambda turns a CommandCall into plain arguments; the function behind it checks
 * them, loads the game folders, works out a result, prints it and returns an exit status. Every
 * command that writes a game takes one path: openGameToWrite locks the folder to be written and
 * then loads, and writeGame saves under that same lock. Failures are told on err, so that out
 * carries only results.
 */
#include "Commands.h"

#include "DataTool.h"
#include "exchange/BatchScript.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/FieldValues.h"
#include "exchange/GameCheck.h"
#include "exchange/GameDiff.h"
#include "exchange/GameMerge.h"
#include "exchange/GamePatch.h"
#include "files/FolderLocks.h"
#include "files/GameDirectory.h"
#include "files/GameSave.h"
#include "files/RegularFile.h"
#include "files/Settings.h"
#include "files/UserDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <memory>
#include <optional>

namespace quilbo::datatool {

// Encodes as UTF-8 whatever the system's locale, so the same text gives the same bytes everywhere.
void write(QIODevice& device, const QString& text) {
    device.write(text.toUtf8());
}

// For mistakes in the call itself, hence the pointer to --help. It returns the status so that a
// command can tell the error and leave in one statement.
int badArguments(QIODevice& err, const QString& message) {
    write(err, QStringLiteral("quilbo-data: %1\nTry 'quilbo-data --help'.\n").arg(message));
    return kExitNothingDone;
}

// Like badArguments but without the hint, for calls that were well formed. Helpers that report
// failure by nullopt or false drop the returned status.
int failed(QIODevice& err, const QString& message) {
    write(err, QStringLiteral("quilbo-data: %1\n").arg(message));
    return kExitNothingDone;
}

namespace {

// One write for all the lines: a batch or a diff may print thousands.
void writeLines(QIODevice& device, const QStringList& lines) {
    // Without this test an empty list would still print the closing line break, a lone blank line.
    if (!lines.isEmpty())
        write(device, lines.join(u'\n') + u'\n');
}

// No findings means no output at all; a check that finds nothing therefore prints nothing in its
// line form.
void writeFindingLines(QIODevice& device, const QList<Finding>& findings) {
    QStringList lines;
    for (const Finding& finding : findings)
        lines.append(findingLine(finding));
    writeLines(device, lines);
}

// The unique_ptr makes this a type that can be moved but not copied. The functions here
// dereference data without a test, so a LoadedGame must not be passed on without one.
struct LoadedGame {
    std::unique_ptr<GameData> data;
    OpenedGame opened;
    QList<Finding> notes; // what the load report says
};

// An empty note means there is nothing to tell. It goes to the error output so that it cannot end
// up inside CSV or JSON printed on standard output.
void tellRecovery(QIODevice& err, const QString& directory, const QString& note) {
    if (!note.isEmpty())
        write(
            err,
            QStringLiteral("quilbo-data: %1: %2\n").arg(QDir::toNativeSeparators(directory), note));
}

// Makes the path absolute and takes out "." and "..": "games/../data" run from /work gives
// /work/data. Symbolic links are not resolved. Loading and locking both go through here, so that
// one folder is spelled alike in both.
QString absoluteFolder(const QString& directory) {
    return QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
}

// nullopt (with the error told) when DIR is no directory. What the opening did about an
// interrupted save is told on the error output. `heldLock`: the folder's save lock, which a
// command that writes over DIR holds from before the load.
std::optional<LoadedGame> loadGame(const QString& directory, QIODevice& err,
                                   const SaveLock* heldLock = nullptr) {
    // isDir() follows symbolic links, so a link to a directory passes, while a missing path is
    // refused just as a plain file is.
    if (!QFileInfo(directory).isDir()) {
        failed(err,
               QStringLiteral("%1 is not a directory").arg(QDir::toNativeSeparators(directory)));
        return std::nullopt;
    }
    LoadedGame game;
    // heldLock stays null for commands that only read, and also for a DIR that is not the folder
    // being written.
    game.data = openGameDirectory(absoluteFolder(directory), game.opened, heldLock);
    tellRecovery(err, game.data->dataDirectory, game.data->loadReport.recoveryNote);
    game.notes = loadReportFindings(game.data->loadReport, *game.data);
    // An unreadable file is not a failure yet: the game comes back with a note about it. Each
    // caller has to ask bothFilesRead or bothFilesOpened before it relies on the records.
    return game;
}

// Tells each file that could not be read; true when both were read.
bool bothFilesRead(const LoadedGame& game, QIODevice& err) {
    // Only the notes about unread files are printed here; the others are left to the caller, which
    // prints them if it goes on. The result comes from the load report, not from whether a note
    // was printed.
    for (const Finding& note : game.notes) {
        if (note.kind == QLatin1String("file-not-read"))
            failed(err, findingLine(note));
    }
    return game.data->loadReport.bothFilesOpened();
}

// canonicalFilePath() resolves links but is empty for a file that does not exist, such as a CSV
// about to be made. The absolute path then stands in, so that two missing files do not both
// compare as the empty string.
QString canonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Reports what loading noted plus, for a complete game, what the records themselves show. It takes
// no lock and writes no game.
int runCheck(const QString& directory, bool asJson, QIODevice& out, QIODevice& err) {
    std::optional<LoadedGame> game = loadGame(directory, err);
    if (!game)
        return kExitNothingDone;
    QList<Finding> findings = game->notes;
    const bool complete = game->data->loadReport.bothFilesOpened();
    // Records are checked only when both files were opened; otherwise they would be judged against
    // half a game.
    if (complete)
        findings += recordFindings(*game->data);

    // The JSON form is written even when there are no findings, whereas the line form then prints
    // nothing.
    if (asJson)
        out.write(findingsJson(game->data->dataDirectory, findings));
    else
        writeFindingLines(out, findings);
    // Decided after the printing, so the notes that explain the failure still reach out although
    // the status says that no check was made.
    if (!complete)
        return failed(err, QStringLiteral("the check could not be made: a file of %1 could not be "
                                          "read")
                               .arg(QDir::toNativeSeparators(game->data->dataDirectory)));
    return findings.isEmpty() ? kExitClean : kExitFindings;
}

// Holds one CSV in full: both tables are built in memory before the first output file is touched.
struct CsvTarget {
    QString path; // "-" for standard output
    QByteArray bytes;
};

// Runs in a fixed order: arguments, load, CSV in memory, refusal of game files, the output files,
// then standard output and the notes. An early return therefore leaves the requested outputs
// unwritten.
int runExport(const QString& directory, const QString& playersPath, const QString& teamsPath,
              CsvText text, QIODevice& out, QIODevice& err) {
    // An empty path stands for an option that was not given.
    if (playersPath.isEmpty() && teamsPath.isEmpty())
        return badArguments(err,
                            QStringLiteral("export needs --players FILE, --teams FILE or both"));
    // Two tables sent to one stream would run into each other.
    if (playersPath == QLatin1String("-") && teamsPath == QLatin1String("-"))
        return badArguments(err, QStringLiteral("only one of --players and --teams can be -"));
    // Compared by canonical path, so that a link or another spelling of an existing file counts as
    // the same file. Otherwise one table would replace the other.
    if (!playersPath.isEmpty() && !teamsPath.isEmpty() &&
        canonicalPath(playersPath) == canonicalPath(teamsPath))
        return badArguments(err, QStringLiteral("--players and --teams name the same file"));

    std::optional<LoadedGame> game = loadGame(directory, err);
    if (!game)
        return kExitNothingDone;
    // Both files are needed even when only one table is asked for: an export of the players alone
    // is refused if the teams could not be read.
    if (!bothFilesRead(*game, err))
        return kExitNothingDone;

    const GameData& data = *game->data;
    std::vector<CsvTarget> targets;
    if (!playersPath.isEmpty())
        targets.push_back({playersPath, playersCsv(data, text)});
    if (!teamsPath.isEmpty())
        targets.push_back({teamsPath, teamsCsv(data, text)});

    // Every target is compared with both files, so that naming the teams' file for the players'
    // CSV is caught as well.
    const QString gameFiles[] = {canonicalPath(data.playersFilePath),
                                 canonicalPath(data.teamsFilePath)};
    bool toStandardOutput = false;
    QList<std::pair<QString, QByteArray>> files;
    for (const CsvTarget& target : targets) {
        if (target.path == QLatin1String("-")) {
            toStandardOutput = true;
            // "-" never reaches the list of files, so no file of that name is made and it is not
            // compared with the game's files.
            continue;
        }
        if (canonicalPath(target.path) == gameFiles[0] ||
            canonicalPath(target.path) == gameFiles[1])
            return badArguments(err, QStringLiteral("%1 is a game file; it is not overwritten with "
                                                    "CSV")
                                         .arg(QDir::toNativeSeparators(target.path)));
        files.append({target.path, target.bytes});
    }
    // All the files go in one call, which answers for them together. They come before standard
    // output, so a failure returns before any CSV is printed there. With one file the message says
    // that it was left as it was, with two that neither was written.
    if (const FilesWritten written = writeFilesReplacing(files); !written.ok())
        return failed(err, QStringLiteral("%1 could not be written: %2; %3")
                               .arg(QDir::toNativeSeparators(written.failedPath), written.reason,
                                    files.size() == 1 ? QStringLiteral("it was left as it was")
                                                      : QStringLiteral("no file was written")));
    for (const CsvTarget& target : targets) {
        if (target.path == QLatin1String("-"))
            out.write(target.bytes);
    }
    // When standard output carries a table, the notes move to the error output so that they do not
    // become rows of it.
    writeFindingLines(toStandardOutput ? err : out, game->notes);
    // A finished export still answers kExitFindings when loading left notes, so a calling script
    // can tell.
    return game->notes.isEmpty() ? kExitClean : kExitFindings;
}

// What a command that writes a game holds from before its load to after its write: the save lock
// of the folder it writes, DIR itself or DEST, so that no other save runs there meanwhile.
struct WriteTarget {
    // Absolute, and the one folder that the lock, the recovery and the save all refer to.
    QString folder;
    // Decides three things further on: whether the loader is given the lock, whether records left
    // out by loading stop the write, and whether DEST's stamps take the place of DIR's.
    bool overItsOwnFiles = true; // DIR itself, not DEST
    // Owned here so that it lasts until the command returns, whichever way it leaves.
    std::unique_ptr<SaveLock> lock;
    // Filled only when overItsOwnFiles is false; writing over DIR relies on what the opening
    // itself noted.
    std::optional<FilesRead> destinationAtLoad; // DEST's files as they were at the load
};

// The options that change how a command writes.
struct WriteChoices {
    bool force = false;    // over DIR even when its load left something out
    bool noBackup = false; // without a backup when none can be made
    bool inPlace = false;  // over the files themselves when their folder cannot be written
};

// nullopt (told) when DEST is given and is no existing directory, or when another program's save
// there does not end in time.
std::optional<WriteTarget> lockWriteTarget(const QString& directory, const QString& destination,
                                           const QString& command, QIODevice& err) {
    // DEST is not created when it is missing, so a mistyped name is reported instead of becoming a
    // new folder.
    if (!destination.isEmpty() && !QFileInfo(destination).isDir()) {
        failed(err, QStringLiteral("%1 is not an existing directory")
                        .arg(QDir::toNativeSeparators(destination)));
        return std::nullopt;
    }
    // loadGame tests this again, but the test is needed here too: the lock may be for DIR itself,
    // and must not be tried in a folder that is not there.
    if (!QFileInfo(directory).isDir()) {
        failed(err,
               QStringLiteral("%1 is not a directory").arg(QDir::toNativeSeparators(directory)));
        return std::nullopt;
    }
    WriteTarget target;
    // A DEST that is DIR under another spelling counts as DIR: "--to ." given inside DIR keeps the
    // refusal over records left out and the backup rules.
    target.overItsOwnFiles =
        destination.isEmpty() || canonicalPath(destination) == canonicalPath(directory);
    target.folder = absoluteFolder(target.overItsOwnFiles ? directory : destination);
    // The result holds either a lock or the text of what went wrong.
    SaveLock::Taking taking = SaveLock::take(target.folder);
    if (!taking.lock) {
        // command is a past participle that completes the sentence, as in "not resaved: ...;
        // nothing was written".
        failed(err, QStringLiteral("not %1: %2; nothing was written").arg(command, taking.error));
        return std::nullopt;
    }
    target.lock = std::move(taking.lock);
    return target;
}

// A game to write, loaded under the lock of the folder it goes to.
struct GameToWrite {
    // Members are destroyed in reverse order, so the loaded game goes first and the lock is let go
    // last.
    WriteTarget target;
    LoadedGame game;
};

// Takes the lock of the folder that the command writes, then loads the game in DIR and notes what
// DEST holds then; nullopt (told) when either fails or a file of DIR could not be read.
std::optional<GameToWrite> openGameToWrite(const QString& directory, const QString& destination,
                                           const QString& command, QIODevice& err) {
    // The lock comes before the load. The other way round, another program could save between the
    // two and this command would work from files that are already out of date.
    std::optional<WriteTarget> target = lockWriteTarget(directory, destination, command, err);
    if (!target)
        return std::nullopt;
    // The loader gets the lock only when it covers the folder being read. With a separate DEST the
    // lock belongs to DEST, and DIR is loaded with none.
    std::optional<LoadedGame> game =
        loadGame(directory, err, target->overItsOwnFiles ? target->lock.get() : nullptr);
    // The helpers have told the reason already. target owns the lock, so leaving here gives it up.
    if (!game || !bothFilesRead(*game, err))
        return std::nullopt;
    if (!target->overItsOwnFiles) {
        // A save interrupted in DEST is finished there first, as in DIR.
        const Recovery recovery = recoverInterruptedSave(target->folder, target->lock.get());
        // Told under DEST's name, since the recovery concerns that folder and not the game just
        // loaded.
        tellRecovery(err, target->folder, recovery.note);
        // Only the folder and the paths derived from it are filled in; no record of DEST's game is
        // loaded.
        GameData destinationGame;
        destinationGame.dataDirectory = target->folder;
        derivePaths(destinationGame);
        // Taken after the recovery, which may itself change the files; earlier stamps could make
        // that look like another program's change when writeGame saves.
        target->destinationAtLoad = stampsOnDisk(destinationGame);
    }
    // Moving hands over the unique_ptr and not the lock object, so the folder stays locked
    // throughout.
    return GameToWrite{std::move(*target), std::move(*game)};
}

// Writes the game over its own directory, or into the existing directory DEST: the one way that
// resave, import and apply write a game. Over the game's own files it refuses when loading left
// records or text out, unless `force`; it refuses too when a file it replaces changed on disk
// since the load, when no backup can be made (unless --no-backup) and when the folder cannot be
// written (unless --in-place). False (told) when nothing was written.
bool writeGame(GameToWrite& toWrite, const WriteChoices& choices, const QString& command,
               QIODevice& out, QIODevice& err) {
    LoadedGame& game = toWrite.game;
    WriteTarget& target = toWrite.target;
    GameData& data = *game.data;
    // Applies only over the game's own files: with a separate DEST the originals stay in DIR,
    // along with whatever loading left out.
    if (target.overItsOwnFiles && data.loadReport.leftSomethingOut() && !choices.force) {
        failed(err, QStringLiteral("not %1: the files hold records or text that loading left "
                                   "out (listed above), and writing over the files would "
                                   "lose them. Write elsewhere with --to DEST, or give "
                                   "--force to lose them.")
                        .arg(command));
        return false;
    }

    OpenedGame& opened = game.opened;
    // The opening's bookkeeping describes DIR. For another DEST it is turned round to describe
    // DEST before the save uses it.
    if (!target.overItsOwnFiles) {
        // The files replaced there are not the game that was opened: no backup of them.
        data.dataDirectory = target.folder;
        // Has to follow the change of dataDirectory; without it the two file paths would still
        // point into DIR and the save would replace the originals.
        derivePaths(data);
        opened.backupBeforeNextSave = false;
        // Puts DEST's stamps in place of DIR's, so that the test for changed files compares DEST
        // with what it held at the load.
        opened.onDisk = target.destinationAtLoad;
    }
    opened.savingWithoutBackup = choices.noBackup;
    opened.savingInPlace = choices.inPlace;
    SaveOptions options;
    // Tells the save that this command holds the folder's lock already, since before the load.
    options.heldLock = target.lock.get();
    const SaveResult saved = SaveGameFiles(data, opened, options);
    // Told before the outcome is looked at, so that a note about an earlier interrupted save
    // appears even when this save is refused.
    tellRecovery(err, target.folder, saved.recoveryNote);
    const QString folder = QDir::toNativeSeparators(target.folder);
    // There is no default case, which lets the compiler warn when a new outcome is not handled.
    // Failed alone breaks out to the general message below; the others return.
    switch (saved.outcome) {
    case SaveResult::Outcome::Saved:
        write(out, QStringLiteral("Wrote %1 and %2.\n")
                       .arg(QDir::toNativeSeparators(data.playersFilePath),
                            QDir::toNativeSeparators(data.teamsFilePath)));
        return true;
    case SaveResult::Outcome::ChangedOnDisk: {
        // One or both files may have changed. Each gets its own phrase, without a time for a
        // removed file, and two phrases are joined by "and".
        QStringList changed;
        for (const DiskChange& change : saved.changes)
            changed << (change.removed
                            ? QStringLiteral("%1 was removed").arg(change.fileName)
                            : QStringLiteral("%1 was changed at %2")
                                  .arg(change.fileName, change.modified.toString(Qt::ISODate)));
        failed(err, QStringLiteral("not %1: in %2, %3 by another program after quilbo-data read "
                                   "it; nothing was written")
                        .arg(command, folder, changed.join(QStringLiteral(" and "))));
        return false;
    }
    case SaveResult::Outcome::NoBackup:
        failed(err, QStringLiteral("not %1: the backup of the files it replaces in %2 could not be "
                                   "made (%3); nothing was written. Give --no-backup to write "
                                   "without one.")
                        .arg(command, folder, saved.backupProblem));
        return false;
    case SaveResult::Outcome::FolderNotWritable:
        // This message names the folder in the user's data where the backup would go, because the
        // game's own folder cannot take new files.
        failed(err, QStringLiteral("not %1: no new file can be made in %2, so the files cannot be "
                                   "replaced safely; nothing was written. Give --in-place to "
                                   "write over them (a backup goes to %3 first), at the risk that "
                                   "a crash during that save damages them.")
                        .arg(command, folder,
                             QDir::toNativeSeparators(userDataFolderFor(target.folder))));
        return false;
    case SaveResult::Outcome::Failed:
        break;
    }
    // The save's own text is used as it is; the other outcomes build theirs here because they name
    // the option that helps.
    failed(err, saved.message);
    return false;
}

// Loads and writes back without changing a record, so the result is the game as this program
// writes it.
int runResave(const QString& directory, const QString& destination, const WriteChoices& choices,
              QIODevice& out, QIODevice& err) {
    const QString command = QStringLiteral("resaved");
    std::optional<GameToWrite> toWrite = openGameToWrite(directory, destination, command, err);
    if (!toWrite)
        return kExitNothingDone;
    // Printed before the write, because a refusal in writeGame points to the lost records as
    // "listed above".
    writeFindingLines(out, toWrite->game.notes);
    if (!writeGame(*toWrite, choices, command, out, err))
        return kExitNothingDone;
    // The findings of the load decide the status even after a successful write.
    return toWrite->game.notes.isEmpty() ? kExitClean : kExitFindings;
}

// check --fix: the sound mend of every finding that has one, written as resave writes.
int runCheckFix(const QString& directory, const QString& destination, const WriteChoices& choices,
                QIODevice& out, QIODevice& err) {
    const QString command = QStringLiteral("fixed");
    std::optional<GameToWrite> toWrite = openGameToWrite(directory, destination, command, err);
    // openGameToWrite has told the cause already; this line adds that neither the fixing nor the
    // writing took place.
    if (!toWrite)
        return failed(err, QStringLiteral("nothing fixed and no file written"));
    LoadedGame& game = toWrite->game;

    // Copied before anything is mended: the findings, the mends and the printed differences are
    // all worked out from the old values.
    const GameData before = *game.data;
    std::vector<Mend> mends;
    // An empty entry stands for a finding without a mend. It is skipped here and shows up again
    // among those that remain.
    for (const std::optional<Mend>& mend : soundMends(before, recordFindings(before))) {
        if (mend)
            mends.push_back(*mend);
    }
    // Each mended player replaces the whole record of the same number. Dereferencing the search
    // result relies on those players having come from this very game, whose numbers have not
    // changed since the copy.
    for (const PlayerRecord& player : mendedPlayers(before, mends))
        *game.data->players.find(player.number) = player;
    write(out, diffText(diffGames(before, *game.data), before, *game.data));
    // The mended game is checked afresh instead of crossing off the mended findings, so that a
    // finding brought about by a mend would be listed too. The notes of the load are added because
    // nothing here mends them.
    const QList<Finding> remaining = game.notes + recordFindings(*game.data);
    // The wording follows each number on its own: one mend and none left gives "Fixed 1 finding; 0
    // remain:".
    write(out, QStringLiteral("Fixed %1 %2; %3 %4:\n")
                   .arg(mends.size())
                   .arg(mends.size() == 1 ? "finding" : "findings")
                   .arg(remaining.size())
                   .arg(remaining.size() == 1 ? "remains" : "remain"));
    writeFindingLines(out, remaining);
    // A refused write is told on err and turns the status into kExitNothingDone, whatever the
    // lines above said.
    if (!writeGame(*toWrite, choices, command, out, err))
        return kExitNothingDone;
    return remaining.isEmpty() ? kExitClean : kExitFindings;
}

// ---------------------------------------------------------------------------------------------
// import, diff, apply, merge and batch

// Input files are read whole; a full game's CSV or patch is well under a megabyte.
constexpr qint64 kLargestInputFile = 64 * 1024 * 1024;

// Gives the whole content, or nullopt once the reason has been told, so callers only have to
// return.
std::optional<QByteArray> readInputFile(const QString& path, QIODevice& err) {
    const QString shown = QDir::toNativeSeparators(path);
    // The limit goes into the read itself, and a file over it is refused instead of being cut
    // short.
    FileRead read = readRegularFile(path, kLargestInputFile);
    switch (read.problem) {
    case FileRead::Problem::None:
        return std::move(read.bytes);
    case FileRead::Problem::TooLarge:
        // The limit is turned back into megabytes for the message: 64 * 1024 * 1024 / (1024 *
        // 1024) is 64.
        failed(err, QStringLiteral("%1 is larger than %2 MB, more than any game needs")
                        .arg(shown)
                        .arg(kLargestInputFile / (1024 * 1024)));
        break;
    // These three differ only in the reason that the read gives, so they share one message.
    case FileRead::Problem::Missing:
    case FileRead::Problem::NotAFile:
    case FileRead::Problem::Unreadable:
        failed(err, QStringLiteral("%1 could not be read: %2").arg(shown, read.error));
        break;
    }
    return std::nullopt;
}

// An output file written beside its old one and renamed over it; false (told) when it could not
// be written, the old one then left as it was.
bool writeOutputFile(const QString& path, const QByteArray& bytes, QIODevice& err) {
    // An empty reason means success, so the failure branch is entered only when there is a text to
    // show.
    if (const QString reason = writeFileReplacing(path, bytes); !reason.isEmpty()) {
        failed(err, QStringLiteral("%1 could not be written: %2; it was left as it was")
                        .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    return true;
}

// True (told) when the path is one of the game's two files.
bool isGameFile(const QString& path, const GameData& data, QIODevice& err) {
    // Takes one game at a time; a command that has loaded several asks once for each, so that a
    // patch cannot replace a file of any of them.
    if (!namesGameFile(path, {&data}))
        return false;
    // The returned status is dropped, since the callers return kExitNothingDone, the same value,
    // themselves.
    badArguments(err, QStringLiteral("%1 is a game file; it is not overwritten with a patch")
                          .arg(QDir::toNativeSeparators(path)));
    return true;
}

// At most this many errors are listed, then how many more there are.
constexpr qsizetype kListedErrors = 20;

int runImport(const QString& directory, const QString& playersPath, const QString& teamsPath,
              const QString& destination, const WriteChoices& choices, QIODevice& out,
              QIODevice& err) {
    if (playersPath.isEmpty() && teamsPath.isEmpty())
        return badArguments(err,
                            QStringLiteral("import needs --players FILE, --teams FILE or both"));
    // The CSV is read before the lock is taken: the lock is held as briefly as it can be.
    std::optional<CsvFile> files[2];
    // Slot 0 is the players' file and slot 1 the teams'. An option that was not given leaves its
    // slot empty, which reaches importCsv as a null pointer.
    for (int i = 0; i < 2; ++i) {
        const QString& path = i == 0 ? playersPath : teamsPath;
        if (path.isEmpty())
            continue;
        std::optional<QByteArray> bytes = readInputFile(path, err);
        if (!bytes)
            return kExitNothingDone;
        // The path goes along with the bytes because the lines about errors name the file they
        // come from.
        files[i] = CsvFile{QDir::toNativeSeparators(path), std::move(*bytes)};
    }
    const QString command = QStringLiteral("imported");
    std::optional<GameToWrite> toWrite = openGameToWrite(directory, destination, command, err);
    if (!toWrite)
        return kExitNothingDone;
    // A pointer into toWrite and not a copy: what the import does to the game is what writeGame
    // later saves.
    LoadedGame* game = &toWrite->game;

    // If this reports errors, the command returns before writeGame, so no state that the import
    // left in memory reaches a file.
    const ImportResult imported =
        importCsv(*game->data, files[0] ? &*files[0] : nullptr, files[1] ? &*files[1] : nullptr);
    if (!imported.ok()) {
        // With 23 errors, 20 are printed, then "... and 3 more errors"; the closing message still
        // counts all 23.
        for (qsizetype i = 0; i < std::min(imported.errors.size(), kListedErrors); ++i)
            write(err, importErrorLine(imported.errors[i]) + u'\n');
        if (imported.errors.size() > kListedErrors)
            write(err, QStringLiteral("... and %1 more errors\n")
                           .arg(imported.errors.size() - kListedErrors));
        return failed(err, QStringLiteral("nothing imported and no file written: %1 %2 in the "
                                          "CSV (listed above)")
                               .arg(imported.errors.size())
                               .arg(imported.errors.size() == 1 ? "error" : "errors"));
    }

    // Held back until the import has succeeded, so that a failed one puts nothing on standard
    // output.
    writeFindingLines(out, game->notes);
    for (const ImportError& warning : imported.warnings)
        write(out, QStringLiteral("warning: ") + importErrorLine(warning) + u'\n');
    // Checks the whole game after the import, so a fault that it had before counts as a warning as
    // well.
    const QList<Finding> warnings = recordFindings(*game->data);
    for (const Finding& warning : warnings)
        write(out, QStringLiteral("warning: ") + findingLine(warning) + u'\n');
    const ImportCounts& counts = imported.counts;
    write(out, QStringLiteral("Imported: %1 players changed, %2 created; %3 teams changed, %4 "
                              "created.\n")
                   .arg(counts.playersChanged)
                   .arg(counts.playersCreated)
                   .arg(counts.teamsChanged)
                   .arg(counts.teamsCreated));
    // The summary above tells what changed in memory; only this call puts it on disk, and its
    // refusal overrides the status.
    if (!writeGame(*toWrite, choices, command, out, err))
        return kExitNothingDone;
    // Three sources can each make the status kExitFindings: the load, the checked result and the
    // import's own warnings.
    return game->notes.isEmpty() && warnings.isEmpty() && imported.warnings.isEmpty()
               ? kExitClean
               : kExitFindings;
}

int runDiff(const QString& first, const QString& second, bool asJson, const QString& patchPath,
            QIODevice& out, QIODevice& err) {
    // B is loaded only when A could be, so a wrong first directory gives one error and not two.
    std::optional<LoadedGame> a = loadGame(first, err);
    std::optional<LoadedGame> b = a ? loadGame(second, err) : std::nullopt;
    // The tests stop at the first failure, which also keeps an empty optional from being
    // dereferenced.
    if (!a || !b || !bothFilesRead(*a, err) || !bothFilesRead(*b, err))
        return failed(err, QStringLiteral("nothing compared"));
    // The notes go to the error output, marked A or B, which leaves out to the differences alone.
    // They do not affect the exit status.
    for (const auto& [name, game] : {std::pair{"A", &*a}, std::pair{"B", &*b}}) {
        for (const Finding& note : game->notes)
            write(err, QStringLiteral("%1: %2\n").arg(QLatin1String(name), findingLine(note)));
    }

    const GamePatch diff = diffGames(*a->data, *b->data);
    // The patch is written before anything is printed, so that when it fails standard output stays
    // empty.
    if (!patchPath.isEmpty()) {
        // The order matters: the path is checked against both games before writeOutputFile runs,
        // and the first true answer ends the chain.
        if (isGameFile(patchPath, *a->data, err) || isGameFile(patchPath, *b->data, err) ||
            !writeOutputFile(patchPath, patchJson(diff), err))
            return kExitNothingDone;
    }
    if (asJson)
        out.write(
            diffJson(diff, *a->data, *b->data, a->data->dataDirectory, b->data->dataDirectory));
    else
        write(out, diffText(diff, *a->data, *b->data));
    // Follows the custom of diff tools: 0 for equal, 1 for different. Differences are not an error
    // here.
    return diff.isEmpty() ? kExitClean : kExitFindings;
}

// "Applied: 2 changes, 1 records created, 0 removed; 1 conflicts skipped.", with the changes the
// game held already when there were any.
QString appliedLine(const char* done, const ApplyResult& result, const QString& conflicts) {
    // done is the opening verb and conflicts a finished phrase without its full stop, so the
    // caller chooses both.
    QString line = QStringLiteral("%1: %2 changes, %3 records created, %4 removed; ")
                       .arg(QLatin1String(done))
                       .arg(result.changesApplied)
                       .arg(result.recordsCreated)
                       .arg(result.recordsRemoved);
    // With three such changes the line gains "3 already applied; " before the part on conflicts;
    // with none the part is left out.
    if (!result.alreadyApplied.isEmpty())
        line += QStringLiteral("%1 already applied; ").arg(result.alreadyApplied.size());
    return line + conflicts + QStringLiteral(".\n");
}

// Prints nothing when no record got a new number.
void writeRenumbered(QIODevice& out, const ApplyResult& result) {
    for (const Renumbering& renumbered : result.renumbered)
        write(out,
              QStringLiteral("renumbered: %1 -> %2\n").arg(renumbered.label).arg(renumbered.to));
}

int runApply(const QString& directory, const QString& patchPath, const QString& destination,
             bool skipConflicts, bool renumber, const WriteChoices& choices, QIODevice& out,
             QIODevice& err) {
    // Read and parsed before the folder is locked, so that a bad patch never makes another program
    // wait.
    const std::optional<QByteArray> bytes = readInputFile(patchPath, err);
    if (!bytes)
        return kExitNothingDone;
    const PatchReading reading = readPatch(*bytes);
    // A patch that cannot be understood comes back as an error text, not as an empty patch that
    // would seem to apply.
    if (!reading.error.isEmpty())
        return failed(err, QStringLiteral("%1: %2; nothing applied and no file written")
                               .arg(QDir::toNativeSeparators(patchPath), reading.error));
    const QString command = QStringLiteral("applied");
    std::optional<GameToWrite> toWrite = openGameToWrite(directory, destination, command, err);
    if (!toWrite)
        return kExitNothingDone;
    LoadedGame* game = &toWrite->game;

    ApplyOptions options;
    options.skipConflicts = skipConflicts;
    options.renumber = renumber;
    // Changes the loaded game in memory. When it answers that the patch was not applied, the
    // command returns without calling writeGame.
    const ApplyResult applied = applyPatch(*game->data, reading.patch, options);
    if (!applied.applied) {
        // These conflicts stopped the patch, so they go to the error output; the ones further down
        // were skipped and are part of the result.
        for (const Conflict& conflict : applied.conflicts)
            write(err, QStringLiteral("conflict: ") + conflictLine(conflict) + u'\n');
        return failed(err, QStringLiteral("nothing applied and no file written: %1 %2 (listed "
                                          "above); --skip-conflicts applies the rest")
                               .arg(applied.conflicts.size())
                               .arg(applied.conflicts.size() == 1 ? "conflict" : "conflicts"));
    }
    writeFindingLines(out, game->notes);
    writeRenumbered(out, applied);
    for (const PatchEntry& entry : applied.alreadyApplied)
        write(out, QStringLiteral("already applied: ") + alreadyAppliedLine(entry) + u'\n');
    // Reached only once the patch was applied, so what is still listed as a conflict was left out
    // of the game.
    for (const Conflict& conflict : applied.conflicts)
        write(out, QStringLiteral("skipped: ") + conflictLine(conflict) + u'\n');
    write(out, appliedLine("Applied", applied,
                           QStringLiteral("%1 conflicts skipped").arg(applied.conflicts.size())));
    // A game that holds the whole patch already is left as it is; a copy of it is still made.
    const bool alreadyApplied = !applied.changedAnything() && !applied.entries.isEmpty();
    // An empty patch changes nothing either, but it has no entries and so does not count as
    // already applied; it goes on to the normal write. A separate DEST also goes on, and gets its
    // copy.
    if (alreadyApplied && toWrite->target.overItsOwnFiles) {
        write(out, QStringLiteral("The patch is already applied: the game holds every change it "
                                  "makes; no file written.\n"));
        // Neither success nor failure: the help gives a patch that is already applied the status
        // 1, and nothing was written over DIR.
        return kExitFindings;
    }
    if (!writeGame(*toWrite, choices, command, out, err))
        return kExitNothingDone;
    // Over a separate DEST an already applied patch reaches this point, and still counts as
    // something to tell.
    return game->notes.isEmpty() && applied.conflicts.isEmpty() && !alreadyApplied ? kExitClean
                                                                                   : kExitFindings;
}

// An option that was not given means no preference, whereas nullopt marks a name that is not
// known. The comparison is exact, so "Mine" is refused.
std::optional<MergePreference> preferenceNamed(const QString& name) {
    if (name.isEmpty())
        return MergePreference::None;
    if (name == QLatin1String("mine"))
        return MergePreference::Mine;
    if (name == QLatin1String("theirs"))
        return MergePreference::Theirs;
    return std::nullopt;
}

int runMerge(const QStringList& directories, const QString& destination, const QString& prefer,
             bool renumber, const QString& patchPath, const WriteChoices& choices, QIODevice& out,
             QIODevice& err) {
    // Checked first, before any folder is locked or loaded.
    const std::optional<MergePreference> preference = preferenceNamed(prefer);
    if (!preference)
        return badArguments(err,
                            QStringLiteral("--prefer takes mine or theirs, not '%1'").arg(prefer));
    // The two options ask for different results, a patch or a game, so both together are refused
    // instead of one being ignored.
    if (!patchPath.isEmpty() && !destination.isEmpty())
        return badArguments(err, QStringLiteral("--patch writes the merge as a patch in place of "
                                                "the game; --to has no game to write"));
    const QString command = QStringLiteral("merged");
    // MINE is loaded under the lock of the folder the merge writes, unless only a patch is.
    std::optional<GameToWrite> toWrite;
    // directories holds BASE, MINE and THEIRS in that order, so index 1 is MINE. With --patch no
    // game is written, and so no lock is taken.
    if (patchPath.isEmpty()) {
        toWrite = openGameToWrite(directories[1], destination, command, err);
        if (!toWrite)
            return kExitNothingDone;
    }
    // In the order of directories, since one index picks from both.
    static const char* const kNames[] = {"BASE", "MINE", "THEIRS"};
    std::optional<LoadedGame> games[3];
    // MINE is skipped when it was loaded under the lock already; games[1] then stays empty, and
    // MINE must be read through mineGame below.
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && toWrite)
            continue;
        games[i] = loadGame(directories[i], err);
        if (!games[i] || !bothFilesRead(*games[i], err))
            return failed(err, QStringLiteral("nothing merged"));
    }
    // Exactly one of the two holds MINE, depending on whether a game or a patch is to be written.
    const LoadedGame& mineGame = toWrite ? toWrite->game : *games[1];
    // Notes of all three games go to the error output, each with the name of its role.
    for (int i = 0; i < 3; ++i) {
        for (const Finding& note : (i == 1 ? mineGame : *games[i]).notes)
            write(err, QStringLiteral("%1: %2\n").arg(QLatin1String(kNames[i]), findingLine(note)));
    }
    const GameData& base = *games[0]->data;
    const GameData& mine = *mineGame.data;
    const GameData& theirs = *games[2]->data;

    MergeOptions options;
    options.prefer = *preference;
    options.renumber = renumber;
    // The merged game is a separate object, so base, mine and theirs stay as loaded for the lines
    // about conflicts and for the patch.
    MergeResult merged = mergeGames(base, mine, theirs, options);
    const ApplyResult& changes = merged.changes;
    // Serves both endings. Before settlement a line starts plainly with "conflict: "; afterwards
    // it says which side won, as in "conflict (mine kept): ".
    const auto conflictLines = [&](QIODevice& device, bool settled) {
        for (const Conflict& conflict : changes.conflicts) {
            const QString settling = !settled ? QString()
                                     : conflict.outcome == PatchEntry::Outcome::Taken
                                         ? QStringLiteral(" (theirs taken)")
                                         : QStringLiteral(" (mine kept)");
            write(device, QStringLiteral("conflict%1: %2\n")
                              .arg(settling, mergeConflictLine(conflict, base, mine, theirs)));
        }
    };
    // Conflicts without a preference end the command here, before anything is written.
    if (!merged.settled) {
        conflictLines(err, false);
        return failed(err, QStringLiteral("nothing merged and no file written: %1 %2 (listed "
                                          "above); --prefer mine or --prefer theirs settles them")
                               .arg(changes.conflicts.size())
                               .arg(changes.conflicts.size() == 1 ? "conflict" : "conflicts"));
    }
    // MINE's notes are repeated on out because they belong to the game being written and count
    // towards the status; those of BASE and THEIRS do neither.
    writeFindingLines(out, mineGame.notes);
    writeRenumbered(out, changes);
    conflictLines(out, true);
    write(out, QStringLiteral("Merged: %1 changes, %2 records created, %3 removed; %4 already in "
                              "MINE; %5 conflicts, %6 settled for theirs.\n")
                   .arg(changes.changesApplied)
                   .arg(changes.recordsCreated)
                   .arg(changes.recordsRemoved)
                   .arg(changes.alreadyApplied.size())
                   .arg(changes.conflicts.size())
                   .arg(changes.conflictsTaken));
    // Worked out once for both endings, and before the game behind mineGame is replaced.
    const bool clean = mineGame.notes.isEmpty() && changes.conflicts.isEmpty();
    if (!patchPath.isEmpty()) {
        // All three games are ruled out as the target before the write. The patch runs from MINE
        // to the merged game, so applying it to MINE gives the merge.
        if (isGameFile(patchPath, base, err) || isGameFile(patchPath, mine, err) ||
            isGameFile(patchPath, theirs, err) ||
            !writeOutputFile(patchPath, patchJson(diffGames(mine, *merged.merged)), err))
            return kExitNothingDone;
        write(out, QStringLiteral("Wrote %1.\n").arg(QDir::toNativeSeparators(patchPath)));
        return clean ? kExitClean : kExitFindings;
    }
    // The merged game goes where MINE was loaded from, with MINE's bookkeeping of its opening.
    toWrite->game.data = std::move(merged.merged);
    // The old MINE was destroyed when its pointer was replaced, so the references mine and
    // mineGame.data's old content must not be used from here on.
    if (!writeGame(*toWrite, choices, command, out, err))
        return kExitNothingDone;
    return clean ? kExitClean : kExitFindings;
}

// Only exactly one takes the first word: 1 gives "1 change", 0 gives "0 changes".
QString countText(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// Filled by position in the table's lambda for batch, so a new or moved member has to be matched
// there.
struct BatchOptions {
    QString destination;
    // Kept as text so that an option not given can be told from a seed of 0.
    QString seed;
    bool dryRun = false;
    QString patchPath;
    WriteChoices choices;
};

int runBatch(const QString& directory, const QString& scriptPath, const BatchOptions& options,
             QIODevice& out, QIODevice& err) {
    // Refused instead of ignored, so that nobody who names an output is left without it.
    if (options.dryRun && (!options.destination.isEmpty() || !options.patchPath.isEmpty()))
        return badArguments(err, QStringLiteral("--dry-run writes nothing; it takes neither --to "
                                                "nor --patch"));
    // With --patch no game is written, which leaves --to without a meaning.
    if (!options.patchPath.isEmpty() && !options.destination.isEmpty())
        return badArguments(err, QStringLiteral("--patch leaves the game as it is; it does not "
                                                "take --to"));
    quint64 seed = 0;
    if (!options.seed.isEmpty()) {
        bool ok = false;
        seed = options.seed.toULongLong(&ok);
        // The conversion skips leading white space, so " 5" would pass it; the test of the first
        // character refuses that. front() needs a text that is not empty, which the branch
        // ensures.
        if (!ok || !options.seed.front().isDigit())
            return badArguments(err, QStringLiteral("--seed takes a whole number from 0 to %1, "
                                                    "not %2")
                                         .arg(std::numeric_limits<quint64>::max())
                                         .arg(options.seed));
    } else {
        // Chosen here and not deeper down, so that the same number can be printed at the end to
        // repeat the run.
        seed = newBatchSeed();
    }
    // Read before the lock is taken, as import does with its CSV.
    const std::optional<QByteArray> bytes = readInputFile(scriptPath, err);
    if (!bytes)
        return kExitNothingDone;
    const QString shownScript = QDir::toNativeSeparators(scriptPath);
    // A failed decoding is only noted in script.error at this point; it is reported further down,
    // once the game has been loaded.
    const BatchScriptText script = decodeBatchScript(*bytes);
    // A run that writes the game holds the lock from its load on; one that does not only reads.
    const bool writesTheGame = !options.dryRun && options.patchPath.isEmpty();
    const QString command = QStringLiteral("written");
    // At most one of these two is set: toWrite with a lock when the game will be written, onlyRead
    // without one otherwise.
    std::optional<GameToWrite> toWrite;
    std::optional<LoadedGame> onlyRead;
    if (writesTheGame) {
        toWrite = openGameToWrite(directory, options.destination, command, err);
    } else {
        onlyRead = loadGame(directory, err);
        // Emptying it makes an unreadable file look like a failed load, so that one test below
        // covers both.
        if (onlyRead && !bothFilesRead(*onlyRead, err))
            onlyRead.reset();
    }
    if (!toWrite && !onlyRead)
        return failed(err, QStringLiteral("nothing changed and no file written"));
    LoadedGame* game = toWrite ? &toWrite->game : &*onlyRead;

    // Parsed even when decoding failed, because program is used again further down. That error
    // then takes the place of a run.
    const BatchProgram program = parseBatchScript(script.text);
    // A decoding error becomes a run that holds only this error and the seed, so it goes through
    // the same report as errors found in the script itself.
    const BatchRun run = script.error ? BatchRun{{*script.error}, {}, {}, {}, seed}
                                      : runBatchScript(program, *game->data, seed);
    if (!run.ok()) {
        // The same limit as in import: at most 20 lines, while the closing message gives the full
        // number.
        for (qsizetype i = 0; i < std::min(run.errors.size(), kListedErrors); ++i)
            write(err, batchErrorLine(shownScript, run.errors[i]) + u'\n');
        if (run.errors.size() > kListedErrors)
            write(
                err,
                QStringLiteral("... and %1 more errors\n").arg(run.errors.size() - kListedErrors));
        return failed(err, QStringLiteral("nothing changed and no file written: %1 in the script "
                                          "(listed above)")
                               .arg(countText(run.errors.size(), "error", "errors")));
    }

    writeFindingLines(out, game->notes);
    // Read only after run.ok() has been tested. The game as loaded is still unchanged beside it,
    // which lets the differences be printed from both.
    const GameData& result = *run.result;
    write(out, diffText(run.changes, *game->data, result));
    write(out, QStringLiteral("%1 in %2.\n")
                   .arg(countText(qsizetype(run.changes.changes.size()), "change", "changes"),
                        countText(run.changedRecordCount(), "record", "records")));
    // Said only when the script draws random numbers, since otherwise every run gives the same
    // result. Both places in the text take the seed: "Seed: 42 (--seed 42 repeats this run)".
    if (program.drawsRandomNumbers())
        write(out, QStringLiteral("Seed: %1 (--seed %1 repeats this run)\n").arg(seed));
    QStringList warnings;
    for (const BatchBlockResult& block : run.blocks) {
        // A block without a match changes nothing and would otherwise go unnoticed; a slip in its
        // condition looks just like that. The warning gives the script and the line.
        if (block.matched == 0)
            warnings.append(QStringLiteral("%1:%2: the block matched no %3: %4")
                                .arg(shownScript, QString::number(block.block.line),
                                     recordKindName(block.block.record), block.block.header));
    }
    // The whole result is checked, so faults that the game had before the script ran are listed as
    // well.
    for (const Finding& finding : recordFindings(result))
        warnings.append(findingLine(finding));
    for (const QString& warning : warnings)
        write(out, QStringLiteral("warning: ") + warning + u'\n');
    // One status for all three endings, so that a dry run answers as the real run would if its
    // write succeeds.
    const int done = game->notes.isEmpty() && warnings.isEmpty() ? kExitClean : kExitFindings;

    if (options.dryRun) {
        write(out, QStringLiteral("Dry run: no file written.\n"));
        return done;
    }
    if (!options.patchPath.isEmpty()) {
        // The patch holds the very changes printed above. Here too the game's own files are ruled
        // out first.
        if (isGameFile(options.patchPath, *game->data, err) ||
            !writeOutputFile(options.patchPath, patchJson(run.changes), err))
            return kExitNothingDone;
        write(out, QStringLiteral("Wrote the patch %1; the game is as it was.\n")
                       .arg(QDir::toNativeSeparators(options.patchPath)));
        return done;
    }
    *game->data = result;
    // toWrite is sure to hold a value: the dry run and the patch, the two cases without one, have
    // returned. The result was copied into the loaded game so that the bookkeeping of its opening
    // still goes with it.
    if (!writeGame(*toWrite, options.choices, command, out, err))
        return kExitNothingDone;
    return done;
}

// The commands' own helps, each after its usage line.
const char* const kImportHelp =
    "Reads CSV files in the form that export writes back into the game in DIR, and writes the\n"
    "game over DIR, or into the existing directory DEST, as resave does.\n"
    "\n"
    "  --players FILE, --teams FILE\n"
    "      The players' and the teams' CSV; one of them, or both. Each row changes the record\n"
    "      that its \"number\" names, or creates it (players up to 2000, teams up to 500).\n"
    "      Only the columns given change. A code may be given by its text column alone\n"
    "      (nationalityText in place of nationality); given both, they must agree, and so must\n"
    "      clubName with the club. UTF-8 with or without a byte-order mark; commas or\n"
    "      semicolons; one leading apostrophe is taken off a text, as export adds it.\n"
    "  --to DEST       Write into DEST and leave DIR as it is.\n"
    "  --force         Write over DIR even when loading it left records out.\n"
    "  --no-backup     Write even when the backup of the files it replaces cannot be made.\n"
    "  --in-place      When no file can be made in the folder, write over the two files\n"
    "                  themselves, after a backup in the user's data folder; a crash during\n"
    "                  that write can damage them.\n"
    "\n"
    "Output: the errors, each with its file, line and column, on standard error; otherwise\n"
    "what the import changed, what check finds in the result (as warnings) and the files\n"
    "written.\n"
    "Exit status: 0 imported; 1 imported, with warnings; 2 nothing written (bad arguments, a\n"
    "file that could not be read, or any error in the CSV).\n";

// The statuses and sample lines told here describe what runDiff returns and prints, so a change to
// either belongs in both places.
const char* const kDiffHelp =
    "Lists what differs between the games in the directories A and B: the players and teams\n"
    "that only one holds and, for each record that both hold, the fields that changed with\n"
    "their old and new values; squads as the members added and removed.\n"
    "\n"
    "  --json          Print the differences as a JSON document.\n"
    "  --patch FILE    Also write them as a patch that apply takes (see the README).\n"
    "\n"
    "Output: one line per changed field, e.g.\n"
    "  player 12 (Marlow Pencroft): batSkill 45 -> 47\n"
    "  team 3 (Larkhaven Dolphins): squad +17 (Ivo Surcroft) -230 (Ann Lee)\n"
    "  player 1201 (Ivo Surcroft): only in B\n"
    "Exit status: 0 the games are the same; 1 they differ; 2 nothing compared (bad\n"
    "arguments, a file that could not be read, or a patch that could not be written).\n";

// Status 1 covers three cases of runApply: skipped conflicts, notes of the load, and a patch that
// the game holds already.
const char* const kApplyHelp =
    "Applies the patch file PATCH, written by 'quilbo-data diff A B --patch PATCH', to the\n"
    "game in DIR, and writes the game over DIR, or into the existing directory DEST, as resave\n"
    "does. A change whose old value the game no longer holds is a conflict, as is a created\n"
    "record whose number the game already uses, and a change that names a created record\n"
    "staying a conflict; all conflicts are listed and nothing is written. A change whose new\n"
    "value the game holds already is listed as already applied.\n"
    "\n"
    "  --skip-conflicts  Apply the changes that fit and list the others.\n"
    "  --renumber        Give the created players and teams the next free numbers after the\n"
    "                    game's last ones, and the squads and clubs that name them the new\n"
    "                    numbers: a patch of new players fits any game.\n"
    "  --to DEST         Write into DEST and leave DIR as it is.\n"
    "  --force           Write over DIR even when loading it left records out.\n"
    "  --no-backup       Write even when the backup of the files it replaces cannot be made.\n"
    "  --in-place        When no file can be made in the folder, write over the two files\n"
    "                    themselves, after a backup in the user's data folder; a crash during\n"
    "                    that write can damage them.\n"
    "\n"
    "Output: the conflicts (record, field, expected, found), what was applied and the files\n"
    "written.\n"
    "Exit status: 0 applied; 1 applied with conflicts skipped, with findings of the load, or\n"
    "already applied (nothing written over DIR); 2 nothing written (bad arguments, a file that\n"
    "could not be read, a patch that is not sound, or conflicts).\n";

// The rule that nothing is written on a conflict is the early return in runMerge; --prefer is the
// way past it.
const char* const kMergeHelp =
    "Brings the changes that the game in THEIRS made to the game in BASE into the game in\n"
    "MINE, and writes it over MINE, or into the existing directory DEST, as resave does. A\n"
    "field that one side changed takes that side's value, one that both changed alike takes\n"
    "it, one that both changed otherwise is a conflict. Squads merge member by member; a\n"
    "record THEIRS created is taken where MINE holds no record of that number, and one THEIRS\n"
    "removed goes where MINE holds it as BASE did. With any conflict nothing is written.\n"
    "\n"
    "  --prefer mine|theirs  Settle every conflict for one side (the conflicts are still\n"
    "                        listed).\n"
    "  --renumber            Give the players and teams THEIRS created the next free numbers\n"
    "                        after MINE's, and the squads and clubs that name them the new ones.\n"
    "  --patch FILE          Write the merge's changes to MINE as a patch, in place of the game.\n"
    "  --to DEST             Write into DEST and leave MINE as it is.\n"
    "  --force               Write over MINE even when loading it left records out.\n"
    "\n"
    "Output: the conflicts, one a line (record, field, base, mine, theirs), what was merged and\n"
    "the files written.\n"
    "Exit status: 0 merged; 1 merged with conflicts settled by --prefer, or with findings of\n"
    "MINE's load; 2 nothing written (bad arguments, a file that could not be read, or\n"
    "conflicts).\n";

// Fills WriteChoices by position. All three members are bool, so a changed order would still
// compile and quietly swap what the options do.
WriteChoices writeChoices(const CommandCall& call) {
    return {call.isSet(kForceOption), call.isSet(kNoBackupOption), call.isSet(kInPlaceOption)};
}

// Ends with a heading and a blank line because batchHelp puts the description of the script
// language straight after it.
const char* const kBatchHelp =
    "Runs the batch script SCRIPT on the game in DIR: each block changes every player or team\n"
    "that its condition matches. Prints each change as diff prints it, the number of changes\n"
    "and records, and a warning for each block that matched no record and for what check\n"
    "finds in the result; then writes the game over DIR, or into the existing directory DEST,\n"
    "as resave does. Any error in the script is told, and then nothing is written.\n"
    "\n"
    "  --to DEST       Write into DEST and leave DIR as it is.\n"
    "  --seed N        The seed of the random numbers (0 to 18446744073709551615); without it\n"
    "                  one is chosen and printed, so that the run can be repeated.\n"
    "  --dry-run       Print the changes and write nothing.\n"
    "  --patch FILE    Write the changes as a patch that apply takes, and leave the game as\n"
    "                  it is: applying FILE to DIR gives the files the batch would write.\n"
    "  --force         Write over DIR even when loading it left records out.\n"
    "  --no-backup, --in-place\n"
    "                  As for resave: write without a backup when none can be made; write\n"
    "                  over the two files when their folder cannot be written.\n"
    "\n"
    "Exit status: 0 done; 1 done with warnings; 2 nothing written (bad arguments, a file that\n"
    "could not be read or written, or any error in the script).\n"
    "\n"
    "The language of scripts\n"
    "\n";

// batch --help: its options, then the language, whose lists of fields come from the table of
// fields.
const char* batchHelp() {
    // Static, so that the text is built once and the pointer returned, which the command table
    // keeps, stays valid until the program ends.
    static const QByteArray help = (QLatin1String(kBatchHelp) + batchLanguageHelp()).toUtf8();
    return help.constData();
}

// The options that one command alone takes, and those of batch that diff takes too.
constexpr Option kRawOption{"raw"};
// An option with a second text is read through value(), one without through isSet(). That text is
// only the placeholder shown in the synopsis. diff, merge and batch share this option.
constexpr Option kPatchOption{"patch", "FILE"};
constexpr Option kSkipConflictsOption{"skip-conflicts"};
constexpr Option kRenumberOption{"renumber"};
// The two words in the placeholder are for the reader; preferenceNamed is what accepts or refuses
// the value.
constexpr Option kPreferOption{"prefer", "mine|theirs"};
constexpr Option kFixOption{"fix"};
// Declared as text like any other value; runBatch turns it into a number and checks its range.
constexpr Option kSeedOption{"seed", "N"};
constexpr Option kDryRunOption{"dry-run"};

} // namespace

// Built on the first call and kept until the program ends, so pointers into it stay valid. Each
// entry names its options by address and carries the function that runs it.
const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {.name = "check",
         .operands = {QStringLiteral("DIR")},
         .operandsText = "one directory",
         .options = {&kJsonOption, &kFixOption, &kToOption, &kForceOption, &kNoBackupOption,
                     &kInPlaceOption},
         .summary =
             "Report every fault found in the two files, one a line, or as a JSON document.\n"
             "--fix mends each fault that has one sound mend (a statistic outside its\n"
             "range to the nearest end of it; a club to the one squad holding the player,\n"
             "or to 0 when none does), prints what it changed and what remains, and\n"
             "writes the game as resave does.",
         .run =
             [](const CommandCall& call) {
                 // Without --fix, check writes nothing. Options that steer a write are therefore
                 // refused, so that nobody takes the files for fixed.
                 if (!call.isSet(kFixOption)) {
                     if (call.isSet(kToOption) || call.isSet(kForceOption) ||
                         call.isSet(kNoBackupOption) || call.isSet(kInPlaceOption))
                         return badArguments(call.err,
                                             QStringLiteral("--to, --force, --no-backup and "
                                                            "--in-place go with --fix"));
                     return runCheck(call.operand(0), call.isSet(kJsonOption), call.out, call.err);
                 }
                 // The fix prints lines of differences and counts, which have no JSON form here.
                 if (call.isSet(kJsonOption))
                     return badArguments(call.err, QStringLiteral("--fix prints what it changes "
                                                                  "as lines; it does not take "
                                                                  "--json"));
                 return runCheckFix(call.operand(0), call.value(kToOption), writeChoices(call),
                                    call.out, call.err);
             }},
        {.name = "export",
         .operands = {QStringLiteral("DIR")},
         .operandsText = "one directory",
         .options = {&kPlayersOption, &kTeamsOption, &kRawOption},
         .summary =
             "Write the players and the teams as CSV (UTF-8, a header row); FILE - is standard\n"
             "output. A text cell that starts with =, +, -, @, a tab, a carriage return or an\n"
             "apostrophe gets an apostrophe in front, so that spreadsheet programs do not run it\n"
             "as a formula; --raw writes every text unchanged.",
         .run =
             [](const CommandCall& call) {
                 // The guarded form is the default, and only --raw leaves texts such as "=1+1"
                 // without their leading apostrophe.
                 return runExport(call.operand(0), call.value(kPlayersOption),
                                  call.value(kTeamsOption),
                                  call.isSet(kRawOption) ? CsvText::Raw : CsvText::ForSpreadsheets,
                                  call.out, call.err);
             }},
        {.name = "resave",
         .operands = {QStringLiteral("DIR")},
         .operandsText = "one directory",
         .options = {&kToOption, &kForceOption, &kNoBackupOption, &kInPlaceOption},
         .summary =
             "Write both files back in the game's form, into the existing directory DEST when\n"
             "given. Over DIR itself it refuses when loading left records out, unless --force,\n"
             "and first keeps the files it replaces in DIR/backups/<date> <time>/ (the newest\n"
             "10 are kept); --no-backup writes when no backup can be made, --in-place writes\n"
             "over the files when their folder cannot be written. It writes nothing when a file\n"
             "changed on disk while it ran, and waits for another program's save to end.",
         .run =
             [](const CommandCall& call) {
                 return runResave(call.operand(0), call.value(kToOption), writeChoices(call),
                                  call.out, call.err);
             }},
        {.name = "import",
         .operands = {QStringLiteral("DIR")},
         .operandsText = "one directory",
         .options = {&kPlayersOption, &kTeamsOption, &kToOption, &kForceOption, &kNoBackupOption,
                     &kInPlaceOption},
         .summary =
             "Read CSV files in export's form back into the game and write it as resave does.",
         .help = kImportHelp,
         .run =
             [](const CommandCall& call) {
                 return runImport(call.operand(0), call.value(kPlayersOption),
                                  call.value(kTeamsOption), call.value(kToOption),
                                  writeChoices(call), call.out, call.err);
             }},
        {.name = "diff",
         .operands = {QStringLiteral("A"), QStringLiteral("B")},
         .operandsText = "two directories",
         .options = {&kJsonOption, &kPatchOption},
         .summary = "List what differs between the games in A and B; write it as a patch to FILE.",
         .help = kDiffHelp,
         .run =
             [](const CommandCall& call) {
                 return runDiff(call.operand(0), call.operand(1), call.isSet(kJsonOption),
                                call.value(kPatchOption), call.out, call.err);
             }},
        {.name = "apply",
         .operands = {QStringLiteral("DIR"), QStringLiteral("PATCH")},
         .operandsText = "a directory and a patch file",
         .options = {&kToOption, &kSkipConflictsOption, &kRenumberOption, &kForceOption,
                     &kNoBackupOption, &kInPlaceOption},
         .summary = "Apply a patch that diff wrote, and write the game as resave does.",
         .help = kApplyHelp,
         .run =
             [](const CommandCall& call) {
                 // skipConflicts and renumber are neighbouring bools in runApply, so their order
                 // here has to match its parameters.
                 return runApply(call.operand(0), call.operand(1), call.value(kToOption),
                                 call.isSet(kSkipConflictsOption), call.isSet(kRenumberOption),
                                 writeChoices(call), call.out, call.err);
             }},
        {.name = "merge",
         .operands = {QStringLiteral("BASE"), QStringLiteral("MINE"), QStringLiteral("THEIRS")},
         .operandsText = "three directories",
         .options = {&kToOption, &kPreferOption, &kRenumberOption, &kPatchOption, &kForceOption,
                     &kNoBackupOption, &kInPlaceOption},
         .summary = "Bring the changes THEIRS made to BASE into MINE, and write it as resave does.",
         .help = kMergeHelp,
         .run =
             [](const CommandCall& call) {
                 // The list keeps the order BASE, MINE, THEIRS, which runMerge relies on when it
                 // picks a game by index.
                 return runMerge({call.operand(0), call.operand(1), call.operand(2)},
                                 call.value(kToOption), call.value(kPreferOption),
                                 call.isSet(kRenumberOption), call.value(kPatchOption),
                                 writeChoices(call), call.out, call.err);
             }},
        {.name = "batch",
         .operands = {QStringLiteral("DIR"), QStringLiteral("SCRIPT")},
         .operandsText = "a directory and a script",
         .options = {&kToOption, &kSeedOption, &kDryRunOption, &kPatchOption, &kForceOption,
                     &kNoBackupOption, &kInPlaceOption},
         .summary = "Run a batch script of rules that change every player or team they match,\n"
                    "print the changes, and write the game as resave does.",
         .help = batchHelp(),
         .run =
             [](const CommandCall& call) {
                 // The inner braces fill BatchOptions in the order of its members: destination,
                 // seed, dry run, patch and write choices.
                 return runBatch(call.operand(0), call.operand(1),
                                 {call.value(kToOption), call.value(kSeedOption),
                                  call.isSet(kDryRunOption), call.value(kPatchOption),
                                  writeChoices(call)},
                                 call.out, call.err);
             }},
    };
    return table;
}

// Matches the full name exactly, without abbreviations or other letter case. The result is null
// for an unknown name, so the caller has to test it; otherwise it points into the table and must
// not be deleted.
const Command* findCommand(const QString& name) {
    for (const Command& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Built from the table entry alone, so it cannot drift from what the command takes. For diff it
// gives "diff A B [--json] [--patch FILE]".
QString Command::synopsis() const {
    QString text = QLatin1String(name);
    for (const QString& operand : operands)
        text += u' ' + operand;
    for (const Option* option : options) {
        text += QStringLiteral(" [--") + QLatin1String(option->name);
        // A plain switch has no placeholder to show, so it closes right after its name.
        if (option->takesValue())
            text += u' ' + QLatin1String(option->valueName);
        text += u']';
    }
    return text;
}

// Compares names and not addresses, and expects the name without its leading dashes, as the
// options store it.
bool Command::takes(const QString& optionName) const {
    for (const Option* option : options) {
        if (optionName == QLatin1String(option->name))
            return true;
    }
    return false;
}

} // namespace quilbo::datatool

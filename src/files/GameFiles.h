#pragma once

#include "model/GameData.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace quilbo {

inline const QString kPlayersFileName = QStringLiteral("players.dat");
inline const QString kTeamsFileName = QStringLiteral("teams.dat");
// A full game is about 250 KB; a larger file than this is refused unread.
inline constexpr qint64 kGameFileSizeLimit = 16 * 1024 * 1024;

// "teams.dat and players.dat not found in current directory.": a directory without both files.
QString missingGameFilesMessage();
// Why a load read nothing, naming each file that was not read and the reason; for a directory
// that lacks the files it is missingGameFilesMessage().
QString gameNotReadMessage(const LoadReport& report);

// The warning after a load that left something out or finished an interrupted save: at most
// kWarningListLength entries of each kind in the text, then "and N more", and then the whole list
// in the details. Empty when there is nothing to tell.
struct LoadWarning {
    QString text;
    QString details; // only when a list was cut short in the text
    bool isEmpty() const { return text.isEmpty(); }
};
inline constexpr int kWarningListLength = 20;
LoadWarning loadWarning(const LoadReport& report);

// Why reading stopped before the text that was not read, for players.dat or teams.dat.
QString whyTextWasNotRead(const QString& fileName);

// What saving `data` now would drop of the files it was loaded from, one line per file (for
// example "players.dat: the text from line 2 on was not read; saving replaces it with 0
// players"), from data.loadReport and the records; empty when the load took everything.
QStringList whatSavingDrops(const GameData& data);

// Reads players.dat, then teams.dat, from the paths in `data` into its tables. Entries the files
// do not mention keep their contents. When either file cannot be read, or is larger than
// kGameFileSizeLimit, nothing is loaded from either and the tables stay untouched; the report
// says which file failed and why. Opening a game directory goes through openGameDirectory, which
// also finishes an interrupted save first.
LoadReport LoadGameFiles(GameData& data);

// The same load from file contents already in memory. A UTF-8 byte-order mark at the start of
// either file is skipped.
LoadReport loadGameFromBytes(GameData& data, const QByteArray& playersBytes,
                             const QByteArray& teamsBytes);

struct SaveResult {
    bool ok = false;
    QString failedFile; // "players.dat" or "teams.dat" when a file of the game failed
    QString message;    // for the user, when !ok
    // After a failure: both files on disk are as before the save. When false, both are the new
    // ones (or, only when undoing a failed step failed too, the message says how they stand and
    // the next opening of the game finishes the save).
    bool originalsUnchanged = true;
    explicit operator bool() const { return ok; }
};

// The steps of a save, in order; the seam in SaveOptions is asked before each one.
enum class SaveStep {
    WritePlayers,       // players.dat.new written
    WriteTeams,         // teams.dat.new written; then both are synced
    BackupPlayers,      // first save of an opening: players.dat linked into the new backup
    BackupTeams,        // teams.dat linked beside it
    BackupFinish,       // the backup folder takes its name and is synced
    KeepOldPlayers,     // players.dat linked to players.dat.old, to undo its replacement
    WriteMarker,        // the commit marker created and the folder synced: from here on the
                        // save is finished even when it is interrupted
    ReplacePlayers,     // players.dat.new renamed over players.dat
    ReplaceTeams,       // teams.dat.new renamed over teams.dat
    SyncFolder,         // the renames synced
    RemoveMarker,       // players.dat.old and the marker removed
    PruneBackups,       // a backup beyond the newest kBackupsKept marked for removal
    RemovePrunedBackup, // its files removed
};
enum class StepSeam {
    Run,  // the step runs
    Fail, // the step fails as if the system refused it
    Stop, // the save ends here and leaves everything as it stands, as when the program is killed
};

struct SaveOptions {
    // Writes the bytes and returns how many were written; tests put a failing device here.
    std::function<qint64(QIODevice&, const QByteArray&)> write;
    // Asked before each step; tests make a step fail or stop the save there.
    std::function<StepSeam(SaveStep)> atStep;
    // The time that names a backup; tests fix it.
    std::function<QDateTime()> now;
};
inline StepSeam seamAt(const SaveOptions& options, SaveStep step) {
    return options.atStep ? options.atStep(step) : StepSeam::Run;
}
// The reason given for a step that the seam makes fail.
inline QString refusedBySeam() {
    return QStringLiteral("the system refused it");
}

// Writes both files completely beside their originals (players.dat.new, teams.dat.new) and syncs
// them; for the first save after the game was opened (data.backupBeforeNextSave) keeps the files
// it replaces in backups/; then writes the commit marker, renames both into place, syncs the
// folder and removes the marker. Whatever fails or interrupts it, the two files on disk are
// wholly the old pair or wholly the new one: an interrupted save is finished or cleared by the
// next openGameDirectory.
SaveResult SaveGameFiles(const GameData& data, const SaveOptions& options = {});

// The exact bytes that SaveGameFiles writes; an error text instead when a name cannot be written.
struct FileBytes {
    QByteArray bytes;
    QString error;
};
FileBytes playersFileBytes(const GameData& data);
FileBytes teamsFileBytes(const GameData& data);

inline constexpr int kPlayerRecordLines = 21;
inline constexpr int kTeamRecordLines = 30;
inline constexpr int kTeamsEndMarkerLines = 20;

} // namespace quilbo

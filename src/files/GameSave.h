#pragma once

#include "FolderLocks.h"
#include "OpenedGame.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>

namespace quilbo {

struct SaveResult {
    enum class Outcome {
        Saved,
        Failed,
        // Nothing was written, and the caller may ask the user and try again:
        ChangedOnDisk,     // a file changed on disk since the opening read or wrote it (changes)
        NoBackup,          // the first save's backup cannot be made (backupProblem)
        FolderNotWritable, // no file can be made beside the game files, which can be written
    };
    Outcome outcome = Outcome::Failed;
    bool ok = false;
    QString failedFile; // "players.dat" or "teams.dat" when a file of the game failed
    QString message;    // for the user, when !ok
    // After a failure: both files on disk are as before the save. When false, both are the new
    // ones (or, only when undoing a failed step failed too, the message says how they stand and
    // the next opening of the game finishes the save).
    bool originalsUnchanged = true;
    QList<DiskChange> changes; // ChangedOnDisk
    QString backupProblem;     // NoBackup: why no backup can be made
    QString recoveryNote;      // what the save first did about an earlier save left interrupted
    explicit operator bool() const { return ok; }
};

// The steps of a save, in order; the seam in SaveOptions is asked before each one.
enum class SaveStep {
    BeginSave,          // the journal written, naming what the save will make
    WritePlayers,       // the new players.dat written beside the old one
    WriteTeams,         // the new teams.dat written; then both are synced
    BackupPlayers,      // first save of an opening: players.dat linked into the new backup
    BackupTeams,        // teams.dat linked beside it
    BackupFinish,       // the backup folder takes its name
    KeepOldPlayers,     // players.dat linked to a second name, to undo its replacement
    Commit,             // the journal synced and renamed to the commit marker, the folder
                        // synced: from here on the save is finished even when it is interrupted
    ReplacePlayers,     // the new players.dat renamed over players.dat
    ReplaceTeams,       // the new teams.dat renamed over teams.dat
    SyncFolder,         // the renames synced
    RemoveOldPlayers,   // the second name of the old players.dat removed
    PruneBackups,       // a backup beyond the newest kBackupsKept marked for removal
    RemovePrunedBackup, // its files removed
    EndSave,            // the commit marker removed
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
    // The user chose to write over files that changed on disk since the opening.
    bool overwriteChangesOnDisk = false;
    // The caller holds the folder's save lock already (quilbo-data, from before its load).
    const SaveLock* heldLock = nullptr;
    // How long to wait for another program's save.
    int lockWaitMs = kLockWaitMs;
    // For a caller that tells the user first: what is left once the new pair is in place and on
    // the disk (the old players.dat's second name, the backups beyond the newest kept, the
    // marker) is done on a thread of its own after the save has returned, still holding the
    // folder's lock; finishTidyingUp() waits for it. Only with the save's own lock.
    bool tidyUpAfterReturning = false;
};
inline StepSeam seamAt(const SaveOptions& options, SaveStep step) {
    return options.atStep ? options.atStep(step) : StepSeam::Run;
}
// The reason given for a step that the seam makes fail.
inline QString refusedBySeam() {
    return QStringLiteral("the system refused it");
}

// Writes both files of `data` as one step, holding the folder's save lock: first finishes or
// clears a save that was left interrupted there; refuses (with nothing written) when a file changed
// on disk since `opened` read or wrote it, unless options.overwriteChangesOnDisk; then writes both
// files completely beside the files they replace (where a link of them leads) and syncs them; for
// the first save after the game was opened keeps the files it replaces in backups/; then commits,
// renames both into place and syncs the folder. Whatever fails or interrupts it, the two files on
// disk are wholly the old pair or wholly the new one: an interrupted save is finished or cleared
// by the next opening or save. `opened` then knows the files as written. A folder that cannot be
// written is saved over in place only when opened.savingInPlace.
SaveResult SaveGameFiles(const GameData& data, OpenedGame& opened, const SaveOptions& options = {});

// Waits for the tidying up that a save left to run after it returned (tidyUpAfterReturning). Every
// save and every opening of a game waits for it first, and so does the list of backups.
void finishTidyingUp();

// The save of a game that was not opened from its folder (one made in memory): no backup, no
// look for changes on disk.
SaveResult saveNewGame(const GameData& data, const SaveOptions& options = {});

} // namespace quilbo

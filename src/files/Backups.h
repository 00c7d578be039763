#pragma once

#include "GameSave.h"
#include "OpenedGame.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace quilbo {

// Before the first save of an opened game replaces its files, the pair it replaces is kept in
// backups/<date> <time>/ inside the game directory ("2026-01-05 14-03-22", and "... (2)" for a
// second one within the same second). A game folder that cannot be written, saved over in place,
// keeps them in the user's data folder instead (UserDataFolder.h), one before each such save. The
// newest kBackupsKept are kept in either place.
inline const QString kBackupsFolderName = QStringLiteral("backups");
inline constexpr int kBackupsKept = 10;

struct BackupFolder {
    QString name;
    QString path;
    QString stamp;    // "2026-01-05 14-03-22": the local time it was made, as the name gives it
    int sequence = 1; // 2 for "... (2)"
    QDateTime time() const;
};

// The backups of the game directory, newest first: the real folders (no links) of backups/, and
// of the user's data folder for it, whose names this program gives. Anything else there is
// neither listed nor ever removed.
QList<BackupFolder> listBackups(const QString& gameDirectory);

// Whether `name` is that of a finished backup ("2026-01-05 14-03-22", "... (2)").
bool isBackupName(const QString& name);

// The name for a backup made at `time` that none of `taken` has.
QString backupNameFor(const QDateTime& time, const QStringList& taken);

// A backup with what it holds, for the user to choose from.
struct BackupSummary {
    BackupFolder folder;
    int players = 0;
    int teams = 0;
    QString error; // why it cannot be read; empty when it can
};
QList<BackupSummary> summariseBackups(const QString& gameDirectory);

// The game as the backup holds it, as the current game of `gameDirectory`: its records come from
// the backup, its paths are the game directory's. Nothing is written. The opening of the game in
// use goes on with it (the files on disk are still the ones it read), its next save keeping a
// backup again.
std::unique_ptr<GameData> openBackup(const QString& gameDirectory, const BackupFolder& backup);

namespace backups {

// The names' endings of a backup folder while it is being made and while it is being removed.
inline const QString kUnfinishedSuffix = QStringLiteral(".partial");
inline const QString kRemovingSuffix = QStringLiteral(".removing");

// Pieces of the save and of its recovery.

// The backup a save is to make in `folder` (backups/ of the game, or the user's data folder's):
// its name, and the backups that go once it is made so that kBackupsKept stay with it. Only
// folders that this program made and that hold nothing but the game files are ever removed, and
// never the new one, whatever the others' dates.
struct Plan {
    QString folder;
    QString name;
    QStringList pruned;
    // Copies, not second names of the files: for a save that writes over the files in place.
    bool copies = false;
};
Plan plan(const QString& folder, const QDateTime& time);

// Makes the backup of the files at `sources` (players.dat, then teams.dat; a link is followed),
// as `name` + kUnfinishedSuffix first and renamed when whole. Empty when made, otherwise the
// reason (and nothing of it is left); `stopped` when a seam stopped the save there.
QString make(const Plan& plan, const QString (&sources)[2], const SaveOptions& options,
             bool& stopped);
// Removes the backups of the plan's list; false when one was left half removed, which the save's
// marker then names for the recovery to finish. `stopped` when a seam stopped the save there.
bool prune(const Plan& plan, const SaveOptions& options, bool& stopped);
// Removes the backup `name` of `folder` that a save left unfinished (`name` + suffix): only the
// game files in it and then the folder, when nothing else is in it. True when it is gone.
bool removeUnfinished(const QString& folder, const QString& name, const QString& suffix);

} // namespace backups

} // namespace quilbo

#pragma once

#include "GameFiles.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace quilbo {

// Before the first save of an opened game replaces its files, the pair it replaces is kept in
// backups/<date> <time>/ inside the game directory ("2026-01-05 14-03-22", and "... (2)" for a
// second one within the same second). The newest kBackupsKept are kept.
inline const QString kBackupsFolderName = QStringLiteral("backups");
inline constexpr int kBackupsKept = 10;

struct BackupFolder {
    QString name;
    QString path;
    QString stamp;    // "2026-01-05 14-03-22": the local time it was made, as the name gives it
    int sequence = 1; // 2 for "... (2)"
    QDateTime time() const;
};

// The backups of the game directory, newest first: the folders of backups/ whose names this
// program gives. Anything else there is neither listed nor ever removed.
QList<BackupFolder> listBackups(const QString& gameDirectory);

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
// the backup, its paths are the game directory's, and its first save keeps a backup of the files
// it replaces, as for any game opened. Nothing is written.
std::unique_ptr<GameData> openBackup(const QString& gameDirectory, const BackupFolder& backup);

namespace backups {

// The name's ending of a backup folder while it is being made.
inline const QString kUnfinishedSuffix = QStringLiteral(".partial");

// Pieces of the save and of its recovery.
struct Made {
    QString error; // for the user, when the backup could not be made
    bool stopped = false;
    QString playersPath;         // the backup of players.dat, when there was one to keep
    QList<BackupFolder> backups; // all backups with the new one, newest first
};
Made make(const QString& gameDirectory, const QDateTime& time, const SaveOptions& options);
// Removes the oldest of the backups (newest first) beyond kBackupsKept; false when a seam
// stopped it.
bool prune(const QList<BackupFolder>& backups, const SaveOptions& options);
// Removes the folders that a backup or a pruning left unfinished; the names removed.
QStringList removeUnfinished(const QString& gameDirectory);

} // namespace backups

} // namespace quilbo

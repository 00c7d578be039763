#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the Options window's drive, directory and file lists show; file-system work only, so that
// it can be tried without any window.
namespace quilbo::settings {

// One line of the directory list: the open folder's path from the root down (open folders), then
// the open folder's subfolders, hidden ones too (a game may lie under ~/.wine).
struct DirectoryListEntry {
    QString name;  // what the line reads: the folder's name, the root's full path
    QString path;  // the folder's full path, native separators
    int depth = 0; // 0 for the root
    bool onOpenPath = false;
};

// The lines for a directory list open at `openDirectory` (an absolute path).
QList<DirectoryListEntry> directoryListEntries(const QString& openDirectory);

// `path` made absolute and clean, with native separators: how the directory list reports it.
QString reportedDirectoryPath(const QString& path);

// `path` itself when it is an existing directory, else the nearest existing folder above it.
QString nearestExistingDirectory(const QString& path);

// The files of `directory` whose names end in ".dat" in any letter case, in name order; hidden
// files too, since the data files of a game on Windows may carry the hidden attribute.
QStringList datFileNames(const QString& directory);

// True when the names include "teams.dat" and "players.dat", letter case counting; looks no
// further than it needs to.
bool bothDataFilesListed(const QStringList& fileNames);

// One entry of the drive list: a file-system root or a mounted volume.
struct DriveEntry {
    QString rootPath; // native separators
    QString caption;
};

QList<DriveEntry> driveEntries();

// The root of the volume that holds `path`.
QString driveOf(const QString& path);

// The folder a change to that drive opens: the program's working folder when it lies on that
// drive, else the drive's root.
QString openingDirectoryOnDrive(const QString& rootPath);

// False when the volume cannot be read: not mounted, no medium, or its root not a readable folder.
bool driveReadable(const QString& rootPath);

} // namespace quilbo::settings

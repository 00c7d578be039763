/*
 * Reads folders, data file names and drives from the file system and returns them as plain strings
 * and lists. Paths pass through internalPath on the way in and get native separators on the way
 * out, so callers may use either form. No state is kept between calls: each one looks at the disk
 * afresh. driveOf relies on nearestExistingDirectory, and openingDirectoryOnDrive in turn relies
 * on driveOf.
 */
#include "DirectoryLists.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace quilbo::settings {
namespace {

// Separators are converted first, so that cleanPath sees only forward slashes. On Windows
// "C:\Games\..\Quilbo\" becomes "C:/Quilbo".
QString internalPath(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// Compares the cleaned text only: letter case counts and symbolic links are not followed.
bool samePath(const QString& a, const QString& b) {
    return internalPath(a) == internalPath(b);
}

} // namespace

QString reportedDirectoryPath(const QString& path) {
    return QDir::toNativeSeparators(
        QDir::cleanPath(QFileInfo(internalPath(path)).absoluteFilePath()));
}

QList<DirectoryListEntry> directoryListEntries(const QString& openDirectory) {
    // The folders from the root down to the open one.
    QStringList openPath;
    // A relative path is completed from the working folder. Cleaning removes "..", so each step up
    // in the loop climbs exactly one level.
    QString folder = QDir::cleanPath(QFileInfo(internalPath(openDirectory)).absoluteFilePath());
    while (true) {
        openPath.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        // At the root there is no further parent, so without this test the loop would not end.
        // "/home/games/quilbo" yields "/", "/home", "/home/games" and the folder itself.
        if (parent == folder || QDir(folder).isRoot())
            break;
        folder = parent;
    }

    QList<DirectoryListEntry> entries;
    for (qsizetype depth = 0; depth < openPath.size(); ++depth) {
        const QString& path = openPath[depth];
        // QFileInfo gives an empty file name for a root, hence the full path at depth 0.
        const QString name =
            depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        entries.append({name, QDir::toNativeSeparators(path), int(depth), true});
    }
    // Depths on the open path start at 0, so its length is the depth one level below the open
    // folder: four folders have depths 0 to 3, and their subfolders get 4.
    const int subfolderDepth = int(openPath.size());
    // An unreadable or vanished folder gives an empty list here, and the result then holds the
    // open path alone.
    const QFileInfoList subfolders =
        QDir(openPath.last())
            .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& subfolder : subfolders)
        entries.append({subfolder.fileName(),
                        QDir::toNativeSeparators(subfolder.absoluteFilePath()), subfolderDepth,
                        false});
    return entries;
}

QString nearestExistingDirectory(const QString& path) {
    QString folder = QDir::cleanPath(QFileInfo(internalPath(path)).absoluteFilePath());
    // Climbs until a folder exists. If not even the root does, the loop stops there and the root
    // is returned all the same.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return QDir::toNativeSeparators(folder);
}

QStringList datFileNames(const QString& directory) {
    QStringList names = QDir(internalPath(directory))
                            .entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // Only whole names are dropped; order and spelling stay as on disk, which matters because
    // bothDataFilesListed compares letter case.
    names.removeIf([](const QString& name) {
        return !name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive);
    });
    return names;
}

bool bothDataFilesListed(const QStringList& fileNames) {
    bool teamsSeen = false;
    bool playersSeen = false;
    for (const QString& name : fileNames) {
        teamsSeen = teamsSeen || name == QLatin1String("teams.dat");
        playersSeen = playersSeen || name == QLatin1String("players.dat");
        if (teamsSeen && playersSeen)
            return true;
    }
    return false;
}

// Gathers QDir's roots first and the mounted volumes second. The add helper skips a root that is
// already listed, so one found by both sources appears once, with the caption it got first.
QList<DriveEntry> driveEntries() {
    QList<DriveEntry> drives;
    const auto add = [&drives](const QString& rootPath, const QString& volumeName) {
        const QString root = QDir::toNativeSeparators(rootPath);
        if (root.isEmpty())
            return;
        for (const DriveEntry& drive : std::as_const(drives))
            if (samePath(drive.rootPath, root))
                return;
        // A volume named DATA at /mnt/games reads "/mnt/games [DATA]"; without a name the root
        // stands alone.
        drives.append({root, volumeName.isEmpty()
                                 ? root
                                 : root + QStringLiteral(" [") + volumeName + QLatin1Char(']')});
    };
    for (const QFileInfo& root : QDir::drives())
        add(root.absoluteFilePath(), QStorageInfo(root.absoluteFilePath()).name());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A single file mounted into the tree is no drive to choose a folder on.
        if (volume.isValid() && !QFileInfo(volume.rootPath()).isFile())
            add(volume.rootPath(), volume.name());
    }
    std::sort(drives.begin(), drives.end(), [](const DriveEntry& a, const DriveEntry& b) {
        return a.rootPath.compare(b.rootPath, Qt::CaseInsensitive) < 0;
    });
    return drives;
}

QString driveOf(const QString& path) {
    // The volume is asked about an existing folder, so a path whose last parts are gone still
    // leads to the drive it would lie on.
    const QStorageInfo volume(internalPath(nearestExistingDirectory(path)));
    if (volume.isValid())
        return QDir::toNativeSeparators(volume.rootPath());
    return QDir::toNativeSeparators(QDir(internalPath(path)).rootPath());
}

QString openingDirectoryOnDrive(const QString& rootPath) {
    const QString workingFolder = QDir::currentPath();
    if (samePath(driveOf(workingFolder), rootPath))
        return reportedDirectoryPath(workingFolder);
    return reportedDirectoryPath(rootPath);
}

bool driveReadable(const QString& rootPath) {
    const QString root = internalPath(rootPath);
    const QFileInfo rootFolder(root);
    if (!rootFolder.isDir() || !rootFolder.isReadable())
        return false;
    // A readable root folder is not enough: the volume must also report itself ready, which a
    // drive without a disc does not.
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady();
}

} // namespace quilbo::settings

#include "OpenedGame.h"

#include "RegularFile.h"

namespace quilbo {
namespace {

FileStamp stampNow(const QString& path) {
    const FileRead read = readRegularFile(path, kGameFileSizeLimit);
    if (read.ok())
        return FileStamp{read.identity, read.bytes};
    // A file too large to read is there all the same, and differs from any the opening knew.
    FileStamp stamp;
    stamp.identity = read.problem == FileRead::Problem::Missing ? filesystem::FileIdentity{}
                                                                : filesystem::identityOf(path);
    return stamp;
}

} // namespace

FilesRead stampsOnDisk(const GameData& data) {
    return {stampNow(data.playersFilePath), stampNow(data.teamsFilePath)};
}

QList<DiskChange> changesOnDisk(const GameData& data, OpenedGame& opened) {
    QList<DiskChange> changes;
    if (!opened.onDisk)
        return changes;
    const struct {
        const QString* name;
        const QString* path;
        FileStamp* known;
    } files[] = {{&kPlayersFileName, &data.playersFilePath, &opened.onDisk->players},
                 {&kTeamsFileName, &data.teamsFilePath, &opened.onDisk->teams}};
    for (const auto& [name, path, known] : files) {
        // The same file with the same size and time is taken as unchanged without reading it.
        const filesystem::FileIdentity identity = filesystem::identityOf(*path);
        if (identity == known->identity)
            continue;
        const FileStamp now = stampNow(*path);
        if (now.sameBytes(*known) && now.identity.exists) {
            *known = now;
            continue;
        }
        if (!now.identity.exists && !known->identity.exists)
            continue;
        DiskChange change;
        change.fileName = *name;
        change.removed = !now.identity.exists;
        if (!change.removed)
            change.modified = now.modified();
        changes.append(change);
    }
    return changes;
}

} // namespace quilbo

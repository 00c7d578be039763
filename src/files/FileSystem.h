#pragma once

// The few file-system operations that the safe save and its recovery need with guarantees that
// QFile does not give: a rename that replaces its target in one step, hard links, and syncing a
// folder. Each returns an empty text on success, otherwise the system's reason.

#include <QFileDevice>
#include <QString>

namespace quilbo::filesystem {

// Renames `from` to `to`, replacing `to` if it exists, in one step: at no moment is there no
// file `to` (rename(2) on POSIX, MoveFileEx with MOVEFILE_REPLACE_EXISTING on Windows).
QString replaceFile(const QString& from, const QString& to);

// Makes `to` a second name of the file `from` (a hard link, which costs no copy); where the file
// system has no hard links, copies it and syncs the copy.
QString linkOrCopy(const QString& from, const QString& to);

// Writes the folder's entries (creations, renames, removals) to the disk (fsync on the folder on
// POSIX; nothing to do on Windows, where renames are written through).
QString syncFolder(const QString& folder);

// Starts writing the file's data to the disk without waiting, so that the syncs that follow
// overlap; a hint only.
void startWritingOut(QFileDevice& file);
// Writes the file's contents to the disk.
bool syncFile(QFileDevice& file);

// Removes a file; nothing to do when it is not there.
QString removeFile(const QString& path);
// Removes a folder with everything in it; nothing to do when it is not there.
QString removeFolder(const QString& path);

bool exists(const QString& path);

} // namespace quilbo::filesystem

#pragma once

// The one way every file the program is given to read is opened (the game files, editor.dat, CSV
// and patch files): only a regular file, or a link to one, is read; a folder, a named pipe or a
// device is refused with its reason before anything is read from it, and nothing is read past
// the reader's limit. And the one way a file that the user names is written: beside it, then
// renamed over it.

#include "FileSystem.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>

namespace quilbo {

// Opens the file for reading; empty when it is open, otherwise the reason (naming the path).
// `missing` tells that there is no file of that name.
QString openRegularFile(const QString& path, QFile& file, bool* missing = nullptr);

struct FileRead {
    enum class Problem { None, Missing, NotAFile, TooLarge, Unreadable };
    Problem problem = Problem::None;
    QString error; // why it was not read, for the user; empty when it was
    QByteArray bytes;
    qint64 size = 0;                   // the file's size, also when it is too large
    filesystem::FileIdentity identity; // the file that was read
    bool ok() const { return problem == Problem::None; }
};
// The whole file, when it is at most `limit` bytes (also when it grows while it is read).
FileRead readRegularFile(const QString& path, qint64 limit);

// Writes `bytes` as the file `path` by a new file beside it that replaces it once complete: a
// failure (a full disk) leaves the old file as it was. Empty on success, otherwise the reason.
QString writeFileReplacing(const QString& path, const QByteArray& bytes);

// The same for several files: each is written whole beside its old one before any replaces its
// old one, so that a failure in the writing leaves them all as they were.
struct FilesWritten {
    QString failedPath;
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};
FilesWritten writeFilesReplacing(const QList<std::pair<QString, QByteArray>>& files);

} // namespace quilbo

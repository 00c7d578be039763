#pragma once

// The few file-system operations that the safe save and its recovery need with guarantees that
// QFile does not give: a rename that replaces its target in one step, hard links, syncing a
// folder, new files made with a given mode and owner. Each returns an empty text on success,
// otherwise the system's reason. Every operation that changes the disk is told to the
// OperationLog of its thread, so that a test can state their order.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quilbo::filesystem {

// Renames `from` to `to`, replacing `to` if it exists, in one step: at no moment is there no
// file `to` (rename(2) on POSIX, MoveFileEx with MOVEFILE_REPLACE_EXISTING on Windows).
QString replaceFile(const QString& from, const QString& to);

// Makes `to` a second name of the file `from` (a hard link, which costs no copy); where the file
// system has no hard links, copies it and syncs the copy. A symbolic link `from` is followed:
// `to` holds the bytes it points to.
QString linkOrCopy(const QString& from, const QString& to);
// Copies the bytes of the file `from` (a link is followed) to a new file `to`, and syncs it.
QString copyFile(const QString& from, const QString& to);

// Writes the folder's entries (creations, renames, removals) to the disk (fsync on the folder on
// POSIX; nothing to do on Windows, where renames are written through).
QString syncFolder(const QString& folder);

// Removes a file (a link itself, not what it points to); nothing to do when it is not there.
QString removeFile(const QString& path);
// Makes a folder; fails when anything of that name is there.
QString makeFolder(const QString& path);
// Removes a folder that is empty; fails when anything is in it.
QString removeEmptyFolder(const QString& path);

bool exists(const QString& path);
// Whether this program may write the file or the folder (make files in it), as its effective
// user: what the system will allow, which QFileInfo answers for the real user.
bool isWritable(const QString& path);
bool isSymbolicLink(const QString& path);
// A folder itself, not a link to one.
bool isRealFolder(const QString& path);
// A file itself, not a link to one, nor a folder, pipe or device.
bool isRealFile(const QString& path);
// The path a symbolic link leads to in the end, made absolute; the path itself when it is no
// link. A link to nowhere leads to the path it names.
QString linkTarget(const QString& path);

// The permissions and owner of a file, to give a new file that replaces it.
struct FileMode {
    unsigned permissions = 0;
    unsigned owner = 0;
    unsigned group = 0;
};
std::optional<FileMode> modeOf(const QString& path);

// Which file a path names and how it was when looked at: a file replaced by a rename, or written
// to, differs from what was read before.
struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const QString& path);
FileIdentity identityOf(const QFileDevice& openFile);

// A file made anew beside the one it is to replace: created exclusively (never over anything that
// is there) with the mode of the file it replaces (and, for root, its owner and group).
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    QString create(const QString& path, const std::optional<FileMode>& mode);
    // Writes all of `bytes`; `writeBytes`, when given, stands in for the device's own write.
    QString write(const QByteArray& bytes,
                  const std::function<qint64(QIODevice&, const QByteArray&)>& writeBytes = {});
    // Starts writing the file's data to the disk without waiting, so that the syncs that follow
    // overlap; a hint only.
    void startWritingOut();
    QString sync();
    QString close();
    QFile& file() { return file_; }

private:
    QString path_; // a file opened from its descriptor has no name of its own
    QFile file_;
};

// Writes the file anew over an existing one in place, in one go, and syncs it: for a folder in
// which no new file can be made. A crash in the middle leaves it cut short.
QString overwriteInPlace(const QString& path, const QByteArray& bytes);

// What a test sees of the operations that change the disk, in order.
struct Operation {
    enum class Kind { Write, SyncFile, SyncFolder, Rename, Link, Unlink, MakeFolder, RemoveFolder };
    Kind kind;
    QString path;
    QString to; // renames and links
};
// While alive, every operation of this thread is appended to `operations`.
class OperationLog {
public:
    OperationLog();
    ~OperationLog();
    OperationLog(const OperationLog&) = delete;
    OperationLog& operator=(const OperationLog&) = delete;
    QList<Operation> operations;

private:
    OperationLog* outer_;
};

} // namespace quilbo::filesystem

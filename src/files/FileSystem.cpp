/*
 * Carries out the file and folder operations on which saves and backups rest, and answers with a
 * reason in words, empty on success, instead of throwing. Many of the steps that change the disk
 * are first noted in the log active on the calling thread, if there is one. A new file goes
 * through NewFile in the order create, write, sync, close, as copyFile does. Questions about what
 * a path is look at the path itself, while identity, mode and copying follow links to the file
 * behind it.
 */
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quilbo::filesystem {
namespace {

thread_local OperationLog* currentLog = nullptr;

// Called before the operation is tried, so the log also holds attempts that then fail.
void note(Operation::Kind kind, const QString& path, const QString& to = {}) {
    if (currentLog)
        currentLog->operations.append({kind, path, to});
}

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString reasonOf(const std::error_code& error) {
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

#ifndef Q_OS_WIN
QString reasonOfErrno(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileIdentity identityOfStat(const struct stat& status) {
    FileIdentity identity;
    identity.exists = true;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    // Seconds are widened before they are multiplied: 2 s and 5 ns give 2000000005.
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return identity;
}
#endif

} // namespace

// Logs nest: the newest one takes the notes and the one before it resumes when it is destroyed, so
// they must end in reverse order, on the thread that made them.
OperationLog::OperationLog() : outer_(currentLog) {
    currentLog = this;
}

OperationLog::~OperationLog() {
    currentLog = outer_;
}

// Something already at `to` is replaced by the rename itself, with no moment in which it is
// removed first. Nothing is synced here; syncFolder is the separate step that makes a rename last
// through a power failure.
QString replaceFile(const QString& from, const QString& to) {
    note(Operation::Kind::Rename, from, to);
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return reasonOf(error);
}

QString linkOrCopy(const QString& from, const QString& to) {
    // Resolved first, since a hard link made to a symbolic link could name the link and not the
    // file's data.
    const QString source = linkTarget(from);
    note(Operation::Kind::Link, source, to);
    std::error_code error;
    // The new name shares the file's data: it keeps the old bytes when the original is replaced by
    // a rename, but would change with it if the original were overwritten in place.
    std::filesystem::create_hard_link(nativePath(source), nativePath(to), error);
    if (!error)
        return {};
    // Hard links fail across file systems, and some file systems have none; a full copy then
    // serves. If that fails too, both reasons are reported.
    if (const QString reason = copyFile(source, to); !reason.isEmpty())
        return QStringLiteral("%1; a copy could not be made either (%2)")
            .arg(reasonOf(error), reason);
    return {};
}

QString copyFile(const QString& from, const QString& to) {
    const QString source = linkTarget(from);
    QFile original(source);
    if (!original.open(QIODevice::ReadOnly))
        return original.errorString();
    NewFile copy;
    // Returns without removing anything: create refuses a name already in use, and that existing
    // file must stay.
    if (QString reason = copy.create(to, modeOf(source)); !reason.isEmpty())
        return reason;
    // readAll gives back what it got even when reading fails midway, so the error is checked
    // before the bytes are written as if they were whole.
    const QByteArray bytes = original.readAll();
    QString reason =
        original.error() != QFileDevice::NoError ? original.errorString() : copy.write(bytes);
    if (reason.isEmpty())
        reason = copy.sync();
    if (reason.isEmpty())
        reason = copy.close();
    // From here on the file at `to` is one made by this call, so a partial copy is removed. It is
    // closed first because Windows does not delete a file held open this way; closing twice does
    // no harm.
    if (!reason.isEmpty()) {
        copy.close();
        removeFile(to);
    }
    return reason;
}

QString syncFolder(const QString& folder) {
    note(Operation::Kind::SyncFolder, folder);
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return {};
#else
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return reasonOfErrno(errno);
    // Some file systems cannot sync a folder and say so with EINVAL; their renames are as safe
    // as they can be.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    // Kept before close, which may set errno itself.
    const int syncError = errno;
    ::close(descriptor);
    return synced ? QString() : reasonOfErrno(syncError);
#endif
}

// A file that is already gone counts as removed, so a cleanup can be repeated.
QString removeFile(const QString& path) {
    note(Operation::Kind::Unlink, path);
#ifdef Q_OS_WIN
    std::error_code error;
    std::filesystem::remove(nativePath(path), error);
    return reasonOf(error);
#else
    // unlink(2), not remove(): a folder is never taken for a file.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return {};
    return reasonOfErrno(errno);
#endif
}

QString makeFolder(const QString& path) {
    note(Operation::Kind::MakeFolder, path);
    std::error_code error;
    // create_directory gives false without an error when the folder exists already. That is
    // reported as a failure, so the caller knows that a folder it got is new.
    if (!std::filesystem::create_directory(nativePath(path), error) && !error)
        return QStringLiteral("something of that name is there already");
    return reasonOf(error);
}

QString removeEmptyFolder(const QString& path) {
    note(Operation::Kind::RemoveFolder, path);
    // The library's remove would also delete a file or a link, so anything but a real folder is
    // turned away first. A folder with something in it is refused by the system.
    if (!isRealFolder(path))
        return QStringLiteral("it is not a folder");
    std::error_code error;
    std::filesystem::remove(nativePath(path), error);
    return reasonOf(error);
}

// Does not follow links, so a link whose target is missing still exists here. A status that cannot
// be read gives false.
bool exists(const QString& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(path), error));
}

bool isWritable(const QString& path) {
#ifdef Q_OS_WIN
    return QFileInfo(path).isWritable();
#else
    // AT_EACCESS asks for the effective user, the one whose rights count when the file is opened.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
#endif
}

bool isSymbolicLink(const QString& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(nativePath(path), error));
}

bool isRealFolder(const QString& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(nativePath(path), error));
}

bool isRealFile(const QString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(nativePath(path), error));
}

// Follows the last part of the path link by link and gives an absolute path, whether or not the
// final target exists. A path that is no link comes back absolute and cleaned.
QString linkTarget(const QString& path) {
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A loop of links ends somewhere; 40 is the system's own limit.
    for (int hop = 0; hop < 40 && isSymbolicLink(at); ++hop) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(nativePath(at), error);
        if (error)
            break;
#ifdef Q_OS_WIN
        const QString named = QString::fromStdWString(target.wstring());
#else
        const QString named = QFile::decodeName(QByteArray::fromStdString(target.string()));
#endif
        // A relative target counts from the folder of the link: /games/a.dat pointing to
        // ../store/b.dat gives /store/b.dat.
        at = QDir::cleanPath(
            QDir::isAbsolutePath(named) ? named : QFileInfo(at).absolutePath() + u'/' + named);
    }
    return at;
}

std::optional<FileMode> modeOf(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return std::nullopt;
#else
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // The mask keeps the permission bits with the set-user, set-group and sticky bits, and drops
    // the file type.
    return FileMode{unsigned(status.st_mode & 07777), unsigned(status.st_uid),
                    unsigned(status.st_gid)};
#endif
}

FileIdentity identityOf(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    FileIdentity identity;
    identity.exists = info.exists();
    identity.size = info.size();
    // Scaled from milliseconds to the unit used elsewhere; device and inode keep their defaults on
    // this system.
    identity.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return identity;
#else
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return identityOfStat(status);
#endif
}

FileIdentity identityOf(const QFileDevice& openFile) {
#ifdef Q_OS_WIN
    return identityOf(openFile.fileName());
#else
    struct stat status {};
    // Asks the open handle, not the name, so the answer is about the file being read even if
    // another has since been renamed over its path.
    if (::fstat(openFile.handle(), &status) != 0)
        return {};
    return identityOfStat(status);
#endif
}

QString NewFile::create(const QString& path, const std::optional<FileMode>& mode) {
    path_ = path;
    file_.setFileName(path);
#ifdef Q_OS_WIN
    Q_UNUSED(mode);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file_.errorString();
    return {};
#else
    // O_EXCL fails on a name in use, even a dangling link. With 0600 nobody but the owner can open
    // the file before its final mode is set.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return reasonOfErrno(errno);
    // Given after the creation, so that the umask does not narrow them; the owner first, since
    // changing it clears the set-user and set-group bits.
    if (mode) {
        // Ownership is passed on only when running as root, since other users may not give files
        // away; their copies stay their own.
        if (::geteuid() == 0 && ::fchown(descriptor, mode->owner, mode->group) != 0) {
            const int error = errno;
            ::close(descriptor);
            ::unlink(QFile::encodeName(path).constData());
            return reasonOfErrno(error);
        }
        ::fchmod(descriptor, mode->permissions);
    } else {
        ::fchmod(
            descriptor, 0666 & ~[] {
                // The umask can be read only by setting it, so it is put back at once. A mask of
                // 022 gives mode 0644.
                const mode_t mask = ::umask(0);
                ::umask(mask);
                return mask;
            }());
    }
    // Once this succeeds the QFile owns the descriptor and closes it; after a failure it must be
    // closed here.
    if (!file_.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return file_.errorString();
    }
    return {};
#endif
}

QString NewFile::write(const QByteArray& bytes,
                       const std::function<qint64(QIODevice&, const QByteArray&)>& writeBytes) {
    note(Operation::Kind::Write, path_);
    const qint64 written = writeBytes ? writeBytes(file_, bytes) : file_.write(bytes);
    // The flush hands Qt's buffer to the system; without it sync, which works on the handle, would
    // miss the buffered bytes.
    if (written != bytes.size() || !file_.flush() || file_.error() != QFileDevice::NoError)
        return QStringLiteral("it could not be written completely; the disk may be full");
    return {};
}

// Only starts the writing of the file's changed pages, without waiting, so that a later sync has
// less left to do. It does not replace that sync.
void NewFile::startWritingOut() {
#ifdef Q_OS_LINUX
    ::sync_file_range(file_.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

QString NewFile::sync() {
    note(Operation::Kind::SyncFile, path_);
#ifdef Q_OS_WIN
    if (::_commit(file_.handle()) != 0)
        return QStringLiteral("it could not be stored safely on the disk");
#else
    if (::fsync(file_.handle()) != 0)
        return QStringLiteral("it could not be stored safely on the disk (%1)")
            .arg(reasonOfErrno(errno));
#endif
    return {};
}

QString NewFile::close() {
    if (!file_.isOpen())
        return {};
    file_.close();
    return file_.error() == QFileDevice::NoError ? QString() : file_.errorString();
}

// Keeps the file itself, with its owner, mode and other hard links, and needs no right to write in
// its folder. The old bytes are gone once the open succeeds, so a failure after that leaves the
// file incomplete.
QString overwriteInPlace(const QString& path, const QByteArray& bytes) {
    note(Operation::Kind::Write, path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("it could not be written completely; the disk may be full");
    note(Operation::Kind::SyncFile, path);
#ifdef Q_OS_WIN
    const bool synced = ::_commit(file.handle()) == 0;
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    if (!synced)
        return QStringLiteral("it could not be stored safely on the disk");
    return {};
}

} // namespace quilbo::filesystem

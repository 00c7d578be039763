#include "FileSystem.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quilbo::filesystem {
namespace {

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

} // namespace

QString replaceFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return reasonOf(error);
}

QString linkOrCopy(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::create_hard_link(nativePath(from), nativePath(to), error);
    if (!error)
        return {};
    const QString linkReason = reasonOf(error);
    QFile source(from);
    QFile copy(to);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("%1; a copy could not be made either (%2)")
            .arg(linkReason, copy.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || copy.write(bytes) != bytes.size() ||
        !copy.flush() || !syncFile(copy)) {
        const QString reason = copy.errorString();
        copy.remove();
        return QStringLiteral("%1; a copy could not be made either (%2)").arg(linkReason, reason);
    }
    return {};
}

QString syncFolder(const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return {};
#else
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Some file systems cannot sync a folder and say so with EINVAL; their renames are as safe
    // as they can be.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    const int syncError = errno;
    ::close(descriptor);
    return synced ? QString() : QString::fromLocal8Bit(std::strerror(syncError));
#endif
}

void startWritingOut(QFileDevice& file) {
#ifdef Q_OS_LINUX
    ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file);
#endif
}

bool syncFile(QFileDevice& file) {
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

QString removeFile(const QString& path) {
    std::error_code error;
    std::filesystem::remove(nativePath(path), error);
    return reasonOf(error);
}

QString removeFolder(const QString& path) {
    std::error_code error;
    std::filesystem::remove_all(nativePath(path), error);
    return reasonOf(error);
}

bool exists(const QString& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(path), error));
}

} // namespace quilbo::filesystem

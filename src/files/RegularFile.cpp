#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <memory>
#include <vector>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quilbo {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

#ifndef Q_OS_WIN
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}
#endif

FileRead problem(FileRead::Problem kind, const QString& error) {
    FileRead read;
    read.problem = kind;
    read.error = error;
    return read;
}

// Opens the file when it is a regular one; the problem and its reason otherwise.
std::pair<FileRead::Problem, QString> openRegular(const QString& path, QFile& file) {
    using Problem = FileRead::Problem;
    file.setFileName(path);
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return {Problem::Missing, QStringLiteral("there is no file %1").arg(shown(path))};
    if (!info.isFile())
        return {Problem::NotAFile,
                QStringLiteral("%1 is %2, not a file")
                    .arg(shown(path), info.isDir() ? QStringLiteral("a folder")
                                                   : QStringLiteral("not a regular file"))};
    if (!file.open(QIODevice::ReadOnly))
        return {Problem::Unreadable, file.errorString()};
    return {Problem::None, {}};
#else
    // Opened without waiting, then looked at: a named pipe would block an ordinary open until
    // something writes to it, and a look before the open could be outrun by a rename.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {Problem::Missing, QStringLiteral("there is no file %1").arg(shown(path))};
        return {Problem::Unreadable, QString::fromLocal8Bit(std::strerror(error))};
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const QString kind = kindOf(status.st_mode);
        ::close(descriptor);
        return {Problem::NotAFile, QStringLiteral("%1 is %2, not a file").arg(shown(path), kind)};
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {Problem::Unreadable, file.errorString()};
    }
    return {Problem::None, {}};
#endif
}

} // namespace

QString openRegularFile(const QString& path, QFile& file, bool* missing) {
    const auto [kind, reason] = openRegular(path, file);
    if (missing)
        *missing = kind == FileRead::Problem::Missing;
    return reason;
}

FileRead readRegularFile(const QString& path, qint64 limit) {
    QFile file;
    if (const auto [kind, reason] = openRegular(path, file); kind != FileRead::Problem::None)
        return problem(kind, reason);
    FileRead read;
    read.identity = filesystem::identityOf(file);
    read.size = read.identity.exists ? read.identity.size : file.size();
    const auto tooLarge = [&](qint64 size) {
        FileRead large = problem(
            FileRead::Problem::TooLarge,
            QStringLiteral("%1 is %2 bytes, more than the %3 that are read "
                           "of such a file")
                .arg(shown(path))
                .arg(size)
                .arg(QLocale::c().formattedDataSize(limit, 0, QLocale::DataSizeTraditionalFormat)));
        large.size = size;
        return large;
    };
    if (read.size > limit)
        return tooLarge(read.size);
    // The size found, and one byte more to tell a file that grew since; a grown file is read on
    // up to one byte past the limit, never further. Reading for the limit at once would set
    // aside the whole limit for every file.
    read.bytes = file.read(read.size + 1);
    if (read.bytes.size() > read.size && file.error() == QFileDevice::NoError)
        read.bytes += file.read(limit + 1 - read.bytes.size());
    if (file.error() != QFileDevice::NoError)
        return problem(FileRead::Problem::Unreadable, file.errorString());
    if (read.bytes.size() > limit)
        return tooLarge(std::max(file.size(), qint64(read.bytes.size())));
    read.size = read.bytes.size();
    return read;
}

QString writeFileReplacing(const QString& path, const QByteArray& bytes) {
    return writeFilesReplacing({{path, bytes}}).reason;
}

FilesWritten writeFilesReplacing(const QList<std::pair<QString, QByteArray>>& files) {
    std::vector<std::unique_ptr<QSaveFile>> written;
    const auto failure = [&written](const QSaveFile& file, const QString& path) {
        QString reason = file.errorString();
        if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
            reason = QStringLiteral("it could not be written completely; the disk may be full");
        for (const std::unique_ptr<QSaveFile>& each : written)
            each->cancelWriting();
        return FilesWritten{path, reason};
    };
    for (const auto& [path, bytes] : files) {
        auto file = std::make_unique<QSaveFile>(path);
        file->setDirectWriteFallback(false);
        // The flush is checked before the commit: on a full disk Qt 6.4's commit() returns true
        // after a failed flush and leaves an empty file in place of the old one.
        const bool ok = file->open(QIODevice::WriteOnly) && file->write(bytes) == bytes.size() &&
                        file->flush() && file->error() == QFileDevice::NoError;
        written.push_back(std::move(file));
        if (!ok)
            return failure(*written.back(), path);
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->commit())
            return failure(*written[i], files[qsizetype(i)].first);
    }
    return {};
}

} // namespace quilbo

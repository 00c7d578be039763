#include "FolderLocks.h"

#include "UserDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quilbo {

// One lock file held. Taken through flock(2) where the file system has it; otherwise through
// QLockFile, whose protocol tells a lock whose owner is gone by its process.
class LockFile {
public:
    enum class Attempt {
        Taken,
        Held,         // another program holds it
        NotPermitted, // no file can be made there
        Failed,       // anything else: the reason is error()
    };

    explicit LockFile(QString path) : path_(std::move(path)) {}
    ~LockFile() { unlock(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    Attempt tryLock();
    void unlock();
    bool isLocked() const { return descriptor_ >= 0 || (fallback_ && fallback_->isLocked()); }
    const QString& fileName() const { return path_; }
    // Who holds the file now, as it says.
    LockHolder holder() const;

private:
    Attempt tryFallback();

    QString path_;
    int descriptor_ = -1;
    std::unique_ptr<QLockFile> fallback_; // where the file system has no flock(2)
};

namespace {

#ifdef Q_OS_UNIX
// What QLockFile writes in a lock file, so that a program that uses it reads this one's holder
// the same: process, program, host, machine and boot. The same for the whole run.
const QByteArray& lockFileContents() {
    static const QByteArray contents = [] {
        QString program = QCoreApplication::applicationName();
        char exe[4096];
        if (const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe); length > 0)
            program = QFileInfo(QFile::decodeName(QByteArray(exe, length))).fileName();
        return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
               '\n' + QSysInfo::bootUniqueId() + '\n';
    }();
    return contents;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the lock file names a program that is still running, as QLockFile tells it: a process
// of this computer that runs under the name it gave; a holder on another computer cannot be
// told gone.
bool namesLiveHolder(const QString& path) {
    qint64 process = 0;
    QString host;
    QString program;
    if (!QLockFile(path).getLockInfo(&process, &host, &program))
        return false;
    if (host != QSysInfo::machineHostName())
        return true;
    if (process <= 0 || (::kill(pid_t(process), 0) != 0 && errno == ESRCH))
        return false;
    char exe[4096];
    const QByteArray link = "/proc/" + QByteArray::number(process) + "/exe";
    const ssize_t length = ::readlink(link.constData(), exe, sizeof exe);
    return length <= 0 || QFileInfo(QFile::decodeName(QByteArray(exe, length))).fileName() ==
                              QFileInfo(program).fileName();
}
#endif

} // namespace

LockFile::Attempt LockFile::tryLock() {
    if (isLocked())
        return Attempt::Taken;
    if (fallback_)
        return tryFallback();
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(path_);
    // A holder that lets go removes the file, and a waiter may lock the file it removed: such a
    // lock is no lock, and the file now there is tried again.
    for (int look = 0; look < 3; ++look) {
        // Never through a link, never anything but a regular file: the file is written.
        const int descriptor =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (descriptor < 0)
            return errno == EACCES || errno == EROFS || errno == EPERM ? Attempt::NotPermitted
                                                                       : Attempt::Failed;
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            return Attempt::Failed;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK)
                return Attempt::Held;
            // No such locks here (some network file systems): QLockFile's protocol instead.
            return tryFallback();
        }
        struct stat named {};
        if (::stat(path.constData(), &named) != 0 || !sameFile(opened, named)) {
            ::close(descriptor);
            continue;
        }
        // A file left there may be held by QLockFile's protocol alone (a program on a file system
        // without flock(2) at the time); what it names then counts, as QLockFile counts it.
        if (named.st_size > 0 && namesLiveHolder(path_)) {
            ::close(descriptor);
            return Attempt::Held;
        }
        // Whoever reads it sees this program; a sync would only guard it against a power cut,
        // after which the system holds no lock anyway.
        const QByteArray& contents = lockFileContents();
        if (::pwrite(descriptor, contents.constData(), std::size_t(contents.size()), 0) !=
                contents.size() ||
            ::ftruncate(descriptor, contents.size()) != 0) {
            ::unlink(path.constData());
            ::close(descriptor);
            return Attempt::Failed;
        }
        descriptor_ = descriptor;
        return Attempt::Taken;
    }
    return Attempt::Held;
#else
    return tryFallback();
#endif
}

LockFile::Attempt LockFile::tryFallback() {
    if (!fallback_) {
        fallback_ = std::make_unique<QLockFile>(path_);
        // Stale only when its owner is gone: a save may take long on a slow disk.
        fallback_->setStaleLockTime(0);
    }
    if (fallback_->tryLock(0))
        return Attempt::Taken;
    switch (fallback_->error()) {
    case QLockFile::LockFailedError:
        return Attempt::Held;
    case QLockFile::PermissionError:
        return Attempt::NotPermitted;
    default:
        return Attempt::Failed;
    }
}

void LockFile::unlock() {
#ifdef Q_OS_UNIX
    if (descriptor_ >= 0) {
        // Removed while still held, so that nobody takes the file that goes.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(descriptor_);
        descriptor_ = -1;
    }
#endif
    if (fallback_)
        fallback_->unlock();
}

LockHolder LockFile::holder() const {
    LockHolder holder;
    QLockFile(path_).getLockInfo(&holder.process, &holder.host, &holder.program);
    return holder;
}

namespace {

bool isThisProcess(const LockHolder& holder) {
    return holder.process == QCoreApplication::applicationPid() &&
           holder.host == QSysInfo::machineHostName();
}

// Tries until `waitMs` have passed; QLockFile's own waiting doubles its pauses up to seconds, and
// a save takes milliseconds.
LockFile::Attempt tryFor(LockFile& file, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const LockFile::Attempt attempt = file.tryLock();
        if (attempt != LockFile::Attempt::Held || waited.elapsed() >= waitMs)
            return attempt;
        QThread::msleep(15);
    }
}

} // namespace

QString LockHolder::described() const {
    QString text = QStringLiteral("%1, process %2")
                       .arg(program.isEmpty() ? QStringLiteral("a program") : program)
                       .arg(process);
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        text += QStringLiteral(" on %1").arg(host);
    return text;
}

SaveLock::SaveLock(QString gameFolder, std::unique_ptr<LockFile> file, bool inGameFolder)
    : gameFolder_(std::move(gameFolder)), file_(std::move(file)), inGameFolder_(inGameFolder) {}

SaveLock::~SaveLock() = default;

SaveLock::Taking SaveLock::take(const QString& gameFolder, int waitMs) {
    Taking taking;
    const QString folder = QDir::cleanPath(gameFolder);
    auto file = std::make_unique<LockFile>(folder + u'/' + kSaveLockName);
    bool inGameFolder = true;
    LockFile::Attempt attempt = tryFor(*file, waitMs);
    if (attempt == LockFile::Attempt::NotPermitted) {
        inGameFolder = false;
        const QString elsewhere = userDataFolderFor(folder);
        if (!QDir().mkpath(elsewhere)) {
            taking.error =
                QStringLiteral("no file can be made in the folder %1, nor in %2")
                    .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(elsewhere));
            return taking;
        }
        file = std::make_unique<LockFile>(elsewhere + u'/' + QStringLiteral("save.lock"));
        attempt = tryFor(*file, waitMs);
    }
    if (attempt != LockFile::Attempt::Taken) {
        if (attempt == LockFile::Attempt::Held)
            taking.error =
                QStringLiteral("another program is saving this game (%1) and did not finish "
                               "within %2 seconds; if it is no longer running, remove %3")
                    .arg(file->holder().described())
                    .arg(waitMs / 1000)
                    .arg(QDir::toNativeSeparators(file->fileName()));
        else
            taking.error = QStringLiteral("the lock %1 could not be made")
                               .arg(QDir::toNativeSeparators(file->fileName()));
        return taking;
    }
    taking.lock.reset(new SaveLock(folder, std::move(file), inGameFolder));
    return taking;
}

EditorPresence::EditorPresence(const QString& gameFolder) {
    const QString token = QString::number(QRandomGenerator::system()->generate64(), 16);
    file_ =
        std::make_unique<LockFile>(QDir::cleanPath(gameFolder) + u'/' + kPresencePrefix + token);
    if (file_->tryLock() != LockFile::Attempt::Taken)
        file_.reset();
}

EditorPresence::~EditorPresence() = default;

QList<LockHolder> otherEditorsIn(const QString& gameFolder) {
    QList<LockHolder> others;
    QDirIterator entries(gameFolder, {kPresencePrefix + u'*'}, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        LockFile file(entries.next());
        // Taken only when its owner is gone; letting it go then removes it.
        const LockFile::Attempt attempt = file.tryLock();
        if (attempt == LockFile::Attempt::Taken) {
            file.unlock();
            continue;
        }
        if (attempt != LockFile::Attempt::Held)
            continue;
        const LockHolder holder = file.holder();
        if (!isThisProcess(holder))
            others.append(holder);
    }
    return others;
}

} // namespace quilbo

#include "FolderLocks.h"

#include "UserDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif

namespace quilbo {
namespace {

std::unique_ptr<QLockFile> lockFileAt(const QString& path) {
    auto file = std::make_unique<QLockFile>(path);
    // Stale only when its owner is gone: a save may take long on a slow disk.
    file->setStaleLockTime(0);
    return file;
}

LockHolder holderOf(const QLockFile& file) {
    LockHolder holder;
    file.getLockInfo(&holder.process, &holder.host, &holder.program);
    return holder;
}

bool isThisProcess(const LockHolder& holder) {
    return holder.process == QCoreApplication::applicationPid() &&
           holder.host == QSysInfo::machineHostName();
}

// A lock file left empty by a program that was killed as it made it: QLockFile names no owner for
// it, so it would never count as stale. It is one when it stays empty and no process holds the
// file lock that QLockFile takes on it the moment it is made.
bool isAbandonedEmptyLock(const QString& path) {
#ifdef Q_OS_UNIX
    for (int look = 0; look < 2; ++look) {
        if (look > 0)
            QThread::msleep(20);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > 0)
            return false;
        if (look > 0 && ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
            return false;
    }
    return true;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Tries until `waitMs` have passed; QLockFile's own waiting doubles its pauses up to seconds, and
// a save takes milliseconds.
bool tryFor(QLockFile& file, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    bool lookedForAbandoned = false;
    for (;;) {
        if (file.tryLock(0))
            return true;
        if (file.error() != QLockFile::LockFailedError)
            return false;
        if (!lookedForAbandoned && isAbandonedEmptyLock(file.fileName())) {
            lookedForAbandoned = true;
            file.removeStaleLockFile();
            continue;
        }
        if (waited.elapsed() >= waitMs)
            return false;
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

SaveLock::SaveLock(QString gameFolder, std::unique_ptr<QLockFile> file, bool inGameFolder)
    : gameFolder_(std::move(gameFolder)), file_(std::move(file)), inGameFolder_(inGameFolder) {}

SaveLock::~SaveLock() = default;

SaveLock::Taking SaveLock::take(const QString& gameFolder, int waitMs) {
    Taking taking;
    const QString folder = QDir::cleanPath(gameFolder);
    std::unique_ptr<QLockFile> file = lockFileAt(folder + u'/' + kSaveLockName);
    bool inGameFolder = true;
    if (!tryFor(*file, waitMs) && file->error() == QLockFile::PermissionError) {
        inGameFolder = false;
        const QString elsewhere = userDataFolderFor(folder);
        if (!QDir().mkpath(elsewhere)) {
            taking.error =
                QStringLiteral("no file can be made in the folder %1, nor in %2")
                    .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(elsewhere));
            return taking;
        }
        file = lockFileAt(elsewhere + u'/' + QStringLiteral("save.lock"));
        tryFor(*file, waitMs);
    }
    if (!file->isLocked()) {
        if (file->error() == QLockFile::LockFailedError)
            taking.error =
                QStringLiteral("another program is saving this game (%1) and did not finish "
                               "within %2 seconds; if it is no longer running, remove %3")
                    .arg(holderOf(*file).described())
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
    file_ = lockFileAt(QDir::cleanPath(gameFolder) + u'/' + kPresencePrefix + token);
    if (!file_->tryLock(0))
        file_.reset();
}

EditorPresence::~EditorPresence() = default;

QList<LockHolder> otherEditorsIn(const QString& gameFolder) {
    QList<LockHolder> others;
    QDirIterator entries(gameFolder, {kPresencePrefix + u'*'}, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        const QString path = entries.next();
        std::unique_ptr<QLockFile> file = lockFileAt(path);
        // Taken only when its owner is gone; letting it go then removes it.
        if (file->tryLock(0)) {
            file->unlock();
            continue;
        }
        if (file->error() != QLockFile::LockFailedError)
            continue;
        const LockHolder holder = holderOf(*file);
        if (!isThisProcess(holder))
            others.append(holder);
    }
    return others;
}

} // namespace quilbo

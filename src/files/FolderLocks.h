#pragma once

// The two files that tell who works on a game folder: the save lock, held only while a program
// saves or finishes an interrupted save there, so that one writer at a time changes the folder;
// and the presence file of each editor that has the folder open, which blocks nobody and only
// lets a second editor say so. Either one whose owner is gone counts for nothing.
//
// Both are lock files as QLockFile writes them (the holder's process, program and host), held
// through flock(2) on the file, which QLockFile takes as well: the system lets the lock go when
// its holder ends, however it ends, so taking one needs neither a look at a process nor a sync of
// the file. Where the file system has no such locks, QLockFile's own protocol holds them.

#include <QList>
#include <QString>
#include <memory>

namespace quilbo {

inline const QString kSaveLockName = QStringLiteral(".quilbo-save.lock");
inline const QString kPresencePrefix = QStringLiteral(".quilbo-open-");
// How long a writer waits for another one to finish.
inline constexpr int kLockWaitMs = 10000;

// Who holds a lock: "quilbo-data, process 4711", and " on HOST" when it is another computer.
struct LockHolder {
    QString program;
    qint64 process = 0;
    QString host;
    QString described() const;
};

class LockFile;

class SaveLock {
public:
    // Takes the lock of the game folder, waiting up to `waitMs` while another program holds it; a
    // lock whose owner is gone is taken over. A folder in which no file can be made keeps its
    // lock in the user's data folder instead (inGameFolder() is then false).
    struct Taking {
        std::unique_ptr<SaveLock> lock;
        QString error; // for the user, when there is no lock
    };
    static Taking take(const QString& gameFolder, int waitMs = kLockWaitMs);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    const QString& gameFolder() const { return gameFolder_; }
    // False when the game folder could not be written even for the lock.
    bool inGameFolder() const { return inGameFolder_; }

private:
    SaveLock(QString gameFolder, std::unique_ptr<LockFile> file, bool inGameFolder);
    QString gameFolder_;
    std::unique_ptr<LockFile> file_;
    bool inGameFolder_;
};

// The presence file of this editor in a game folder, there while the object lives. The folder
// may not be writable; then there is none, and nobody is told.
class EditorPresence {
public:
    explicit EditorPresence(const QString& gameFolder);
    ~EditorPresence();
    EditorPresence(const EditorPresence&) = delete;
    EditorPresence& operator=(const EditorPresence&) = delete;

private:
    std::unique_ptr<LockFile> file_;
};

// The other editors that have the folder open now; presence files whose owner is gone are
// ignored (and removed).
QList<LockHolder> otherEditorsIn(const QString& gameFolder);

} // namespace quilbo

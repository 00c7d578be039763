// The save of both game files as one step: either pair on disk, the old or the new, is whole at
// every moment, whatever fails and wherever the program is stopped (see SaveJournal.h for the
// files it makes and GameDirectory.h for the recovery that finishes or clears an interrupted
// save).
#include "GameSave.h"

#include "Backups.h"
#include "FileSystem.h"
#include "GameBytes.h"
#include "GameDirectory.h"
#include "GameFiles.h"
#include "LoadMessages.h"
#include "RegularFile.h"
#include "SaveJournal.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace quilbo {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

SaveResult failure(const QString& fileName, const QString& reason) {
    SaveResult result;
    result.failedFile = fileName;
    result.message = QStringLiteral("%1 could not be saved: %2. The files on disk were left "
                                    "unchanged.")
                         .arg(fileName, reason);
    return result;
}

SaveResult failureOfTheGame(const QString& message, bool originalsUnchanged = true) {
    SaveResult result;
    result.message = message;
    result.originalsUnchanged = originalsUnchanged;
    return result;
}

SaveResult stopped() {
    return failureOfTheGame(QStringLiteral("The save was stopped."));
}

// A failure after the commit that could not be undone: the marker stands beside both complete
// new files, so the next opening of the game finishes the save. `standing` says how the two files
// are until then.
SaveResult finishedAtNextOpening(const QString& fileName, const QString& what,
                                 const QString& standing) {
    SaveResult result = failureOfTheGame(
        QStringLiteral("%1 could not be saved: %2. Both new files are complete: the save is "
                       "finished the next time the game is opened, and until then %3.")
            .arg(fileName, what, standing),
        false);
    result.failedFile = fileName;
    return result;
}

// The save's own file `what` ("the journal of the save") could not be written in the folder.
SaveResult notWrittenInFolder(const QString& what, const QString& folder, const QString& reason) {
    return failureOfTheGame(QStringLiteral("The game could not be saved: %1 could not be written "
                                           "in the folder %2 (%3). The files on disk were left "
                                           "unchanged.")
                                .arg(what, shown(folder), reason));
}

// Syncs each folder; the first reason a sync fails, or empty.
QString syncEach(const QStringList& folders) {
    for (const QString& folder : folders) {
        if (QString reason = filesystem::syncFolder(folder); !reason.isEmpty())
            return reason;
    }
    return {};
}

// The first save's backup cannot be made: nothing was written, and the caller may ask whether to
// save without one.
SaveResult noBackup(const QString& reason) {
    SaveResult result =
        failureOfTheGame(QStringLiteral("The game could not be saved: the backup of the files it "
                                        "replaces could not be made (%1). The files on disk were "
                                        "left unchanged.")
                             .arg(reason));
    result.outcome = SaveResult::Outcome::NoBackup;
    result.backupProblem = reason;
    return result;
}

QString markerNotRemoved(const QString& reason) {
    return QStringLiteral("the marker of the save could not be removed (%1)").arg(reason);
}

// One file of the game as this save writes it.
struct GameFile {
    const QString* name;
    QString path;   // in the game folder
    QString target; // the file replaced: the path itself, or where its link leads
    QByteArray bytes;
    filesystem::NewFile written;
    bool made = false; // the new file exists
};

// The one thread that tidies up after the saves: made at the first save, it then waits for the
// next, since making a thread for each would cost the user as much as the tidying up saves.
class SaveThread {
public:
    static SaveThread& instance() {
        static SaveThread thread;
        return thread;
    }
    void post(std::function<void()> work) {
        {
            const std::lock_guard guard(mutex_);
            queue_.push_back(std::move(work));
        }
        wake_.notify_one();
    }
    ~SaveThread() {
        {
            const std::lock_guard guard(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    SaveThread() : thread_([this] { run(); }) {}
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            std::function<void()> work = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

// Runs `work` on the save's thread; the future holds its result.
template <class Work> auto onSaveThread(Work work) -> std::future<decltype(work())> {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    auto result = task->get_future();
    SaveThread::instance().post([task] { (*task)(); });
    return result;
}

// Runs a step of a save through the seam: nullopt when the seam stopped the save there, otherwise
// the reason it failed (empty when it worked).
template <class Action>
std::optional<QString> runThroughSeam(const SaveOptions& options, SaveStep step,
                                      const Action& action) {
    switch (seamAt(options, step)) {
    case StepSeam::Stop:
        return std::nullopt;
    case StepSeam::Fail:
        return refusedBySeam();
    case StepSeam::Run:
        break;
    }
    return action();
}

// One save, step by step: each step is a member that returns a result when the save ends there,
// having undone what it did so far as far as it can.
class SaveRun {
public:
    SaveRun(const GameData& data, OpenedGame& opened, const SaveOptions& options)
        : data_(data), opened_(opened), options_(options),
          folder_(QDir::cleanPath(QFileInfo(data.playersFilePath).absolutePath())) {
        files_[0].name = &kPlayersFileName;
        files_[0].path = data.playersFilePath;
        files_[1].name = &kTeamsFileName;
        files_[1].path = data.teamsFilePath;
    }

    using Step = std::optional<SaveResult> (SaveRun::*)();
    // The checks before anything is written; each may refuse.
    std::optional<SaveResult> takeBytes();
    std::optional<SaveResult> checkPaths();
    std::optional<SaveResult> lockFolder();
    std::optional<SaveResult> recoverEarlierSave();
    std::optional<SaveResult> checkDisk();
    // The save beside the originals.
    std::optional<SaveResult> begin();
    std::optional<SaveResult> writeNewFiles();
    std::optional<SaveResult> backUp();
    std::optional<SaveResult> keepOldPlayers();
    std::optional<SaveResult> commit();
    std::optional<SaveResult> replace();
    std::optional<SaveResult> syncFolders();
    SaveResult tidyUp();
    // The save over the originals, when no new file can be made beside them.
    bool inPlace() const { return inPlace_; }
    SaveResult saveInPlace();

private:
    template <class Action> std::optional<QString> run(SaveStep step, const Action& action) {
        return runThroughSeam(options_, step, action);
    }
    // One step of the save: runs it through the seam; when it fails, undoes what the save did so
    // far (failed()) and ends it with `failure(reason)`; a stopped save ends as it stands.
    template <class Action, class Failure>
    std::optional<SaveResult> step(SaveStep at, const Action& action, const Failure& failure) {
        const std::optional<QString> reason = run(at, action);
        if (!reason)
            return stopped();
        if (!reason->isEmpty())
            return failed(failure(*reason));
        return std::nullopt;
    }
    // Back to the state before the save, in an order that a recovery can take up at any moment:
    // the commit undone first, then what the save made, the journal last.
    QString abandon();
    QString uncommit();
    SaveResult failed(SaveResult result) {
        if (result.originalsUnchanged)
            abandon();
        else
            knowWritten();
        result.recoveryNote = recoveryNote_;
        return result;
    }
    // The opening knows the files as this save wrote them.
    void knowWritten();
    QString journalPath() const { return journal_.path(folder_, committed_); }
    QStringList targetFolders() const;
    // Puts the old players.dat back after teams.dat could not be replaced.
    std::pair<QString, QString> undoReplacedPlayers();

    const GameData& data_;
    OpenedGame& opened_;
    const SaveOptions& options_;
    QString folder_;
    std::array<GameFile, 2> files_;
    std::unique_ptr<SaveLock> ownLock_;
    const SaveLock* lock_ = nullptr;
    QString recoveryNote_;
    bool inPlace_ = false;
    filesystem::FileIdentity oldPlayers_;
    SaveJournal journal_;
    filesystem::NewFile journalFile_;
    bool begun_ = false;
    bool committed_ = false;
    bool oldPlayersKept_ = false;
    std::optional<backups::Plan> backup_;
};

// The save in the order of its steps.
constexpr SaveRun::Step kChecks[] = {&SaveRun::takeBytes, &SaveRun::checkPaths,
                                     &SaveRun::lockFolder, &SaveRun::recoverEarlierSave,
                                     &SaveRun::checkDisk};
constexpr SaveRun::Step kStepsBesideTheOriginals[] = {
    &SaveRun::begin,  &SaveRun::writeNewFiles, &SaveRun::backUp,     &SaveRun::keepOldPlayers,
    &SaveRun::commit, &SaveRun::replace,       &SaveRun::syncFolders};

std::optional<SaveResult> SaveRun::takeBytes() {
    for (GameFile& file : files_) {
        FileBytes bytes =
            file.name == &kPlayersFileName ? playersFileBytes(data_) : teamsFileBytes(data_);
        if (!bytes.error.isEmpty())
            return failure(*file.name, bytes.error);
        // What the loader would refuse is never written: nothing could open the game again.
        if (bytes.bytes.size() > kGameFileSizeLimit)
            return failure(*file.name, QStringLiteral("it would be %1, so that it could not be "
                                                      "opened again")
                                           .arg(gameFileTooLargeReason(bytes.bytes.size())));
        file.bytes = std::move(bytes.bytes);
    }
    return std::nullopt;
}

std::optional<SaveResult> SaveRun::checkPaths() {
    if (QFileInfo(data_.teamsFilePath).absolutePath() !=
        QFileInfo(data_.playersFilePath).absolutePath())
        return failure(kTeamsFileName, QStringLiteral("it is not in the folder of players.dat"));
    if (!QFileInfo(folder_).isDir())
        return failure(kPlayersFileName,
                       QStringLiteral("the folder %1 does not exist").arg(shown(folder_)));
    for (GameFile& file : files_) {
        file.target = filesystem::linkTarget(file.path);
        if (QFileInfo(file.target).isDir())
            return failure(*file.name,
                           QStringLiteral("%1 is a folder, not a file").arg(shown(file.path)));
        if (filesystem::exists(file.target) && !filesystem::isRealFile(file.target))
            return failure(*file.name,
                           QStringLiteral("%1 is not a regular file").arg(shown(file.path)));
    }
    return std::nullopt;
}

std::optional<SaveResult> SaveRun::lockFolder() {
    if (options_.heldLock) {
        lock_ = options_.heldLock;
        return std::nullopt;
    }
    SaveLock::Taking taking = SaveLock::take(folder_, options_.lockWaitMs);
    if (!taking.lock)
        return failureOfTheGame(
            QStringLiteral("The game could not be saved: %1. Nothing was written.")
                .arg(taking.error));
    ownLock_ = std::move(taking.lock);
    lock_ = ownLock_.get();
    return std::nullopt;
}

std::optional<SaveResult> SaveRun::recoverEarlierSave() {
    // What an earlier save left here is finished or cleared first, so that this one starts from
    // a whole pair.
    const Recovery recovery = recoverInterruptedSave(folder_, lock_);
    if (recovery.failed)
        return failureOfTheGame(recovery.note + QStringLiteral(" Nothing was saved."));
    recoveryNote_ = recovery.note;
    return std::nullopt;
}

std::optional<SaveResult> SaveRun::checkDisk() {
    if (!options_.overwriteChangesOnDisk) {
        if (QList<DiskChange> changes = changesOnDisk(data_, opened_); !changes.isEmpty()) {
            QStringList names;
            for (const DiskChange& change : changes)
                names << change.fileName;
            SaveResult result = failureOfTheGame(
                QStringLiteral("The game was not saved: %1 changed on disk since it was read. "
                               "Nothing was written.")
                    .arg(names.join(QStringLiteral(" and "))));
            result.outcome = SaveResult::Outcome::ChangedOnDisk;
            result.changes = std::move(changes);
            result.recoveryNote = recoveryNote_;
            return result;
        }
    }
    // Which file the old players.dat is, for the recovery to know its second name.
    oldPlayers_ = filesystem::identityOf(files_[0].target);

    bool foldersWritable = lock_->inGameFolder();
    for (const QString& targetFolder : targetFolders())
        foldersWritable = foldersWritable && filesystem::isWritable(targetFolder);
    if (foldersWritable)
        return std::nullopt;
    for (const GameFile& file : files_) {
        if (!filesystem::isWritable(file.target))
            return failure(*file.name,
                           QStringLiteral("no new file can be made in the folder %1, and %2 "
                                          "cannot be written either")
                               .arg(shown(QFileInfo(file.target).absolutePath()), *file.name));
    }
    if (!opened_.savingInPlace) {
        SaveResult result = failureOfTheGame(
            QStringLiteral("The game was not saved: no new file can be made in the folder %1, so "
                           "players.dat and teams.dat cannot be replaced safely. They can be "
                           "written over in place, with a backup in %2, but a crash during that "
                           "save can damage them. Nothing was written.")
                .arg(shown(folder_), shown(userDataFolderFor(folder_))));
        result.outcome = SaveResult::Outcome::FolderNotWritable;
        result.recoveryNote = recoveryNote_;
        return result;
    }
    inPlace_ = true;
    return std::nullopt;
}

QStringList SaveRun::targetFolders() const {
    QStringList folders;
    for (const GameFile& file : files_) {
        const QString folder = QFileInfo(file.target).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

std::optional<SaveResult> SaveRun::begin() {
    journal_.token = newSaveToken();
    for (const GameFile& file : files_) {
        SaveJournal::File entry;
        entry.name = *file.name;
        entry.target = file.target;
        entry.newPath = file.target + kNewFileInfix + journal_.token;
        entry.size = file.bytes.size();
        entry.hash = hashOf(file.bytes);
        if (file.name == &kPlayersFileName) {
            entry.oldPath = file.target + kOldFileInfix + journal_.token;
            entry.oldDevice = oldPlayers_.device;
            entry.oldInode = oldPlayers_.inode;
            entry.oldSize = oldPlayers_.exists ? oldPlayers_.size : -1;
        }
        journal_.files.append(entry);
    }
    const bool anythingToKeep =
        filesystem::exists(files_[0].target) || filesystem::exists(files_[1].target);
    if (opened_.backupBeforeNextSave && !opened_.savingWithoutBackup && anythingToKeep) {
        backup_ = backups::plan(folder_ + u'/' + kBackupsFolderName,
                                options_.now ? options_.now() : QDateTime::currentDateTime());
        journal_.backupsFolder = backup_->folder;
        journal_.backup = backup_->name;
        journal_.pruned = backup_->pruned;
    }
    return step(
        SaveStep::BeginSave,
        [this] {
            const QByteArray bytes = journal_.toJson();
            QString why = journalFile_.create(journalPath(), std::nullopt);
            begun_ = why.isEmpty();
            if (why.isEmpty())
                why = journalFile_.write(bytes);
            return why;
        },
        [this](const QString& reason) {
            return notWrittenInFolder(QStringLiteral("the journal of the save"), folder_, reason);
        });
}

std::optional<SaveResult> SaveRun::writeNewFiles() {
    // Both are written before either is synced: on some file systems syncing a new file syncs
    // its folder too, and then the second sync finds the folder written already.
    const SaveStep steps[] = {SaveStep::WritePlayers, SaveStep::WriteTeams};
    for (int i = 0; i < 2; ++i) {
        GameFile& file = files_[i];
        const QString newPath = journal_.files[i].newPath;
        const auto write = [&] {
            if (QString why = file.written.create(newPath, filesystem::modeOf(file.target));
                !why.isEmpty())
                return QStringLiteral("a new file could not be made in the folder %1 (%2)")
                    .arg(shown(QFileInfo(newPath).absolutePath()), why);
            file.made = true;
            return file.written.write(file.bytes, options_.write);
        };
        if (std::optional<SaveResult> ended = step(steps[i], write, [&](const QString& reason) {
                return failure(*file.name, reason);
            }))
            return ended;
        file.written.startWritingOut();
    }
    for (GameFile& file : files_) {
        QString reason = file.written.sync();
        if (reason.isEmpty())
            reason = file.written.close();
        if (!reason.isEmpty())
            return failed(failure(*file.name, reason));
    }
    return std::nullopt;
}

std::optional<SaveResult> SaveRun::backUp() {
    if (backup_) {
        bool stoppedThere = false;
        const QString sources[2] = {files_[0].path, files_[1].path};
        const QString reason = backups::make(*backup_, sources, options_, stoppedThere);
        if (stoppedThere)
            return stopped();
        if (!reason.isEmpty())
            return failed(noBackup(reason));
    }
    // The game as opened is kept now (or is to be saved without), whatever becomes of this save.
    opened_.backupBeforeNextSave = false;
    return std::nullopt;
}

std::optional<SaveResult> SaveRun::keepOldPlayers() {
    return step(
        SaveStep::KeepOldPlayers,
        [this] {
            if (!filesystem::exists(files_[0].target))
                return QString();
            const QString why = filesystem::linkOrCopy(files_[0].target, journal_.files[0].oldPath);
            oldPlayersKept_ = why.isEmpty();
            return why;
        },
        [](const QString& reason) {
            return failure(kPlayersFileName,
                           QStringLiteral("the old file could not be kept while it is replaced "
                                          "(%1)")
                               .arg(reason));
        });
}

std::optional<SaveResult> SaveRun::commit() {
    // The journal is synced before it becomes the marker, so that a marker always says what is
    // in the new files; the folders are synced with it, before anything is replaced.
    return step(
        SaveStep::Commit,
        [this] {
            QString why = journalFile_.sync();
            if (why.isEmpty())
                why = journalFile_.close();
            if (why.isEmpty())
                why = filesystem::replaceFile(journalPath(), journal_.path(folder_, true));
            if (!why.isEmpty())
                return why;
            committed_ = true;
            QStringList folders = targetFolders();
            if (!folders.contains(folder_))
                folders << folder_;
            return syncEach(folders);
        },
        [this](const QString& reason) {
            return notWrittenInFolder(QStringLiteral("the marker of the save"), folder_, reason);
        });
}

std::optional<SaveResult> SaveRun::replace() {
    const auto notReplaced = [](const QString& reason) {
        return QStringLiteral("the old file could not be replaced (%1)").arg(reason);
    };
    if (std::optional<SaveResult> ended = step(
            SaveStep::ReplacePlayers,
            [this] { return filesystem::replaceFile(journal_.files[0].newPath, files_[0].target); },
            [&](const QString& reason) {
                // Nothing was replaced: with the commit undone the new files are mere leftovers.
                if (const QString kept = uncommit(); !kept.isEmpty())
                    return finishedAtNextOpening(kPlayersFileName,
                                                 notReplaced(reason) + QStringLiteral(", and ") +
                                                     markerNotRemoved(kept),
                                                 QStringLiteral("both files are the old ones"));
                return failure(kPlayersFileName, notReplaced(reason));
            }))
        return ended;
    files_[0].made = false;
    if (std::optional<SaveResult> ended = step(
            SaveStep::ReplaceTeams,
            [this] { return filesystem::replaceFile(journal_.files[1].newPath, files_[1].target); },
            [&](const QString& reason) {
                const auto [what, standing] = undoReplacedPlayers();
                if (what.isEmpty())
                    return failure(kTeamsFileName,
                                   notReplaced(reason) +
                                       QStringLiteral(", so players.dat was put back as it was"));
                return finishedAtNextOpening(kTeamsFileName,
                                             notReplaced(reason) + QStringLiteral(", and ") + what,
                                             standing);
            }))
        return ended;
    files_[1].made = false;
    return std::nullopt;
}

// In an order that keeps the recovery's view whole at every moment: the new players.dat goes
// back beside the old one while the marker stands, so an interruption finishes the save; once the
// old one is back the commit is undone, so an interruption clears it.
std::pair<QString, QString> SaveRun::undoReplacedPlayers() {
    const auto notPutBack = [](const QString& reason) {
        return QStringLiteral("the old players.dat could not be put back (%1)").arg(reason);
    };
    const GameFile& players = files_[0];
    if (QString reason = filesystem::replaceFile(players.target, journal_.files[0].newPath);
        !reason.isEmpty())
        return {notPutBack(reason),
                QStringLiteral("players.dat is the new one and teams.dat the old one")};
    files_[0].made = true;
    if (oldPlayersKept_) {
        if (const QString reason =
                filesystem::replaceFile(journal_.files[0].oldPath, players.target);
            !reason.isEmpty())
            return {notPutBack(reason), QStringLiteral("there is no players.dat")};
        oldPlayersKept_ = false;
    }
    if (QString reason = uncommit(); !reason.isEmpty())
        return {markerNotRemoved(reason), QStringLiteral("both files are the old ones")};
    return {};
}

std::optional<SaveResult> SaveRun::syncFolders() {
    return step(
        SaveStep::SyncFolder, [this] { return syncEach(targetFolders()); },
        [this](const QString& reason) {
            // The new pair is in place: what is left of the save goes.
            if (oldPlayersKept_)
                filesystem::removeFile(journal_.files[0].oldPath);
            oldPlayersKept_ = false;
            filesystem::removeFile(journalPath());
            begun_ = false;
            return failureOfTheGame(
                QStringLiteral("Both files were replaced with the new ones, but the system could "
                               "not confirm that the folder %1 is stored on the disk (%2). Save "
                               "again to be sure.")
                    .arg(shown(folder_), reason),
                false);
        });
}

// What is left of a save once the new pair is in place and on the disk: the second name of the
// old players.dat, the backups beyond the newest kept, then the marker, while the save still
// holds the folder's lock. An interruption leaves the marker to say what is left to tidy.
struct TidyUp {
    QString oldPlayers; // empty when the old players.dat has no second name
    std::optional<backups::Plan> backup;
    QString marker;
    std::unique_ptr<SaveLock> lock; // the save's own; none when the caller holds one
    SaveOptions seams;              // only atStep
};

enum class Tidied { Done, LeftToRecovery, Stopped };

Tidied tidy(TidyUp& rest) {
    const auto runStep = [&](SaveStep step, const auto& action) {
        return runThroughSeam(rest.seams, step, action);
    };
    const std::optional<QString> removed = runStep(SaveStep::RemoveOldPlayers, [&] {
        return rest.oldPlayers.isEmpty() ? QString() : filesystem::removeFile(rest.oldPlayers);
    });
    if (!removed)
        return Tidied::Stopped;
    if (!removed->isEmpty())
        return Tidied::LeftToRecovery;
    // A backup left half removed is for the marker to name: it stays then.
    bool stoppedThere = false;
    if (rest.backup && !backups::prune(*rest.backup, rest.seams, stoppedThere))
        return stoppedThere ? Tidied::Stopped : Tidied::LeftToRecovery;
    const std::optional<QString> ended =
        runStep(SaveStep::EndSave, [&] { return filesystem::removeFile(rest.marker); });
    if (!ended)
        return Tidied::Stopped;
    return ended->isEmpty() ? Tidied::Done : Tidied::LeftToRecovery;
}

// The tidying up that a save left to run after it returned; one at a time.
std::mutex tidyingMutex;
std::future<void> tidying;

SaveResult SaveRun::tidyUp() {
    SaveResult result;
    result.ok = true;
    result.outcome = SaveResult::Outcome::Saved;
    result.originalsUnchanged = false;
    result.recoveryNote = recoveryNote_;
    knowWritten();
    auto rest = std::make_unique<TidyUp>();
    if (oldPlayersKept_)
        rest->oldPlayers = journal_.files[0].oldPath;
    rest->backup = backup_;
    rest->marker = journalPath();
    rest->lock = std::move(ownLock_);
    rest->seams.atStep = options_.atStep;
    if (options_.tidyUpAfterReturning && rest->lock) {
        const std::lock_guard guard(tidyingMutex);
        // The lock goes with the work, before the waiting ones are told that it is done.
        tidying = onSaveThread([rest = std::move(rest)] {
            tidy(*rest);
            rest->lock.reset();
        });
        return result;
    }
    return tidy(*rest) == Tidied::Stopped ? stopped() : result;
}

QString SaveRun::uncommit() {
    if (!committed_)
        return {};
    const QString reason =
        filesystem::replaceFile(journal_.path(folder_, true), journal_.path(folder_, false));
    if (reason.isEmpty())
        committed_ = false;
    return reason;
}

QString SaveRun::abandon() {
    if (const QString reason = uncommit(); !reason.isEmpty())
        return reason;
    for (int i = 0; i < 2; ++i) {
        if (files_[i].made) {
            files_[i].written.close();
            filesystem::removeFile(journal_.files[i].newPath);
            files_[i].made = false;
        }
    }
    if (oldPlayersKept_ && filesystem::removeFile(journal_.files[0].oldPath).isEmpty())
        oldPlayersKept_ = false;
    if (begun_) {
        journalFile_.close();
        if (filesystem::removeFile(journalPath()).isEmpty())
            begun_ = false;
    }
    return {};
}

void SaveRun::knowWritten() {
    FilesRead written;
    written.players = FileStamp{filesystem::identityOf(files_[0].path), files_[0].bytes};
    written.teams = FileStamp{filesystem::identityOf(files_[1].path), files_[1].bytes};
    opened_.onDisk = written;
}

SaveResult SaveRun::saveInPlace() {
    // No file can be made beside the originals: the backup goes to the user's data folder, before
    // each such save, and the files are written over.
    QString backupNote;
    if (!opened_.savingWithoutBackup) {
        backups::Plan plan =
            backups::plan(userDataFolderFor(folder_) + u'/' + kBackupsFolderName,
                          options_.now ? options_.now() : QDateTime::currentDateTime());
        // The files are written over where they are: a second name would change with them.
        plan.copies = true;
        bool stoppedThere = false;
        const QString sources[2] = {files_[0].target, files_[1].target};
        if (const QString reason = backups::make(plan, sources, options_, stoppedThere);
            stoppedThere || !reason.isEmpty())
            return stoppedThere ? stopped() : noBackup(reason);
        bool pruneStopped = false;
        backups::prune(plan, options_, pruneStopped);
        if (pruneStopped)
            return stopped();
        backupNote = QStringLiteral("the backup in %1 holds both files as they were before this "
                                    "save")
                         .arg(shown(plan.folder + u'/' + plan.name));
    } else {
        backupNote = QStringLiteral("there is no backup of them");
    }
    opened_.backupBeforeNextSave = false;
    const SaveStep steps[] = {SaveStep::WritePlayers, SaveStep::WriteTeams};
    for (int i = 0; i < 2; ++i) {
        const std::optional<QString> reason = run(steps[i], [&] {
            return filesystem::overwriteInPlace(files_[i].target, files_[i].bytes);
        });
        if (!reason)
            return stopped();
        if (!reason->isEmpty()) {
            SaveResult result = failureOfTheGame(
                QStringLiteral("%1 could not be written over in place: %2. It may be damaged now; "
                               "%3.")
                    .arg(*files_[i].name, *reason, backupNote),
                false);
            result.failedFile = *files_[i].name;
            opened_.onDisk = stampsOnDisk(data_);
            return result;
        }
    }
    SaveResult result;
    result.ok = true;
    result.outcome = SaveResult::Outcome::Saved;
    result.originalsUnchanged = false;
    result.recoveryNote = recoveryNote_;
    knowWritten();
    return result;
}

} // namespace

void finishTidyingUp() {
    const std::lock_guard guard(tidyingMutex);
    if (tidying.valid())
        tidying.get();
}

SaveResult SaveGameFiles(const GameData& data, OpenedGame& opened, const SaveOptions& options) {
    finishTidyingUp();
    SaveRun save(data, opened, options);
    for (const SaveRun::Step step : kChecks) {
        if (std::optional<SaveResult> refused = (save.*step)())
            return *refused;
    }
    if (save.inPlace())
        return save.saveInPlace();
    for (const SaveRun::Step step : kStepsBesideTheOriginals) {
        if (std::optional<SaveResult> ended = (save.*step)())
            return *ended;
    }
    return save.tidyUp();
}

SaveResult saveNewGame(const GameData& data, const SaveOptions& options) {
    OpenedGame notOpened;
    return SaveGameFiles(data, notOpened, options);
}

} // namespace quilbo

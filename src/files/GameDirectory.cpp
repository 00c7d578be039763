#include "GameDirectory.h"

#include "Backups.h"
#include "FileSystem.h"
#include "GameLoad.h"
#include "GameSave.h"
#include "RegularFile.h"
#include "SaveJournal.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace quilbo {
namespace {

// A journal is a few hundred bytes; anything much larger is not one of ours.
constexpr qint64 kJournalSizeLimit = 1024 * 1024;

// How the user is shown a file of the save: by name in the game folder, by path elsewhere.
QString shownName(const QString& gameFolder, const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() == gameFolder ? info.fileName() : QDir::toNativeSeparators(path);
}

QString joined(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

bool holdsBytes(const QString& path, const QByteArray& hash) {
    if (!filesystem::isRealFile(path))
        return false;
    const FileRead read = readRegularFile(path, kGameFileSizeLimit);
    return read.ok() && hashOf(read.bytes) == hash;
}

bool isOldFile(const filesystem::FileIdentity& identity, const SaveJournal::File& file) {
    return identity.exists && identity.device == file.oldDevice &&
           identity.inode == file.oldInode && identity.size == file.oldSize;
}

// The second name that the save gave the old players.dat: that file itself, or, where the file
// system has no hard links, a copy of it while the old file is still in place.
bool isTheOldFile(const SaveJournal::File& file) {
    if (!filesystem::isRealFile(file.oldPath))
        return false;
    if (isOldFile(filesystem::identityOf(file.oldPath), file))
        return true;
    if (!isOldFile(filesystem::identityOf(file.target), file))
        return false;
    const FileRead copy = readRegularFile(file.oldPath, kGameFileSizeLimit);
    const FileRead old = readRegularFile(file.target, kGameFileSizeLimit);
    return copy.ok() && old.ok() && copy.bytes == old.bytes;
}

// Puts in place what a committed save had not, and tidies up after it.
void finishCommitted(const QString& folder, const SaveJournal& journal, const QString& marker,
                     Recovery& recovery, QStringList& notes) {
    QStringList moved;
    QSet<QString> targetFolders;
    for (const SaveJournal::File& file : journal.files) {
        targetFolders.insert(QFileInfo(file.target).absolutePath());
        if (!filesystem::exists(file.newPath))
            continue; // in place already
        QString reason;
        if (!holdsBytes(file.newPath, file.hash))
            reason = QStringLiteral("it does not hold what the save wrote");
        else
            reason = filesystem::replaceFile(file.newPath, file.target);
        if (!reason.isEmpty()) {
            recovery.failed = true;
            notes << QStringLiteral("The last save of this game was interrupted after both new "
                                    "files were complete, and it could not be finished now: %1 "
                                    "could not be put in place (%2). Until it is, players.dat "
                                    "and teams.dat may not belong together.")
                         .arg(shownName(folder, file.newPath), reason);
            return;
        }
        moved << QStringLiteral("%1 became %2")
                     .arg(shownName(folder, file.newPath), shownName(folder, file.target));
    }
    for (const QString& targetFolder : targetFolders)
        filesystem::syncFolder(targetFolder);
    QStringList removed;
    for (const SaveJournal::File& file : journal.files) {
        if (!file.oldPath.isEmpty() && filesystem::exists(file.oldPath) && isTheOldFile(file) &&
            filesystem::removeFile(file.oldPath).isEmpty())
            removed << shownName(folder, file.oldPath);
    }
    for (const QString& name : journal.pruned) {
        if (filesystem::exists(journal.backupsFolder + u'/' + name + backups::kRemovingSuffix) &&
            backups::removeUnfinished(journal.backupsFolder, name, backups::kRemovingSuffix))
            removed << kBackupsFolderName + u'/' + name + backups::kRemovingSuffix;
    }
    filesystem::removeFile(marker);
    removed << shownName(folder, marker);
    if (moved.isEmpty())
        notes << QStringLiteral("The last save of this game was interrupted while it tidied up "
                                "after itself; that has been done now (removed %1).")
                     .arg(joined(removed));
    else
        notes << QStringLiteral("The last save of this game was interrupted after both new files "
                                "were complete; it has been finished now (%1; removed %2), so "
                                "players.dat and teams.dat are the pair that save wrote.")
                     .arg(joined(moved), joined(removed));
}

// Removes what a save that did not commit had begun to write; the game files are as before it.
void clearUncommitted(const QString& folder, const SaveJournal& journal, const QString& path,
                      QStringList& notes) {
    QStringList removed;
    QStringList stuck;
    const auto remove = [&](const QString& file) {
        if (const QString reason = filesystem::removeFile(file); !reason.isEmpty())
            stuck << QStringLiteral("%1 (%2)").arg(shownName(folder, file), reason);
        else
            removed << shownName(folder, file);
    };
    for (const SaveJournal::File& file : journal.files) {
        // Written by that save alone: its name holds the journal's token.
        if (filesystem::isRealFile(file.newPath))
            remove(file.newPath);
        if (!file.oldPath.isEmpty() && filesystem::exists(file.oldPath) && isTheOldFile(file))
            remove(file.oldPath);
    }
    if (!journal.backup.isEmpty() &&
        filesystem::exists(journal.backupsFolder + u'/' + journal.backup +
                           backups::kUnfinishedSuffix)) {
        const QString unfinished = journal.backup + backups::kUnfinishedSuffix;
        if (backups::removeUnfinished(journal.backupsFolder, journal.backup,
                                      backups::kUnfinishedSuffix))
            removed << kBackupsFolderName + u'/' + unfinished;
        else
            stuck << kBackupsFolderName + u'/' + unfinished;
    }
    remove(path);
    QString note = QStringLiteral("The last save of this game was interrupted before it was "
                                  "complete; players.dat and teams.dat are as they were before it");
    if (stuck.isEmpty())
        note += QStringLiteral(", and what it had begun to write was removed (%1).")
                    .arg(joined(removed));
    else
        note += QStringLiteral(". What it had begun to write could not all be removed: %1.")
                    .arg(joined(stuck));
    notes << note;
}

// Two reads of a file that differ: a save replaced it while the game was read.
bool replacedSinceRead(const GameData& game, const FilesRead& read) {
    return read.players.identity != filesystem::identityOf(game.playersFilePath) ||
           read.teams.identity != filesystem::identityOf(game.teamsFilePath);
}

} // namespace

Recovery recoverInterruptedSave(const QString& directory, const SaveLock* heldLock) {
    Recovery recovery;
    const QString folder = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    if (journalsIn(folder).isEmpty()) {
        // The lock of a save that was killed goes once its owner is seen to be gone.
        if (!heldLock && filesystem::exists(folder + u'/' + kSaveLockName))
            SaveLock::take(folder, 0);
        return recovery;
    }
    std::unique_ptr<SaveLock> ownLock;
    if (!heldLock) {
        SaveLock::Taking taking = SaveLock::take(folder);
        if (!taking.lock) {
            recovery.failed = true;
            recovery.note = QStringLiteral("A save of this game was found unfinished, and it could "
                                           "not be finished or cleared now: %1.")
                                .arg(taking.error);
            return recovery;
        }
        ownLock = std::move(taking.lock);
    }
    QStringList notes;
    // Looked for again under the lock: a save that was running has finished by now.
    for (const FoundJournal& found : journalsIn(folder)) {
        if (!filesystem::isRealFile(found.path))
            continue;
        const FileRead read = readRegularFile(found.path, kJournalSizeLimit);
        const std::optional<SaveJournal> journal =
            read.ok() ? SaveJournal::read(read.bytes, folder, found.token) : std::nullopt;
        if (!journal) {
            // A journal cut short was being written when its save stopped, before anything else.
            if (!found.committed && filesystem::removeFile(found.path).isEmpty())
                notes << QStringLiteral("The last save of this game was interrupted as it began; "
                                        "nothing of it was written but %1, which was removed.")
                             .arg(shownName(folder, found.path));
            continue;
        }
        if (found.committed)
            finishCommitted(folder, *journal, found.path, recovery, notes);
        else
            clearUncommitted(folder, *journal, found.path, notes);
        if (recovery.failed)
            break;
    }
    recovery.note = notes.join(u' ');
    return recovery;
}

std::unique_ptr<GameData> openGameDirectory(const QString& directory, OpenedGame& opened,
                                            const SaveLock* heldLock) {
    finishTidyingUp();
    opened = OpenedGame{};
    opened.backupBeforeNextSave = true;
    Recovery recovery = recoverInterruptedSave(directory, heldLock);
    std::unique_ptr<SaveLock> lockForRereading;
    for (;;) {
        auto game = std::make_unique<GameData>();
        game->dataDirectory = directory;
        derivePaths(*game);
        if (recovery.failed) {
            for (LoadReport::File* file : {&game->loadReport.players, &game->loadReport.teams})
                file->openError = QStringLiteral("an interrupted save of the game could not be "
                                                 "finished");
        } else {
            FilesRead read;
            game->loadReport = LoadGameFiles(*game, &read);
            // Read again once the save that replaced a file meanwhile is done, under the lock.
            if (game->loadReport.bothFilesOpened() && !heldLock && !lockForRereading &&
                replacedSinceRead(*game, read)) {
                SaveLock::Taking taking = SaveLock::take(directory);
                if (taking.lock) {
                    lockForRereading = std::move(taking.lock);
                    const Recovery again =
                        recoverInterruptedSave(directory, lockForRereading.get());
                    if (!again.note.isEmpty())
                        recovery = again;
                    continue;
                }
                // The two files read may be of two saves: none of them is taken.
                auto unread = std::make_unique<GameData>();
                unread->dataDirectory = directory;
                derivePaths(*unread);
                for (LoadReport::File* file :
                     {&unread->loadReport.players, &unread->loadReport.teams})
                    file->openError =
                        QStringLiteral("it was replaced by a save while it was read, and %1")
                            .arg(taking.error);
                return unread;
            }
            opened.onDisk = read;
        }
        game->loadReport.recoveryNote = recovery.note;
        game->loadReport.recoveryFailed = recovery.failed;
        return game;
    }
}

} // namespace quilbo

// The save of both game files as one step: either pair on disk, the old or the new, is whole at
// every moment, whatever fails and wherever the program is stopped (see GameDirectory.h for the
// names it uses and for the recovery that finishes or clears an interrupted save).
#include "Backups.h"
#include "FileSystem.h"
#include "GameDirectory.h"
#include "GameFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quilbo {
namespace {

QString nativeFolder(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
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

// Writes a new file; empty when it was written, otherwise the reason, for the user.
QString writeNewFile(QFile& file, const QByteArray& bytes, const SaveOptions& options) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("a new file could not be created in the folder %1 (%2)")
            .arg(nativeFolder(file.fileName()), file.errorString());
    const qint64 written = options.write ? options.write(file, bytes) : file.write(bytes);
    if (written != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return QStringLiteral("it could not be written completely; the disk may be full");
    return {};
}

// The files of one save beside the two originals.
struct SaveFiles {
    explicit SaveFiles(const GameData& data)
        : players(data.playersFilePath), teams(data.teamsFilePath),
          newPlayers(players + kNewFileSuffix), newTeams(teams + kNewFileSuffix),
          oldPlayers(players + kOldFileSuffix), folder(QFileInfo(players).absolutePath()),
          marker(folder + u'/' + kSaveMarkerName) {}

    // Back to the state before the save: only the originals (the marker must be gone already).
    void removeLeftovers() const {
        for (const QString* path : {&newPlayers, &newTeams, &oldPlayers})
            filesystem::removeFile(*path);
    }

    QString players, teams, newPlayers, newTeams, oldPlayers, folder, marker;
};

// A failure after the marker was written that could not be undone: the marker stands beside both
// complete new files, so the next opening of the game finishes the save. `standing` says how the
// two files are until then.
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

QString markerNotRemoved(const QString& reason) {
    return QStringLiteral("the marker of the save could not be removed (%1)").arg(reason);
}

// What failed while undoing, and how the two files stand after it; empty when the undo worked.
struct UndoFailure {
    QString what;
    QString standing;
};

// The replacement of teams.dat failed after that of players.dat: puts the old players.dat back
// from its second name `oldPlayers` (players.dat.old or its backup; empty when there was none),
// in an order that keeps the recovery's view whole at every moment (the new players.dat goes
// back beside it while the marker stands, so an interruption finishes the save; once the old one
// is back the marker goes, so an interruption clears it).
UndoFailure undoReplacedPlayers(const SaveFiles& files, const QString& oldPlayers) {
    const auto notPutBack = [](const QString& reason) {
        return QStringLiteral("the old players.dat could not be put back (%1)").arg(reason);
    };
    if (QString reason = filesystem::replaceFile(files.players, files.newPlayers);
        !reason.isEmpty())
        return {notPutBack(reason),
                QStringLiteral("players.dat is the new one and teams.dat the old one")};
    if (!oldPlayers.isEmpty()) {
        const QString reason = oldPlayers == files.oldPlayers
                                   ? filesystem::replaceFile(oldPlayers, files.players)
                                   : filesystem::linkOrCopy(oldPlayers, files.players);
        if (!reason.isEmpty())
            return {notPutBack(reason), QStringLiteral("there is no players.dat")};
    }
    if (QString reason = filesystem::removeFile(files.marker); !reason.isEmpty())
        return {markerNotRemoved(reason), QStringLiteral("both files are the old ones")};
    filesystem::syncFolder(files.folder);
    files.removeLeftovers();
    return {};
}

} // namespace

SaveResult SaveGameFiles(const GameData& data, const SaveOptions& options) {
    const FileBytes players = playersFileBytes(data);
    if (!players.error.isEmpty())
        return failure(kPlayersFileName, players.error);
    const FileBytes teams = teamsFileBytes(data);
    if (!teams.error.isEmpty())
        return failure(kTeamsFileName, teams.error);

    const SaveFiles files(data);
    if (QFileInfo(files.teams).absolutePath() != files.folder)
        return failure(kTeamsFileName, QStringLiteral("it is not in the folder of players.dat"));
    if (!QFileInfo(files.folder).isDir())
        return failure(kPlayersFileName, QStringLiteral("the folder %1 does not exist")
                                             .arg(QDir::toNativeSeparators(files.folder)));
    for (const auto& [path, name] :
         {std::pair{&files.players, &kPlayersFileName}, std::pair{&files.teams, &kTeamsFileName}}) {
        if (QFileInfo(*path).isDir())
            return failure(
                *name,
                QStringLiteral("%1 is a folder, not a file").arg(QDir::toNativeSeparators(*path)));
    }
    // What an earlier save left here is finished or cleared first, so that this one starts from
    // a whole pair.
    if (const Recovery recovery = recoverInterruptedSave(files.folder); recovery.failed)
        return failureOfTheGame(recovery.note + QStringLiteral(" Nothing was saved."));

    // Both are written before either is synced: on some file systems syncing a new file syncs
    // its folder too, and then the second sync finds the folder written already.
    QFile newFiles[] = {QFile(files.newPlayers), QFile(files.newTeams)};
    const SaveStep writeSteps[] = {SaveStep::WritePlayers, SaveStep::WriteTeams};
    const QByteArray* contents[] = {&players.bytes, &teams.bytes};
    const QString* names[] = {&kPlayersFileName, &kTeamsFileName};
    for (int i = 0; i < 2; ++i) {
        const StepSeam seam = seamAt(options, writeSteps[i]);
        if (seam == StepSeam::Stop)
            return stopped();
        const QString reason = seam == StepSeam::Fail
                                   ? refusedBySeam()
                                   : writeNewFile(newFiles[i], *contents[i], options);
        if (!reason.isEmpty()) {
            files.removeLeftovers();
            return failure(*names[i], reason);
        }
        filesystem::startWritingOut(newFiles[i]);
    }
    for (int i = 0; i < 2; ++i) {
        if (!filesystem::syncFile(newFiles[i])) {
            files.removeLeftovers();
            return failure(*names[i], QStringLiteral("it could not be stored safely on the disk"));
        }
        newFiles[i].close();
    }

    const bool playersThere = filesystem::exists(files.players);
    // A second name of the old players.dat, from which its replacement can be undone.
    QString oldPlayers;
    QList<BackupFolder> backupsNow; // when this save keeps one: to prune once it is done
    if (data.backupBeforeNextSave && (playersThere || filesystem::exists(files.teams))) {
        const backups::Made backup = backups::make(
            files.folder, options.now ? options.now() : QDateTime::currentDateTime(), options);
        if (backup.stopped)
            return stopped();
        if (!backup.error.isEmpty()) {
            files.removeLeftovers();
            return failureOfTheGame(backup.error);
        }
        if (playersThere)
            oldPlayers = backup.playersPath;
        backupsNow = backup.backups;
    }
    // The game as opened is kept now, whatever becomes of this save.
    data.backupBeforeNextSave = false;

    StepSeam seam = seamAt(options, SaveStep::KeepOldPlayers);
    if (seam == StepSeam::Stop)
        return stopped();
    if (playersThere && oldPlayers.isEmpty()) {
        const QString reason = seam == StepSeam::Fail
                                   ? refusedBySeam()
                                   : filesystem::linkOrCopy(files.players, files.oldPlayers);
        if (!reason.isEmpty()) {
            files.removeLeftovers();
            return failure(kPlayersFileName,
                           QStringLiteral("the old file could not be kept while it is replaced "
                                          "(%1)")
                               .arg(reason));
        }
        oldPlayers = files.oldPlayers;
    }

    // The marker says that both new files are whole; it is synced together with their entries,
    // which are in the same folder, before anything is replaced.
    seam = seamAt(options, SaveStep::WriteMarker);
    if (seam == StepSeam::Stop)
        return stopped();
    QString reason;
    if (seam == StepSeam::Fail) {
        reason = refusedBySeam();
    } else {
        QFile marker(files.marker);
        if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            reason = marker.errorString();
    }
    if (reason.isEmpty())
        reason = filesystem::syncFolder(files.folder);
    if (!reason.isEmpty()) {
        filesystem::removeFile(files.marker);
        files.removeLeftovers();
        return failureOfTheGame(QStringLiteral("The game could not be saved: the marker of the "
                                               "save could not be written in the folder %1 (%2). "
                                               "The files on disk were left unchanged.")
                                    .arg(QDir::toNativeSeparators(files.folder), reason));
    }

    seam = seamAt(options, SaveStep::ReplacePlayers);
    if (seam == StepSeam::Stop)
        return stopped();
    reason = seam == StepSeam::Fail ? refusedBySeam()
                                    : filesystem::replaceFile(files.newPlayers, files.players);
    if (!reason.isEmpty()) {
        const QString notReplaced =
            QStringLiteral("the old file could not be replaced (%1)").arg(reason);
        // Nothing was replaced: with the marker gone the new files are mere leftovers.
        if (const QString kept = filesystem::removeFile(files.marker); !kept.isEmpty())
            return finishedAtNextOpening(
                kPlayersFileName, notReplaced + QStringLiteral(", and ") + markerNotRemoved(kept),
                QStringLiteral("both files are the old ones"));
        files.removeLeftovers();
        return failure(kPlayersFileName, notReplaced);
    }

    seam = seamAt(options, SaveStep::ReplaceTeams);
    if (seam == StepSeam::Stop)
        return stopped();
    reason = seam == StepSeam::Fail ? refusedBySeam()
                                    : filesystem::replaceFile(files.newTeams, files.teams);
    if (!reason.isEmpty()) {
        const QString notReplaced =
            QStringLiteral("the old file could not be replaced (%1)").arg(reason);
        const UndoFailure undo = undoReplacedPlayers(files, oldPlayers);
        if (undo.what.isEmpty())
            return failure(kTeamsFileName,
                           notReplaced + QStringLiteral(", so players.dat was put back as it was"));
        return finishedAtNextOpening(
            kTeamsFileName, notReplaced + QStringLiteral(", and ") + undo.what, undo.standing);
    }

    seam = seamAt(options, SaveStep::SyncFolder);
    if (seam == StepSeam::Stop)
        return stopped();
    reason = seam == StepSeam::Fail ? refusedBySeam() : filesystem::syncFolder(files.folder);
    if (!reason.isEmpty()) {
        filesystem::removeFile(files.marker);
        files.removeLeftovers();
        return failureOfTheGame(QStringLiteral("Both files were replaced with the new ones, but "
                                               "the system could not confirm that the folder %1 "
                                               "is stored on the disk (%2). Save again to be "
                                               "sure.")
                                    .arg(QDir::toNativeSeparators(files.folder), reason),
                                false);
    }

    // From here on the new pair is in place; what follows only tidies up.
    seam = seamAt(options, SaveStep::RemoveMarker);
    if (seam == StepSeam::Stop)
        return stopped();
    if (seam == StepSeam::Run) {
        filesystem::removeFile(files.oldPlayers);
        filesystem::removeFile(files.marker);
    }
    if (!backups::prune(backupsNow, options))
        return stopped();
    SaveResult result;
    result.ok = true;
    result.originalsUnchanged = false;
    return result;
}

} // namespace quilbo

#include "GameDirectory.h"

#include "Backups.h"
#include "FileSystem.h"
#include "GameFiles.h"
#include "Settings.h"

#include <QDir>
#include <QStringList>

namespace quilbo {

Recovery recoverInterruptedSave(const QString& directory) {
    Recovery recovery;
    const QString folder = QDir::cleanPath(directory);
    const auto pathOf = [&folder](const QString& name) { return folder + u'/' + name; };
    const QString marker = pathOf(kSaveMarkerName);
    const QString oldPlayers = pathOf(kPlayersFileName + kOldFileSuffix);
    const QStringList unfinishedBackups = backups::removeUnfinished(folder);

    if (filesystem::exists(marker)) {
        // Both new files were complete: put whichever is still beside its original in place.
        for (const QString* name : {&kPlayersFileName, &kTeamsFileName}) {
            const QString fresh = pathOf(*name + kNewFileSuffix);
            if (!filesystem::exists(fresh))
                continue;
            if (const QString reason = filesystem::replaceFile(fresh, pathOf(*name));
                !reason.isEmpty()) {
                recovery.failed = true;
                recovery.note = QStringLiteral("The last save of this game was interrupted after "
                                               "both new files were complete, and it could not "
                                               "be finished now: %1 could not be put in place "
                                               "(%2). Until it is, players.dat and teams.dat may "
                                               "not belong together.")
                                    .arg(*name, reason);
                return recovery;
            }
        }
        filesystem::syncFolder(folder);
        filesystem::removeFile(oldPlayers);
        filesystem::removeFile(marker);
        recovery.note = QStringLiteral("The last save of this game was interrupted after both new "
                                       "files were complete; it has been finished now, so "
                                       "players.dat and teams.dat are the pair that save wrote.");
        return recovery;
    }

    QStringList leftovers;
    QStringList stuck;
    for (const QString& name : {kPlayersFileName + kNewFileSuffix, kTeamsFileName + kNewFileSuffix,
                                kPlayersFileName + kOldFileSuffix}) {
        if (!filesystem::exists(pathOf(name)))
            continue;
        leftovers << name;
        if (const QString reason = filesystem::removeFile(pathOf(name)); !reason.isEmpty())
            stuck << QStringLiteral("%1 (%2)").arg(name, reason);
    }
    // An unfinished backup is a save interrupted before its marker; a backup left half removed by
    // a pruning is not: that comes after the save is finished.
    const bool unfinishedBackup =
        std::any_of(unfinishedBackups.begin(), unfinishedBackups.end(),
                    [](const QString& name) { return name.endsWith(backups::kUnfinishedSuffix); });
    if (leftovers.isEmpty() && !unfinishedBackup)
        return recovery;
    recovery.note = QStringLiteral("The last save of this game was interrupted before it was "
                                   "complete; players.dat and teams.dat are as they were before "
                                   "it");
    recovery.note += stuck.isEmpty()
                         ? QStringLiteral(", and what it had begun to write was removed.")
                         : QStringLiteral(". What it had begun to write could not all be removed: "
                                          "%1.")
                               .arg(stuck.join(QStringLiteral(", ")));
    return recovery;
}

std::unique_ptr<GameData> openGameDirectory(const QString& directory) {
    const Recovery recovery = recoverInterruptedSave(directory);
    auto game = std::make_unique<GameData>();
    game->dataDirectory = directory;
    derivePaths(*game);
    if (!recovery.failed) {
        game->loadReport = LoadGameFiles(*game);
    } else {
        for (LoadReport::File* file : {&game->loadReport.players, &game->loadReport.teams})
            file->openError = QStringLiteral("an interrupted save of the game could not be "
                                             "finished");
    }
    game->loadReport.recoveryNote = recovery.note;
    game->loadReport.recoveryFailed = recovery.failed;
    game->backupBeforeNextSave = true;
    return game;
}

} // namespace quilbo

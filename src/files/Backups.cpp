#include "Backups.h"

#include "FileSystem.h"
#include "GameLoad.h"
#include "LoadMessages.h"
#include "Settings.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace quilbo {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");

const QRegularExpression& backupNamePattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)(?: \((\d{1,4})\))?(\.partial|\.removing)?$)"));
    return pattern;
}

struct ParsedName {
    BackupFolder folder;
    QString suffix; // empty for a finished backup
};

// Checks the date and time of the name by their numbers: a conversion to a time of day would
// look up the time zone for every folder.
std::optional<ParsedName> parseName(const QString& backupsFolder, const QString& name) {
    const QRegularExpressionMatch match = backupNamePattern().match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QString stamp = match.captured(1);
    const auto number = [&stamp](int from, int length) {
        return QStringView(stamp).sliced(from, length).toInt();
    };
    if (!QDate::isValid(number(0, 4), number(5, 2), number(8, 2)) ||
        !QTime::isValid(number(11, 2), number(14, 2), number(17, 2)))
        return std::nullopt;
    ParsedName parsed;
    parsed.folder.stamp = stamp;
    parsed.folder.sequence = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
    if (parsed.folder.sequence < 2 && match.hasCaptured(2))
        return std::nullopt;
    parsed.folder.name = name;
    parsed.folder.path = backupsFolder + u'/' + name;
    parsed.suffix = match.captured(3);
    return parsed;
}

// The two places of a game's backups.
QStringList backupsFoldersOf(const QString& gameDirectory) {
    return {QDir::cleanPath(gameDirectory + u'/' + kBackupsFolderName),
            userDataFolderFor(gameDirectory) + u'/' + kBackupsFolderName};
}

// The names in the folder, unsorted; the file system tells which are folders, and which links,
// without a look at each one.
QStringList namesIn(const QString& folder, QDir::Filters filters) {
    QStringList names;
    QDirIterator entries(folder, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}

// The finished backups of one folder: real folders with the names this program gives.
QList<BackupFolder> backupsIn(const QString& folder) {
    QList<BackupFolder> found;
    for (const QString& name : namesIn(folder, QDir::Dirs | QDir::NoSymLinks)) {
        if (std::optional<ParsedName> parsed = parseName(folder, name);
            parsed && parsed->suffix.isEmpty())
            found.append(parsed->folder);
    }
    return found;
}

void sortNewestFirst(QList<BackupFolder>& backups) {
    std::sort(backups.begin(), backups.end(), [](const BackupFolder& a, const BackupFolder& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.sequence > b.sequence;
    });
}

// A folder this program made as a backup: a real folder that holds nothing but the game files,
// each a file of its own (not a link).
bool holdsOnlyGameFiles(const QString& path) {
    if (!filesystem::isRealFolder(path))
        return false;
    for (const QString& name : namesIn(path, QDir::AllEntries)) {
        if ((name != kPlayersFileName && name != kTeamsFileName) ||
            !filesystem::isRealFile(path + u'/' + name))
            return false;
    }
    return true;
}

// Removes the game files of a backup folder, then the folder; nothing when it holds anything
// else. True when it is gone.
bool removeBackupFolder(const QString& path) {
    if (!holdsOnlyGameFiles(path))
        return false;
    for (const QString* name : {&kPlayersFileName, &kTeamsFileName})
        filesystem::removeFile(path + u'/' + *name);
    return filesystem::removeEmptyFolder(path).isEmpty();
}

} // namespace

QDateTime BackupFolder::time() const {
    return QDateTime::fromString(stamp, kTimeFormat);
}

QList<BackupFolder> listBackups(const QString& gameDirectory) {
    // A save still pruning its backups finishes first.
    finishTidyingUp();
    QList<BackupFolder> backups;
    for (const QString& folder : backupsFoldersOf(gameDirectory))
        backups += backupsIn(folder);
    sortNewestFirst(backups);
    return backups;
}

bool isBackupName(const QString& name) {
    const std::optional<ParsedName> parsed = parseName({}, name);
    return parsed && parsed->suffix.isEmpty();
}

// After every name of the same second, even one that has since been pruned away below it, so
// that the newest backup always sorts first.
QString backupNameFor(const QDateTime& time, const QStringList& taken) {
    const QString stamp = time.toString(kTimeFormat);
    int highest = 0;
    for (const QString& name : taken) {
        if (const std::optional<ParsedName> parsed = parseName({}, name);
            parsed && parsed->folder.stamp == stamp)
            highest = std::max(highest, parsed->folder.sequence);
    }
    return highest == 0 ? stamp : QStringLiteral("%1 (%2)").arg(stamp).arg(highest + 1);
}

QList<BackupSummary> summariseBackups(const QString& gameDirectory) {
    const auto summarise = [](const BackupFolder& folder) {
        BackupSummary summary;
        summary.folder = folder;
        auto game = std::make_unique<GameData>();
        game->dataDirectory = folder.path;
        derivePaths(*game);
        const LoadReport report = LoadGameFiles(*game);
        if (report.bothFilesOpened()) {
            summary.players = game->highestPlayerNumber;
            summary.teams = game->loadedTeamCount();
        } else {
            summary.error = gameNotReadMessage(report);
        }
        return summary;
    };
    // Each backup is a whole game to read: they are read side by side, and listed in order.
    std::vector<std::future<BackupSummary>> reading;
    for (const BackupFolder& folder : listBackups(gameDirectory))
        reading.push_back(std::async(std::launch::async, summarise, folder));
    QList<BackupSummary> summaries;
    for (std::future<BackupSummary>& summary : reading)
        summaries.append(summary.get());
    return summaries;
}

std::unique_ptr<GameData> openBackup(const QString& gameDirectory, const BackupFolder& backup) {
    auto game = std::make_unique<GameData>();
    game->dataDirectory = backup.path;
    derivePaths(*game);
    game->loadReport = LoadGameFiles(*game);
    game->dataDirectory = gameDirectory;
    derivePaths(*game);
    return game;
}

namespace backups {

Plan plan(const QString& folder, const QDateTime& time) {
    Plan plan;
    plan.folder = folder;
    plan.name = backupNameFor(time, namesIn(folder, QDir::AllEntries));
    QList<BackupFolder> others = backupsIn(folder);
    sortNewestFirst(others);
    // The new one is kept, whatever the dates of the others.
    for (qsizetype i = kBackupsKept - 1; i < others.size(); ++i) {
        if (holdsOnlyGameFiles(others[i].path))
            plan.pruned.append(others[i].name);
    }
    return plan;
}

QString make(const Plan& plan, const QString (&sources)[2], const SaveOptions& options,
             bool& stopped) {
    stopped = false;
    const QString& folder = plan.folder;
    if (filesystem::exists(folder) && !filesystem::isRealFolder(folder))
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder));
    const bool madeFolder = !filesystem::exists(folder);
    if (madeFolder && !QDir().mkpath(folder))
        return QStringLiteral("the folder %1 could not be created")
            .arg(QDir::toNativeSeparators(folder));
    const QString finished = folder + u'/' + plan.name;
    const QString unfinished = finished + kUnfinishedSuffix;
    const auto fail = [&](const QString& reason) {
        removeBackupFolder(unfinished);
        if (madeFolder)
            filesystem::removeEmptyFolder(folder);
        return reason;
    };
    if (const QString reason = filesystem::makeFolder(unfinished); !reason.isEmpty())
        return fail(QStringLiteral("the folder %1 could not be created in %2 (%3)")
                        .arg(plan.name, QDir::toNativeSeparators(folder), reason));

    const std::pair<SaveStep, const QString*> files[] = {
        {SaveStep::BackupPlayers, &kPlayersFileName}, {SaveStep::BackupTeams, &kTeamsFileName}};
    for (int i = 0; i < 2; ++i) {
        const auto& [step, fileName] = files[i];
        const StepSeam seam = seamAt(options, step);
        if (seam == StepSeam::Stop) {
            stopped = true;
            return {};
        }
        if (!filesystem::exists(sources[i]))
            continue;
        const QString kept = unfinished + u'/' + *fileName;
        const QString reason = seam == StepSeam::Fail ? refusedBySeam()
                               : plan.copies          ? filesystem::copyFile(sources[i], kept)
                                                      : filesystem::linkOrCopy(sources[i], kept);
        if (!reason.isEmpty())
            return fail(QStringLiteral("%1 could not be kept: %2").arg(*fileName, reason));
    }
    const StepSeam seam = seamAt(options, SaveStep::BackupFinish);
    if (seam == StepSeam::Stop) {
        stopped = true;
        return {};
    }
    // Not synced here: the save's own syncs are what keeps the pair whole, and a backup is lost
    // only when the power fails before the system writes it out.
    const QString reason =
        seam == StepSeam::Fail ? refusedBySeam() : filesystem::replaceFile(unfinished, finished);
    if (!reason.isEmpty())
        return fail(reason);
    return {};
}

bool prune(const Plan& plan, const SaveOptions& options, bool& stopped) {
    stopped = false;
    for (const QString& name : plan.pruned) {
        const StepSeam seam = seamAt(options, SaveStep::PruneBackups);
        if (seam == StepSeam::Stop) {
            stopped = true;
            return false;
        }
        const QString path = plan.folder + u'/' + name;
        const QString removing = path + kRemovingSuffix;
        // Renamed first, so that a backup is never left half removed under its own name; looked
        // at again, since it was planned before the save.
        if (seam == StepSeam::Fail || !holdsOnlyGameFiles(path) ||
            !filesystem::replaceFile(path, removing).isEmpty())
            return true;
        const StepSeam removal = seamAt(options, SaveStep::RemovePrunedBackup);
        stopped = removal == StepSeam::Stop;
        if (removal != StepSeam::Run || !removeBackupFolder(removing))
            return false;
    }
    return true;
}

bool removeUnfinished(const QString& folder, const QString& name, const QString& suffix) {
    const QString path = folder + u'/' + name + suffix;
    return !filesystem::exists(path) || removeBackupFolder(path);
}

} // namespace backups
} // namespace quilbo

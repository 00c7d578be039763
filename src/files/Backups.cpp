#include "Backups.h"

#include "FileSystem.h"
#include "Settings.h"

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
const QString kRemovingSuffix = QStringLiteral(".removing");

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

QString backupsFolderOf(const QString& gameDirectory) {
    return QDir::cleanPath(gameDirectory + u'/' + kBackupsFolderName);
}

// The names in the folder, unsorted; the file system tells which are folders without a look at
// each one.
QStringList namesIn(const QString& folder, QDir::Filters filters) {
    QStringList names;
    QDirIterator entries(folder, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}

QList<ParsedName> recognisedFolders(const QString& gameDirectory) {
    const QString folder = backupsFolderOf(gameDirectory);
    QList<ParsedName> found;
    for (const QString& name : namesIn(folder, QDir::Dirs)) {
        if (std::optional<ParsedName> parsed = parseName(folder, name))
            found.append(*parsed);
    }
    return found;
}

void sortNewestFirst(QList<BackupFolder>& backups) {
    std::sort(backups.begin(), backups.end(), [](const BackupFolder& a, const BackupFolder& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.sequence > b.sequence;
    });
}

} // namespace

QDateTime BackupFolder::time() const {
    return QDateTime::fromString(stamp, kTimeFormat);
}

QList<BackupFolder> listBackups(const QString& gameDirectory) {
    QList<BackupFolder> backups;
    for (const ParsedName& parsed : recognisedFolders(gameDirectory)) {
        if (parsed.suffix.isEmpty())
            backups.append(parsed.folder);
    }
    sortNewestFirst(backups);
    return backups;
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
    game->backupBeforeNextSave = true;
    return game;
}

namespace backups {

Made make(const QString& gameDirectory, const QDateTime& time, const SaveOptions& options) {
    Made made;
    const QString folder = backupsFolderOf(gameDirectory);
    const auto fail = [&](const QString& reason, const QString& unfinished) {
        if (!unfinished.isEmpty())
            filesystem::removeFolder(unfinished);
        QDir().rmdir(folder); // only when this save made it and it holds nothing else
        made.error = QStringLiteral("The game could not be saved: the backup of the files it "
                                    "replaces could not be made in %1 (%2). The files on disk "
                                    "were left unchanged.")
                         .arg(QDir::toNativeSeparators(folder), reason);
        return made;
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder could not be created"), {});
    const QStringList taken = namesIn(folder, QDir::AllEntries);
    const QString name = backupNameFor(time, taken);
    const QString finished = folder + u'/' + name;
    const QString unfinished = finished + kUnfinishedSuffix;
    if (!QDir().mkdir(unfinished))
        return fail(QStringLiteral("the folder %1 could not be created").arg(name), {});

    const std::pair<SaveStep, const QString*> files[] = {
        {SaveStep::BackupPlayers, &kPlayersFileName}, {SaveStep::BackupTeams, &kTeamsFileName}};
    for (const auto& [step, fileName] : files) {
        const StepSeam seam = seamAt(options, step);
        if (seam == StepSeam::Stop) {
            made.stopped = true;
            return made;
        }
        const QString original = gameDirectory + u'/' + *fileName;
        if (!filesystem::exists(original))
            continue;
        const QString reason =
            seam == StepSeam::Fail
                ? refusedBySeam()
                : filesystem::linkOrCopy(original, unfinished + u'/' + *fileName);
        if (!reason.isEmpty())
            return fail(QStringLiteral("%1: %2").arg(*fileName, reason), unfinished);
    }
    const StepSeam seam = seamAt(options, SaveStep::BackupFinish);
    if (seam == StepSeam::Stop) {
        made.stopped = true;
        return made;
    }
    // Not synced here: the save's own syncs are what keeps the pair whole, and a backup is lost
    // only when the power fails before the system writes it out.
    const QString reason =
        seam == StepSeam::Fail ? refusedBySeam() : filesystem::replaceFile(unfinished, finished);
    if (!reason.isEmpty())
        return fail(reason, unfinished);
    made.playersPath = finished + u'/' + kPlayersFileName;
    for (const QString& each : taken + QStringList{name}) {
        if (std::optional<ParsedName> parsed = parseName(folder, each);
            parsed && parsed->suffix.isEmpty())
            made.backups.append(parsed->folder);
    }
    sortNewestFirst(made.backups);
    return made;
}

bool prune(const QList<BackupFolder>& backups, const SaveOptions& options) {
    for (qsizetype i = backups.size() - 1; i >= kBackupsKept; --i) {
        const StepSeam seam = seamAt(options, SaveStep::PruneBackups);
        if (seam == StepSeam::Stop)
            return false;
        const QString removing = backups[i].path + kRemovingSuffix;
        // Renamed first, so that a backup is never left half removed under its own name.
        if (seam == StepSeam::Fail || !filesystem::replaceFile(backups[i].path, removing).isEmpty())
            return true;
        const StepSeam removal = seamAt(options, SaveStep::RemovePrunedBackup);
        if (removal == StepSeam::Stop)
            return false;
        if (removal == StepSeam::Fail)
            return true;
        filesystem::removeFolder(removing);
    }
    return true;
}

QStringList removeUnfinished(const QString& gameDirectory) {
    QStringList removed;
    for (const ParsedName& parsed : recognisedFolders(gameDirectory)) {
        if (!parsed.suffix.isEmpty() && filesystem::removeFolder(parsed.folder.path).isEmpty())
            removed.append(parsed.folder.name);
    }
    return removed;
}

} // namespace backups
} // namespace quilbo

// The save as one step: whichever step fails or is interrupted, the pair on disk ends wholly old
// or wholly new, with nothing of the save left once the game is opened again.
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;

Q_DECLARE_METATYPE(quilbo::SaveStep)
Q_DECLARE_METATYPE(quilbo::StepSeam)

namespace {

// How a test keeps the save from undoing a failed step.
enum class Obstacle {
    FolderAtNewPlayers, // a folder where the new players.dat would go back
    OldPlayersGone,     // players.dat.old removed
    FolderAtMarker,     // the marker turned into a folder that holds a file
};

const QString kNotes = QStringLiteral("notes"); // a folder in backups/ that is not a backup

std::unique_ptr<GameData> sampleGame(std::uint32_t seed) {
    return makeSampleGame(SampleGameOptions{.teams = 20, .seed = seed});
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A game directory holding the old pair and ten backups of earlier days, so that a save with a
// backup also prunes one.
struct GameFolder {
    GameFolder() {
        auto old = sampleGame(1);
        oldPlayers = playersFileBytes(*old).bytes;
        oldTeams = teamsFileBytes(*old).bytes;
        writeAll(file(kPlayersFileName), oldPlayers);
        writeAll(file(kTeamsFileName), oldTeams);
        QDir(dir.path()).mkpath(QStringLiteral("backups/") + kNotes);
        for (int day = 1; day <= kBackupsKept; ++day) {
            const QString backup = file(
                QStringLiteral("backups/2020-01-%1 10-00-00").arg(day, 2, 10, QLatin1Char('0')));
            QDir().mkpath(backup);
            writeAll(backup + QStringLiteral("/players.dat"), oldPlayers);
            writeAll(backup + QStringLiteral("/teams.dat"), oldTeams);
        }
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QByteArray players() const { return readAll(file(kPlayersFileName)); }
    QByteArray teams() const { return readAll(file(kTeamsFileName)); }

    QTemporaryDir dir;
    QByteArray oldPlayers;
    QByteArray oldTeams;
};

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class SafeSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachStepFailingOrStopped_data();
    void eachStepFailingOrStopped();
    void interruptedSaveBeforeOpeningAnother();
    void openingWithNothingToDoSaysNothing();
    void markerLeftAfterASaveIsTidied();
    void failureThatCannotBeUndone_data();
    void failureThatCannotBeUndone();
};

void SafeSave::eachStepFailingOrStopped_data() {
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<StepSeam>("seam");
    QTest::addColumn<bool>("firstSave"); // the first save of the opening, which keeps a backup
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("newPair"); // the pair on disk afterwards (after the next opening)
    QTest::addColumn<bool>("told");    // the next opening says that it finished or cleared a save
    const struct {
        const char* name;
        SaveStep step;
    } steps[] = {
        {"write players", SaveStep::WritePlayers},
        {"write teams", SaveStep::WriteTeams},
        {"back up players", SaveStep::BackupPlayers},
        {"back up teams", SaveStep::BackupTeams},
        {"finish backup", SaveStep::BackupFinish},
        {"keep old players", SaveStep::KeepOldPlayers},
        {"write marker", SaveStep::WriteMarker},
        {"replace players", SaveStep::ReplacePlayers},
        {"replace teams", SaveStep::ReplaceTeams},
        {"sync folder", SaveStep::SyncFolder},
        {"remove marker", SaveStep::RemoveMarker},
        {"prune backups", SaveStep::PruneBackups},
        {"remove pruned backup", SaveStep::RemovePrunedBackup},
    };
    for (const auto& [name, step] : steps) {
        const bool afterRenames = step > SaveStep::ReplaceTeams;
        const bool tidyingUp = step > SaveStep::SyncFolder;
        // Stopped at a step: the steps before it ran. From the marker on, the save is finished.
        const bool committed = step > SaveStep::WriteMarker;
        const bool toldAfterStop = step > SaveStep::WritePlayers && step <= SaveStep::RemoveMarker;
        // A save that keeps a backup undoes from it; players.dat.old is for the later saves.
        for (bool firstSave : {true, false}) {
            const bool backupStep =
                step >= SaveStep::BackupPlayers && step <= SaveStep::BackupFinish;
            const bool pruneStep = step >= SaveStep::PruneBackups;
            if ((backupStep || pruneStep) && !firstSave)
                continue;
            if (step == SaveStep::KeepOldPlayers && firstSave)
                continue;
            const char* which = firstSave ? "first save" : "later save";
            QTest::addRow("%s: %s fails", which, name)
                << step << StepSeam::Fail << firstSave << tidyingUp << afterRenames
                << (step == SaveStep::RemoveMarker);
            QTest::addRow("%s: stopped before %s", which, name)
                << step << StepSeam::Stop << firstSave << false << committed << toldAfterStop;
        }
    }
}

void SafeSave::eachStepFailingOrStopped() {
    QFETCH(SaveStep, step);
    QFETCH(StepSeam, seam);
    QFETCH(bool, firstSave);
    QFETCH(bool, ok);
    QFETCH(bool, newPair);
    QFETCH(bool, told);
    const bool backedUp = firstSave && step > SaveStep::BackupFinish;
    GameFolder folder;
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path());
    QVERIFY(data->loadReport.bothFilesOpened());
    QVERIFY(data->loadReport.recoveryNote.isEmpty());
    auto edited = sampleGame(2);
    edited->dataDirectory = data->dataDirectory;
    edited->playersFilePath = data->playersFilePath;
    edited->teamsFilePath = data->teamsFilePath;
    edited->backupBeforeNextSave = firstSave;
    const QByteArray newPlayers = playersFileBytes(*edited).bytes;
    const QByteArray newTeams = teamsFileBytes(*edited).bytes;
    QVERIFY(newPlayers != folder.oldPlayers && newTeams != folder.oldTeams);

    SaveOptions options;
    options.now = [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 30, 0)); };
    options.atStep = [&](SaveStep at) { return at == step ? seam : StepSeam::Run; };
    const SaveResult result = SaveGameFiles(*edited, options);
    QCOMPARE(result.ok, ok);
    if (seam == StepSeam::Fail && !ok) {
        QVERIFY(!result.message.isEmpty());
        QCOMPARE(result.originalsUnchanged, !newPair);
        const QString state = newPair ? QStringLiteral("new ones") : QStringLiteral("unchanged");
        QVERIFY2(result.message.contains(state) ||
                     result.message.contains(QStringLiteral("put back as it was")),
                 qPrintable(result.message));
        // Nothing is left behind by a failure that was handled.
        QCOMPARE(entriesOf(folder.dir.path()),
                 (QStringList{"backups", "players.dat", "teams.dat"}));
    }

    std::unique_ptr<GameData> reopened = openGameDirectory(folder.dir.path());
    QVERIFY(reopened->loadReport.bothFilesOpened());
    QCOMPARE(!reopened->loadReport.recoveryNote.isEmpty(), told);
    QCOMPARE(folder.players(), newPair ? newPlayers : folder.oldPlayers);
    QCOMPARE(folder.teams(), newPair ? newTeams : folder.oldTeams);
    QCOMPARE(playersFileBytes(*reopened).bytes, folder.players());
    QCOMPARE(entriesOf(folder.dir.path()), (QStringList{"backups", "players.dat", "teams.dat"}));

    const QList<BackupFolder> backups = listBackups(folder.dir.path());
    const QStringList inBackups = entriesOf(folder.file(QStringLiteral("backups")));
    QVERIFY(inBackups.contains(kNotes));
    QCOMPARE(inBackups.size(), backups.size() + 1); // nothing unfinished left
    // Pruning follows the save; a backup it began to remove is gone from the list at once.
    const bool pruned = backedUp && (step == SaveStep::RemovePrunedBackup ||
                                     (seam == StepSeam::Fail && step == SaveStep::RemoveMarker));
    QCOMPARE(backups.size(), pruned ? kBackupsKept : kBackupsKept + int(backedUp));
    QCOMPARE(backups.first().name, backedUp ? QStringLiteral("2026-05-01 09-30-00")
                                            : QStringLiteral("2020-01-10 10-00-00"));
    if (backedUp) {
        QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), folder.oldPlayers);
        QCOMPARE(readAll(backups.first().path + QStringLiteral("/teams.dat")), folder.oldTeams);
    }
    QCOMPARE(backups.last().name, pruned ? QStringLiteral("2020-01-02 10-00-00")
                                         : QStringLiteral("2020-01-01 10-00-00"));
}

// A save interrupted after its marker, and the editor saving again without opening the game
// anew: the new save starts from a whole pair.
void SafeSave::interruptedSaveBeforeOpeningAnother() {
    GameFolder folder;
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path());
    auto first = sampleGame(2);
    pointAt(*first, folder.dir.path());
    SaveOptions options;
    options.atStep = [](SaveStep at) {
        return at == SaveStep::ReplaceTeams ? StepSeam::Stop : StepSeam::Run;
    };
    QVERIFY(!SaveGameFiles(*first, options).ok);
    auto second = sampleGame(3);
    pointAt(*second, folder.dir.path());
    QVERIFY(SaveGameFiles(*second).ok);
    QCOMPARE(folder.players(), playersFileBytes(*second).bytes);
    QCOMPARE(folder.teams(), teamsFileBytes(*second).bytes);
    QCOMPARE(entriesOf(folder.dir.path()), (QStringList{"backups", "players.dat", "teams.dat"}));
}

void SafeSave::openingWithNothingToDoSaysNothing() {
    GameFolder folder;
    const QStringList before = entriesOf(folder.file(QStringLiteral("backups")));
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path());
    QVERIFY(data->loadReport.recoveryNote.isEmpty());
    QVERIFY(data->backupBeforeNextSave);
    QCOMPARE(data->dataDirectory, folder.dir.path());
    QCOMPARE(data->playersFilePath, folder.dir.path() + QDir::separator() + kPlayersFileName);
    QCOMPARE(entriesOf(folder.file(QStringLiteral("backups"))), before);

    std::unique_ptr<GameData> missing = openGameDirectory(folder.file(QStringLiteral("gone")));
    QVERIFY(missing->loadReport.players.missing && missing->loadReport.teams.missing);
    QVERIFY(missing->loadReport.recoveryNote.isEmpty());
}

// Files of the save's names that an interrupted save left: whatever the mix, the opening ends
// with the right pair and none of them.
void SafeSave::markerLeftAfterASaveIsTidied() {
    GameFolder folder;
    QVERIFY(writeAll(folder.file(kSaveMarkerName), {}));
    QVERIFY(writeAll(folder.file(kPlayersFileName + kOldFileSuffix), folder.oldPlayers));
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path());
    QVERIFY(data->loadReport.bothFilesOpened());
    QVERIFY(!data->loadReport.recoveryNote.isEmpty());
    QCOMPARE(folder.players(), folder.oldPlayers);
    QCOMPARE(entriesOf(folder.dir.path()), (QStringList{"backups", "players.dat", "teams.dat"}));

    // A committed save whose new players.dat cannot be put in place: nothing is read.
    QVERIFY(writeAll(folder.file(kSaveMarkerName), {}));
    QVERIFY(QDir(folder.dir.path()).mkdir(kPlayersFileName + kNewFileSuffix));
    QVERIFY(writeAll(folder.file(kPlayersFileName + kNewFileSuffix + QStringLiteral("/x")), "x"));
    std::unique_ptr<GameData> stuck = openGameDirectory(folder.dir.path());
    QVERIFY(stuck->loadReport.recoveryFailed);
    QVERIFY(!stuck->loadReport.bothFilesOpened());
    QVERIFY2(
        gameNotReadMessage(stuck->loadReport).contains(QStringLiteral("could not be finished")),
        qPrintable(gameNotReadMessage(stuck->loadReport)));
    QCOMPARE(folder.players(), folder.oldPlayers);
}

// A step fails after the marker and the undo of it fails too: the message says how the files
// stand, and the next opening finishes the save.
void SafeSave::failureThatCannotBeUndone_data() {
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("players"); // players.dat after the failure: "old", "new" or none
    QTest::addColumn<QString>("standing");
    QTest::newRow("players not replaced, marker stays")
        << SaveStep::ReplacePlayers << Obstacle::FolderAtMarker << "old"
        << "until then both files are the old ones.";
    QTest::newRow("teams not replaced, new players.dat cannot go back")
        << SaveStep::ReplaceTeams << Obstacle::FolderAtNewPlayers << "new"
        << "until then players.dat is the new one and teams.dat the old one.";
    QTest::newRow("teams not replaced, old players.dat gone")
        << SaveStep::ReplaceTeams << Obstacle::OldPlayersGone << ""
        << "until then there is no players.dat.";
    QTest::newRow("teams not replaced, marker stays")
        << SaveStep::ReplaceTeams << Obstacle::FolderAtMarker << "old"
        << "until then both files are the old ones.";
}

void SafeSave::failureThatCannotBeUndone() {
    QFETCH(SaveStep, step);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, players);
    QFETCH(QString, standing);
    GameFolder folder;
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path());
    auto edited = sampleGame(2);
    pointAt(*edited, folder.dir.path());
    edited->backupBeforeNextSave = false; // a later save, which keeps players.dat.old
    const QString blocked = obstacle == Obstacle::FolderAtMarker
                                ? folder.file(kSaveMarkerName)
                                : folder.file(kPlayersFileName + kNewFileSuffix);

    SaveOptions options;
    options.atStep = [&](SaveStep at) {
        if (at != step)
            return StepSeam::Run;
        if (obstacle == Obstacle::OldPlayersGone) {
            QFile::remove(folder.file(kPlayersFileName + kOldFileSuffix));
        } else {
            QFile::remove(blocked);
            QDir().mkpath(blocked);
            writeAll(blocked + QStringLiteral("/x"), "x");
        }
        return StepSeam::Fail;
    };
    const SaveResult result = SaveGameFiles(*edited, options);
    QVERIFY(!result.ok);
    QVERIFY(!result.originalsUnchanged);
    QVERIFY2(result.message.contains(QStringLiteral("the save is finished the next time the game "
                                                    "is opened")) &&
                 result.message.endsWith(standing),
             qPrintable(result.message));
    QVERIFY(!result.message.contains(QStringLiteral("unchanged")));
    QCOMPARE(folder.teams(), folder.oldTeams);
    if (players.isEmpty())
        QVERIFY(!QFile::exists(folder.file(kPlayersFileName)));
    else
        QCOMPARE(folder.players(),
                 players == "new" ? playersFileBytes(*edited).bytes : folder.oldPlayers);

    // The obstacle cleared as the user would, the next opening installs the new pair.
    if (obstacle != Obstacle::OldPlayersGone) {
        QVERIFY(QDir(blocked).removeRecursively());
        if (obstacle == Obstacle::FolderAtMarker)
            QVERIFY(writeAll(blocked, {}));
    }
    std::unique_ptr<GameData> reopened = openGameDirectory(folder.dir.path());
    QVERIFY(reopened->loadReport.bothFilesOpened());
    QVERIFY(!reopened->loadReport.recoveryNote.isEmpty());
    QCOMPARE(folder.players(), playersFileBytes(*edited).bytes);
    QCOMPARE(folder.teams(), teamsFileBytes(*edited).bytes);
    QCOMPARE(entriesOf(folder.dir.path()), (QStringList{"backups", "players.dat", "teams.dat"}));
}

QTEST_APPLESS_MAIN(SafeSave)
#include "tst_safe_save.moc"

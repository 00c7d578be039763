// Kills a real `quilbo-data resave` of a full-size game at random moments and opens the game
// again after each kill, counting what the pair on disk is then: wholly old, wholly new, mixed,
// and whether anything of the save is left. It passes on no mixed pair and no leftover; the
// counts are outcomes, not times. QUILBO_RESAVE_KILLS sets the number of kills (200 by default).
// The recovery of an interrupted save is killed too (QUILBO_RECOVERY_KILLS, 100 by default).
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameBytes.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using namespace quilbo;
using namespace quilbo::test;

namespace {

// The median of five runs, to spread the kills over a run.
qint64 typicalMicroseconds(const std::function<void()>& prepare, const QStringList& arguments) {
    std::vector<qint64> durations;
    for (int run = 0; run < 5; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        runProcess(QStringLiteral(QUILBO_DATA_TOOL), arguments);
        durations.push_back(timer.nsecsElapsed() / 1000);
    }
    std::sort(durations.begin(), durations.end());
    return durations[durations.size() / 2];
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

struct Outcomes {
    int whollyOld = 0;
    int whollyNew = 0;
    int mixed = 0;
    int leftovers = 0;
    int finishedBeforeTheKill = 0;
    int recoveriesTold = 0;
};

} // namespace

class ResaveKills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedResavesLeaveAWholePair();
    void killedRecoveriesFinishTheSave();
};

void ResaveKills::killedResavesLeaveAWholePair() {
    // The game on disk has bare line feeds, which resave writes back as CR LF: every byte of
    // the old pair differs from the new one.
    auto game = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    const QByteArray newPlayers = playersFileBytes(*game).bytes;
    const QByteArray newTeams = teamsFileBytes(*game).bytes;
    const QByteArray oldPlayers = QByteArray(newPlayers).replace("\r\n", "\n");
    const QByteArray oldTeams = QByteArray(newTeams).replace("\r\n", "\n");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString players = dir.filePath(kPlayersFileName);
    const QString teams = dir.filePath(kTeamsFileName);
    const auto putOldPair = [&] {
        for (const QString& name : entriesOf(dir.path())) {
            if (name != kBackupsFolderName)
                QFile::remove(dir.filePath(name));
        }
        return writeAll(players, oldPlayers) && writeAll(teams, oldTeams);
    };
    const QStringList resave = {QStringLiteral("resave"), dir.path()};

    QVERIFY(putOldPair());
    QCOMPARE(runProcess(QStringLiteral(QUILBO_DATA_TOOL), resave).exitCode, 0);
    QCOMPARE(readAll(players), newPlayers);
    QCOMPARE(readAll(teams), newTeams);
    // How long an uninterrupted resave takes here, to spread the kills over it.
    const qint64 typical = typicalMicroseconds([&] { putOldPair(); }, resave);

    const int kills = repeatCount("QUILBO_RESAVE_KILLS", 200);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    Outcomes outcomes;
    for (int kill = 0; kill < kills; ++kill) {
        QVERIFY(putOldPair());
        StartedProcess process(QStringLiteral(QUILBO_DATA_TOOL), resave);
        QVERIFY(process.started());
        // Half the kills anywhere in the run, half in its second half, where the save is.
        const qint64 from = kill % 2 ? typical / 2 : 0;
        const qint64 delay = from + qint64(random.bounded(double(typical * 6 / 5 - from)));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        if (!process.isRunning())
            ++outcomes.finishedBeforeTheKill;
        process.kill();
        QVERIFY(!process.finish().timedOut);

        OpenedGame opened;
        std::unique_ptr<GameData> reopened = openGameDirectory(dir.path(), opened);
        if (!reopened->loadReport.recoveryNote.isEmpty())
            ++outcomes.recoveriesTold;
        const QByteArray nowPlayers = readAll(players);
        const QByteArray nowTeams = readAll(teams);
        if (nowPlayers == oldPlayers && nowTeams == oldTeams)
            ++outcomes.whollyOld;
        else if (nowPlayers == newPlayers && nowTeams == newTeams)
            ++outcomes.whollyNew;
        else
            ++outcomes.mixed;

        // Left over: anything beside the pair and backups/, or in backups/ anything but whole
        // backups of the old pair.
        bool leftover = entriesOf(dir.path()) !=
                        QStringList{kBackupsFolderName, kPlayersFileName, kTeamsFileName};
        const QString backupsFolder = dir.filePath(kBackupsFolderName);
        const QList<BackupFolder> backups = listBackups(dir.path());
        // More than ten are no leftover: each save interrupted before its pruning adds one, and
        // the next save that is finished prunes them.
        leftover = leftover || entriesOf(backupsFolder).size() != backups.size();
        for (const BackupFolder& backup : backups) {
            leftover = leftover ||
                       readAll(backup.path + QStringLiteral("/players.dat")) != oldPlayers ||
                       readAll(backup.path + QStringLiteral("/teams.dat")) != oldTeams ||
                       entriesOf(backup.path).size() != 2;
        }
        if (leftover) {
            ++outcomes.leftovers;
            qWarning() << "left over after kill" << kill << entriesOf(dir.path())
                       << entriesOf(backupsFolder);
        }
    }

    qInfo("%d kills of quilbo-data resave (a run takes about %lld us here, seed %u): %d wholly "
          "old, %d wholly new, %d mixed, %d with leftovers; %d runs had finished before the "
          "kill, %d openings finished or cleared an interrupted save",
          kills, typical, seed, outcomes.whollyOld, outcomes.whollyNew, outcomes.mixed,
          outcomes.leftovers, outcomes.finishedBeforeTheKill, outcomes.recoveriesTold);
    QCOMPARE(outcomes.mixed, 0);
    QCOMPARE(outcomes.leftovers, 0);
}

// A save interrupted after its commit, and the recovery of it, by `quilbo-data check`, killed in
// turn at random moments: the next opening still finishes it, with nothing left over.
// QUILBO_RECOVERY_KILLS sets the number of kills (100 by default).
void ResaveKills::killedRecoveriesFinishTheSave() {
    auto game = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    const QByteArray newPlayers = playersFileBytes(*game).bytes;
    const QByteArray newTeams = teamsFileBytes(*game).bytes;
    QTemporaryDir dir;
    pointAt(*game, dir.path());
    const QString players = dir.filePath(kPlayersFileName);
    const QString teams = dir.filePath(kTeamsFileName);
    const auto interruptedSave = [&] {
        for (const QString& name : entriesOf(dir.path()))
            QFile::remove(dir.filePath(name));
        QVERIFY(writeAll(players, QByteArray(newPlayers).replace("\r\n", "\n")));
        QVERIFY(writeAll(teams, QByteArray(newTeams).replace("\r\n", "\n")));
        SaveOptions killedAfterCommit;
        killedAfterCommit.atStep = [](SaveStep step) {
            return step == SaveStep::ReplacePlayers ? StepSeam::Stop : StepSeam::Run;
        };
        QVERIFY(!saveNewGame(*game, killedAfterCommit).ok);
    };
    const QStringList check = {QStringLiteral("check"), dir.path()};
    const qint64 typical = typicalMicroseconds(interruptedSave, check);

    const int kills = repeatCount("QUILBO_RECOVERY_KILLS", 100);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int notNew = 0;
    int leftovers = 0;
    int finishedBeforeTheKill = 0;
    for (int kill = 0; kill < kills; ++kill) {
        interruptedSave();
        StartedProcess process(QStringLiteral(QUILBO_DATA_TOOL), check);
        QVERIFY(process.started());
        std::this_thread::sleep_for(
            std::chrono::microseconds(qint64(random.bounded(double(typical)))));
        if (!process.isRunning())
            ++finishedBeforeTheKill;
        process.kill();
        QVERIFY(!process.finish().timedOut);

        OpenedGame opened;
        openGameDirectory(dir.path(), opened);
        if (readAll(players) != newPlayers || readAll(teams) != newTeams)
            ++notNew;
        if (entriesOf(dir.path()) != QStringList{kPlayersFileName, kTeamsFileName}) {
            ++leftovers;
            qWarning() << "left over after kill" << kill << entriesOf(dir.path());
        }
    }
    qInfo("%d kills of quilbo-data check finishing an interrupted save (a run takes about %lld "
          "us here, seed %u): %d pairs not the new one, %d with leftovers; %d runs had finished "
          "before the kill",
          kills, typical, seed, notNew, leftovers, finishedBeforeTheKill);
    QCOMPARE(notNew, 0);
    QCOMPARE(leftovers, 0);
}

QTEST_GUILESS_MAIN(ResaveKills)
#include "tst_resave_kills.moc"

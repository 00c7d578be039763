// Kills a real `quilbo-data resave` of a full-size game at random moments and opens the game
// again after each kill, counting what the pair on disk is then: wholly old, wholly new, mixed,
// and whether anything of the save is left. It passes on no mixed pair and no leftover; the
// counts are outcomes, not times. QUILBO_RESAVE_KILLS sets the number of kills (200 by default).
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <thread>

using namespace quilbo;
using namespace quilbo::test;

namespace {

constexpr int kDefaultKills = 200;

int killCount() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUILBO_RESAVE_KILLS", &ok);
    return ok && asked > 0 ? asked : kDefaultKills;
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

    // How long an uninterrupted resave takes here, to spread the kills over it.
    std::vector<qint64> durations;
    for (int run = 0; run < 5; ++run) {
        QVERIFY(putOldPair());
        QElapsedTimer timer;
        timer.start();
        const ProcessRun resaved = runProcess(QStringLiteral(QUILBO_DATA_TOOL), resave);
        durations.push_back(timer.nsecsElapsed() / 1000);
        QCOMPARE(resaved.exitCode, 0);
        QCOMPARE(readAll(players), newPlayers);
        QCOMPARE(readAll(teams), newTeams);
    }
    std::sort(durations.begin(), durations.end());
    const qint64 typicalMicroseconds = durations[durations.size() / 2];

    const int kills = killCount();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    Outcomes outcomes;
    for (int kill = 0; kill < kills; ++kill) {
        QVERIFY(putOldPair());
        StartedProcess process(QStringLiteral(QUILBO_DATA_TOOL), resave);
        QVERIFY(process.started());
        // Half the kills anywhere in the run, half in its second half, where the save is.
        const qint64 from = kill % 2 ? typicalMicroseconds / 2 : 0;
        const qint64 delay =
            from + qint64(random.bounded(double(typicalMicroseconds * 6 / 5 - from)));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        if (!process.isRunning())
            ++outcomes.finishedBeforeTheKill;
        process.kill();
        QVERIFY(!process.finish().timedOut);

        std::unique_ptr<GameData> reopened = openGameDirectory(dir.path());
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
          kills, typicalMicroseconds, seed, outcomes.whollyOld, outcomes.whollyNew, outcomes.mixed,
          outcomes.leftovers, outcomes.finishedBeforeTheKill, outcomes.recoveriesTold);
    QCOMPARE(outcomes.mixed, 0);
    QCOMPARE(outcomes.leftovers, 0);
}

QTEST_GUILESS_MAIN(ResaveKills)
#include "tst_resave_kills.moc"

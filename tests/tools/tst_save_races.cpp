// Saves that run at the same time as other programs on the same game folder: `quilbo-data check`
// in a loop while the editor's save and `quilbo-data resave` write it, and two `quilbo-data
// import` loops racing. Whatever the timing, no save that reports success left anything but its
// own pair, no reader ever sees one file of one save beside the other of another, and no file of
// the user's is removed. The counts are outcomes, not times. QUILBO_SAVE_RACE_SAVES sets the
// number of saves of the first (60 by default), QUILBO_SAVE_RACE_SECONDS how long the imports
// race (2 by default).
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/GameBytes.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using namespace quilbo;
using namespace quilbo::test;

namespace {

// Files that a user keeps in the game folder, with the names of earlier saves' files.
const QStringList kUserFiles = {"players.dat.old", "players.dat.new", "teams.dat.new",
                                "save.commit"};

void writeUserFiles(const QString& folder) {
    for (const QString& name : kUserFiles)
        writeAll(folder + u'/' + name, name.toUtf8());
}

int userFilesLost(const QString& folder) {
    int lost = 0;
    for (const QString& name : kUserFiles)
        lost += readAll(folder + u'/' + name) != name.toUtf8();
    return lost;
}

struct Pair {
    QByteArray players;
    QByteArray teams;
    bool operator==(const Pair&) const = default;
};

Pair pairOf(const GameData& game) {
    return {playersFileBytes(game).bytes, teamsFileBytes(game).bytes};
}

// Opens the game in a loop, as any program that reads it does, counting the pairs read that are
// none of `known`.
class Reader {
public:
    Reader(QString folder, QList<Pair> known)
        : folder_(std::move(folder)), known_(std::move(known)), thread_([this] {
              while (!stop_) {
                  OpenedGame opened;
                  std::unique_ptr<GameData> game = openGameDirectory(folder_, opened);
                  if (!game->loadReport.bothFilesOpened())
                      ++unread;
                  else if (!known_.contains(pairOf(*game)))
                      ++mixed;
                  ++reads;
              }
          }) {}
    ~Reader() { stopNow(); }
    void stopNow() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    std::atomic<int> reads = 0;
    std::atomic<int> mixed = 0;
    std::atomic<int> unread = 0;

private:
    QString folder_;
    QList<Pair> known_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// `quilbo-data check` run again and again until stopped, as a user's script might.
class CheckLoop {
public:
    explicit CheckLoop(const QString& folder)
        : thread_([this, folder] {
              while (!stop_) {
                  const ProcessRun run = runProcess(QStringLiteral(QUILBO_DATA_TOOL),
                                                    {QStringLiteral("check"), folder});
                  ++(run.exitCode == 0 || run.exitCode == 1 ? runs : failures);
              }
          }) {}
    ~CheckLoop() { stopNow(); }
    void stopNow() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    std::atomic<int> runs = 0;
    std::atomic<int> failures = 0;

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

} // namespace

class SaveRaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesBesideACheckLoop();
    void twoImportsRacing();
};

void SaveRaces::savesBesideACheckLoop() {
    QTemporaryDir dir;
    auto first = makeSampleGame(SampleGameOptions{.teams = 500, .seed = 1, .players = 2000});
    auto second = makeSampleGame(SampleGameOptions{.teams = 500, .seed = 2, .players = 2000});
    pointAt(*first, dir.path());
    pointAt(*second, dir.path());
    QVERIFY(saveNewGame(*first).ok);
    writeUserFiles(dir.path());
    const QList<Pair> known = {pairOf(*first), pairOf(*second)};

    const int saves = repeatCount("QUILBO_SAVE_RACE_SAVES", 60);
    int savedButNotOnDisk = 0;
    int failedSaves = 0;
    int resaves = 0;
    {
        CheckLoop checks(dir.path());
        Reader reader(dir.path(), known);
        // The editor's save, of one opening, writing over the other game that resave wrote.
        OpenedGame opened;
        SaveOptions options;
        options.overwriteChangesOnDisk = true;
        for (int save = 0; save < saves; ++save) {
            const GameData& game = save % 2 ? *first : *second;
            const SaveResult result = SaveGameFiles(game, opened, options);
            if (!result.ok) {
                ++failedSaves;
                qWarning() << "save" << save << "failed:" << result.message;
            } else if (Pair{readAll(game.playersFilePath), readAll(game.teamsFilePath)} !=
                       pairOf(game)) {
                ++savedButNotOnDisk;
            }
            if (save % 10 == 9) {
                const ProcessRun run = runProcess(QStringLiteral(QUILBO_DATA_TOOL),
                                                  {QStringLiteral("resave"), dir.path()});
                ++resaves;
                if (run.exitCode != 0 && run.exitCode != 1) {
                    ++failedSaves;
                    qWarning() << "resave failed:" << run.err;
                }
            }
        }
        reader.stopNow();
        checks.stopNow();
        qInfo("%d saves and %d resaves beside %d runs of check (%d failed) and %d reads: %d "
              "failed saves, %d saves reported done whose pair was not on disk, %d mixed pairs "
              "read, %d reads of no pair, %d files of the user's lost",
              saves, resaves, int(checks.runs), int(checks.failures), int(reader.reads),
              failedSaves, savedButNotOnDisk, int(reader.mixed), int(reader.unread),
              userFilesLost(dir.path()));
        QCOMPARE(int(checks.failures), 0);
        QCOMPARE(int(reader.mixed), 0);
        QCOMPARE(int(reader.unread), 0);
    }
    QCOMPARE(failedSaves, 0);
    QCOMPARE(savedButNotOnDisk, 0);
    QCOMPARE(userFilesLost(dir.path()), 0);
    QVERIFY(known.contains(Pair{readAll(first->playersFilePath), readAll(first->teamsFilePath)}));
}

// Two imports into the same folder, each in a loop of its own: each run writes its whole pair or
// says that it wrote nothing; never one file of each.
void SaveRaces::twoImportsRacing() {
    QTemporaryDir dir;
    auto game = makeSampleGame(SampleGameOptions{.teams = 100, .seed = 3});
    pointAt(*game, dir.path());
    QVERIFY(saveNewGame(*game).ok);
    writeUserFiles(dir.path());
    // Each import names both files, so that its pair can be told from the other's.
    const auto csvFor = [&](const QByteArray& name) {
        const QString players = dir.filePath(QStringLiteral("players-%1.csv").arg(name));
        const QString teams = dir.filePath(QStringLiteral("teams-%1.csv").arg(name));
        writeAll(players, "number,surname\n1," + name + "\n");
        writeAll(teams, "number,name\n1," + name + "s\n");
        return QStringList{QStringLiteral("import"),    dir.path(),
                           QStringLiteral("--players"), players,
                           QStringLiteral("--teams"),   teams};
    };
    const QStringList imports[] = {csvFor("Alpha"), csvFor("Beta")};
    const auto pairNamed = [&](const QString& name) {
        GameData named = *game;
        named.players.find(1)->surname = name;
        named.teams.find(1)->name = name + u's';
        return pairOf(named);
    };
    const QList<Pair> known = {pairOf(*game), pairNamed(QStringLiteral("Alpha")),
                               pairNamed(QStringLiteral("Beta"))};

    const int seconds = repeatCount("QUILBO_SAVE_RACE_SECONDS", 2);
    std::atomic<int> wrote = 0;
    std::atomic<int> refused = 0;
    std::atomic<int> wrongAnswers = 0;
    {
        Reader reader(dir.path(), known);
        QElapsedTimer running;
        running.start();
        const auto loop = [&](int which) {
            while (running.elapsed() < seconds * 1000) {
                const ProcessRun run = runProcess(QStringLiteral(QUILBO_DATA_TOOL), imports[which]);
                if ((run.exitCode == 0 || run.exitCode == 1) && run.out.contains("Wrote "))
                    ++wrote;
                else if (run.exitCode == 2 && run.err.contains("nothing was written"))
                    ++refused;
                else
                    ++wrongAnswers;
            }
        };
        std::thread alpha(loop, 0);
        std::thread beta(loop, 1);
        alpha.join();
        beta.join();
        reader.stopNow();
        qInfo("two imports racing for %d s: %d wrote, %d refused, %d answered otherwise; %d reads, "
              "%d mixed pairs read, %d reads of no pair, %d files of the user's lost",
              seconds, int(wrote), int(refused), int(wrongAnswers), int(reader.reads),
              int(reader.mixed), int(reader.unread), userFilesLost(dir.path()));
        QCOMPARE(int(reader.mixed), 0);
        QCOMPARE(int(reader.unread), 0);
    }
    QCOMPARE(int(wrongAnswers), 0);
    QVERIFY(wrote > 0);
    QCOMPARE(userFilesLost(dir.path()), 0);
    const Pair last{readAll(game->playersFilePath), readAll(game->teamsFilePath)};
    QVERIFY(last == known[1] || last == known[2]);
}

QTEST_GUILESS_MAIN(SaveRaces)
#include "tst_save_races.moc"

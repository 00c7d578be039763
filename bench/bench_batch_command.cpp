// quilbo-data batch as a whole process on a full-size game (2000 players, 500 teams) beside
// quilbo-data resave of the same game, started in turn; each writes into another folder, so that
// the game stays as it was. Two scripts: five blocks over every player that change three values
// of each (some 6,000 changes, each printed), and the three blocks of the README's example (a
// few hundred). Prints minimum and median and the ratios. Goal: batch within 1.5x resave.
#include "BatchScripts.h"
#include "BenchFigures.h"
#include "SampleGame.h"
#include "files/GameSave.h"
#include "files/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

constexpr int kRounds = 15;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Milliseconds from the start of the process to its end; negative when it failed.
double runProcess(const QStringList& arguments) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(QUILBO_DATA_TOOL), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() > 1) {
        std::fprintf(stderr, "quilbo-data %s failed: %s\n", qPrintable(arguments.join(u' ')),
                     process.readAllStandardError().constData());
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString game = folder.filePath(QStringLiteral("game"));
    const QString out = folder.filePath(QStringLiteral("out"));
    const QString everyPlayer = folder.filePath(QStringLiteral("every-player.quilbo-batch"));
    const QString example = folder.filePath(QStringLiteral("example.quilbo-batch"));
    QDir().mkpath(game);
    QDir().mkpath(out);
    auto data = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    data->dataDirectory = game;
    derivePaths(*data);
    if (!saveNewGame(*data).ok || !writeFile(everyPlayer, kEveryPlayerScript) ||
        !writeFile(example, kExampleScript))
        return 2;

    std::vector<double> heavy, typical, resaves;
    const auto batch = [&](const QString& script) {
        return runProcess({QStringLiteral("batch"), game, script, QStringLiteral("--seed"),
                           QStringLiteral("7"), QStringLiteral("--to"), out});
    };
    for (int round = 0; round < kRounds; ++round) {
        heavy.push_back(batch(everyPlayer));
        resaves.push_back(
            runProcess({QStringLiteral("resave"), game, QStringLiteral("--to"), out}));
        typical.push_back(batch(example));
        if (heavy.back() < 0 || typical.back() < 0 || resaves.back() < 0)
            return 2;
    }
    printHeader("quilbo-data as a process on a 2000-player game", kRounds);
    const Figures resave = figuresOf(resaves);
    printRow("batch: five blocks, some 6,000 changes", figuresOf(heavy));
    printRow("batch: the README's example, a few hundred", figuresOf(typical));
    printRow("peer: resave of the same game", resave);
    std::printf("five blocks over every player:\n");
    const bool heavyMet = printRatio(figuresOf(heavy), resave, 1.5);
    std::printf("the README's example:\n");
    const bool typicalMet = printRatio(figuresOf(typical), resave, 1.5);
    return heavyMet && typicalMet ? 0 : 1;
}

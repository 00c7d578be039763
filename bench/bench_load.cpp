// Loading the largest game (2000 players, 500 teams) as start-up and the Options window do it:
// into fresh tables each time, made and filled inside the timing, beside its floor, reading the
// same two files whole and finding their lines; the two in turn. Prints minimum, median and the
// ratio. Goal: the load within 2x its floor by the minimum.
//   bench_load [RUNS]
#include "BenchFigures.h"
#include "SampleGame.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "files/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

qsizetype countLines(const QByteArray& bytes) {
    qsizetype lines = 0;
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    while (at < end) {
        const void* lineFeed = std::memchr(at, '\n', std::size_t(end - at));
        at = lineFeed ? static_cast<const char*>(lineFeed) + 1 : end;
        ++lines;
    }
    return lines;
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_load: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

double millisecondsSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    const QTemporaryDir directory;
    {
        auto game = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
        game->dataDirectory = directory.path();
        derivePaths(*game);
        if (!saveNewGame(*game).ok) {
            std::fprintf(stderr, "bench_load: cannot write the game files\n");
            return 1;
        }
    }
    GameData paths;
    paths.dataDirectory = directory.path();
    derivePaths(paths);

    std::vector<double> loads, floors;
    qsizetype lines = 0;
    for (int run = -3; run < runs; ++run) { // three runs each to warm the file cache
        QElapsedTimer clock;
        clock.start();
        auto game = std::make_unique<GameData>();
        game->dataDirectory = paths.dataDirectory;
        derivePaths(*game);
        const LoadReport report = LoadGameFiles(*game);
        const double load = millisecondsSince(clock);
        if (!report.bothFilesOpened() || game->highestPlayerNumber != 2000 ||
            game->loadedTeamCount() != 500) {
            std::fprintf(stderr, "bench_load: the game did not load whole\n");
            return 1;
        }
        game.reset(); // freed outside the timing

        clock.restart();
        lines = countLines(readWhole(paths.playersFilePath)) +
                countLines(readWhole(paths.teamsFilePath));
        const double floor = millisecondsSince(clock);
        if (run < 0)
            continue;
        loads.push_back(load);
        floors.push_back(floor);
    }

    const Figures load = figuresOf(loads);
    const Figures floor = figuresOf(floors);
    printHeader("loading 2000 players and 500 teams", runs);
    printRow("LoadGameFiles into fresh tables", load);
    printRow("floor: reading the bytes, finding the lines", floor);
    const bool met = printRatio(load, floor, 2.0);
    std::printf("  %lld lines\n%s\n", static_cast<long long>(lines),
                met ? "goal met" : "GOAL MISSED");
    return 0;
}

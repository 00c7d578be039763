// Saving the largest game (2000 players, 500 teams) beside the floor of the same file work without
// the format: writing the same bytes and syncing them, and that with the files written beside
// the originals and put in place as a crash-safe save must (marker, renames, folder syncs). The
// save is the editor's safe save up to its message: new files beside the originals, a backup of
// the replaced pair (hard links), the commit marker, both renames and the folder syncs; the
// tidying up after it (the oldest backup beyond ten pruned, the marker removed) is not timed.
// Prints how far each save is above its floor. Loading is measured by bench_load, into fresh tables
// each time.
#include "RatioReporter.h"
#include "SampleGame.h"
#include "files/GameBytes.h"
#include "files/GameSave.h"
#include "files/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

using namespace quilbo;

struct Fixture {
    QTemporaryDir sourceDir; // the game as opened
    QTemporaryDir targetDir; // where the saves and the floor's writes go
    std::unique_ptr<GameData> game = std::make_unique<GameData>();
    QByteArray playersBytes;
    QByteArray teamsBytes;
};
Fixture* fixture = nullptr;

void pointAt(GameData& data, const QString& directory) {
    data.dataDirectory = directory;
    derivePaths(data);
}

void writeAndSync(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        std::abort();
}

// As the editor saves: until the new pair is on the disk and the user can be told; the tidying up
// that follows (pruning a backup, removing the marker) is left out of the time.
void saveRepeatedly(benchmark::State& state, bool firstOfAnOpening) {
    GameData& data = *fixture->game;
    pointAt(data, fixture->targetDir.path());
    OpenedGame opened;
    SaveOptions options;
    options.tidyUpAfterReturning = true;
    for (auto _ : state) {
        opened.backupBeforeNextSave = firstOfAnOpening;
        if (!SaveGameFiles(data, opened, options).ok)
            state.SkipWithError("the save failed");
        state.PauseTiming();
        finishTidyingUp();
        state.ResumeTiming();
    }
}

// The first save after a game is opened: it keeps a backup and, past ten, prunes one.
void BM_SaveWithBackup(benchmark::State& state) {
    saveRepeatedly(state, true);
}

// A later save of the same opening: no backup.
void BM_SaveLater(benchmark::State& state) {
    saveRepeatedly(state, false);
}

void BM_SaveFloor(benchmark::State& state) {
    const QString players = fixture->targetDir.filePath(QStringLiteral("floor-players.dat"));
    const QString teams = fixture->targetDir.filePath(QStringLiteral("floor-teams.dat"));
    for (auto _ : state) {
        writeAndSync(players, fixture->playersBytes);
        writeAndSync(teams, fixture->teamsBytes);
    }
}

void syncFolder(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0 || ::fsync(handle) != 0 || ::close(handle) != 0)
        std::abort();
}

// What a save of the pair must do to be safe against a crash, and no more, with the same bytes:
// both files written and synced beside their originals, a marker that both are complete, the
// folder synced, both renamed over the originals, the folder synced, the marker removed. The
// goals are measured against this floor.
void BM_SaveFloorReplacing(benchmark::State& state) {
    const QString folder = fixture->targetDir.path();
    const QString players = fixture->targetDir.filePath(QStringLiteral("replaced-players.dat"));
    const QString teams = fixture->targetDir.filePath(QStringLiteral("replaced-teams.dat"));
    const QString marker = fixture->targetDir.filePath(QStringLiteral("replaced.marker"));
    const QString suffix = QStringLiteral(".new");
    for (auto _ : state) {
        writeAndSync(players + suffix, fixture->playersBytes);
        writeAndSync(teams + suffix, fixture->teamsBytes);
        writeAndSync(marker, {});
        syncFolder(folder);
        if (std::rename(QFile::encodeName(players + suffix).constData(),
                        QFile::encodeName(players).constData()) != 0 ||
            std::rename(QFile::encodeName(teams + suffix).constData(),
                        QFile::encodeName(teams).constData()) != 0)
            state.SkipWithError("rename failed");
        syncFolder(folder);
        if (!QFile::remove(marker))
            state.SkipWithError("the marker could not be removed");
    }
}

BENCHMARK(BM_SaveWithBackup)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", bench::fastest);
BENCHMARK(BM_SaveLater)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", bench::fastest);
BENCHMARK(BM_SaveFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", bench::fastest);
BENCHMARK(BM_SaveFloorReplacing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", bench::fastest);

} // namespace

int main(int argc, char** argv) {
    bench::initializeInterleaved(argc, argv);
    Fixture data;
    fixture = &data;
    fillSampleGame(*data.game, SampleGameOptions{.teams = 500, .players = 2000});
    data.playersBytes = playersFileBytes(*data.game).bytes;
    data.teamsBytes = teamsFileBytes(*data.game).bytes;
    pointAt(*data.game, data.sourceDir.path());
    if (!saveNewGame(*data.game).ok) {
        std::fprintf(stderr, "cannot write the game files\n");
        return 1;
    }
    std::printf("players.dat %lld bytes, teams.dat %lld bytes\n",
                static_cast<long long>(data.playersBytes.size()),
                static_cast<long long>(data.teamsBytes.size()));

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("save with backup and marker, beside writing the bytes",
                        "BM_SaveWithBackup", "BM_SaveFloor", 0);
    reporter.printRatio("first save (backup) beside the crash-safe floor", "BM_SaveWithBackup",
                        "BM_SaveFloorReplacing", 1.3);
    reporter.printRatio("later save beside the crash-safe floor", "BM_SaveLater",
                        "BM_SaveFloorReplacing", 1.2);
    benchmark::Shutdown();
    return 0;
}

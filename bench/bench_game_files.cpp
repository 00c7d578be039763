// Saving the largest game (2000 players, 500 teams) beside the floor of the same file work without
// the format: writing the same bytes and syncing them, and that with the files written beside
// the originals and renamed over them. The save is the editor's whole safe save: new files beside
// the originals, a backup of the replaced pair (hard links, the oldest beyond ten pruned), the
// commit marker, both renames and the folder syncs. Prints how far each save is above its floor.
// Loading is measured by bench_load, into fresh tables each time.
#include "SampleGame.h"
#include "files/GameFiles.h"
#include "files/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

void saveRepeatedly(benchmark::State& state, bool firstOfAnOpening) {
    GameData& data = *fixture->game;
    pointAt(data, fixture->targetDir.path());
    for (auto _ : state) {
        data.backupBeforeNextSave = firstOfAnOpening;
        if (!SaveGameFiles(data).ok)
            state.SkipWithError("the save failed");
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

// The floor with the safe replacement that saving does on top: each file written and synced
// beside its original, then renamed over it. Shown to tell the format's cost from the file
// system's; the goal is measured against the plain floor above.
void BM_SaveFloorReplacing(benchmark::State& state) {
    const QString players = fixture->targetDir.filePath(QStringLiteral("replaced-players.dat"));
    const QString teams = fixture->targetDir.filePath(QStringLiteral("replaced-teams.dat"));
    const QString suffix = QStringLiteral(".new");
    for (auto _ : state) {
        writeAndSync(players + suffix, fixture->playersBytes);
        writeAndSync(teams + suffix, fixture->teamsBytes);
        if (std::rename(QFile::encodeName(players + suffix).constData(),
                        QFile::encodeName(players).constData()) != 0 ||
            std::rename(QFile::encodeName(teams + suffix).constData(),
                        QFile::encodeName(teams).constData()) != 0)
            state.SkipWithError("rename failed");
    }
}

// The fastest run is the steadiest measure of the code's own cost on a shared, noisy machine; the
// median is printed beside it.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_SaveWithBackup)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_SaveLater)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_SaveFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_SaveFloorReplacing)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

// The console report, remembering each benchmark's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (run.aggregate_name == "min")
                fastest_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const char* operation, const char* floor, double goal) {
        if (!fastest_.count(operation) || !fastest_.count(floor))
            return;
        const double ratio = fastest_[operation] / fastest_[floor];
        const double medianRatio = medians_[operation] / medians_[floor];
        if (goal > 0)
            std::printf("%s: %.2f x its floor, fastest runs (medians: %.2f x); goal within %.1f x: "
                        "%s\n",
                        what, ratio, medianRatio, goal, ratio <= goal ? "met" : "NOT MET");
        else
            std::printf("%s: %.2f x, fastest runs (medians: %.2f x)\n", what, ratio, medianRatio);
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> fastest_;
};

} // namespace

int main(int argc, char** argv) {
    // Each operation and its floor take turns, fifteen times over, so that a busy machine or a
    // changing clock weighs on both alike; flags given on the command line come later and win.
    std::vector<char*> arguments{argv[0]};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.end(),
                     {interleave.data(), repetitions.data(), aggregatesOnly.data()});
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Fixture data;
    fixture = &data;
    SampleGameOptions options;
    options.players = 2000;
    options.teams = 500;
    fillSampleGame(*data.game, options);
    data.playersBytes = playersFileBytes(*data.game).bytes;
    data.teamsBytes = teamsFileBytes(*data.game).bytes;
    pointAt(*data.game, data.sourceDir.path());
    if (!SaveGameFiles(*data.game).ok) {
        std::fprintf(stderr, "cannot write the game files\n");
        return 1;
    }
    std::printf("players.dat %lld bytes, teams.dat %lld bytes\n",
                static_cast<long long>(data.playersBytes.size()),
                static_cast<long long>(data.teamsBytes.size()));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("save with backup and marker", "BM_SaveWithBackup", "BM_SaveFloor", 2.0);
    reporter.printRatio("later save (marker, no backup)", "BM_SaveLater", "BM_SaveFloor", 0);
    reporter.printRatio("later save beside the floor with safe replacement", "BM_SaveLater",
                        "BM_SaveFloorReplacing", 1.3);
    reporter.printRatio("save with backup beside the floor with safe replacement",
                        "BM_SaveWithBackup", "BM_SaveFloorReplacing", 0);
    benchmark::Shutdown();
    return 0;
}

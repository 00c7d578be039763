// quilbo-data's import of the largest game (2000 players, 500 teams) beside its export of the
// same game: the CSV read into the records against the records written as CSV, and the two
// commands as a user runs them, files included. Prints the ratios of import to export.
#include "DataTool.h"
#include "RatioReporter.h"
#include "SampleGame.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "files/GameSave.h"
#include "files/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

using namespace quilbo;

// Built once in main and shared by the four benchmarks: the game, its export in memory, and the
// paths of its files on disk. The temporary directory goes with this object, so it has to outlive
// the benchmark runs.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<GameData> game = std::make_unique<GameData>();
    QByteArray players; // the game's export
    QByteArray teams;
    QString gameDirectory;
    QString destination;
    QString playersPath;
    QString teamsPath;
};
// Benchmark functions receive only their state, so main hands them the fixture here, before the
// runs start.
Fixture* fixture = nullptr;

// Runs a command inside this process and returns its exit code. Output goes to memory buffers that
// are dropped on return, so neither process start nor a terminal enters the timing.
int runCommand(const QStringList& arguments) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    return datatool::runDataTool(QStringList{QStringLiteral("quilbo-data")} + arguments, out, err);
}

void BM_Export(benchmark::State& state) {
    for (auto _ : state) {
        // Both files are built anew in each pass; using their sizes below keeps the compiler from
        // dropping the work.
        QByteArray players = datatool::playersCsv(*fixture->game);
        QByteArray teams = datatool::teamsCsv(*fixture->game);
        benchmark::DoNotOptimize(players.size() + teams.size());
    }
}

void BM_Import(benchmark::State& state) {
    // The import writes into this copy, so the shared game stays the one that was exported. The
    // copy is made once, outside the timing; from the second pass on, the records already hold the
    // values being imported.
    auto data = std::make_unique<GameData>(*fixture->game);
    const datatool::CsvFile players{QStringLiteral("players.csv"), fixture->players};
    const datatool::CsvFile teams{QStringLiteral("teams.csv"), fixture->teams};
    for (auto _ : state) {
        if (!datatool::importCsv(*data, &players, &teams).ok())
            state.SkipWithError("the import failed");
    }
}

// The commands: export loads the game files and writes both CSV files; import loads the game
// files, reads both CSV files, checks the result and saves the game into another directory.
void BM_ExportCommand(benchmark::State& state) {
    const QStringList arguments{QStringLiteral("export"),    fixture->gameDirectory,
                                QStringLiteral("--players"), fixture->playersPath,
                                QStringLiteral("--teams"),   fixture->teamsPath};
    for (auto _ : state) {
        if (runCommand(arguments) != datatool::kExitClean)
            state.SkipWithError("export failed");
    }
}

void BM_ImportCommand(benchmark::State& state) {
    // Saving into a separate directory leaves the game files as they were. Runs are interleaved,
    // so the export command may rewrite these CSV files between imports, and an unchanged game
    // keeps their contents the same.
    const QStringList arguments{QStringLiteral("import"),    fixture->gameDirectory,
                                QStringLiteral("--players"), fixture->playersPath,
                                QStringLiteral("--teams"),   fixture->teamsPath,
                                QStringLiteral("--to"),      fixture->destination};
    for (auto _ : state) {
        if (runCommand(arguments) != datatool::kExitClean)
            state.SkipWithError("import failed");
    }
}

// The name "min" is the one RatioReporter looks for, and it reads real time, which counts waiting
// for files. The unit must stay milliseconds, because printRatio prints the figures as ms.
BENCHMARK(BM_Export)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", quilbo::bench::fastest);
BENCHMARK(BM_Import)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", quilbo::bench::fastest);
BENCHMARK(BM_ExportCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", quilbo::bench::fastest);
BENCHMARK(BM_ImportCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", quilbo::bench::fastest);

} // namespace

int main(int argc, char** argv) {
    quilbo::bench::initializeInterleaved(argc, argv);
    Fixture data;
    fixture = &data;
    fillSampleGame(*data.game, SampleGameOptions{.teams = 500, .players = 2000});
    data.players = datatool::playersCsv(*data.game);
    data.teams = datatool::teamsCsv(*data.game);
    data.gameDirectory = data.dir.filePath(QStringLiteral("game"));
    data.destination = data.dir.filePath(QStringLiteral("destination"));
    data.playersPath = data.dir.filePath(QStringLiteral("players.csv"));
    data.teamsPath = data.dir.filePath(QStringLiteral("teams.csv"));
    for (const QString& folder : {data.gameDirectory, data.destination})
        QDir().mkpath(folder);
    // The directory is set before the paths are derived, and both come before the save.
    data.game->dataDirectory = data.gameDirectory;
    derivePaths(*data.game);
    // This export also puts the CSV files on disk for BM_ImportCommand, which may be run first or
    // alone.
    if (!saveNewGame(*data.game).ok ||
        runCommand({QStringLiteral("export"), data.gameDirectory, QStringLiteral("--players"),
                    data.playersPath, QStringLiteral("--teams"), data.teamsPath}) !=
            datatool::kExitClean) {
        std::fprintf(stderr, "cannot write the game or its export\n");
        return 1;
    }
    std::printf("players.csv %lld bytes, teams.csv %lld bytes\n",
                static_cast<long long>(data.players.size()),
                static_cast<long long>(data.teams.size()));

    quilbo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the benchmark functions; if a filter leaves one out, no line is
    // printed. For example, 3 ms against 2 ms gives 1.50 x, within the goal. The exit code does
    // not depend on it.
    reporter.printRatio("import beside export", "BM_Import", "BM_Export", 2.0);
    // A goal of 0 prints the ratio without a verdict.
    reporter.printRatio("import command beside export command (files, check and save included)",
                        "BM_ImportCommand", "BM_ExportCommand", 0);
    benchmark::Shutdown();
    return 0;
}

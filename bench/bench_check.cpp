// The check of quilbo-data and the editor's Check Game at 10%, 50% and 100% of the table limits
// (2000 players, 500 teams), each size repeated and interleaved with the others in the same run.
// Prints minimum and median per size and per record; the check grows linearly when the time per
// record stays the same from the smallest game to the largest. Goal: linear in the game's size.
#include "BenchFigures.h"
#include "SampleGame.h"
#include "exchange/GameCheck.h"

#include <QElapsedTimer>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quilbo;

namespace {

struct Size {
    const char* name;
    int players;
    int teams;
};
constexpr std::array<Size, 3> kSizes = {{
    {"10%", 200, 50},
    {"50%", 1000, 250},
    {"100%", 2000, 500},
}};
constexpr int kRounds = 40;

} // namespace

int main() {
    std::vector<std::unique_ptr<GameData>> games;
    for (const Size& size : kSizes) {
        auto game = makeSampleGame(SampleGameOptions{.teams = size.teams, .players = size.players});
        // A few faults, so that the check has something to report at every size.
        for (int n = 7; n <= size.players; n += 97)
            game->players.find(n)->batSkill = 99;
        games.push_back(std::move(game));
    }

    std::vector<std::vector<double>> microseconds(kSizes.size());
    std::size_t findings = 0;
    QElapsedTimer clock;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            clock.restart();
            findings += std::size_t(datatool::recordFindings(*games[i]).size());
            microseconds[i].push_back(double(clock.nsecsElapsed()) / 1e3);
        }
    }

    std::printf("%-6s %8s %8s %10s %12s %16s\n", "size", "players", "teams", "min (ms)",
                "median (ms)", "median per record");
    std::vector<double> perRecord;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        const double records = kSizes[i].players + kSizes[i].teams;
        const bench::Figures figures = bench::figuresOf(microseconds[i]);
        perRecord.push_back(figures.median / records);
        std::printf("%-6s %8d %8d %10.3f %12.3f %13.2f us\n", kSizes[i].name, kSizes[i].players,
                    kSizes[i].teams, figures.minimum / 1e3, figures.median / 1e3,
                    figures.median / records);
    }
    std::printf("time per record, 100%% / 10%%: %.2fx (1.0x is linear); goal: linear\n",
                perRecord.back() / perRecord.front());
    return findings > 0 ? 0 : 1;
}

// The finder's worst case: all clubs, every filter at its all-entry, 2000 players in the reverse of
// the chosen order. Each search runs beside std::stable_sort of the same list by the same key, and
// the ratio of the two is printed at the end. Goal: a search within one 60 Hz frame (16 ms).
#include "finder/FinderSearch.h"
#include "model/GameData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace quilbo;
using namespace quilbo::finder;

namespace {

// Player n has the (2001 - n)-th surname in order and bat skill n: the search gets both keys in
// the reverse of the order it sorts them into.
std::unique_ptr<GameData> worstCaseGame() {
    auto data = std::make_unique<GameData>();
    for (int n = 1; n <= 2000; ++n) {
        PlayerRecord& player = *data->players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = QStringLiteral("Forename");
        player.surname = QStringLiteral("Surname%1").arg(2001 - n, 4, 10, QLatin1Char('0'));
        player.nationality = 1;
        player.batPosition = 1;
        player.bowlType = 1;
        player.fieldingPosition = 1;
        player.batSkill = static_cast<i16>(n);
    }
    data->teamCounter = 2;
    return data;
}

void search(benchmark::State& state, SortOrder order) {
    const auto data = worstCaseGame();
    auto lists = std::make_unique<FinderLists>();
    SearchChoices choices;
    choices.sortOrder = static_cast<int>(order);
    for (auto _ : state) {
        runSearch(*data, choices, *lists);
        benchmark::DoNotOptimize(lists->result.data());
    }
    if (hitsOf(lists->result).size() != 2000)
        state.SkipWithError("the search did not list every player");
}

void stableSort(benchmark::State& state, SortOrder order) {
    const auto data = worstCaseGame();
    FinderList club;
    fillClubStage(*data, 0, club);
    for (auto _ : state) {
        std::vector<const PlayerRecord*> list(club.begin(), club.end());
        if (order == SortOrder::Name)
            std::stable_sort(list.begin(), list.end(), [](const auto* x, const auto* y) {
                return QString::compare(x->surname, y->surname, Qt::CaseSensitive) < 0;
            });
        else
            std::stable_sort(list.begin(), list.end(), [](const auto* x, const auto* y) {
                return x->batSkill > y->batSkill;
            });
        benchmark::DoNotOptimize(list.data());
    }
}

// Prints each search's time beside the stable sort's of the same key, and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                milliseconds_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * toMilliseconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %14s %16s %8s\n", "key", "search (ms)", "stable_sort (ms)", "ratio");
        for (const char* key : {"name", "bat_skill"}) {
            const double searchMs = milliseconds_[std::string("search/") + key];
            const double sortMs = milliseconds_[std::string("stable_sort/") + key];
            std::printf("%-22s %14.3f %16.3f %8.1f%s\n", key, searchMs, sortMs,
                        sortMs > 0 ? searchMs / sortMs : 0.0,
                        searchMs <= 16.0 ? "" : "   over one 60 Hz frame");
        }
    }

private:
    static double toMilliseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1.0;
    }
    std::map<std::string, double> milliseconds_;
};

} // namespace

BENCHMARK_CAPTURE(search, name, SortOrder::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stableSort, name, SortOrder::Name)
    ->Name("stable_sort/name")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, bat_skill, SortOrder::BatSkill)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stableSort, bat_skill, SortOrder::BatSkill)
    ->Name("stable_sort/bat_skill")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

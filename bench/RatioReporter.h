#pragma once

// The console report of a benchmark program that sets operations beside their floors or peers:
// it remembers each benchmark's fastest and median run and prints the ratios at the end.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quilbo::bench {

// The fastest run is the steadiest measure of the code's own cost on a shared, noisy machine; the
// median is printed beside it.
inline double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Each benchmark and its peer take turns, fifteen times over, so that a busy machine or a changing
// clock weighs on both alike; flags given on the command line come later and win.
inline void initializeInterleaved(int argc, char** argv) {
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::string repetitions = "--benchmark_repetitions=15";
    static std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    static std::vector<char*> arguments;
    arguments = {argv[0], interleave.data(), repetitions.data(), aggregatesOnly.data()};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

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
    // "what: 2.460 ms against 2.000 ms, fastest runs; 1.23 x (medians: 2.600 ms against 2.000 ms,
    // 1.30 x); goal within 2.0 x: met"; no goal when `goal` is 0.
    void printRatio(const char* what, const char* operation, const char* peer, double goal) {
        if (!fastest_.count(operation) || !fastest_.count(peer))
            return;
        const double ratio = fastest_[operation] / fastest_[peer];
        const double medianRatio = medians_[operation] / medians_[peer];
        std::printf("%s: %.3f ms against %.3f ms, fastest runs; %.2f x (medians: %.3f ms against "
                    "%.3f ms, %.2f x)",
                    what, fastest_[operation], fastest_[peer], ratio, medians_[operation],
                    medians_[peer], medianRatio);
        if (goal > 0)
            std::printf("; goal within %.1f x: %s", goal, ratio <= goal ? "met" : "NOT MET");
        std::printf("\n");
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> fastest_;
};

} // namespace quilbo::bench

#pragma once

// Minimum and median of repeated timings, and their ratio to a peer timed in turn in the same run;
// the heap in use.
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace quilbo::bench {

// The bytes the heap hands out now, for the memory a structure takes.
inline std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The process's resident memory now: the heap, and the pages of code and data it has touched.
inline std::size_t residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

struct Figures {
    double minimum = 0;
    double median = 0;
};

inline Figures figuresOf(std::vector<double> samples) {
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
    return {samples.front(), median};
}

// One line of a table in milliseconds: "what   min   median".
inline void printRow(const char* what, Figures figures) {
    std::printf("  %-50s %9.3f %9.3f\n", what, figures.minimum, figures.median);
}

inline void printHeader(const char* title, int runs) {
    std::printf("%s (%d runs each, in turn)\n  %-50s %9s %9s\n", title, runs, "", "min (ms)",
                "median");
}

// "ratio 1.23x by the minimum, 1.30x by the median (goal ...)"; true when the minimum's ratio is
// within `goalRatio`.
inline bool printRatio(Figures measured, Figures peer, double goalRatio) {
    const double byMinimum = peer.minimum > 0 ? measured.minimum / peer.minimum : 0;
    const double byMedian = peer.median > 0 ? measured.median / peer.median : 0;
    std::printf("  ratio %.2fx by the minimum, %.2fx by the median (goal: within %.2fx)\n",
                byMinimum, byMedian, goalRatio);
    return byMinimum <= goalRatio;
}

} // namespace quilbo::bench

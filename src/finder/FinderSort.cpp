#include "FinderSearch.h"

#include <algorithm>

namespace quilbo::finder {
namespace {

// Sorts slots lo to hi (counted from 1) so that x comes before y where goesBefore(x, y);
// std::stable_sort keeps records that neither goes before in the order the filters left them.
template <class GoesBefore>
void sortSlots(FinderList& list, i16 lo, i16 hi, const SortProgress& progress,
               GoesBefore goesBefore) {
    progress.show(true);
    const int first = std::max<int>(lo, 1);
    const int last = std::min<int>(hi, kFinderListSize);
    if (first < last) {
        std::stable_sort(list.begin() + (first - 1), list.begin() + last, goesBefore);
        // One sort has no passes to show; the bar shows it done.
        progress.width(SortProgress::kFullWidthTwips);
    }
    progress.show(false);
}

// Descending by a number: the higher value goes before.
void sortByNumber(FinderList& list, i16 lo, i16 hi, const SortProgress& progress,
                  i16 PlayerRecord::*field) {
    sortSlots(list, lo, hi, progress, [field](const PlayerRecord* x, const PlayerRecord* y) {
        return x->*field > y->*field;
    });
}

} // namespace

void SortByName(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    // QString's operator< compares the characters' codes, with no case folding or locale.
    sortSlots(list, lo, hi, progress,
              [](const PlayerRecord* x, const PlayerRecord* y) { return x->surname < y->surname; });
}

void SortByBatSkill(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    sortByNumber(list, lo, hi, progress, &PlayerRecord::batSkill);
}
void SortByBatAggression(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    sortByNumber(list, lo, hi, progress, &PlayerRecord::batAggression);
}
void SortByBowlSkill(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    sortByNumber(list, lo, hi, progress, &PlayerRecord::bowlSkill);
}
void SortByBowlEconomy(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    sortByNumber(list, lo, hi, progress, &PlayerRecord::bowlEconomy);
}
void SortByFieldSkill(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    sortByNumber(list, lo, hi, progress, &PlayerRecord::fieldSkill);
}
void SortByPotential(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    sortByNumber(list, lo, hi, progress, &PlayerRecord::potential);
}

void SortFinderList(FinderList& list, int sortOrderPosition, const SortProgress& progress) {
    using Routine = void (*)(FinderList&, i16, i16, const SortProgress&);
    static constexpr std::array<Routine, 7> routines = {
        SortByName,        SortByBatSkill,   SortByBatAggression, SortByBowlSkill,
        SortByBowlEconomy, SortByFieldSkill, SortByPotential,
    };
    progress.show(true);
    const auto count = static_cast<i16>(liveCount(list));
    if (sortOrderPosition >= 0 && sortOrderPosition < int(routines.size()))
        routines[static_cast<std::size_t>(sortOrderPosition)](list, 1, count, progress);
    progress.show(false);
}

} // namespace quilbo::finder

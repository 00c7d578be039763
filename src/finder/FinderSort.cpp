#include "FinderSort.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quilbo::finder {
namespace {

// A slot under sort: the record and a key for which the lower value goes before. Comparing keys
// instead of reading the records keeps the sort to a fraction of the time.
struct SortItem {
    std::uint64_t key;
    const PlayerRecord* record;
};

// Sorts slots lo to hi (counted from 1) so that x comes before y where goesBefore(x, y);
// std::stable_sort keeps records that neither goes before in the order the filters left them.
template <class KeyOf, class GoesBefore>
void sortSlots(FinderList& list, i16 lo, i16 hi, const SortProgress& progress, KeyOf keyOf,
               GoesBefore goesBefore) {
    progress.show(true);
    const auto first = static_cast<std::size_t>(std::max<int>(lo, 1) - 1);
    const auto last = static_cast<std::size_t>(std::clamp<int>(hi, 0, kFinderListSize));
    if (first + 1 < last) {
        std::vector<SortItem> items;
        items.reserve(last - first);
        for (std::size_t i = first; i < last; ++i)
            items.push_back({keyOf(*list[i]), list[i]});
        std::stable_sort(items.begin(), items.end(), goesBefore);
        for (std::size_t i = first; i < last; ++i)
            list[i] = items[i - first].record;
        // One sort has no passes to show; the bar shows it done.
        progress.width(SortProgress::kFullWidthTwips);
    }
    progress.show(false);
}

// Descending by a number: the higher value gets the lower key.
void sortByNumber(FinderList& list, i16 lo, i16 hi, const SortProgress& progress,
                  i16 PlayerRecord::*field) {
    sortSlots(
        list, lo, hi, progress,
        [field](const PlayerRecord& record) {
            return static_cast<std::uint64_t>(32767 - int(record.*field));
        },
        [](const SortItem& x, const SortItem& y) { return x.key < y.key; });
}

// The first four characters' codes, the first in the highest bits; a name that ends sooner is
// padded with 0. So a lower key means a lower name, and equal keys leave it to the whole names.
std::uint64_t surnamePrefix(const PlayerRecord& record) {
    std::uint64_t key = 0;
    for (qsizetype i = 0; i < 4; ++i)
        key = key << 16 | (i < record.surname.size() ? record.surname[i].unicode() : 0U);
    return key;
}

} // namespace

void SortByName(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    // QString's operator< compares the characters' codes, with no case folding or locale.
    sortSlots(list, lo, hi, progress, surnamePrefix, [](const SortItem& x, const SortItem& y) {
        return x.key != y.key ? x.key < y.key : x.record->surname < y.record->surname;
    });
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

#include "FinderSearch.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quilbo::finder {
namespace {

// A slot under sort: the record and a key for which "goes before" is key < key. Moving these small
// pairs instead of whole records, and comparing ready-made keys instead of texts, keeps the worst
// case of the quadratic sort well inside one frame.
struct SortItem {
    int key;
    const PlayerRecord* record;
};

bool goesBefore(const SortItem& x, const SortItem& y) noexcept {
    return x.key < y.key;
}

// A bidirectional bubble sort that carries an out-of-place element along by shifting its
// neighbours, each pass narrowing the range to the last drop. The comparisons are strict, so equal
// keys keep their order. `items` holds slots 1 to hi at indices 0 to hi - 1.
void shakerSort(std::vector<SortItem>& items, i16 lo, i16 hi, const SortProgress& progress) {
    auto at = [&items](int slot) -> SortItem& { return items[static_cast<std::size_t>(slot - 1)]; };
    progress.show(true);
    while (lo < hi) {
        progress.width(
            static_cast<float>(static_cast<double>(lo) / static_cast<double>(hi) * 2500.0));

        int drop = lo - 1;
        for (int i = lo + 1; i <= hi; ++i) {
            if (!goesBefore(at(i), at(i - 1)))
                continue;
            const SortItem carried = at(i - 1);
            do {
                at(i - 1) = at(i);
                ++i;
            } while (i <= hi && goesBefore(at(i), carried));
            at(i - 1) = carried;
            drop = i - 1;
        }
        hi = static_cast<i16>(drop - 1);

        drop = hi + 1;
        for (int i = hi - 1; i >= lo; --i) {
            if (!goesBefore(at(i + 1), at(i)))
                continue;
            const SortItem carried = at(i + 1);
            do {
                at(i + 1) = at(i);
                --i;
            } while (i >= lo && goesBefore(carried, at(i)));
            at(i + 1) = carried;
            drop = i + 1;
        }
        lo = static_cast<i16>(drop + 1);
    }
    progress.show(false);
}

template <class KeyOf>
void sortSlots(FinderList& list, i16 lo, i16 hi, const SortProgress& progress, KeyOf keyOf) {
    const int first = std::max<int>(lo, 1);
    const int last = std::clamp<int>(hi, 0, kFinderListSize);
    std::vector<SortItem> items(static_cast<std::size_t>(last));
    for (int i = 0; i < last; ++i)
        items[static_cast<std::size_t>(i)] = {0, list[static_cast<std::size_t>(i)]};
    keyOf(items, first, last);
    shakerSort(items, static_cast<i16>(first), static_cast<i16>(last), progress);
    for (int i = first; i <= last; ++i)
        list[static_cast<std::size_t>(i - 1)] = items[static_cast<std::size_t>(i - 1)].record;
}

// Descending by a number: the negated value as key.
void sortByNumber(FinderList& list, i16 lo, i16 hi, const SortProgress& progress,
                  i16 PlayerRecord::*field) {
    sortSlots(list, lo, hi, progress, [field](std::vector<SortItem>& items, int first, int last) {
        for (int i = first; i <= last; ++i) {
            SortItem& item = items[static_cast<std::size_t>(i - 1)];
            item.key = -int(item.record->*field);
        }
    });
}

} // namespace

void SortByName(FinderList& list, i16 lo, i16 hi, const SortProgress& progress) {
    // The key is the surname's rank among the distinct surnames in character-code order, so that
    // comparing keys answers exactly as comparing the texts would.
    sortSlots(list, lo, hi, progress, [](std::vector<SortItem>& items, int first, int last) {
        if (first > last)
            return;
        std::vector<int> order(static_cast<std::size_t>(last - first + 1));
        std::iota(order.begin(), order.end(), first - 1);
        auto surnameAt = [&items](int index) -> const QString& {
            return items[static_cast<std::size_t>(index)].record->surname;
        };
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(surnameAt(a), surnameAt(b), Qt::CaseSensitive) < 0;
        });
        int rank = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k > 0 && surnameAt(order[k - 1]) != surnameAt(order[k]))
                ++rank;
            items[static_cast<std::size_t>(order[k])].key = rank;
        }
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

#pragma once

// The finder's sort orders and the sorts of its result list.
#include "FinderList.h"
#include "model/Records.h"

#include <QtGlobal>
#include <array>
#include <functional>

namespace quilbo::finder {

// What the progress bar shows while a sort runs.
struct SortProgress {
    std::function<void(bool visible)> setVisible;
    std::function<void(float widthTwips)> setWidth;

    // The bar's full width, which a finished sort shows.
    static constexpr float kFullWidthTwips = 2500.0F;

    void show(bool visible) const {
        if (setVisible)
            setVisible(visible);
    }
    void width(float twips) const {
        if (setWidth)
            setWidth(twips);
    }
};

// The sort orders, by their position in the finder's sort list.
enum class SortOrder {
    Name = 0,
    BatSkill,
    BatAggression,
    BowlSkill,
    BowlEconomy,
    FieldSkill,
    Potential,
};
inline constexpr std::array<const char*, 7> kSortOrderTexts = {
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Player Names (A-Z)"),
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bat Skill"),
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bat Aggression"),
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowl Skill"),
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowl Economy"),
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Field Skill"),
    QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Potential"),
};

// Sorts the live part of the list in the order at that list position; any other position (no
// entry selected) leaves the list as the filters made it.
void SortFinderList(FinderList& list, int sortOrderPosition, const SortProgress& progress = {});

// Stable sorts of slots lo to hi (counted from 1, inclusive): surname ascending by character
// code (an empty surname before every other), the six numbers descending. Records with equal keys
// keep their order. Each shows the bar on entry, sets it to its full width once it has sorted two
// or more slots, and hides it on return.
void SortByName(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});
void SortByBatSkill(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});
void SortByBatAggression(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});
void SortByBowlSkill(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});
void SortByBowlEconomy(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});
void SortByFieldSkill(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});
void SortByPotential(FinderList& list, i16 lo, i16 hi, const SortProgress& progress = {});

} // namespace quilbo::finder

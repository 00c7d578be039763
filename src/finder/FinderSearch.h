#pragma once

#include "model/GameData.h"
#include "model/Records.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace quilbo::finder {

// Each stage list has 2000 positions (index 0 stands for position 1). A position points either at
// an entry of the player table or at the blank player; the lists are refilled by every search and
// read only right after it, so pointers behave exactly like record copies. A search packs the
// players it keeps from position 1, so the blank player fills only the tail of each list.
inline constexpr int kFinderListSize = 2000;
using FinderList = std::array<const PlayerRecord*, kFinderListSize>;

// Never assigned: number 0, empty names, every code and value 0. It stands for "no player".
const PlayerRecord& blankPlayer();

struct FinderLists {
    FinderList club{};
    FinderList nationality{};
    FinderList batting{};
    FinderList bowling{};
    FinderList result{}; // sorted, then shown

    FinderLists();
    // Every position of all five lists becomes the blank player.
    void clear();
};

// Fills the club list with the players of a chosen club's 20 squad slots in slot order, or of the
// player table entries 1 to 2000 in number order when clubTeamNumber is 0. Entries that hold no
// player (holdsNoPlayer: empty slots, gaps in the numbers) are skipped, so every player
// after them is found as well.
void fillClubStage(const GameData& data, int clubTeamNumber, FinderList& club);

// A filter code of 0 or below copies every position through, blank ones included; otherwise the
// matching records are packed from position 1 in input order.
void FilterByNationality(FinderLists& lists, int code);
void FilterByRoles(FinderLists& lists, int batting, int bowling, int fielding);

// The live part of a list ends at its first position that holds the blank player. A player with
// an empty surname is live like any other.
int liveCount(const FinderList& list) noexcept;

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

// The choices of one search, as the finder's boxes hold them.
struct SearchChoices {
    int clubTeamNumber = 0; // 0 = "All Clubs"
    int nationality = 0;    // list positions of the filter boxes: 0 = all, i = code i
    int batting = 0;
    int bowling = 0;
    int fielding = 0;
    int sortOrder = 0;
};

struct FinderHit {
    QString text; // the surname, or "(no surname)" for an empty one
    int number = 0;
    bool operator==(const FinderHit&) const = default;
};

// One search: clears the lists, runs the club stage, the filters and the sort.
void runSearch(const GameData& data, const SearchChoices& choices, FinderLists& lists,
               const SortProgress& progress = {});

// The entries of the result list: the live part of the sorted list.
QList<FinderHit> hitsOf(const FinderList& result);

struct ClubEntry {
    QString name;
    int teamNumber = 0;
};
// The clubs the finder offers after "All Clubs": every team read from teams.dat, in number order.
QList<ClubEntry> finderClubEntries(const GameData& data);

// The name of the highest-numbered team whose squad holds the player, or "None".
QString presentClubText(const GameData& data, int playerNumber);

} // namespace quilbo::finder

#pragma once

#include "FinderList.h"
#include "FinderSort.h"
#include "model/GameData.h"
#include "model/Records.h"

#include <QList>
#include <QString>

namespace quilbo::finder {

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

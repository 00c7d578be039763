/*
 * Finds players by narrowing lists of pointers in a fixed order: club, nationality, batting,
 * bowling, fielding, then a sort of the last list. Each stage reads the list that the stage before
 * it filled, so the calls cannot be reordered alone. The hits made from the result carry their own
 * text and number and no longer depend on the lists.
 */
#include "FinderSearch.h"

#include "model/SquadOperations.h"

#include <QCoreApplication>
#include <algorithm>

namespace quilbo::finder {

FinderLists::FinderLists() {
    clear();
}

void FinderLists::clear() {
    for (FinderList* list : {&club, &nationality, &batting, &bowling, &result})
        list->fill(&blankPlayer());
}

void fillClubStage(const GameData& data, int clubTeamNumber, FinderList& club) {
    club.fill(&blankPlayer());
    std::size_t kept = 0;
    const auto keep = [&](int number) {
        // The write position advances only for a real player, which keeps the list free of gaps.
        if (!holdsNoPlayer(data, number))
            club[kept++] = data.players.find(number);
    };
    if (clubTeamNumber == 0) {
        for (int n = 1; n <= kFinderListSize; ++n)
            keep(n);
        return;
    }
    // A number without a team leaves the list entirely blank.
    if (const TeamRecord* team = data.teams.find(clubTeamNumber)) {
        for (const i16 number : team->squad)
            keep(number);
    }
}

namespace {

// Returns how many records the stage kept (kFinderListSize when it copied everything through).
int filterStage(const FinderList& input, FinderList& output, i16 PlayerRecord::*field, int code,
                int scanLimit) {
    // The number of live records is not counted here, so the full size is returned and the next
    // stage scans everything.
    if (code <= 0) {
        output = input;
        return kFinderListSize;
    }
    int kept = 0;
    for (int i = 0; i < scanLimit; ++i) {
        if (input[i]->*field == code)
            output[kept++] = input[i];
    }
    // A search hands over a blank output; clearing the tail keeps a stage right on its own too.
    std::fill(output.begin() + kept, output.end(), &blankPlayer());
    return kept;
}

} // namespace

void FilterByNationality(FinderLists& lists, int code) {
    filterStage(lists.club, lists.nationality, &PlayerRecord::nationality, code, kFinderListSize);
}

void FilterByRoles(FinderLists& lists, int batting, int bowling, int fielding) {
    // Past the scan limit the input holds only blank records, which no code of 1 or more matches.
    int scanLimit = filterStage(lists.nationality, lists.batting, &PlayerRecord::batPosition,
                                batting, kFinderListSize);
    // If batting keeps 30 records, bowling scans 30; if 12 of those match, fielding scans 12.
    // Without a bowling filter the limit stays at 30 instead of growing back to 2000.
    if (bowling > 0)
        scanLimit =
            filterStage(lists.batting, lists.bowling, &PlayerRecord::bowlType, bowling, scanLimit);
    else
        lists.bowling = lists.batting;
    filterStage(lists.bowling, lists.result, &PlayerRecord::fieldingPosition, fielding, scanLimit);
}

void runSearch(const GameData& data, const SearchChoices& choices, FinderLists& lists,
               const SortProgress& progress) {
    lists.clear();
    fillClubStage(data, choices.clubTeamNumber, lists.club);
    FilterByNationality(lists, choices.nationality);
    FilterByRoles(lists, choices.batting, choices.bowling, choices.fielding);
    SortFinderList(lists.result, choices.sortOrder, progress);
}

namespace {

// How the result list shows a player's surname.
QString hitText(const PlayerRecord& player) {
    return player.surname.isEmpty()
               ? QCoreApplication::translate("quilbo::finder::PlayerFinderWindow", "(no surname)")
               : player.surname;
}

} // namespace

QList<FinderHit> hitsOf(const FinderList& result) {
    QList<FinderHit> hits;
    const int count = liveCount(result);
    // The count stops before the first blank record, so the loop makes no entry for the tail.
    hits.reserve(count);
    for (int i = 0; i < count; ++i)
        hits.append({hitText(*result[i]), result[i]->number});
    return hits;
}

QList<ClubEntry> finderClubEntries(const GameData& data) {
    QList<ClubEntry> clubs;
    // The result of find is used unchecked, which relies on each number up to loadedTeamCount
    // having a record.
    for (int t = 1; t <= data.loadedTeamCount(); ++t)
        clubs.append({data.teams.find(t)->name, t});
    return clubs;
}

QString presentClubText(const GameData& data, int playerNumber) {
    const QList<int> holders = squadsHolding(data, playerNumber);
    if (holders.isEmpty())
        return QCoreApplication::translate("quilbo::finder::PlayerFinderWindow", "None");
    // The last holder is the highest-numbered team only while squadsHolding lists teams in
    // ascending order.
    return data.teams.find(holders.last())->name;
}

} // namespace quilbo::finder

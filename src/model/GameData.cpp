/*
 * Limits the team counter to ranges that loops over the team table can use, and tells blank player
 * entries from used ones.
 */
#include "GameData.h"

#include <algorithm>

namespace quilbo {

int GameData::lastScannedTeam() const noexcept {
    return std::clamp<int>(teamCounter, 0, TeamTable::kSize);
}

int GameData::loadedTeamCount() const noexcept {
    // A counter of 42 gives 40, and 0 gives 0 instead of -2.
    return std::clamp<int>(teamCounter - 2, 0, TeamTable::kSize);
}

bool GameData::holdsNoPlayer(int playerNumber) const {
    const PlayerRecord* player = players.find(playerNumber);
    if (!player || playerNumber < 1 || playerNumber > highestPlayerNumber)
        return true;
    PlayerRecord blank;
    blank.number = player->number;
    return *player == blank;
}

void GameData::clearRecords() {
    players = PlayerTable{};
    teams = TeamTable{};
    highestPlayerNumber = 0;
    teamCounter = 0;
}

} // namespace quilbo

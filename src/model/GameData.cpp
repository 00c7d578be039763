#include "GameData.h"

#include <algorithm>

namespace quilbo {

int GameData::lastScannedTeam() const noexcept {
    return std::clamp<int>(teamCounter, 0, TeamTable::kSize);
}

int GameData::loadedTeamCount() const noexcept {
    return std::clamp<int>(teamCounter - 2, 0, TeamTable::kSize);
}

bool holdsNoPlayer(const GameData& data, int playerNumber) {
    if (playerNumber < 1 || playerNumber > data.highestPlayerNumber)
        return true;
    const PlayerRecord& player = *data.players.find(playerNumber);
    PlayerRecord blank;
    blank.number = player.number;
    return player == blank;
}

} // namespace quilbo

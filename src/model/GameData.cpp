#include "GameData.h"

#include <algorithm>

namespace quilbo {

int GameData::lastScannedTeam() const noexcept {
    return std::clamp<int>(teamCounter, 0, TeamTable::kSize);
}

int GameData::loadedTeamCount() const noexcept {
    return std::clamp<int>(teamCounter - 2, 0, TeamTable::kSize);
}

} // namespace quilbo

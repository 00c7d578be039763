#pragma once

#include "model/GameData.h"

#include <cstdint>
#include <memory>

namespace quilbo {

struct SampleGameOptions {
    int teams = 120;      // spread evenly over the ten home countries
    int freePlayers = 60; // players in no squad, after the squad members
    int minSquad = 11;
    int maxSquad = 20;
    std::uint32_t seed = 20261218;
    // When set, the game has exactly this many players (squads first, the rest free).
    int players = 0;
};

// Fills blank tables with an invented, consistent game: every code and statistic in the game's
// ranges, each squad member's club naming the squad's team. Always the same game for a seed.
void fillSampleGame(GameData& data, const SampleGameOptions& options = {});
// The same in new tables, which are too large for the stack.
std::unique_ptr<GameData> makeSampleGame(const SampleGameOptions& options = {});

} // namespace quilbo

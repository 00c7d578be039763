#pragma once

// The lists of players that the finder's search fills, stage by stage, and its sort puts in order.
#include "model/Records.h"

#include <array>

namespace quilbo::finder {

// Each stage list has 2000 positions (index 0 stands for position 1). A position points either at
// an entry of the player table or at the blank player; the lists are refilled by every search and
// read only right after it, so pointers behave exactly like record copies. A search packs the
// players it keeps from position 1, so the blank player fills only the tail of each list.
inline constexpr int kFinderListSize = 2000;
using FinderList = std::array<const PlayerRecord*, kFinderListSize>;

// Never assigned: number 0, empty names, every code and value 0. It stands for "no player".
const PlayerRecord& blankPlayer();

// The live part of a list ends at its first position that holds the blank player. A player with
// an empty surname is live like any other.
int liveCount(const FinderList& list) noexcept;

} // namespace quilbo::finder

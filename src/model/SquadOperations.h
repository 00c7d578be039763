#pragma once

#include "GameData.h"

#include <QList>
#include <span>
#include <vector>

namespace quilbo {

// Squads as files bring them may have gaps (17, 0, 0, 230): every operation finds members by
// player number, never by list position, so no gap ever makes one member stand for another.

// The number of filled slots.
int memberCount(const Squad& squad) noexcept;
// The slot index (0-based) holding this player, or -1.
int slotOf(const Squad& squad, int playerNumber) noexcept;
// The first empty slot index, or -1 when all 20 are filled.
int firstEmptySlot(const Squad& squad) noexcept;
bool holds(const Squad& squad, int playerNumber) noexcept;

// Takes the member out of the slot, moving the later slots one down; the last slot becomes 0.
void removeSlotClosingGap(Squad& squad, int slotIndex) noexcept;

// Takes the player out of every squad of teams 1 to lastScannedTeam() that holds it, closing each
// gap. Returns the highest-numbered team that held the player, 0 when none did.
int takeOutOfEverySquad(GameData& data, int playerNumber) noexcept;

// The teams (1 to lastScannedTeam()) whose squads hold the player, in ascending order.
QList<int> squadsHolding(const GameData& data, int playerNumber);

// For every player what squadsHolding() gives for one, from two scans of the squads of teams 1
// to lastScannedTeam() in all (where squadsHolding() scans them once per player). A snapshot: it
// does not follow later changes of the squads.
class SquadIndex {
public:
    explicit SquadIndex(const GameData& data);
    // In ascending order, each team once; empty for a number outside the player table.
    std::span<const int> teamsHolding(int playerNumber) const noexcept;

private:
    std::vector<int> firstEntry_; // by player number, into teams_; one more at the end
    std::vector<int> teams_;
};

// The team in whose squad the team browser shows a player: his club when its squad holds him, else
// the last team whose squad holds him; 0 when no squad holds him.
int squadTeamOf(int club, std::span<const int> holders) noexcept;

// Puts the player into the first empty slot of the team; false when the squad is full.
bool putIntoFirstEmptySlot(Squad& squad, int playerNumber) noexcept;

} // namespace quilbo

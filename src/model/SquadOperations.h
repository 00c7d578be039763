#pragma once

#include "GameData.h"

#include <QList>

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

// Puts the player into the first empty slot of the team; false when the squad is full.
bool putIntoFirstEmptySlot(Squad& squad, int playerNumber) noexcept;

} // namespace quilbo

#pragma once

#include "LoadReport.h"
#include "Records.h"

#include <QString>
#include <array>

namespace quilbo {

// Players by number: entry n holds player n; entry 0 is never a player and stays blank.
class PlayerTable {
public:
    static constexpr int kHighestNumber = 2000;
    static constexpr int kSize = kHighestNumber + 1;

    static constexpr bool contains(int number) noexcept {
        return number >= 0 && number <= kHighestNumber;
    }
    // nullptr when the table has no entry for that number.
    PlayerRecord* find(int number) noexcept {
        return contains(number) ? &entries_[number] : nullptr;
    }
    const PlayerRecord* find(int number) const noexcept {
        return contains(number) ? &entries_[number] : nullptr;
    }

private:
    std::array<PlayerRecord, kSize> entries_{};
};

// Teams by number 1 to 500.
class TeamTable {
public:
    static constexpr int kSize = 500;

    static constexpr bool contains(int number) noexcept { return number >= 1 && number <= kSize; }
    TeamRecord* find(int number) noexcept {
        return contains(number) ? &entries_[number - 1] : nullptr;
    }
    const TeamRecord* find(int number) const noexcept {
        return contains(number) ? &entries_[number - 1] : nullptr;
    }

private:
    std::array<TeamRecord, kSize> entries_{};
};

// Everything the editor holds between loading and saving. One object per program run (and per
// test); every window works on it by reference.
struct GameData {
    PlayerTable players;
    TeamTable teams;
    i16 highestPlayerNumber = 0; // the highest player number loaded; a new player gets the next
    i16 teamCounter = 0;         // teams loaded plus two
    QString dataDirectory;
    QString playersFilePath;
    QString teamsFilePath;

    // What opening the game found: what the load left out, what it did about an interrupted
    // save. A save that would drop what was left out asks first, once per opening. (The save's
    // own bookkeeping of the opening is the files layer's OpenedGame.)
    LoadReport loadReport;

    // The teams that scans over "all squads" visit: 1 to teamCounter, never past the table.
    int lastScannedTeam() const noexcept;
    // Teams read from teams.dat: 1 to teamCounter - 2.
    int loadedTeamCount() const noexcept;
};

// A player number that holds no player: outside 1 to highestPlayerNumber, never loaded, or loaded
// as a blank record.
bool holdsNoPlayer(const GameData& data, int playerNumber);

} // namespace quilbo

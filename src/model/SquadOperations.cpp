/*
 * Finds, removes and adds players in the fixed-size squads, where 0 marks an empty slot. Single
 * squads are searched by player number through slotOf; the functions that take the whole game go
 * through the teams in ascending order, so the last holder met is the highest-numbered one.
 * SquadIndex gathers the holders of all players in one flat list, with the start of each player's
 * part kept beside it.
 */
#include "SquadOperations.h"

#include <algorithm>

namespace quilbo {

int memberCount(const Squad& squad) noexcept {
    return static_cast<int>(
        std::count_if(squad.begin(), squad.end(), [](i16 p) { return p != 0; }));
}

int slotOf(const Squad& squad, int playerNumber) noexcept {
    // Without this test a search for 0 would find an empty slot and report it as a member.
    if (playerNumber == 0)
        return -1;
    const auto it = std::find(squad.begin(), squad.end(), playerNumber);
    return it == squad.end() ? -1 : static_cast<int>(it - squad.begin());
}

int firstEmptySlot(const Squad& squad) noexcept {
    const auto it = std::find(squad.begin(), squad.end(), i16{0});
    return it == squad.end() ? -1 : static_cast<int>(it - squad.begin());
}

bool holds(const Squad& squad, int playerNumber) noexcept {
    return slotOf(squad, playerNumber) >= 0;
}

void removeSlotClosingGap(Squad& squad, int slotIndex) noexcept {
    if (slotIndex < 0 || slotIndex >= kSquadSlots)
        return;
    // Taking slot 1 out of 17, 42, 5, 0 leaves 17, 5, 0, 0. For the last slot the moved range is
    // empty and only the 0 below is written.
    std::move(squad.begin() + slotIndex + 1, squad.end(), squad.begin() + slotIndex);
    squad.back() = 0;
}

int takeOutOfEverySquad(GameData& data, int playerNumber) noexcept {
    int lastHolder = 0;
    if (playerNumber == 0)
        return lastHolder;
    for (int t = 1; t <= data.lastScannedTeam(); ++t) {
        Squad& squad = data.teams.find(t)->squad;
        // A squad from a file may list the player twice; every copy goes.
        for (int slot = slotOf(squad, playerNumber); slot >= 0;
             slot = slotOf(squad, playerNumber)) {
            removeSlotClosingGap(squad, slot);
            lastHolder = t;
        }
    }
    return lastHolder;
}

QList<int> squadsHolding(const GameData& data, int playerNumber) {
    QList<int> teams;
    for (int t = 1; t <= data.lastScannedTeam(); ++t) {
        if (holds(data.teams.find(t)->squad, playerNumber))
            teams.append(t);
    }
    return teams;
}

SquadIndex::SquadIndex(const GameData& data) : firstEntry_(PlayerTable::kSize + 1, 0) {
    // Counts per player first, then the teams in place; a squad listing a player twice counts
    // its team once, as the teams come in ascending order.
    std::vector<int> lastTeam(PlayerTable::kSize, 0);
    const auto forEachHolding = [&data, &lastTeam](auto&& take) {
        // Both passes start from a clean record; with the marks of the first pass left in, the
        // second would skip a player's team where it was the last one marked.
        std::fill(lastTeam.begin(), lastTeam.end(), 0);
        for (int t = 1; t <= data.lastScannedTeam(); ++t) {
            for (const i16 player : data.teams.find(t)->squad) {
                // The number is checked before it serves as an index into lastTeam.
                if (player <= 0 || !PlayerTable::contains(player) || lastTeam[player] == t)
                    continue;
                lastTeam[player] = t;
                take(player, t);
            }
        }
    };
    // Each count goes one place beyond its player, so that the running sum gives the start of each
    // part. With player 1 in two teams and player 2 in one, the entries 0, 0, 2, 1 become 0, 0, 2,
    // 3: player 1 has places 0 and 1, player 2 has place 2.
    forEachHolding([this](int player, int) { ++firstEntry_[player + 1]; });
    for (std::size_t n = 1; n < firstEntry_.size(); ++n)
        firstEntry_[n] += firstEntry_[n - 1];
    teams_.resize(static_cast<std::size_t>(firstEntry_.back()));
    // The write positions advance in a copy, as firstEntry_ must keep the starts for
    // teamsHolding().
    std::vector<int> next(firstEntry_.begin(), firstEntry_.end() - 1);
    forEachHolding([this, &next](int player, int team) { teams_[next[player]++] = team; });
}

std::span<const int> SquadIndex::teamsHolding(int playerNumber) const noexcept {
    if (!PlayerTable::contains(playerNumber))
        return {};
    const int first = firstEntry_[playerNumber];
    // The span points into teams_, so it must not outlive the index.
    return {teams_.data() + first, static_cast<std::size_t>(firstEntry_[playerNumber + 1] - first)};
}

int squadTeamOf(int club, std::span<const int> holders) noexcept {
    if (holders.empty())
        return 0;
    // With holders 3 and 8, club 3 gives 3 and club 5 gives 8.
    return std::find(holders.begin(), holders.end(), club) != holders.end() ? club : holders.back();
}

// Does not look for the player first: one who is already in the squad would be listed twice.
bool putIntoFirstEmptySlot(Squad& squad, int playerNumber) noexcept {
    const int slot = firstEmptySlot(squad);
    if (slot < 0)
        return false;
    squad[slot] = static_cast<i16>(playerNumber);
    return true;
}

} // namespace quilbo

#pragma once

#include "Records.h"

#include <QString>
#include <vector>

namespace quilbo {

struct PlayerField;
struct TeamField;

// One change of the records as an edit made it: every record it touched, before and after, and
// the highest player number before and after. Undoing puts the "before" states back, redoing the
// "after" states, so both restore the records exactly.
struct Edit {
    enum class Kind {
        PlayerField,   // a value typed or chosen on the player sheet
        TeamField,     // a value typed or chosen in the team panel
        DeleteMember,  // a member taken out of a squad
        AddMember,     // a player moved into a squad
        ReplaceMember, // a member replaced by another player
        NewPlayer,     // a player created, in a squad or in none
        Records,       // many records at once: a paste, a batch, a merge, a patch
    };
    template <class Record> struct Change {
        int number = 0;
        Record before;
        Record after;
    };

    Kind kind = Kind::PlayerField;
    // What the edit did, for the undo and redo commands: "Bat skill of Marlow Pencroft",
    // "Delete Ivo Surcroft from Larkhaven Dolphins".
    QString description;
    int team = 0;           // the team whose fields or squad changed; 0 when none
    int player = 0;         // the player edited, deleted, added, brought in or created; 0 when none
    int replacedPlayer = 0; // ReplaceMember: the member who made way
    // Field edits: the entry of the field in kPlayerFields or kTeamFields, so that typing in one
    // box can be kept as one step.
    const PlayerField* playerField = nullptr;
    const TeamField* teamField = nullptr;
    std::vector<Change<PlayerRecord>> players;
    std::vector<Change<TeamRecord>> teams;
    i16 highestPlayerNumberBefore = 0;
    i16 highestPlayerNumberAfter = 0;
    i16 teamCounterBefore = 0;
    i16 teamCounterAfter = 0;

    // True when the edit changed nothing.
    bool isEmpty() const noexcept {
        return players.empty() && teams.empty() &&
               highestPlayerNumberBefore == highestPlayerNumberAfter &&
               teamCounterBefore == teamCounterAfter;
    }
};

} // namespace quilbo

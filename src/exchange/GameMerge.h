#pragma once

#include "exchange/GamePatch.h"
#include "model/GameData.h"

#include <QString>
#include <memory>
#include <set>

namespace quilbo::datatool {

// The side that settles every conflict of a merge, when one is given.
enum class MergePreference { None, Mine, Theirs };

struct MergeOptions {
    MergePreference prefer = MergePreference::None;
    // THEIRS' created players and teams take the next free numbers after MINE's.
    bool renumber = false;
    // Conflicts settled for theirs one by one (the editor's choices); with the preference Mine
    // every other conflict keeps mine.
    std::set<ChangeKey> theirs;
};

struct MergeResult {
    // MINE with the changes that THEIRS made to BASE; conflicts left as MINE has them.
    std::unique_ptr<GameData> merged;
    // THEIRS' changes as they met MINE: base (expected), mine (found), theirs (incoming).
    ApplyResult changes;
    // True when the merge may be written: no conflict, or each settled for one side.
    bool settled = false;
};

// Brings the changes THEIRS made to BASE into MINE, field by field: a field that only one side
// changed takes that side's value, one both changed alike takes it, one both changed otherwise is
// a conflict. Squads merge member by member; records THEIRS created are taken where MINE holds no
// record of that number (or renumbered); records THEIRS removed go where MINE holds them as BASE
// did. The same rules as applying the patch from BASE to THEIRS onto MINE, which this is.
MergeResult mergeGames(const GameData& base, const GameData& mine, const GameData& theirs,
                       const MergeOptions& options);

// "player 12 (Marlow Pencroft): batSkill: base 45, mine 47, theirs 50", with code texts and the
// names of the clubs' teams in each game, as diff shows values.
QString mergeConflictLine(const Conflict& conflict, const GameData& base, const GameData& mine,
                          const GameData& theirs);

} // namespace quilbo::datatool

#pragma once

// The properties the patch and merge fuzzers check, shared with the regression test that replays
// their corpora and every input they ever found fault with.
#include "model/GameData.h"

#include <QByteArray>
#include <QString>

namespace quilbo::fuzz {

// Reads the bytes as a patch. Empty when they are refused, or when the patch read writes out to a
// text that reads back to the same patch, and applying it to `base` (as it comes, renumbered,
// with every conflict taken) changes no record that it does not name; otherwise what went wrong.
QString patchFault(const GameData& base, const QByteArray& input);

// The edits that a merge input makes, four bytes each after a first byte of options.
enum class FuzzEdit : unsigned char {
    PlayerNumber, // a number field of a player
    PlayerName,   // a forename or a surname
    TeamField,    // a field of a team
    MovePlayer,   // a player into a squad (or out of every squad), his club following
    CreatePlayer, // a new player after the last, in a squad or none
    RemovePlayer, // the last player gone, taken out of the squads or not
    CreateTeam,   // a new team after the last
    SwapSlots,    // two slots of a squad
};
inline constexpr int kFuzzEdits = 8;
// The first byte of a merge input: how conflicts are settled, and renumbering.
enum FuzzMergeOption : unsigned char { kPreferMine = 1, kPreferTheirs = 2, kRenumber = 4 };

// One edit of a merge input: of mine or of theirs, with three bytes of what and how.
QByteArray fuzzEdit(bool theirs, FuzzEdit edit, unsigned char a, unsigned char b, unsigned char c);

// Makes MINE and THEIRS from `base` by the input's edits and merges them with the options of its
// first byte. Empty when no record outside THEIRS' changes was touched, when the merge's changes
// to MINE, written as a patch, read back and applied to MINE, give the merged game, and when a
// settled merge that left the tables' sizes as they were, merged once more, changes nothing;
// otherwise what went wrong.
QString mergeFault(const GameData& base, const QByteArray& input);

} // namespace quilbo::fuzz

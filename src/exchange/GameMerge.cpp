/*
 * Merges by way of a patch: the differences from base to theirs are applied to a copy of mine, and
 * applyPatch() reports where they clash. mergeConflictLine() then words one such clash.
 */
#include "exchange/GameMerge.h"

#include "exchange/GameDiff.h"

namespace quilbo::datatool {

MergeResult mergeGames(const GameData& base, const GameData& mine, const GameData& theirs,
                       const MergeOptions& options) {
    MergeResult result;
    // Works on a copy, so mine stays unchanged and can still be shown beside a conflict.
    result.merged = std::make_unique<GameData>(mine);
    ApplyOptions apply;
    // Every conflict left keeps mine in the merged game; whether it may be written is told apart.
    apply.skipConflicts = true;
    apply.renumber = options.renumber;
    apply.taken = options.theirs;
    apply.takeEveryConflict = options.prefer == MergePreference::Theirs;
    result.changes = applyPatch(*result.merged, diffGames(base, theirs), apply);
    // Either preference settles the merge, even when conflicts are left.
    result.settled = !result.changes.conflictsLeft() || options.prefer != MergePreference::None;
    return result;
}

QString mergeConflictLine(const Conflict& conflict, const GameData& base, const GameData& mine,
                          const GameData& theirs) {
    const auto shown = [&](const GameData& data, const std::optional<FieldValue>& value,
                           const QString& text) {
        // A side without a value shows the text that the conflict carries for it.
        return value ? shownValue(data, conflict.record(), conflict.what, *value) : text;
    };
    return QStringLiteral("%1: %2: base %3, mine %4, theirs %5")
        .arg(conflict.label, conflict.what, shown(base, conflict.expectedValue, conflict.expected),
             shown(mine, conflict.foundValue, conflict.found),
             shown(theirs, conflict.incomingValue, conflict.incoming));
}

} // namespace quilbo::datatool

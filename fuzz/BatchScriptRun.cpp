/*
 * Runs one byte string as a batch script against a base game and returns a text naming the first
 * broken rule, or an empty one when all hold. batchScriptFault decodes, parses and runs the script
 * twice, then splits on the outcome. A refused script must leave no result and must place its
 * errors sensibly. An accepted one goes through recordFault, and its change list is then replayed
 * on a copy of the base and compared by sameRecords. The base itself is never altered, so one game
 * can serve many scripts.
 */
#include "BatchScriptRun.h"

#include "SampleGame.h"
#include "exchange/BatchScript.h"
#include "exchange/GamePatch.h"
#include "files/Windows1252.h"

namespace quilbo::fuzz {
namespace {

using datatool::BatchRun;

// Looks for changes a script may not make, comparing records number by number. The find results
// are dereferenced untested, so both games need a record at each number visited.
QString recordFault(const GameData& base, const GameData& result) {
    if (result.highestPlayerNumber != base.highestPlayerNumber ||
        result.teamCounter != base.teamCounter)
        return QStringLiteral("a counter changed");
    for (int number = 0; number <= PlayerTable::kHighestNumber; ++number) {
        const PlayerRecord& before = *base.players.find(number);
        const PlayerRecord& after = *result.players.find(number);
        if (before.number != after.number || before.club != after.club)
            return QStringLiteral("player %1: the number or the club changed").arg(number);
        // Whether a number is empty is judged by the base, so a script that fills an unused number
        // is caught too.
        if ((holdsNoPlayer(base, number) || number == 0) && !(before == after))
            return QStringLiteral("player %1: a number that holds no player changed").arg(number);
        // Names are checked even where nothing changed, so the base must meet this rule as well.
        for (const QString* text : {&after.forename, &after.surname}) {
            if (!canEncodeWindows1252(*text) || text->contains(u'\n'))
                return QStringLiteral("player %1: a name the files cannot hold").arg(number);
        }
    }
    for (int number = 1; number <= TeamTable::kSize; ++number) {
        const TeamRecord& before = *base.teams.find(number);
        const TeamRecord& after = *result.teams.find(number);
        if (before.number != after.number || before.squad != after.squad)
            return QStringLiteral("team %1: the number or the squad changed").arg(number);
        // With 8 teams loaded, team 9 and up must equal the base in each field that == compares.
        if (number > base.loadedTeamCount() && !(before == after))
            return QStringLiteral("team %1: a team beyond teams.dat changed").arg(number);
        for (const QString* text : {&after.name, &after.abbreviation}) {
            if (!canEncodeWindows1252(*text) || text->contains(u'\n'))
                return QStringLiteral("team %1: a name the files cannot hold").arg(number);
        }
    }
    return {};
}

// Covers players, teams and the two counters; a difference elsewhere in GameData goes unnoticed.
bool sameRecords(const GameData& a, const GameData& b) {
    for (int number = 0; number <= PlayerTable::kHighestNumber; ++number) {
        if (!(*a.players.find(number) == *b.players.find(number)))
            return false;
    }
    for (int number = 1; number <= TeamTable::kSize; ++number) {
        if (!(*a.teams.find(number) == *b.teams.find(number)))
            return false;
    }
    return a.highestPlayerNumber == b.highestPlayerNumber && a.teamCounter == b.teamCounter;
}

} // namespace

std::unique_ptr<GameData> batchFuzzBaseGame() {
    return makeSampleGame(
        SampleGameOptions{.teams = 8, .freePlayers = 5, .minSquad = 3, .maxSquad = 6});
}

QString batchScriptFault(const GameData& base, const QByteArray& script) {
    // Bytes that do not decode are a valid outcome, provided the error carries a line and column
    // counted from 1.
    const datatool::BatchScriptText decoded = datatool::decodeBatchScript(script);
    if (decoded.error)
        return decoded.error->line >= 1 && decoded.error->column >= 1
                   ? QString()
                   : QStringLiteral("a decoding error outside the script");
    const datatool::BatchProgram program = datatool::parseBatchScript(decoded.text);
    constexpr quint64 kSeed = 7;
    const BatchRun first = datatool::runBatchScript(program, base, kSeed);
    const BatchRun second = datatool::runBatchScript(program, base, kSeed);
    // The seed is fixed, so a difference here means the run depends on something besides its
    // inputs.
    if (first.errors != second.errors || first.changes != second.changes)
        return QStringLiteral("two runs with one seed differ");

    if (!first.ok()) {
        if (first.result)
            return QStringLiteral("a refused script left a result");
        // Both line end characters count, so "a\r\nb" allows lines up to 3. This is an upper
        // bound, not an exact line count.
        const qsizetype lines = decoded.text.count(u'\n') + decoded.text.count(u'\r') + 1;
        for (const datatool::BatchError& error : first.errors) {
            if (error.line < 1 || error.line > lines || error.column < 1 || error.message.isEmpty())
                return QStringLiteral("an error at %1:%2 outside the script")
                    .arg(error.line)
                    .arg(error.column);
        }
        return {};
    }
    if (!first.result)
        return QStringLiteral("an accepted script left no result");
    // Safe to dereference only after the check above.
    if (const QString fault = recordFault(base, *first.result); !fault.isEmpty())
        return fault;
    // The patch is applied in place, so it gets its own copy of the base.
    auto patched = std::make_unique<GameData>(base);
    const datatool::ApplyResult applied = datatool::applyPatch(*patched, first.changes, false);
    if (!applied.applied || !applied.conflicts.isEmpty())
        return QStringLiteral("the changes do not apply to the game as a patch");
    // Catches a run that altered a record without listing it in its changes, or listed a change it
    // did not make.
    if (!sameRecords(*patched, *first.result))
        return QStringLiteral("the changes applied as a patch give another game");
    return {};
}

} // namespace quilbo::fuzz

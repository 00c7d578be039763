/*
 * Turns raw fuzz bytes into patches and merges and checks what they do to a game. For a patch, the
 * input is read as patch text, written and read again, then applied to copies of the base in a
 * cautious and a bold way. For a merge, the bytes are a small edit program: the first holds the
 * options, and each following group of four changes one of two copies of the base, which are then
 * merged. Both checks compare the records that the changes do not name, and a merge must also be
 * reproducible as a patch.
 */
#include "PatchFuzzing.h"

#include "exchange/GameDiff.h"
#include "exchange/GameMerge.h"
#include "exchange/GamePatch.h"
#include "model/Fields.h"
#include "model/SquadOperations.h"

#include <memory>
#include <set>
#include <vector>

namespace quilbo::fuzz {
namespace {

using namespace quilbo::datatool;

// The numbers of the players and teams that a patch names.
struct Named {
    std::set<int> players;
    std::set<int> teams;

    // Created and removed records count as named just like changed ones, so that untouchedFault
    // leaves them out of its comparison.
    explicit Named(const GamePatch& patch) {
        for (const FieldChange& change : patch.changes)
            (change.record == RecordKind::Player ? players : teams).insert(change.number);
        for (const auto* records : {&patch.createdPlayers, &patch.removedPlayers}) {
            for (const PlayerRecord& player : *records)
                players.insert(player.number);
        }
        for (const auto* records : {&patch.createdTeams, &patch.removedTeams}) {
            for (const TeamRecord& team : *records)
                teams.insert(team.number);
        }
    }
};

// The squad without some of its members, the others in their order.
bool isThinnedOut(const Squad& before, const Squad& after) {
    Squad thinned = before;
    // Goes from the last slot down because each removal moves the later members up by one; going
    // upwards would skip the member that moved into the gap. From 5, 7, 9 to 5, 9 the 7 is taken
    // out and the squads match, while 9, 5 fails because the order differs.
    for (int slot = kSquadSlots - 1; slot >= 0; --slot) {
        if (thinned[std::size_t(slot)] != 0 && !holds(after, thinned[std::size_t(slot)]))
            removeSlotClosingGap(thinned, slot);
    }
    // A member that only the later squad has is not added here, so a squad that gained someone
    // never counts as thinned out.
    return thinned == after;
}

// Empty when every record that `before` holds and `named` does not name is as it was in `after`;
// a squad may lose members when `squadsMayThin` (players that a taken conflict moved elsewhere).
QString untouchedFault(const GameData& before, const GameData& after, const Named& named,
                       bool squadsMayThin) {
    // The counter of the earlier game is the limit, so records that were added past it are not
    // looked at.
    for (int n = 1; n <= before.highestPlayerNumber; ++n) {
        if (!named.players.count(n) && !(*before.players.find(n) == *after.players.find(n)))
            return QStringLiteral("player %1 changed, though not named by the changes").arg(n);
    }
    for (int t = 1; t <= before.loadedTeamCount(); ++t) {
        if (named.teams.count(t))
            continue;
        TeamRecord was = *before.teams.find(t);
        const TeamRecord& is = *after.teams.find(t);
        // Only the squad is taken over into the copy; the team's other fields must still be equal
        // below.
        if (squadsMayThin && isThinnedOut(was.squad, is.squad))
            was.squad = is.squad;
        if (!(was == is))
            return QStringLiteral("team %1 changed, though not named by the changes").arg(t);
    }
    return {};
}

QString differenceFault(const GameData& expected, const GameData& actual, const char* what) {
    const GamePatch difference = diffGames(expected, actual);
    // The counters are compared on their own, since two games can differ in them while the diff
    // lists no change.
    if (difference.isEmpty() && expected.highestPlayerNumber == actual.highestPlayerNumber &&
        expected.teamCounter == actual.teamCounter)
        return {};
    const QStringList lines = diffLines(difference, expected, actual);
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        lines.isEmpty() ? QStringLiteral("the counters differ")
                                                        : lines.first());
}

// ---------------------------------------------------------------------------------------------
// Edits of a merge input

class Editor {
public:
    explicit Editor(GameData& data) : data_(data) {}

    void edit(FuzzEdit kind, unsigned char a, unsigned char b, unsigned char c) {
        // The bytes can have any value, so they are folded onto existing records: with 12 players,
        // a = 14 picks player 3. A result of 0 means that the table has no record to pick, and the
        // cases below check for it.
        const int players = data_.highestPlayerNumber;
        const int teams = data_.loadedTeamCount();
        const int player = players > 0 ? 1 + a % players : 0;
        const int team = teams > 0 ? 1 + b % teams : 0;
        switch (kind) {
        case FuzzEdit::PlayerNumber: {
            if (player == 0)
                return;
            // Here b picks the field, not a team.
            const PlayerField& field = numberField(b);
            // The byte is taken as signed, so 255 stores -1 and values outside a field's usual
            // range reach the merge too.
            data_.players.find(player)->*field.number =
                static_cast<i16>(static_cast<signed char>(c));
            return;
        }
        case FuzzEdit::PlayerName:
            // An odd b edits the surname, an even one the forename. There are few names to choose
            // from, so both sides can easily pick the same one; c = 0 clears it.
            if (player != 0)
                (b % 2 ? data_.players.find(player)->surname
                       : data_.players.find(player)->forename) =
                    c == 0 ? QString() : QStringLiteral("N%1").arg(c % 16);
            return;
        case FuzzEdit::TeamField:
            if (team == 0)
                return;
            // A c divisible by 5 renames the team; otherwise c = 6, for example, sets the field at
            // index 2, the wealth.
            if (c % 5 == 0)
                data_.teams.find(team)->name = QStringLiteral("T%1").arg(a % 8);
            else
                data_.teams.find(team)->*kTeamNumbers[std::size_t(c % 4)] =
                    static_cast<i16>(a % 12);
            return;
        case FuzzEdit::MovePlayer:
            if (player == 0)
                return;
            // The player leaves his old squad before he joins another, so that he is not in two at
            // once. His club stays 0 when c is divisible by 4, when there is no team or when the
            // squad has no empty slot.
            takeOutOfEverySquad(data_, player);
            data_.players.find(player)->club = 0;
            if (team != 0 && c % 4 != 0 &&
                putIntoFirstEmptySlot(data_.teams.find(team)->squad, player))
                data_.players.find(player)->club = static_cast<i16>(team);
            return;
        case FuzzEdit::CreatePlayer: {
            // Caps the growth, so that a long run of edits keeps the game small.
            if (players >= 40)
                return;
            // Takes the number right after the last, which keeps the numbering without gaps. When
            // both sides add a player to the same base, both claim the same number.
            const int number = players + 1;
            PlayerRecord& created = *data_.players.find(number);
            created = PlayerRecord{};
            created.number = static_cast<i16>(number);
            created.forename = QStringLiteral("New");
            created.surname = QString::number(a % 16);
            created.nationality = static_cast<i16>(1 + c % 39);
            data_.highestPlayerNumber = static_cast<i16>(number);
            // The club is set only once a slot has been found, so that player and squad agree.
            if (team != 0 && c % 3 != 0 &&
                putIntoFirstEmptySlot(data_.teams.find(team)->squad, number))
                created.club = static_cast<i16>(team);
            return;
        }
        case FuzzEdit::RemovePlayer:
            // At least one player is kept, and only the last can go, so that no gap opens below
            // the counter.
            if (players <= 1)
                return;
            // With an odd c the squads are left alone, so a squad may go on listing a number whose
            // player is gone.
            if (c % 2 == 0)
                takeOutOfEverySquad(data_, players);
            *data_.players.find(players) = PlayerRecord{};
            data_.highestPlayerNumber = static_cast<i16>(players - 1);
            return;
        case FuzzEdit::CreateTeam: {
            if (teams >= 8)
                return;
            // Uses the entry after the last team and prepares a new numbered blank one behind it.
            // With three teams, entry 4 becomes the team, entry 5 the blank one, and the counter
            // goes to 6.
            TeamRecord& created = *data_.teams.find(teams + 1);
            created = TeamRecord{};
            created.number = static_cast<i16>(teams + 1);
            created.name = QStringLiteral("New %1").arg(a % 8);
            created.homeCountry = static_cast<i16>(1 + c % 10);
            *data_.teams.find(teams + 2) = TeamRecord{};
            data_.teams.find(teams + 2)->number = static_cast<i16>(teams + 2);
            data_.teamCounter = static_cast<i16>(teams + 3);
            return;
        }
        case FuzzEdit::SwapSlots:
            // Either slot may be empty, so a swap can leave a gap between members; the set of
            // members stays the same.
            if (team != 0)
                std::swap(data_.teams.find(team)->squad[std::size_t(a % kSquadSlots)],
                          data_.teams.find(team)->squad[std::size_t(c % kSquadSlots)]);
            return;
        }
    }

private:
    static const PlayerField& numberField(unsigned char index) {
        // Built once, on the first call. The club is left out because it has to change together
        // with a squad, which MovePlayer does; the record number and the texts are no plain
        // numbers to set.
        static const std::vector<const PlayerField*> fields = [] {
            std::vector<const PlayerField*> numbers;
            for (const PlayerField& field : kPlayerFields) {
                if (field.kind != FieldKind::RecordNumber && field.kind != FieldKind::Text &&
                    field.kind != FieldKind::Club)
                    numbers.push_back(&field);
            }
            return numbers;
        }();
        return *fields[index % fields.size()];
    }
    static constexpr std::array<i16 TeamRecord::*, 4> kTeamNumbers = {
        &TeamRecord::homeCountry, &TeamRecord::reputation, &TeamRecord::wealth,
        &TeamRecord::support};

    GameData& data_;
};

} // namespace

QString patchFault(const GameData& base, const QByteArray& input) {
    const PatchReading reading = readPatch(input);
    // Input that is not a patch is no fault; only patches that read are checked further.
    if (!reading.error.isEmpty())
        return {};
    const GamePatch& patch = reading.patch;
    // A patch must survive being written and read before it is applied, so that a loss in the text
    // form is reported as such.
    const PatchReading again = readPatch(patchJson(patch));
    if (!again.error.isEmpty())
        return QStringLiteral("the patch written again does not read: ") + again.error;
    if (!(again.patch == patch))
        return QStringLiteral("the patch written again reads as another patch");

    const Named named(patch);
    // The first pass leaves conflicts out and keeps the numbers; the second renumbers and takes
    // every conflict. Each starts from a fresh copy of the base.
    for (const bool boldly : {false, true}) {
        auto game = std::make_unique<GameData>(base);
        ApplyOptions options;
        options.skipConflicts = true;
        options.renumber = boldly;
        options.takeEveryConflict = boldly;
        const ApplyResult result = applyPatch(*game, patch, options);
        if (!result.applied)
            return QStringLiteral("a patch whose conflicts are skipped was not applied");
        if (result.entries.size() < qsizetype(patch.changes.size()))
            return QStringLiteral("a change of the patch has no entry");
        // Renumbered records land past the base's; everything the base holds is compared.
        const QString fault = untouchedFault(base, *game, named, boldly);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

QByteArray fuzzEdit(bool theirs, FuzzEdit edit, unsigned char a, unsigned char b, unsigned char c) {
    QByteArray bytes;
    // The lowest bit tells the side and the bits above it the edit: edit 3 on their side gives 7,
    // from which mergeFault gets 3 back by shifting right once.
    bytes.append(char((static_cast<unsigned char>(edit) << 1) | (theirs ? 1 : 0)));
    bytes.append(char(a));
    bytes.append(char(b));
    bytes.append(char(c));
    return bytes;
}

QString mergeFault(const GameData& base, const QByteArray& input) {
    if (input.isEmpty())
        return {};
    const auto options = static_cast<unsigned char>(input[0]);
    // Both sides start as the base, so the edits are all that sets them apart.
    auto mine = std::make_unique<GameData>(base);
    auto theirs = std::make_unique<GameData>(base);
    Editor mineEditor(*mine);
    Editor theirsEditor(*theirs);
    // Reads at most 64 edits, the last one starting at byte 253, and ignores a rest of fewer than
    // four bytes.
    for (qsizetype at = 1; at + 4 <= input.size() && at < 1 + 4 * 64; at += 4) {
        const auto op = static_cast<unsigned char>(input[at]);
        // The remainder makes any byte stand for some edit, so no input is rejected.
        const auto kind = static_cast<FuzzEdit>((op >> 1) % kFuzzEdits);
        (op & 1 ? theirsEditor : mineEditor)
            .edit(kind, static_cast<unsigned char>(input[at + 1]),
                  static_cast<unsigned char>(input[at + 2]),
                  static_cast<unsigned char>(input[at + 3]));
    }

    MergeOptions merge;
    // When both preference bits are set, theirs wins.
    merge.prefer = options & kPreferTheirs ? MergePreference::Theirs
                   : options & kPreferMine ? MergePreference::Mine
                                           : MergePreference::None;
    merge.renumber = (options & kRenumber) != 0;
    const MergeResult result = mergeGames(base, *mine, *theirs, merge);
    const GameData& merged = *result.merged;

    // Whatever theirs left as in the base must stay as mine has it. Squads may lose members only
    // when theirs is preferred.
    const QString untouched = untouchedFault(*mine, merged, Named(diffGames(base, *theirs)),
                                             merge.prefer == MergePreference::Theirs);
    if (!untouched.isEmpty())
        return QStringLiteral("merge: ") + untouched;

    // The merge's changes to mine, as the patch that --patch writes, give the merged game.
    const PatchReading reading = readPatch(patchJson(diffGames(*mine, merged)));
    if (!reading.error.isEmpty())
        return QStringLiteral("the merge's patch does not read: ") + reading.error;
    auto patched = std::make_unique<GameData>(*mine);
    const ApplyResult applied = applyPatch(*patched, reading.patch, false);
    // The patch was made from mine and is applied to a copy of mine, so there is nothing it should
    // conflict with.
    if (!applied.applied)
        return QStringLiteral("the merge's patch conflicts with mine: ") +
               conflictLine(applied.conflicts.first());
    if (const QString fault = differenceFault(merged, *patched, "the merge's patch applied");
        !fault.isEmpty())
        return fault;

    // Settled once, a merge has nothing more to bring; unless the tables grew or shrank, when
    // records that MINE lacked (and THEIRS changed) may be blank gaps now.
    if (result.settled && !merge.renumber &&
        merged.highestPlayerNumber == mine->highestPlayerNumber &&
        merged.teamCounter == mine->teamCounter) {
        // The merged game takes the place of mine, with the same base, theirs and options, and
        // must come out unchanged.
        const MergeResult again = mergeGames(base, merged, *theirs, merge);
        if (const QString fault = differenceFault(merged, *again.merged, "merged again");
            !fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace quilbo::fuzz

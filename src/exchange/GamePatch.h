#pragma once

#include "exchange/FieldValues.h"
#include "exchange/RecordLabels.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace quilbo::datatool {

// The field of a team's squad in changes and patches.
inline const QString kSquadKey = QStringLiteral("squad");

// One changed field of a record that both games hold.
struct FieldChange {
    RecordKind record = RecordKind::Player;
    int number = 0;
    QString field;       // a key of kPlayerFields or kTeamFields; "squad" for a team's squad
    FieldValue oldValue; // every field but the squad
    FieldValue newValue;
    Squad oldSquad{}; // the squad: its slots before and after
    Squad newSquad{};

    bool isSquad() const { return field == kSquadKey; }
    bool operator==(const FieldChange&) const = default;
};

// The slots up to the last filled one, "17, 0, 230"; empty for an empty squad.
QString filledSlotsText(const Squad& squad);

// The members of `after` that `before` does not hold, in slot order.
QList<int> membersAdded(const Squad& before, const Squad& after);

// The squad without the removed members (the later ones moving up) and with the added ones in
// its first empty slots; nullopt when it has no room for them.
std::optional<Squad> squadWithMembers(Squad squad, const QList<int>& removed,
                                      const QList<int>& added);

// What turns one game into another. The records that only the second game holds are created,
// those that only the first holds are removed, each with all its fields; players are held from
// 1 to the highest player number, teams from 1 to the last team.
struct GamePatch {
    i16 highestPlayerNumberBefore = 0;
    i16 highestPlayerNumberAfter = 0;
    i16 teamCounterBefore = 0;
    i16 teamCounterAfter = 0;
    std::vector<PlayerRecord> createdPlayers; // each carrying its number
    std::vector<TeamRecord> createdTeams;
    std::vector<PlayerRecord> removedPlayers; // as the first game held them
    std::vector<TeamRecord> removedTeams;
    std::vector<FieldChange> changes; // players by number, then teams, each in field order

    bool isEmpty() const {
        return createdPlayers.empty() && createdTeams.empty() && removedPlayers.empty() &&
               removedTeams.empty() && changes.empty();
    }
    bool operator==(const GamePatch&) const = default;
};

// A value, a squad's 20 slots and a counter's {"old", "new"}, as patches and diffs write them.
QJsonValue jsonValue(const FieldValue& value);
QJsonArray slotsJson(const Squad& squad);
QJsonObject counterJson(int before, int after);

inline constexpr char kPatchFormat[] = "quilbo-patch";
inline constexpr int kPatchVersion = 1;

// The patch file: JSON with its format and version, one record or change a line.
QByteArray patchJson(const GamePatch& patch);

struct PatchReading {
    GamePatch patch;
    QString error; // why the text is no patch this program can apply; empty when it is
};
PatchReading readPatch(const QByteArray& json);

// The patch file at `path`, read whole; the error names the file's trouble, or the patch's.
PatchReading readPatchFile(const QString& path);
// True when `path` names a game file (players.dat or teams.dat) of one of the games, which a patch
// must never be written over.
bool namesGameFile(const QString& path, std::initializer_list<const GameData*> games);
// Writes the patch to `path` in one step (the file is either the whole patch or as it was); empty
// when written, otherwise why not.
QString writePatchFile(const QString& path, const GamePatch& patch);

// What an entry of a patch concerns, the same in every run over the same games, so that a choice
// made for a conflict finds it again: a field of a record, its squad (`member` naming one player
// where the entry is about him alone), or the whole record ("create", "remove"). Entries that
// depend on another entry's outcome carry its key, so that one choice settles them together.
struct ChangeKey {
    RecordKind record = RecordKind::Player;
    int number = 0;
    QString what;
    int member = 0;

    bool operator==(const ChangeKey&) const = default;
    bool operator<(const ChangeKey& other) const {
        return std::tie(record, number, what, member) <
               std::tie(other.record, other.number, other.what, other.member);
    }
};

// One change of a patch as it met the game it was applied to.
struct PatchEntry {
    enum class Outcome {
        Applied,        // the game held what the patch expected; it holds the new value now
        AlreadyApplied, // the game held the new value already
        Conflict,       // the game holds something else; left as it was
        Taken,          // a conflict settled for the patch's value
    };
    Outcome outcome = Outcome::Applied;
    ChangeKey key;
    QString label;    // "player 12 (Marlow Pencroft)" in the game the patch is applied to
    QString what;     // the field's key; "create" or "remove" for a whole record
    QString expected; // what the patch expects to find (in a merge, the base's value)
    QString found;    // what the game holds (mine)
    QString incoming; // what the patch brings (theirs)
    // A field's values themselves, so that a merge can name the clubs' teams in each game.
    std::optional<FieldValue> expectedValue;
    std::optional<FieldValue> foundValue;
    std::optional<FieldValue> incomingValue;
    // False for a conflict that the patch's value cannot settle (a change of a record that the
    // game no longer holds, a record the tables have no room for).
    bool takeable = true;

    RecordKind record() const { return key.record; }
    int number() const { return key.number; }
};
// A conflict is an entry whose outcome is Conflict (or Taken, once settled).
using Conflict = PatchEntry;

// "player 12 (Marlow Pencroft): batSkill: expected 45, found 50"
QString conflictLine(const Conflict& conflict);
// "player 12 (Marlow Pencroft): batSkill: holds 47"
QString alreadyAppliedLine(const PatchEntry& entry);

// A record that the patch created under another number, because `renumber` was asked for.
struct Renumbering {
    RecordKind record = RecordKind::Player;
    int from = 0;  // its number in the patch
    int to = 0;    // its number in the game
    QString label; // "player 1201 (Ivo Surcroft)", as the patch names it
};

struct ApplyOptions {
    // Apply what fits and leave the conflicts; without it, any conflict left stops the patch.
    bool skipConflicts = false;
    // Give the created players and teams the next free numbers after the game's last ones, and
    // make the patch's squads and clubs that name them name the new numbers.
    bool renumber = false;
    // The conflicts to settle for the patch's value, or all that can be.
    std::set<ChangeKey> taken;
    bool takeEveryConflict = false;
};

struct ApplyResult {
    QList<PatchEntry> entries;        // every change of the patch, as it met the game
    QList<Conflict> conflicts;        // the entries that were conflicts, left or taken
    QList<PatchEntry> alreadyApplied; // the entries the game held already
    QList<Renumbering> renumbered;    // created records given other numbers
    bool applied = false; // false when conflicts stopped the patch and nothing was changed
    int changesApplied = 0;
    int recordsCreated = 0;
    int recordsRemoved = 0;
    int conflictsTaken = 0;

    // True when a conflict was left as the game holds it.
    bool conflictsLeft() const { return conflictsTaken < conflicts.size(); }
    // True when the patch changed anything in the game.
    bool changedAnything() const {
        return changesApplied + recordsCreated + recordsRemoved + conflictsTaken > 0;
    }
    // True when the patch has entries and the game held every one of them already.
    bool wasAlreadyApplied() const {
        return !entries.isEmpty() && alreadyApplied.size() == entries.size();
    }
};

// Applies each change whose old value the game still holds; a change whose new value the game
// holds already is already applied. A change to a squad needs its removed members out of the
// squad and its added members in it, with room for them, unless the squad is exactly as the patch
// found it; a change of the slots that its members do not explain needs the squad as the patch
// found it. A created record needs its number free (or holding a blank record), a removed one
// needs the record exactly as the patch removes it. A change that names a created record that
// stays a conflict (a squad taking that player, a club naming that team) is a conflict too, and a
// player joins a squad only with the change of his club. With any conflict left nothing is
// changed, unless `skipConflicts`: then the rest is applied.
ApplyResult applyPatch(GameData& data, const GamePatch& patch, const ApplyOptions& options);
inline ApplyResult applyPatch(GameData& data, const GamePatch& patch, bool skipConflicts) {
    ApplyOptions options;
    options.skipConflicts = skipConflicts;
    return applyPatch(data, patch, options);
}

} // namespace quilbo::datatool

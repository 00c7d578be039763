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
#include <optional>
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

// A change that does not fit the game it is applied to.
struct Conflict {
    RecordKind record = RecordKind::Player;
    int number = 0;
    QString label;    // "player 12 (Marlow Pencroft)" in the game the patch is applied to
    QString what;     // the field's key; "create" or "remove" for a whole record
    QString expected; // what the patch expects to find
    QString found;    // what the game holds
};

// "player 12 (Marlow Pencroft): batSkill: expected 45, found 50"
QString conflictLine(const Conflict& conflict);

struct ApplyResult {
    QList<Conflict> conflicts;
    bool applied = false; // false when conflicts stopped the patch and nothing was changed
    int changesApplied = 0;
    int recordsCreated = 0;
    int recordsRemoved = 0;
};

// Applies each change whose old value the game still holds. A change to a squad needs its
// removed members in the squad, its added members out of it and room for them, unless the
// squad is exactly as the patch found it. A created record needs its number free (or holding a
// blank record), a removed one needs the record exactly as the patch removes it. With any
// conflict nothing is changed, unless `skipConflicts`: then the rest is applied.
ApplyResult applyPatch(GameData& data, const GamePatch& patch, bool skipConflicts);

} // namespace quilbo::datatool

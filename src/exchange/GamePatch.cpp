#include "exchange/GamePatch.h"

#include "exchange/RecordLabels.h"
#include "model/SquadOperations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quilbo::datatool {
namespace {

// ---------------------------------------------------------------------------------------------
// Writing

QJsonArray jsonOf(const QList<int>& numbers) {
    QJsonArray list;
    for (int number : numbers)
        list.append(number);
    return list;
}

QJsonObject fieldsJson(const PlayerRecord& player) {
    QJsonObject fields;
    for (const PlayerField& field : kPlayerFields) {
        if (field.kind != FieldKind::RecordNumber)
            fields.insert(QLatin1String(field.key), jsonValue(valueOf(player, field)));
    }
    return fields;
}

QJsonObject fieldsJson(const TeamRecord& team) {
    QJsonObject fields;
    for (const TeamField& field : kTeamFields) {
        if (field.kind == FieldKind::SquadSlots)
            fields.insert(kSquadKey, slotsJson(team.squad));
        else if (field.kind != FieldKind::RecordNumber)
            fields.insert(QLatin1String(field.key), jsonValue(valueOf(team, field)));
    }
    return fields;
}

template <class Record> QJsonObject recordJson(RecordKind kind, const Record& record) {
    return {{QStringLiteral("record"), recordKindName(kind)},
            {QStringLiteral("number"), int(record.number)},
            {QStringLiteral("fields"), fieldsJson(record)}};
}

QJsonObject changeJson(const FieldChange& change) {
    QJsonObject object{{QStringLiteral("record"), recordKindName(change.record)},
                       {QStringLiteral("number"), change.number},
                       {QStringLiteral("field"), change.field}};
    if (change.isSquad()) {
        object.insert(QStringLiteral("added"),
                      jsonOf(membersAdded(change.oldSquad, change.newSquad)));
        object.insert(QStringLiteral("removed"),
                      jsonOf(membersAdded(change.newSquad, change.oldSquad)));
        object.insert(QStringLiteral("old"), slotsJson(change.oldSquad));
        object.insert(QStringLiteral("new"), slotsJson(change.newSquad));
    } else {
        object.insert(QStringLiteral("old"), jsonValue(change.oldValue));
        object.insert(QStringLiteral("new"), jsonValue(change.newValue));
    }
    return object;
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One member of the document holding a list, each entry on a line of its own.
QByteArray listMember(const char* name, const QList<QJsonObject>& entries) {
    QByteArray out = QByteArray("  \"") + name + "\": [";
    for (qsizetype i = 0; i < entries.size(); ++i)
        out += (i == 0 ? "\n    " : ",\n    ") + compact(entries[i]);
    out += entries.isEmpty() ? "]" : "\n  ]";
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading

int heldTeams(int teamCounter) {
    return std::clamp(teamCounter - 2, 0, TeamTable::kSize);
}

class PatchParser {
public:
    PatchReading read(const QByteArray& json) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            const QByteArray before =
                json.first(std::clamp<qsizetype>(parseError.offset, 0, json.size()));
            const qsizetype line = before.count('\n') + 1;
            const qsizetype column = before.size() - (before.lastIndexOf('\n') + 1) + 1;
            return failed(QStringLiteral("line %1, column %2: the file is not JSON (%3)")
                              .arg(line)
                              .arg(column)
                              .arg(parseError.errorString()));
        }
        if (!document.isObject())
            return failed(QStringLiteral("the file is no patch: it holds no JSON object"));
        const QJsonObject top = document.object();
        const QJsonValue format = top.value(QStringLiteral("format"));
        if (format.toString() != QLatin1String(kPatchFormat))
            return failed(QStringLiteral("the file is no patch of quilbo-data: its \"format\" "
                                         "is not \"%1\"")
                              .arg(QLatin1String(kPatchFormat)));
        const QJsonValue version = top.value(QStringLiteral("version"));
        if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()))
            return failed(QStringLiteral("the patch has no \"version\" number"));
        if (version.toDouble() != kPatchVersion)
            return failed(QStringLiteral("the patch has version %1%2; this quilbo-data applies "
                                         "version %3")
                              .arg(version.toDouble())
                              .arg(version.toDouble() > kPatchVersion
                                       ? QStringLiteral(", made by a newer quilbo-data")
                                       : QString())
                              .arg(kPatchVersion));
        if (!hasExactly(top, {"format", "version", "counters", "created", "removed", "changes"},
                        QStringLiteral("the patch")))
            return failedReading();

        if (!readCounters(top.value(QStringLiteral("counters"))) ||
            !readRecords(top.value(QStringLiteral("created")), QStringLiteral("created"), true) ||
            !readRecords(top.value(QStringLiteral("removed")), QStringLiteral("removed"), false) ||
            !readChanges(top.value(QStringLiteral("changes"))))
            return failedReading();
        return {std::move(patch_), {}};
    }

private:
    PatchReading failed(const QString& message) {
        error_ = message;
        return failedReading();
    }
    PatchReading failedReading() const { return {{}, error_}; }
    bool fail(const QString& where, const QString& message) {
        error_ = where + QStringLiteral(": ") + message;
        return false;
    }

    // Every key of `keys` present, and no other.
    bool hasExactly(const QJsonObject& object, std::initializer_list<const char*> keys,
                    const QString& where) {
        for (const char* key : keys) {
            if (!object.contains(QLatin1String(key)))
                return fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
        }
        for (const QString& key : object.keys()) {
            bool known = false;
            for (const char* expected : keys)
                known = known || key == QLatin1String(expected);
            if (!known)
                return fail(where, QStringLiteral("\"%1\" is not part of it").arg(key));
        }
        return true;
    }

    std::optional<int> integer(const QJsonObject& object, const QString& key, int lowest,
                               int highest, const QString& where) {
        const QJsonValue value = object.value(key);
        const double number = value.toDouble();
        if (value.isDouble() && number == std::floor(number) && number >= lowest &&
            number <= highest)
            return int(number);
        fail(where, QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                        .arg(key)
                        .arg(lowest)
                        .arg(highest));
        return std::nullopt;
    }

    std::optional<QJsonObject> object(const QJsonValue& value, const QString& where) {
        if (value.isObject())
            return value.toObject();
        fail(where, QStringLiteral("must be a JSON object"));
        return std::nullopt;
    }

    bool readCounters(const QJsonValue& value) {
        const QString where = QStringLiteral("\"counters\"");
        const std::optional<QJsonObject> counters = object(value, where);
        if (!counters || !hasExactly(*counters, {"highestPlayerNumber", "teamCounter"}, where))
            return false;
        const auto pair = [&](const char* key, int highest, i16& before, i16& after) {
            const QString at = where + QStringLiteral(", \"%1\"").arg(QLatin1String(key));
            const std::optional<QJsonObject> counter =
                object(counters->value(QLatin1String(key)), at);
            if (!counter || !hasExactly(*counter, {"old", "new"}, at))
                return false;
            const std::optional<int> old = integer(*counter, QStringLiteral("old"), 0, highest, at);
            const std::optional<int> now =
                old ? integer(*counter, QStringLiteral("new"), 0, highest, at) : std::nullopt;
            if (!now)
                return false;
            before = static_cast<i16>(*old);
            after = static_cast<i16>(*now);
            return true;
        };
        return pair("highestPlayerNumber", PlayerTable::kHighestNumber,
                    patch_.highestPlayerNumberBefore, patch_.highestPlayerNumberAfter) &&
               pair("teamCounter", TeamTable::kSize + 2, patch_.teamCounterBefore,
                    patch_.teamCounterAfter);
    }

    std::optional<RecordKind> recordKind(const QJsonObject& entry, const QString& where) {
        const QString kind = entry.value(QStringLiteral("record")).toString();
        for (const RecordKind known : {RecordKind::Player, RecordKind::Team}) {
            if (kind == recordKindName(known))
                return known;
        }
        fail(where, QStringLiteral("\"record\" must be \"player\" or \"team\""));
        return std::nullopt;
    }

    std::optional<FieldValue> fieldValue(const QJsonObject& object, const QString& key, bool isText,
                                         const QString& where) {
        const QJsonValue value = object.value(key);
        if (!isText) {
            const std::optional<int> number = integer(object, key, -32768, 32767, where);
            if (!number)
                return std::nullopt;
            return FieldValue(static_cast<i16>(*number));
        }
        if (!value.isString()) {
            fail(where, QStringLiteral("\"%1\" must be a text").arg(key));
            return std::nullopt;
        }
        const QString reason = unwritableTextReason(value.toString());
        if (!reason.isEmpty()) {
            fail(where, QStringLiteral("\"%1\": %2").arg(key, reason));
            return std::nullopt;
        }
        return FieldValue(value.toString());
    }

    std::optional<Squad> squad(const QJsonObject& object, const QString& key,
                               const QString& where) {
        const QJsonArray slots = object.value(key).toArray();
        Squad squad{};
        bool sound = object.value(key).isArray() && slots.size() == kSquadSlots;
        for (qsizetype i = 0; sound && i < slots.size(); ++i) {
            const double number = slots[i].toDouble();
            sound = slots[i].isDouble() && number == std::floor(number) && number >= -32768 &&
                    number <= 32767;
            squad[std::size_t(i)] = static_cast<i16>(number);
        }
        if (sound)
            return squad;
        fail(where, QStringLiteral("\"%1\" must list the %2 squad slots as whole numbers from "
                                   "-32768 to 32767")
                        .arg(key)
                        .arg(kSquadSlots));
        return std::nullopt;
    }

    std::optional<QList<int>> numberList(const QJsonObject& object, const QString& key,
                                         const QString& where) {
        const QJsonValue value = object.value(key);
        QList<int> numbers;
        bool sound = value.isArray();
        for (const QJsonValue& entry : value.toArray()) {
            const double number = entry.toDouble();
            sound = sound && entry.isDouble() && number == std::floor(number) && number >= -32768 &&
                    number <= 32767;
            numbers.append(int(number));
        }
        if (sound)
            return numbers;
        fail(where, QStringLiteral("\"%1\" must list whole numbers").arg(key));
        return std::nullopt;
    }

    template <class Record, class Field>
    bool readFields(const QJsonObject& fields, std::span<const Field> table, Record& record,
                    const QString& where) {
        std::vector<QString> keys;
        for (const Field& field : table) {
            if (field.kind != FieldKind::RecordNumber)
                keys.push_back(QLatin1String(field.key));
        }
        for (const QString& key : keys) {
            if (!fields.contains(key))
                return fail(where, QStringLiteral("\"fields\" lacks \"%1\"").arg(key));
        }
        for (const QString& key : fields.keys()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                return fail(where, QStringLiteral("\"fields\" has \"%1\", which is no field of "
                                                  "the record")
                                       .arg(key));
        }
        for (const Field& field : table) {
            const QString key = QLatin1String(field.key);
            if (field.kind == FieldKind::RecordNumber)
                continue;
            if constexpr (std::is_same_v<Record, TeamRecord>) {
                if (field.kind == FieldKind::SquadSlots) {
                    const std::optional<Squad> slots = squad(fields, key, where);
                    if (!slots)
                        return false;
                    record.squad = *slots;
                    continue;
                }
            }
            const std::optional<FieldValue> value =
                fieldValue(fields, key, field.kind == FieldKind::Text, where);
            if (!value)
                return false;
            setValue(record, field, *value);
        }
        return true;
    }

    // The records of "created" or "removed"; their numbers lie between the counters.
    bool readRecords(const QJsonValue& value, const QString& name, bool created) {
        if (!value.isArray())
            return fail(QStringLiteral("\"%1\"").arg(name), QStringLiteral("must be a list"));
        const QJsonArray entries = value.toArray();
        std::set<std::pair<RecordKind, int>> seen;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QString where = QStringLiteral("\"%1\", entry %2").arg(name).arg(i + 1);
            const std::optional<QJsonObject> entry = object(entries[i], where);
            if (!entry || !hasExactly(*entry, {"record", "number", "fields"}, where))
                return false;
            const std::optional<RecordKind> kind = recordKind(*entry, where);
            if (!kind)
                return false;
            const bool isPlayer = *kind == RecordKind::Player;
            const int before =
                isPlayer ? patch_.highestPlayerNumberBefore : heldTeams(patch_.teamCounterBefore);
            const int after =
                isPlayer ? patch_.highestPlayerNumberAfter : heldTeams(patch_.teamCounterAfter);
            const int lowest = (created ? before : after) + 1;
            const int highest = created ? after : before;
            if (lowest > highest)
                return fail(where, QStringLiteral("the counters leave no %1 to be %2")
                                       .arg(recordKindName(*kind), name));
            const std::optional<int> number =
                integer(*entry, QStringLiteral("number"), lowest, highest, where);
            if (!number)
                return false;
            where += QStringLiteral(" (%1)").arg(recordLabel(*kind, *number));
            if (!seen.insert({*kind, *number}).second)
                return fail(where, QStringLiteral("the record is listed twice"));
            const std::optional<QJsonObject> fields =
                object(entry->value(QStringLiteral("fields")), where);
            if (!fields)
                return false;
            if (isPlayer) {
                PlayerRecord player;
                player.number = static_cast<i16>(*number);
                if (!readFields(*fields, std::span<const PlayerField>(kPlayerFields), player,
                                where))
                    return false;
                (created ? patch_.createdPlayers : patch_.removedPlayers).push_back(player);
            } else {
                TeamRecord team;
                team.number = static_cast<i16>(*number);
                if (!readFields(*fields, std::span<const TeamField>(kTeamFields), team, where))
                    return false;
                (created ? patch_.createdTeams : patch_.removedTeams).push_back(team);
            }
        }
        return true;
    }

    // The changes name records that both games hold.
    bool readChanges(const QJsonValue& value) {
        if (!value.isArray())
            return fail(QStringLiteral("\"changes\""), QStringLiteral("must be a list"));
        const QJsonArray entries = value.toArray();
        std::set<std::tuple<RecordKind, int, QString>> seen;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QString where = QStringLiteral("\"changes\", entry %1").arg(i + 1);
            const std::optional<QJsonObject> entry = object(entries[i], where);
            if (!entry)
                return false;
            const std::optional<RecordKind> kind = recordKind(*entry, where);
            if (!kind)
                return false;
            FieldChange change;
            change.record = *kind;
            const bool isPlayer = *kind == RecordKind::Player;
            const int held = isPlayer ? std::min(patch_.highestPlayerNumberBefore,
                                                 patch_.highestPlayerNumberAfter)
                                      : std::min(heldTeams(patch_.teamCounterBefore),
                                                 heldTeams(patch_.teamCounterAfter));
            if (held < 1)
                return fail(where, QStringLiteral("the counters leave no %1 that both games "
                                                  "hold")
                                       .arg(recordKindName(*kind)));
            const std::optional<int> number =
                integer(*entry, QStringLiteral("number"), 1, held, where);
            if (!number)
                return false;
            change.number = *number;
            change.field = entry->value(QStringLiteral("field")).toString();
            where += QStringLiteral(" (%1, %2)").arg(recordLabel(*kind, *number), change.field);
            if (!isPlayer && change.isSquad()) {
                if (!readSquadChange(*entry, change, where))
                    return false;
            } else {
                const PlayerField* playerField =
                    isPlayer ? comparedPlayerField(change.field) : nullptr;
                const TeamField* teamField = isPlayer ? nullptr : comparedTeamField(change.field);
                if (!playerField && !teamField)
                    return fail(where, QStringLiteral("\"field\" names no field of a %1")
                                           .arg(recordKindName(*kind)));
                if (!hasExactly(*entry, {"record", "number", "field", "old", "new"}, where))
                    return false;
                const bool isText =
                    (playerField ? playerField->kind : teamField->kind) == FieldKind::Text;
                const std::optional<FieldValue> old =
                    fieldValue(*entry, QStringLiteral("old"), isText, where);
                const std::optional<FieldValue> now =
                    old ? fieldValue(*entry, QStringLiteral("new"), isText, where) : std::nullopt;
                if (!now)
                    return false;
                change.oldValue = *old;
                change.newValue = *now;
            }
            if (!seen.insert({change.record, change.number, change.field}).second)
                return fail(where, QStringLiteral("the field is changed twice"));
            patch_.changes.push_back(std::move(change));
        }
        return true;
    }

    bool readSquadChange(const QJsonObject& entry, FieldChange& change, const QString& where) {
        if (!hasExactly(entry, {"record", "number", "field", "added", "removed", "old", "new"},
                        where))
            return false;
        const std::optional<Squad> old = squad(entry, QStringLiteral("old"), where);
        const std::optional<Squad> now =
            old ? squad(entry, QStringLiteral("new"), where) : std::nullopt;
        const std::optional<QList<int>> added =
            now ? numberList(entry, QStringLiteral("added"), where) : std::nullopt;
        const std::optional<QList<int>> removed =
            added ? numberList(entry, QStringLiteral("removed"), where) : std::nullopt;
        if (!removed)
            return false;
        if (*added != membersAdded(*old, *now) || *removed != membersAdded(*now, *old))
            return fail(where, QStringLiteral("\"added\" and \"removed\" must list the members "
                                              "that \"new\" has and \"old\" lacks, and the other "
                                              "way round"));
        change.oldSquad = *old;
        change.newSquad = *now;
        return true;
    }

    GamePatch patch_;
    QString error_;
};

// ---------------------------------------------------------------------------------------------
// Applying

QString slotsText(const Squad& squad) {
    const QString slots = filledSlotsText(squad);
    return slots.isEmpty() ? QStringLiteral("an empty squad") : QStringLiteral("slots ") + slots;
}

template <class Record> bool sameFields(Record expected, const Record& found) {
    expected.number = found.number; // the number is the record's place, whatever it holds
    return expected == found;
}

// The first field in which two records differ, as "batSkill 45" against "batSkill 50".
template <class Record, class Field>
std::pair<QString, QString> firstDifference(const Record& expected, const Record& found,
                                            std::span<const Field> fields) {
    for (const Field& field : fields) {
        if (field.kind == FieldKind::RecordNumber)
            continue;
        if constexpr (std::is_same_v<Record, TeamRecord>) {
            if (field.kind == FieldKind::SquadSlots) {
                if (expected.squad != found.squad)
                    return {QStringLiteral("squad ") + slotsText(expected.squad),
                            QStringLiteral("squad ") + slotsText(found.squad)};
                continue;
            }
        }
        if (valueOf(expected, field) == valueOf(found, field))
            continue;
        const QString key = QLatin1String(field.key) + u' ';
        return {key + valueText(valueOf(expected, field), field.codes),
                key + valueText(valueOf(found, field), field.codes)};
    }
    return {};
}

// How the players' and the teams' tables are held, for the records a patch creates and removes.
struct Players {
    using Record = PlayerRecord;
    static constexpr RecordKind kKind = RecordKind::Player;
    static constexpr std::span<const PlayerField> kFields{kPlayerFields};
    static int held(const GameData& data) { return data.highestPlayerNumber; }
    static Record& at(GameData& data, int number) { return *data.players.find(number); }
    static bool holdsBlank(const GameData& data, int number) { return holdsNoPlayer(data, number); }
    static Record blank(int) { return {}; } // as the loader leaves a gap
    static void setHeld(GameData& data, int count) {
        data.highestPlayerNumber = static_cast<i16>(count);
    }
};

struct Teams {
    using Record = TeamRecord;
    static constexpr RecordKind kKind = RecordKind::Team;
    static constexpr std::span<const TeamField> kFields{kTeamFields};
    static int held(const GameData& data) { return data.loadedTeamCount(); }
    static Record& at(GameData& data, int number) { return *data.teams.find(number); }
    static bool holdsBlank(const GameData& data, int number) {
        return sameFields(blank(number), *data.teams.find(number));
    }
    static Record blank(int number) { // as a save writes a team between others
        TeamRecord team;
        team.number = static_cast<i16>(number);
        return team;
    }
    static void setHeld(GameData& data, int count) {
        data.teamCounter = static_cast<i16>(count + 2);
    }
};

class PatchApplier {
public:
    PatchApplier(GameData& work, ApplyResult& result) : work_(work), result_(result) {}

    void apply(const GamePatch& patch) {
        for (const FieldChange& change : patch.changes)
            applyChange(change);
        remove<Players>(patch.removedPlayers);
        remove<Teams>(patch.removedTeams);
        create<Players>(patch.createdPlayers);
        create<Teams>(patch.createdTeams);
    }

private:
    void conflict(RecordKind kind, int number, const QString& label, const QString& what,
                  const QString& expected, const QString& found) {
        result_.conflicts.append({kind, number, label, what, expected, found});
    }

    void applyChange(const FieldChange& change) {
        const bool isPlayer = change.record == RecordKind::Player;
        const int held = isPlayer ? Players::held(work_) : Teams::held(work_);
        const QString label = recordLabel(work_, change.record, change.number);
        if (change.number > held) {
            const QString expected =
                change.isSquad() ? slotsText(change.oldSquad) : valueText(change.oldValue);
            conflict(change.record, change.number, label, change.field, expected,
                     QStringLiteral("no ") + recordLabel(change.record, change.number));
            return;
        }
        if (change.isSquad())
            return applySquadChange(change, label);
        if (isPlayer)
            applyFieldChange(change, label, Players::at(work_, change.number),
                             *comparedPlayerField(change.field));
        else
            applyFieldChange(change, label, Teams::at(work_, change.number),
                             *comparedTeamField(change.field));
    }

    template <class Record, class Field>
    void applyFieldChange(const FieldChange& change, const QString& label, Record& record,
                          const Field& field) {
        const FieldValue found = valueOf(record, field);
        if (found != change.oldValue) {
            conflict(change.record, change.number, label, change.field,
                     valueText(change.oldValue, field.codes), valueText(found, field.codes));
            return;
        }
        setValue(record, field, change.newValue);
        record.number = static_cast<i16>(change.number);
        ++result_.changesApplied;
    }

    void applySquadChange(const FieldChange& change, const QString& label) {
        Squad& squad = Teams::at(work_, change.number).squad;
        if (squad == change.oldSquad) {
            squad = change.newSquad;
            ++result_.changesApplied;
            return;
        }
        const QList<int> added = membersAdded(change.oldSquad, change.newSquad);
        const QList<int> removed = membersAdded(change.newSquad, change.oldSquad);
        const auto squadConflict = [&](const QString& expected, const QString& found) {
            conflict(RecordKind::Team, change.number, label, kSquadKey, expected, found);
        };
        if (added.isEmpty() && removed.isEmpty())
            return squadConflict(slotsText(change.oldSquad), slotsText(squad));
        const qsizetype conflictsBefore = result_.conflicts.size();
        for (int player : removed) {
            if (!holds(squad, player))
                squadConflict(QStringLiteral("member %1").arg(memberLabel(work_, player)),
                              QStringLiteral("no such member"));
        }
        for (int player : added) {
            if (holds(squad, player))
                squadConflict(QStringLiteral("no member %1").arg(memberLabel(work_, player)),
                              QStringLiteral("that member"));
        }
        if (result_.conflicts.size() > conflictsBefore)
            return;
        const std::optional<Squad> merged = squadWithMembers(squad, removed, added);
        if (!merged)
            return squadConflict(
                QStringLiteral("room for %1 more %2")
                    .arg(added.size())
                    .arg(added.size() == 1 ? "member" : "members"),
                QStringLiteral("%1 of %2 slots filled").arg(memberCount(squad)).arg(kSquadSlots));
        squad = *merged;
        ++result_.changesApplied;
    }

    template <class Table> void remove(const std::vector<typename Table::Record>& records) {
        std::set<int> removed;
        for (const auto& record : records) {
            const int number = record.number;
            const QString label = recordLabel(work_, Table::kKind, number);
            if (number > Table::held(work_)) {
                conflict(Table::kKind, number, label, QStringLiteral("remove"),
                         recordLabel(Table::kKind, number),
                         QStringLiteral("no ") + recordLabel(Table::kKind, number));
                continue;
            }
            typename Table::Record& found = Table::at(work_, number);
            if (!sameFields(record, found)) {
                const auto [expected, actual] = firstDifference(record, found, Table::kFields);
                conflict(Table::kKind, number, label, QStringLiteral("remove"), expected, actual);
                continue;
            }
            found = Table::blank(number);
            removed.insert(number);
            ++result_.recordsRemoved;
        }
        // The table ends earlier when its last records went.
        int held = Table::held(work_);
        while (held > 0 && removed.count(held))
            --held;
        Table::setHeld(work_, held);
    }

    template <class Table> void create(const std::vector<typename Table::Record>& records) {
        for (const auto& record : records) {
            const int number = record.number;
            const int held = Table::held(work_);
            if (number <= held && !Table::holdsBlank(work_, number)) {
                const QString label = recordLabel(work_, Table::kKind, number);
                conflict(Table::kKind, number, label, QStringLiteral("create"),
                         QStringLiteral("no ") + recordLabel(Table::kKind, number), label);
                continue;
            }
            for (int between = held + 1; between < number; ++between)
                Table::at(work_, between) = Table::blank(between);
            Table::at(work_, number) = record;
            Table::setHeld(work_, std::max(held, number));
            ++result_.recordsCreated;
        }
    }

    GameData& work_;
    ApplyResult& result_;
};

} // namespace

QString filledSlotsText(const Squad& squad) {
    int last = kSquadSlots;
    while (last > 0 && squad[last - 1] == 0)
        --last;
    QStringList slots;
    for (int slot = 0; slot < last; ++slot)
        slots.append(QString::number(squad[slot]));
    return slots.join(QStringLiteral(", "));
}

QJsonValue jsonValue(const FieldValue& value) {
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    return int(std::get<i16>(value));
}

QJsonArray slotsJson(const Squad& squad) {
    QJsonArray slots;
    for (i16 player : squad)
        slots.append(int(player));
    return slots;
}

QJsonObject counterJson(int before, int after) {
    return {{QStringLiteral("old"), before}, {QStringLiteral("new"), after}};
}

QList<int> membersAdded(const Squad& before, const Squad& after) {
    QList<int> added;
    for (i16 player : after) {
        if (player != 0 && !holds(before, player) && !added.contains(player))
            added.append(player);
    }
    return added;
}

std::optional<Squad> squadWithMembers(Squad squad, const QList<int>& removed,
                                      const QList<int>& added) {
    for (int player : removed) {
        const int slot = slotOf(squad, player);
        if (slot >= 0)
            removeSlotClosingGap(squad, slot);
    }
    for (int player : added) {
        if (!putIntoFirstEmptySlot(squad, player))
            return std::nullopt;
    }
    return squad;
}

QByteArray patchJson(const GamePatch& patch) {
    QList<QJsonObject> created;
    for (const PlayerRecord& player : patch.createdPlayers)
        created.append(recordJson(RecordKind::Player, player));
    for (const TeamRecord& team : patch.createdTeams)
        created.append(recordJson(RecordKind::Team, team));
    QList<QJsonObject> removed;
    for (const PlayerRecord& player : patch.removedPlayers)
        removed.append(recordJson(RecordKind::Player, player));
    for (const TeamRecord& team : patch.removedTeams)
        removed.append(recordJson(RecordKind::Team, team));
    QList<QJsonObject> changes;
    for (const FieldChange& change : patch.changes)
        changes.append(changeJson(change));
    const QJsonObject counters{
        {QStringLiteral("highestPlayerNumber"),
         counterJson(patch.highestPlayerNumberBefore, patch.highestPlayerNumberAfter)},
        {QStringLiteral("teamCounter"),
         counterJson(patch.teamCounterBefore, patch.teamCounterAfter)}};

    QByteArray out = "{\n";
    out += QByteArray("  \"format\": \"") + kPatchFormat + "\",\n";
    out += "  \"version\": " + QByteArray::number(kPatchVersion) + ",\n";
    out += "  \"counters\": " + compact(counters) + ",\n";
    out += listMember("created", created) + ",\n";
    out += listMember("removed", removed) + ",\n";
    out += listMember("changes", changes) + "\n";
    out += "}\n";
    return out;
}

PatchReading readPatch(const QByteArray& json) {
    return PatchParser().read(json);
}

QString conflictLine(const Conflict& conflict) {
    return QStringLiteral("%1: %2: expected %3, found %4")
        .arg(conflict.label, conflict.what, conflict.expected, conflict.found);
}

ApplyResult applyPatch(GameData& data, const GamePatch& patch, bool skipConflicts) {
    ApplyResult result;
    auto work = std::make_unique<GameData>(data);
    PatchApplier(*work, result).apply(patch);
    if (!result.conflicts.isEmpty() && !skipConflicts) {
        result.changesApplied = result.recordsCreated = result.recordsRemoved = 0;
        return result;
    }
    data = std::move(*work);
    result.applied = true;
    return result;
}

} // namespace quilbo::datatool

/*
 * Turns a patch between two games into JSON text, reads such text back with strict checks, and
 * applies a patch to a loaded game. The writer and the reader walk the same field tables, so a
 * field added to a table becomes part of both. Reading stops at the first fault and hands back an
 * empty patch with a message that names the place. Applying works on a copy of the game: each
 * change is compared with what the game holds and ends as applied, already applied, a conflict or
 * a conflict taken. The copy replaces the game only when no conflict is left or the options allow
 * skipping them.
 */
#include "exchange/GamePatch.h"

#include "exchange/RecordLabels.h"
#include "files/RegularFile.h"
#include "model/GameEditor.h"
#include "model/SquadOperations.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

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

// The record number is left out because recordJson writes it beside the fields as "number".
// PatchParser::readFields demands exactly the keys written here, so both sides must skip the same
// kind.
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
        // The squad goes in under kSquadKey while the reader looks it up by the table's own key,
        // so the two must stay equal.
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

// A squad change carries its slots and, derived from them, the members who join and leave. From
// slots 4, 9 to 9, 12 it gives "added" [12] and "removed" [4]. The reader works both lists out
// again and refuses a patch in which they disagree with the slots.
QJsonObject changeJson(const FieldChange& change) {
    QJsonObject object{{QStringLiteral("record"), recordKindName(change.record)},
                       {QStringLiteral("number"), change.number},
                       {QStringLiteral("field"), change.field}};
    if (change.isSquad()) {
        object.insert(QStringLiteral("added"),
                      jsonOf(membersAdded(change.oldSquad, change.newSquad)));
        // With the squads swapped, the members that the old one has and the new one lacks come
        // out.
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
    // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
    out += entries.isEmpty() ? "]" : "\n  ]";
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading

int heldTeams(int teamCounter) {
    // The counter runs two ahead of the number of teams: 10 means 8 teams, and 2 or less means
    // none. Teams::setHeld does the reverse when the applied game gets its new count.
    return std::clamp(teamCounter - 2, 0, TeamTable::kSize);
}

// "line 3, column 5" of the byte at `offset`, counting as a text editor does.
QString placeText(const QByteArray& json, qsizetype offset) {
    // The clamp keeps an offset outside the text from reaching first(), which needs a length
    // within the array.
    const QByteArray before = json.first(std::clamp<qsizetype>(offset, 0, json.size()));
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = before.size() - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// A JSON value that is a whole number of 16 bits; checked before it is converted, since a
// conversion of a number outside the type is undefined.
std::optional<i16> wholeNumber16(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The comparison with floor turns away 1.5, the bounds turn away 40000; only then is the cast
    // below defined.
    if (number != std::floor(number) || number < -32768 || number > 32767)
        return std::nullopt;
    return static_cast<i16>(number);
}

struct RepeatedKey {
    QString key;
    qsizetype offset = 0; // of the repeated key's opening quotation mark
};

// The text of the JSON string that opens at `at` (its quotation mark), its escapes read; `at`
// ends past the closing mark. The document is known to be sound JSON.
QString jsonString(const QByteArray& json, qsizetype& at) {
    QString text;
    // `run` is the start of the bytes not yet copied. Plain bytes are only stepped over and are
    // converted a whole run at a time, so a UTF-8 character of several bytes is never cut apart.
    qsizetype run = ++at;
    const auto flush = [&](qsizetype end) {
        text += QString::fromUtf8(json.sliced(run, end - run));
    };
    while (at < json.size() && json[at] != '"') {
        if (json[at] != '\\') {
            ++at;
            continue;
        }
        flush(at);
        const char escaped = at + 1 < json.size() ? json[at + 1] : '\0';
        // Steps over the backslash and the letter after it, so an escaped quotation mark does not
        // end the string.
        at += 2;
        switch (escaped) {
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            bool ok = false;
            const ushort unit = json.mid(at, 4).toUShort(&ok, 16);
            text += QChar(ok ? unit : ushort(0xFFFD));
            at += 4;
            break;
        }
        default:
            // The quotation mark, the backslash and the slash stand for themselves.
            text += QLatin1Char(escaped);
            break;
        }
        run = at;
    }
    flush(std::min(at, json.size()));
    ++at;
    return text;
}

// The first key that an object of the document holds twice; the document is known to be sound
// JSON. No recursion: the nesting is kept in a list.
std::optional<RepeatedKey> firstRepeatedKey(const QByteArray& json) {
    // One open object or array. `expectingKey` is true after an object's opening brace and after
    // each of its commas, and false once the key is read, so a string that is a value is not taken
    // for a key. The keys are kept per level: "old" may occur in two different objects, but not
    // twice in one.
    struct Level {
        bool isObject = false;
        bool expectingKey = false;
        std::set<QString> keys;
    };
    std::vector<Level> levels;
    for (qsizetype at = 0; at < json.size();) {
        const char c = json[at];
        if (c == '"') {
            const qsizetype opening = at;
            const QString text = jsonString(json, at);
            if (!levels.empty() && levels.back().isObject && levels.back().expectingKey) {
                levels.back().expectingKey = false;
                if (!levels.back().keys.insert(text).second)
                    return RepeatedKey{text, opening};
            }
            // jsonString has already moved `at` past the string, so the step at the end of the
            // loop must be left out.
            continue;
        }
        // An array gets a level too, marked as no object, so that its commas do not announce a key
        // of the object around it.
        if (c == '{' || c == '[')
            levels.push_back({c == '{', c == '{', {}});
        else if ((c == '}' || c == ']') && !levels.empty())
            levels.pop_back();
        else if (c == ',' && !levels.empty() && levels.back().isObject)
            levels.back().expectingKey = true;
        ++at;
    }
    return std::nullopt;
}

// Reads one document. `patch_` fills up as the parts are read and is moved out at the end, so a
// parser serves a single read. The helpers that can fail store their message in `error_` and
// return false or nothing; callers only pass that on, which keeps the message of the first fault.
class PatchParser {
public:
    PatchReading read(const QByteArray& json) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        // This check comes first because firstRepeatedKey and jsonString walk the raw bytes and
        // rely on them being sound JSON.
        if (parseError.error != QJsonParseError::NoError)
            return failed(QStringLiteral("%1: the file is not JSON (%2)")
                              .arg(placeText(json, parseError.offset), parseError.errorString()));
        // The JSON reader keeps the last of two equal keys; a patch that says two things of one
        // field is refused instead.
        if (const std::optional<RepeatedKey> repeated = firstRepeatedKey(json))
            return failed(QStringLiteral("%1: \"%2\" is given twice in one object; a patch "
                                         "names each key once")
                              .arg(placeText(json, repeated->offset), repeated->key));
        if (!document.isObject())
            return failed(QStringLiteral("the file is no patch: it holds no JSON object"));
        const QJsonObject top = document.object();
        const QJsonValue format = top.value(QStringLiteral("format"));
        if (format.toString() != QLatin1String(kPatchFormat))
            return failed(QStringLiteral("the file is no patch of quilbo-data: its \"format\" "
                                         "is not \"%1\"")
                              .arg(QLatin1String(kPatchFormat)));
        const QJsonValue version = top.value(QStringLiteral("version"));
        // Format and version are checked before the list of members, so that a patch of another
        // version is told its version and not that some member is unknown or missing.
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

        // The counters must be read first: the records and changes are checked against the ranges
        // that they set. The chain stops at the first part that fails, so a later part cannot
        // replace its message.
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
    // The patch handed back is a fresh empty one, not the half-filled `patch_`.
    PatchReading failedReading() const { return {{}, error_}; }
    // Returns false so that a caller can report and leave in one statement.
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
        // An unknown key is refused, not passed over, so a misspelt name cannot silently lose what
        // it was meant to say.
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
        // Reads one counter's "old" and "new" into two members of `patch_`, both within 0 and
        // `highest`. For the teams that is the table's size plus 2, because of the counter's lead.
        const auto pair = [&](const char* key, int highest, i16& before, i16& after) {
            const QString at = where + QStringLiteral(", \"%1\"").arg(QLatin1String(key));
            const std::optional<QJsonObject> counter =
                object(counters->value(QLatin1String(key)), at);
            if (!counter || !hasExactly(*counter, {"old", "new"}, at))
                return false;
            const std::optional<int> old = integer(*counter, QStringLiteral("old"), 0, highest, at);
            // "new" is looked at only when "old" was sound; otherwise a second message would
            // overwrite the first.
            const std::optional<int> now =
                old ? integer(*counter, QStringLiteral("new"), 0, highest, at) : std::nullopt;
            if (!now)
                return false;
            // The cast keeps the value only as long as the upper bounds passed to this helper fit
            // in 16 bits.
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
        // The names come from recordKindName, which the writer uses as well, so the two sides
        // cannot drift apart.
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
        // A text that unwritableTextReason objects to is refused while reading, with the reason in
        // the message, before a game has been touched.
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
        // The list must have exactly kSquadSlots entries, empty slots written as 0. toArray gives
        // an empty array for a value of another type, so the type is tested on its own.
        bool sound = object.value(key).isArray() && slots.size() == kSquadSlots;
        for (qsizetype i = 0; sound && i < slots.size(); ++i) {
            const std::optional<i16> number = wholeNumber16(slots[i]);
            sound = number.has_value();
            if (sound)
                squad[std::size_t(i)] = *number;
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
        // An empty list is valid: a squad change may only add members or only remove them. A value
        // that is no list leaves the loop without entries and is refused by this flag.
        bool sound = value.isArray();
        for (const QJsonValue& entry : value.toArray()) {
            const std::optional<i16> number = wholeNumber16(entry);
            sound = sound && number.has_value();
            if (!sound)
                break;
            numbers.append(*number);
        }
        if (sound)
            return numbers;
        fail(where, QStringLiteral("\"%1\" must list whole numbers").arg(key));
        return std::nullopt;
    }

    // Fills `record` from "fields" and checks the keys before the values: all of the table's
    // fields present, no others, the record number excepted. After a failure the record may be
    // partly filled, so callers must drop it.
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
            // The squad is handled at compile time because `record.squad` is only meant to be
            // compiled for a team. It has its own reader, since a FieldValue holds a number or a
            // text and not a list of slots.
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
        // Kind and number together make the key: player 3 and team 3 are different records.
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
            // Created records lie above the old count, removed ones above the new. With 120
            // players before and 123 after, "created" may name 121 to 123; the other way round,
            // "removed" may name the same three.
            const int lowest = (created ? before : after) + 1;
            const int highest = created ? after : before;
            // With 120 before and after, the range would run from 121 to 120. It gets a message of
            // its own because "a whole number from 121 to 120" would help nobody.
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
                // The number is not among "fields" and has to be set here; applying the patch
                // finds the record's place by it.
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
        // The field is part of the key, so a record may have several changes, but only one for
        // each field.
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
            // The smaller of the two counts bounds the changes. If players go from 120 to 123,
            // only 1 to 120 can be changed; 121 to 123 are created and appear whole in "created".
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
            // A missing or wrongly typed "field" is not reported on its own here; the lookups
            // below decide whether the name is one of the record's fields.
            change.field = entry->value(QStringLiteral("field")).toString();
            where += QStringLiteral(" (%1, %2)").arg(recordLabel(*kind, *number), change.field);
            // Squad changes have other members than the rest, so the exact key check has to wait
            // until the field is known. Only a team's entry can go this way.
            if (!isPlayer && change.isSquad()) {
                if (!readSquadChange(*entry, change, where))
                    return false;
            } else {
                const PlayerField* playerField =
                    isPlayer ? comparedPlayerField(change.field) : nullptr;
                const TeamField* teamField = isPlayer ? nullptr : comparedTeamField(change.field);
                // Past this test exactly one of the two pointers is set, the one for the record's
                // kind; the choice of `isText` relies on it.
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

    // Reads both squads and the two member lists, each only if the one before was sound, so
    // `removed` being set means that all four are.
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
        // The lists are compared in order too: "added" follows the slots of "new", "removed" those
        // of "old". From 4, 9 to 9, 12, 15 only [12, 15] is accepted as "added", not [15, 12]. The
        // lists are not kept, since the applying code derives them again from the squads.
        if (*added != membersAdded(*old, *now) || *removed != membersAdded(*now, *old))
            return fail(where, QStringLiteral("\"added\" and \"removed\" must list the members "
                                              "that \"new\" has and \"old\" lacks, and the other "
                                              "way round"));
        change.oldSquad = *old;
        change.newSquad = *now;
        return true;
    }

    // The counters in it must be set before readRecords or readChanges runs.
    GamePatch patch_;
    QString error_;
};

// ---------------------------------------------------------------------------------------------
// Applying

using Outcome = PatchEntry::Outcome;

QString noRecordText(RecordKind kind, int number) {
    return QStringLiteral("no ") + recordLabel(kind, number);
}

QString slotsText(const Squad& squad) {
    const QString slots = filledSlotsText(squad);
    return slots.isEmpty() ? QStringLiteral("an empty squad") : QStringLiteral("slots ") + slots;
}

// `expected` is a copy so that its number can be overwritten; without that, a record whose stored
// number differs from its place would never count as equal.
template <class Record> bool sameFields(Record expected, const Record& found) {
    expected.number = found.number; // the number is the record's place, whatever it holds
    return expected == found;
}

// The first field in which two records differ, as "batSkill 45" against "batSkill 50".
template <class Record, class Field>
std::pair<QString, QString> firstDifference(const Record& expected, const Record& found,
                                            std::span<const Field> fields) {
    // Goes by the order of the table and stops at the first difference. If there is none, both
    // texts are empty, so callers first make sure that the records differ.
    for (const Field& field : fields) {
        if (field.kind == FieldKind::RecordNumber)
            continue;
        if constexpr (std::is_same_v<Record, TeamRecord>) {
            if (field.kind == FieldKind::SquadSlots) {
                if (expected.squad != found.squad)
                    return {QStringLiteral("squad ") + slotsText(expected.squad),
                            QStringLiteral("squad ") + slotsText(found.squad)};
                // Equal squads move on here, so the comparison by valueOf below does not see a
                // team's squad field.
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
    static constexpr int kLast = PlayerTable::kHighestNumber;
    static int held(const GameData& data) { return data.highestPlayerNumber; }
    // The pointer from find is used unchecked. Callers must have compared the number with held()
    // or kLast first.
    static Record& at(GameData& data, int number) { return *data.players.find(number); }
    static const Record& at(const GameData& data, int number) { return *data.players.find(number); }
    static QString label(const GameData& data, int number) { return playerLabel(data, number); }
    static QString name(const Record& record) { return playerName(record); }
    static bool holdsBlank(const GameData& data, int number) { return holdsNoPlayer(data, number); }
    static Record blank(int) { return {}; } // as the loader leaves a gap
    static void setHeld(GameData& data, int count) {
        data.highestPlayerNumber = static_cast<i16>(count);
    }
};

struct Teams {
    using Record = TeamRecord;
    // The members mirror those of Players name for name, because Renumberer and PatchApplier use
    // either one as their `Table` argument. A member added to one for shared code is needed in the
    // other too.
    static constexpr RecordKind kKind = RecordKind::Team;
    static constexpr std::span<const TeamField> kFields{kTeamFields};
    static constexpr int kLast = TeamTable::kSize;
    static int held(const GameData& data) { return data.loadedTeamCount(); }
    static Record& at(GameData& data, int number) { return *data.teams.find(number); }
    static const Record& at(const GameData& data, int number) { return *data.teams.find(number); }
    static QString label(const GameData& data, int number) { return teamLabel(data, number); }
    static QString name(const Record& record) { return record.name; }
    static bool holdsBlank(const GameData& data, int number) {
        // A blank team that a save wrote between others counts as a free place, which a created
        // team may fill without a conflict.
        return sameFields(blank(number), *data.teams.find(number));
    }
    static Record blank(int number) { // as a save writes a team between others
        TeamRecord team;
        team.number = static_cast<i16>(number);
        return team;
    }
    static void setHeld(GameData& data, int count) {
        // The counter's lead of two is put back: 8 teams are stored as 10.
        data.teamCounter = static_cast<i16>(count + 2);
    }
};

// The tests must stay in this order: the lookup is for players' fields only, and its result is
// used without a check, so the change must name a compared field. The parser makes sure of that
// for patches that were read.
bool isClubChange(const FieldChange& change) {
    return change.record == RecordKind::Player && !change.isSquad() &&
           comparedPlayerField(change.field)->kind == FieldKind::Club;
}

// The patch's created records under the numbers they get in the game: after the game's last ones,
// unless the game holds the very record under its own number. The squads and clubs of the patch
// that name them follow; the patch's old values describe the game it was made from and stay.
class Renumberer {
public:
    Renumberer(const GameData& game, ApplyResult& result) : game_(game), result_(result) {}

    void renumber(GamePatch& patch) {
        // Both tables are numbered before a single reference is mapped, because created players
        // name teams and created teams name players.
        number<Players>(patch.createdPlayers, players_);
        number<Teams>(patch.createdTeams, teams_);
        for (PlayerRecord& player : patch.createdPlayers)
            player.club = mapped(teams_, player.club);
        for (TeamRecord& team : patch.createdTeams) {
            for (i16& slot : team.squad)
                slot = mapped(players_, slot);
        }
        for (FieldChange& change : patch.changes) {
            if (change.isSquad()) {
                for (i16& slot : change.newSquad) {
                    // Only members new to the squad can be players that the patch creates. If the
                    // patch creates player 101 and the game already has 105, he becomes 106 and a
                    // squad gaining 101 gains 106 instead; a 101 that the old squad held already
                    // means a player of the earlier game and stays.
                    if (!holds(change.oldSquad, slot))
                        slot = mapped(players_, slot);
                }
            } else if (isClubChange(change) && change.newValue != change.oldValue) {
                change.newValue = mapped(teams_, std::get<i16>(change.newValue));
            }
        }
    }

private:
    static i16 mapped(const std::map<int, int>& numbers, i16 number) {
        // A number that the patch does not create is not in the map and comes back unchanged.
        const auto found = numbers.find(number);
        return found == numbers.end() ? number : static_cast<i16>(found->second);
    }

    template <class Table>
    void number(std::vector<typename Table::Record>& records, std::map<int, int>& numbers) {
        const int held = Table::held(game_);
        int next = held + 1;
        for (auto& record : records) {
            const int from = record.number;
            // The very record under its own number keeps that number, so that decideCreated can
            // later report it as already applied. The count is tested first because at() must not
            // be asked for a place beyond it.
            const bool heldAlready = from <= held && sameFields(record, Table::at(game_, from));
            // `next` moves on only when it is used, so new records follow each other without gaps:
            // after 105 held players come 106, 107 and so on.
            const int to = heldAlready ? from : next++;
            numbers[from] = to;
            // Only records whose number really changed are reported, with the label they have in
            // the patch.
            if (to != from)
                result_.renumbered.append(
                    {Table::kKind, from, to, recordLabel(Table::kKind, from, Table::name(record))});
            // The limit keeps a very large number from turning negative in the cast.
            record.number = static_cast<i16>(std::min(to, 32767));
        }
    }

    const GameData& game_;
    ApplyResult& result_;
    std::map<int, int> players_; // the patch's number -> the game's
    std::map<int, int> teams_;
};

// Applies one patch to `work_` and collects an entry for each decision. A conflict can pull others
// along: a record that names a created record staying out is held back under the same key, so one
// choice by the user settles the whole group. The steps in apply() build on each other's maps and
// lists and cannot be swapped freely.
class PatchApplier {
public:
    // `original` is the game as it was before the patch, which names the records in the entries;
    // `work` is a copy of it that the patch changes.
    PatchApplier(const GameData& original, GameData& work, const ApplyOptions& options,
                 ApplyResult& result)
        : original_(original), work_(work), options_(options), result_(result) {}

    // The patch is taken by value because renumbering and sorting the changes alter it.
    void apply(GamePatch patch) {
        if (options_.renumber)
            Renumberer(work_, result_).renumber(patch);
        // Which created records stay conflicts is known before anything changes: the changes that
        // name them depend on it.
        decideCreated<Players>(patch.createdPlayers, createdPlayers_);
        decideCreated<Teams>(patch.createdTeams, createdTeams_);
        // Needs the decisions for both tables, as players and teams can hold each other back.
        settleCreatedReferences();
        // The players' changes first: whether a player joins a squad follows his club's.
        std::stable_partition(
            patch.changes.begin(), patch.changes.end(),
            [](const FieldChange& change) { return change.record == RecordKind::Player; });
        for (const FieldChange& change : patch.changes)
            applyChange(change);
        remove<Players>(patch.removedPlayers);
        remove<Teams>(patch.removedTeams);
        // Creating waits until the changes are done, because it raises the counts. If it came
        // first, a change to a number that the game did not hold would meet a blank filler record
        // instead of being reported as having no record.
        create<Players>(createdPlayers_);
        create<Teams>(createdTeams_);
        // Comes last because both squad changes and created teams add to `additions_`.
        takeOutOfOtherSquads();

        // The entries come out in the order of changes, removed records, created records and,
        // last, the members held back from squads.
        for (const auto* created : {&createdPlayers_, &createdTeams_}) {
            for (const Created& decision : *created)
                entries_.append(decision.entry);
        }
        entries_ += memberships_;
        for (const PatchEntry& entry : entries_) {
            // A taken conflict is still listed among the conflicts, so the caller can show what
            // was overridden; `conflictsTaken` tells how many of them were settled.
            if (entry.outcome == Outcome::Conflict || entry.outcome == Outcome::Taken)
                result_.conflicts.append(entry);
            if (entry.outcome == Outcome::AlreadyApplied)
                result_.alreadyApplied.append(entry);
            if (entry.outcome == Outcome::Taken)
                ++result_.conflictsTaken;
        }
        result_.entries = std::move(entries_);
    }

private:
    // The decision about a created record, made before the game changes, together with the record
    // that create() writes later if the decision allows it.
    struct Created {
        PatchEntry entry;
        // Holds a player in `createdPlayers_` and a team in `createdTeams_`. std::get throws if
        // the two are mixed up.
        std::variant<PlayerRecord, TeamRecord> record;
    };
    // A player that a squad change or a created team put into a squad.
    struct Addition {
        int team = 0;
        int player = 0;
    };
    // What the patch does to a player's club, for the squads he joins.
    struct ClubChange {
        // The key of the conflict that decides the club. If the club is a created team staying
        // out, it is the key of that team's conflict.
        ChangeKey key;
        Outcome outcome = Outcome::Applied;
    };

    // A conflict becomes Taken when asked for and when it can be.
    void settle(PatchEntry& entry) {
        // An entry that cannot be taken stays a conflict even when every conflict is to be taken,
        // so `takeable` must be set before the call.
        entry.outcome = Outcome::Conflict;
        if (entry.takeable && (options_.takeEveryConflict || options_.taken.count(entry.key) > 0))
            entry.outcome = Outcome::Taken;
    }
    // True for the outcomes that write to the game; conflicts and what is already there leave it
    // as it is.
    static bool changes(const PatchEntry& entry) {
        return entry.outcome == Outcome::Applied || entry.outcome == Outcome::Taken;
    }

    // Sorts the created records into four cases: no room in the table, the same record already
    // there, another record in its place, or a free place. Nothing is written to the game yet.
    template <class Table>
    void decideCreated(const std::vector<typename Table::Record>& records,
                       std::vector<Created>& decisions) {
        for (const auto& record : records) {
            const int number = record.number;
            const int held = Table::held(work_);
            const QString label = recordLabel(Table::kKind, number, Table::name(record));
            PatchEntry entry;
            entry.key = {Table::kKind, number, QStringLiteral("create")};
            entry.what = entry.key.what;
            entry.label = label;
            entry.expected = noRecordText(Table::kKind, number);
            entry.incoming = label;
            // This test must come first: the cases below ask the table for the record at that
            // number.
            if (number > Table::kLast) {
                entry.found = QStringLiteral("no room: the game holds %1 %2s, as many as it can")
                                  .arg(held)
                                  .arg(recordKindName(Table::kKind));
                entry.takeable = false;
                settle(entry);
            } else if (number <= held && sameFields(record, Table::at(work_, number))) {
                entry.outcome = Outcome::AlreadyApplied;
                entry.found = Table::label(original_, number);
            } else if (number <= held && !Table::holdsBlank(work_, number)) {
                // Another record stands in this place. Taking the conflict lets create() overwrite
                // it, so the entry is labelled with the record that would be lost.
                entry.label = entry.found = Table::label(original_, number);
                settle(entry);
            } else {
                // The place is past the last record or blank. The outcome is not set here, so the
                // entry keeps the one it started with.
                entry.found = entry.expected;
            }
            decisions.push_back({std::move(entry), record});
        }
    }

    // The created records that stay conflicts, each with the key of its own conflict.
    std::map<int, ChangeKey> keptOut(const std::vector<Created>& decisions) const {
        std::map<int, ChangeKey> numbers;
        for (const Created& decision : decisions) {
            // For a record that follows another conflict this is the other's key, so whatever
            // depends on it in turn gets that first key as well.
            if (decision.entry.outcome == Outcome::Conflict)
                numbers[decision.entry.key.number] = decision.entry.key;
        }
        return numbers;
    }

    // Makes the entry a conflict that follows another: the record it names stays out.
    static void dependOn(PatchEntry& entry, const ChangeKey& key, const QString& named) {
        // Does not go through settle(), so even taking every conflict leaves this entry out while
        // the record it names is out. When the user takes the shared key, the named record is
        // created in the next run and this entry is judged by its own case again.
        entry.outcome = Outcome::Conflict;
        entry.key = key;
        entry.takeable = true;
        entry.expected = QStringLiteral("%1 as the patch creates it").arg(named);
        entry.found = QStringLiteral("%1 not created (a conflict)").arg(named);
    }

    // A created record that names another created record staying out stays out too, until no more
    // follow.
    void settleCreatedReferences() {
        // Each pass that goes on has turned at least one entry into a conflict and none goes back,
        // so the loop ends. If created team 9 stays out, player 121 of that club follows in the
        // first pass, created team 10 that lists him in the second, and the third finds nothing
        // more.
        for (bool followed = true; followed;) {
            followed = false;
            const std::map<int, ChangeKey> players = keptOut(createdPlayers_);
            const std::map<int, ChangeKey> teams = keptOut(createdTeams_);
            for (Created& decision : createdPlayers_) {
                const PlayerRecord& player = std::get<PlayerRecord>(decision.record);
                const auto team = teams.find(player.club);
                // Entries that are already conflicts or already in the game are left as they are.
                // Without this test an entry would be found again in each pass and the loop would
                // not end.
                if (changes(decision.entry) && team != teams.end()) {
                    dependOn(decision.entry, team->second,
                             recordLabel(RecordKind::Team, player.club));
                    followed = true;
                }
            }
            for (Created& decision : createdTeams_) {
                const TeamRecord& team = std::get<TeamRecord>(decision.record);
                for (i16 member : team.squad) {
                    const auto player = players.find(member);
                    // After the first member that stays out, the team no longer counts as
                    // changing, so its entry names that member and not a later one.
                    if (changes(decision.entry) && player != players.end()) {
                        dependOn(decision.entry, player->second,
                                 recordLabel(RecordKind::Player, member));
                        followed = true;
                    }
                }
            }
        }
        // Taken again after the loop so that they include the records that followed; applyChange
        // reads them for each squad and club change.
        skippedPlayers_ = keptOut(createdPlayers_);
        skippedTeams_ = keptOut(createdTeams_);
        // A created player counts as one whose club the patch sets: he joins a squad only if he is
        // created, and if he takes another player's place, that number also leaves the squads that
        // held it before.
        for (const Created& decision : createdPlayers_)
            clubChanges_[decision.entry.key.number] = {decision.entry.key, decision.entry.outcome};
    }

    PatchEntry entryOf(const FieldChange& change) const {
        PatchEntry entry;
        entry.key = {change.record, change.number, change.field};
        entry.what = change.field;
        // The label comes from the untouched game, so it shows the old name even when the patch
        // has already renamed the record.
        entry.label = recordLabel(original_, change.record, change.number);
        if (change.isSquad()) {
            entry.expected = slotsText(change.oldSquad);
            entry.incoming = slotsText(change.newSquad);
        } else {
            // The lookups are used unchecked, so the change must name a compared field of its kind
            // of record.
            const CodeList* codes = change.record == RecordKind::Player
                                        ? comparedPlayerField(change.field)->codes
                                        : comparedTeamField(change.field)->codes;
            entry.expected = valueText(change.oldValue, codes);
            entry.incoming = valueText(change.newValue, codes);
            // Besides the texts, the plain values are kept for single fields; a squad has only its
            // texts.
            entry.expectedValue = change.oldValue;
            entry.incomingValue = change.newValue;
        }
        return entry;
    }

    void applyChange(const FieldChange& change) {
        PatchEntry entry = entryOf(change);
        const bool isPlayer = change.record == RecordKind::Player;
        // A change that names a created record staying out would name another record of that
        // number, or none.
        if (change.isSquad()) {
            // Only members who join are checked. One who was in the old squad belonged to the
            // earlier game and is not a record that the patch creates.
            for (int player : membersAdded(change.oldSquad, change.newSquad)) {
                if (const auto skipped = skippedPlayers_.find(player);
                    skipped != skippedPlayers_.end()) {
                    dependOn(entry, skipped->second, recordLabel(RecordKind::Player, player));
                    entries_.append(entry);
                    // The squad is noted even though the change stays out, so that
                    // takeOutOfOtherSquads knows where the patch wants a player.
                    patchSquads_[change.number] = change.newSquad;
                    return;
                }
            }
        } else if (isClubChange(change)) {
            const i16 club = std::get<i16>(change.newValue);
            if (const auto skipped = skippedTeams_.find(club); skipped != skippedTeams_.end()) {
                dependOn(entry, skipped->second, recordLabel(RecordKind::Team, club));
                entries_.append(entry);
                // A later squad change that adds this player sees the conflict and holds him back
                // under the same key.
                clubChanges_[change.number] = {entry.key, entry.outcome};
                return;
            }
        }
        const int held = isPlayer ? Players::held(work_) : Teams::held(work_);
        if (change.number > held) {
            entry.found = noRecordText(change.record, change.number);
            // There is no record to write to, so the conflict cannot be taken.
            entry.takeable = false;
            settle(entry);
        } else if (change.isSquad()) {
            applySquadChange(change, entry);
        } else if (isPlayer) {
            applyFieldChange(change, entry, Players::at(work_, change.number),
                             *comparedPlayerField(change.field));
        } else {
            applyFieldChange(change, entry, Teams::at(work_, change.number),
                             *comparedTeamField(change.field));
        }
        if (change.isSquad())
            patchSquads_[change.number] = change.newSquad;
        // Has to be noted before the squad changes run, which is why apply() moves the players'
        // changes to the front.
        if (isClubChange(change))
            clubChanges_[change.number] = {entry.key, entry.outcome};
        // Taken conflicts are not counted here; they have a count of their own.
        if (entry.outcome == Outcome::Applied)
            ++result_.changesApplied;
        entries_.append(entry);
    }

    template <class Record, class Field>
    void applyFieldChange(const FieldChange& change, PatchEntry& entry, Record& record,
                          const Field& field) {
        const FieldValue found = valueOf(record, field);
        entry.found = valueText(found, field.codes);
        entry.foundValue = found;
        // The new value is looked for before the old one, so a patch applied twice reports this
        // the second time. For a change from 45 to 50, a found 50 is already applied, 45 is
        // changed, and 48 is a conflict that is overwritten only when taken.
        if (found == change.newValue) {
            entry.outcome = Outcome::AlreadyApplied;
            return;
        }
        if (found != change.oldValue) {
            settle(entry);
            if (entry.outcome == Outcome::Conflict)
                return;
        }
        setValue(record, field, change.newValue);
        // The record may be a blank one in a gap that does not carry its own number. Once it holds
        // a value, its number has to match its place.
        record.number = static_cast<i16>(change.number);
    }

    void applySquadChange(const FieldChange& change, PatchEntry& entry) {
        Squad& squad = Teams::at(work_, change.number).squad;
        // Kept to find out at the end who really joined, which can differ from the patch's list.
        const Squad before = squad;
        entry.found = slotsText(squad);
        if (squad == change.newSquad) {
            entry.outcome = Outcome::AlreadyApplied;
            return;
        }
        const QList<int> added = membersAdded(change.oldSquad, change.newSquad);
        const QList<int> removed = membersAdded(change.newSquad, change.oldSquad);
        // A player joins a squad only with the change of his club: while that stays a conflict
        // he is held back, and the same choice settles both.
        QList<int> heldBack;
        for (int player : added) {
            const auto club = clubChanges_.find(player);
            // A player already in the game's squad stays there; only one who would have to join is
            // held back.
            if (club != clubChanges_.end() && club->second.outcome == Outcome::Conflict &&
                !holds(squad, player))
                heldBack.append(player);
        }
        // Called only on the paths where the rest of the change goes through or is done already.
        // If the whole change stays a conflict, its own entry says enough.
        const auto holdBack = [&] {
            for (int player : heldBack)
                memberships_.append(heldBackEntry(change.number, player));
        };
        // Members alone cannot say a change of the slots' order or gaps: it needs the squad as the
        // patch found it.
        const bool explainedByMembers =
            squadWithMembers(change.oldSquad, removed, added) == change.newSquad;
        // Stays empty when neither way below yields a squad, and the conflict branch then decides.
        // Slots going from 4, 9 to 9, 4 have no members added or removed, so members alone would
        // leave 4, 9 and only a game squad equal to the old one can take the change.
        std::optional<Squad> merged;
        // The game's squad is exactly the one the patch started from and nobody is held back, so
        // the new slots are taken over with their order and gaps.
        if (squad == change.oldSquad && heldBack.isEmpty()) {
            merged = change.newSquad;
        } else if (explainedByMembers) {
            // Member by member: what the squad has done already of the change stays done.
            QList<int> toRemove;
            // For a change from 4, 9 to 9, 12 in a game whose squad is 9, 15, there is nothing to
            // remove, as 4 is gone already, and only 12 to add; 15 is not the patch's concern and
            // stays.
            QList<int> toAdd;
            for (int player : removed) {
                if (holds(squad, player))
                    toRemove.append(player);
            }
            for (int player : added) {
                if (!holds(squad, player) && !heldBack.contains(player))
                    toAdd.append(player);
            }
            if (toRemove.isEmpty() && toAdd.isEmpty()) {
                // What could be done is done already, yet players may still be held back and need
                // their entries.
                entry.outcome = Outcome::AlreadyApplied;
                holdBack();
                return;
            }
            merged = squadWithMembers(squad, toRemove, toAdd);
            // No slot is left for one of the new members. The texts then tell of the missing room,
            // since listing the slots would not show why the change failed.
            if (!merged) {
                entry.expected = QStringLiteral("room for %1 more %2")
                                     .arg(toAdd.size())
                                     .arg(toAdd.size() == 1 ? "member" : "members");
                entry.found = QStringLiteral("%1 of %2 slots filled")
                                  .arg(memberCount(squad))
                                  .arg(kSquadSlots);
            }
        }
        if (!merged) {
            settle(entry);
            if (entry.outcome == Outcome::Conflict)
                return;
            // Taking the conflict replaces the game's squad by the patch's, so members that only
            // the game had are lost. Players held back are taken out again, because their club
            // still stands in conflict.
            merged = change.newSquad;
            for (int player : heldBack)
                removeSlotClosingGap(*merged, slotOf(*merged, player));
        }
        squad = *merged;
        holdBack();
        // Compares with the squad as it was before, so only players who really joined are noted
        // for takeOutOfOtherSquads.
        for (int player : membersAdded(before, squad))
            additions_.push_back({change.number, player});
    }

    PatchEntry heldBackEntry(int team, int player) const {
        const QString member = memberLabel(original_, player);
        PatchEntry entry;
        // The key is that of the club's conflict, so the choice made there also lets the player
        // into the squad. at() finds an entry because heldBack was filled from the same map.
        entry.key = clubChanges_.at(player).key;
        entry.outcome = Outcome::Conflict;
        entry.what = kSquadKey;
        entry.label = Teams::label(original_, team);
        entry.expected = QStringLiteral("member %1, whose club the patch changes").arg(member);
        entry.found = QStringLiteral("his club a conflict");
        entry.incoming = QStringLiteral("member %1").arg(member);
        return entry;
    }

    // Empties the places of records that still look as the patch expects, or whose conflict is
    // taken, and then shortens the table where possible.
    template <class Table> void remove(const std::vector<typename Table::Record>& records) {
        std::set<int> removed;
        for (const auto& record : records) {
            const int number = record.number;
            PatchEntry entry;
            entry.key = {Table::kKind, number, QStringLiteral("remove")};
            entry.what = entry.key.what;
            entry.label = Table::label(original_, number);
            entry.incoming = noRecordText(Table::kKind, number);
            if (number > Table::held(work_)) {
                entry.outcome = Outcome::AlreadyApplied;
                // The game has no record of this number, so its name comes from the patch.
                entry.expected = recordLabel(Table::kKind, number, Table::name(record));
                entry.found = entry.incoming;
                entries_.append(entry);
                continue;
            }
            typename Table::Record& found = Table::at(work_, number);
            if (!sameFields(record, found)) {
                // Naming one field shows why the record is not simply removed: it was changed
                // since the patch was made.
                std::tie(entry.expected, entry.found) =
                    firstDifference(record, found, Table::kFields);
                settle(entry);
            } else {
                entry.expected = entry.found = entry.label;
            }
            entries_.append(entry);
            if (!changes(entry))
                continue;
            // The place is blanked and not closed up, because other records name this one by
            // number and a shift would make them point elsewhere.
            found = Table::blank(number);
            removed.insert(number);
            if (entry.outcome == Outcome::Applied)
                ++result_.recordsRemoved;
        }
        // The table ends earlier when its last records went.
        int held = Table::held(work_);
        // Only numbers emptied by this patch shorten the table. With 10 held and 8 and 10 removed,
        // the count falls to 9 and 8 stays as a gap; with 8, 9 and 10 removed it falls to 7.
        while (held > 0 && removed.count(held))
            --held;
        Table::setHeld(work_, held);
    }

    template <class Table> void create(const std::vector<Created>& decisions) {
        for (const Created& decision : decisions) {
            if (!changes(decision.entry))
                continue;
            const auto& record = std::get<typename Table::Record>(decision.record);
            const int number = record.number;
            const int held = Table::held(work_);
            // Raising the count brings the places in between into the table, so they are blanked
            // first. With 100 held and 103 created, 101 and 102 become blanks.
            for (int between = held + 1; between < number; ++between)
                Table::at(work_, between) = Table::blank(between);
            Table::at(work_, number) = record;
            // A record put into an earlier gap or taken over another one must not lower the count.
            Table::setHeld(work_, std::max(held, number));
            if (decision.entry.outcome == Outcome::Applied)
                ++result_.recordsCreated;
            if constexpr (std::is_same_v<typename Table::Record, TeamRecord>) {
                // Measured against an empty squad, each member of the new team counts as having
                // joined it.
                for (int player : membersAdded(Squad{}, record.squad))
                    additions_.push_back({number, player});
                patchSquads_[number] = record.squad;
            }
        }
    }

    // A player whose club the patch sets, settling a conflict for it, leaves the squads that the
    // game holds him in and the patch does not.
    void takeOutOfOtherSquads() {
        for (const Addition& addition : additions_) {
            const auto club = clubChanges_.find(addition.player);
            // Players without a club change, or whose change was applied without a conflict, are
            // left in the squads they are in.
            if (club == clubChanges_.end() || club->second.outcome != Outcome::Taken)
                continue;
            for (int team : squadsHolding(work_, addition.player)) {
                const auto meant = patchSquads_.find(team);
                // Two squads keep him: the one he has just joined, and one whose squad in the
                // patch lists him as well.
                if (team == addition.team ||
                    (meant != patchSquads_.end() && holds(meant->second, addition.player)))
                    continue;
                Squad& other = Teams::at(work_, team).squad;
                removeSlotClosingGap(other, slotOf(other, addition.player));
            }
        }
    }

    // Read only for labels; comparisons and changes go to `work_`, so that later steps see what
    // earlier ones did.
    const GameData& original_;
    GameData& work_;
    const ApplyOptions& options_;
    ApplyResult& result_;
    QList<PatchEntry> entries_; // the changes' and the removed records' entries, in patch order
    // Filled by decideCreated, revised by settleCreatedReferences and read by create(); the same
    // holds for the teams.
    std::vector<Created> createdPlayers_;
    std::vector<Created> createdTeams_;
    std::map<int, ChangeKey> skippedPlayers_; // created records staying out, by number
    std::map<int, ChangeKey> skippedTeams_;
    std::vector<Addition> additions_;
    std::map<int, Squad> patchSquads_;      // the squads as the patch means them, by team
    std::map<int, ClubChange> clubChanges_; // the changes of clubs, by player
    // The entries of players held back from squads, kept apart so that they are reported last.
    QList<PatchEntry> memberships_;
};

} // namespace

QString filledSlotsText(const Squad& squad) {
    int last = kSquadSlots;
    // Only the empty slots at the end are dropped. Slots 4, 0, 9, 0, 0 give "4, 0, 9", so a gap
    // between members stays visible, and a squad without members gives an empty text.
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
    // Empty slots are written as 0 too; the reader refuses a list of any other length than the
    // squad's.
    for (i16 player : squad)
        slots.append(int(player));
    return slots;
}

QJsonObject counterJson(int before, int after) {
    return {{QStringLiteral("old"), before}, {QStringLiteral("new"), after}};
}

// The members of `after` that `before` lacks, in the order of their slots in `after`. Empty slots
// are passed over and a number listed twice counts once: from 4, 9 to 9, 12, 12, 0 it gives just
// 12. The patch format depends on this order, as the reader compares the lists entry by entry.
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
    // Removing comes first so that the freed slots can take the new members; a full squad can thus
    // swap one player for another. A player who is not in the squad is passed over.
    for (int player : removed) {
        const int slot = slotOf(squad, player);
        if (slot >= 0)
            removeSlotClosingGap(squad, slot);
    }
    for (int player : added) {
        // The squad is full. The work was done on a copy, so the caller's squad is unchanged.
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

    // The outer object is put together by hand because QJsonObject sorts its keys and would not
    // keep this order of the members or one entry to a line. The names and the format text go in
    // without escaping, so they must not contain characters that JSON escapes.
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
    // A new parser for each document, as reading moves the patch out of it.
    return PatchParser().read(json);
}

PatchReading readPatchFile(const QString& path) {
    // A full game's patch is well under a megabyte.
    constexpr qint64 kLargestPatch = 64 * 1024 * 1024;
    FileRead read = readRegularFile(path, kLargestPatch);
    // The size limit gets a message that gives it in megabytes, 67108864 / 1048576 = 64; for other
    // problems the file reader's own text is passed on.
    if (read.problem == FileRead::Problem::TooLarge)
        return {{},
                QStringLiteral("it is larger than %1 MB, more than any patch of a game needs")
                    .arg(kLargestPatch / (1024 * 1024))};
    if (!read.ok())
        return {{}, read.error};
    return readPatch(read.bytes);
}

QString writePatchFile(const QString& path, const GamePatch& patch) {
    // The whole text is built before the file is touched.
    return writeFileReplacing(path, patchJson(patch));
}

bool namesGameFile(const QString& path, std::initializer_list<const GameData*> games) {
    const auto canonical = [](const QString& file) {
        const QFileInfo info(file);
        // Resolves links and dots, so two spellings of one file compare equal. It is empty for a
        // file that does not exist, as for an output not yet written, and the absolute path takes
        // its place.
        const QString resolved = info.canonicalFilePath();
        return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
    };
    const QString target = canonical(path);
    for (const GameData* game : games) {
        if (target == canonical(game->playersFilePath) || target == canonical(game->teamsFilePath))
            return true;
    }
    return false;
}

QString conflictLine(const Conflict& conflict) {
    return QStringLiteral("%1: %2: expected %3, found %4")
        .arg(conflict.label, conflict.what, conflict.expected, conflict.found);
}

QString alreadyAppliedLine(const PatchEntry& entry) {
    return QStringLiteral("%1: %2: holds %3").arg(entry.label, entry.what, entry.incoming);
}

// Applies all or nothing unless conflicts may be skipped. The result lists the entries and
// conflicts in either case, so a run that is refused also shows what would have to be settled.
ApplyResult applyPatch(GameData& data, const GamePatch& patch, const ApplyOptions& options) {
    ApplyResult result;
    // The changes go to this copy while `data` stays as it was, both to supply the labels and to
    // remain whole if the patch is refused.
    auto work = std::make_unique<GameData>(data);
    PatchApplier(data, *work, options, result).apply(patch);
    if (result.conflictsLeft() && !options.skipConflicts) {
        // Nothing reached the game, so the counts must not report work done on the discarded copy.
        result.changesApplied = result.recordsCreated = result.recordsRemoved = 0;
        result.conflictsTaken = 0;
        return result;
    }
    // May only happen once the applier is finished, because it reads `data` for its labels until
    // then.
    data = std::move(*work);
    result.applied = true;
    return result;
}

} // namespace quilbo::datatool

#include "exchange/GameDiff.h"

#include "exchange/RecordLabels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <type_traits>

namespace quilbo::datatool {
namespace {

QString nameIn(RecordKind kind, int number, const GameData& preferred, const GameData& other) {
    const auto name = [kind, number](const GameData& data) {
        return kind == RecordKind::Team ? teamName(data, number) : playerNameOf(data, number);
    };
    const QString first = name(preferred);
    return first.isEmpty() ? name(other) : first;
}

// The record's label in B, or in A when B holds no name there.
QString labelIn(RecordKind kind, int number, const GameData& preferred, const GameData& other) {
    return recordLabel(kind, number, nameIn(kind, number, preferred, other));
}

const CodeList* codesOf(const FieldChange& change) {
    if (change.record == RecordKind::Player)
        return comparedPlayerField(change.field)->codes;
    return comparedTeamField(change.field)->codes;
}

bool isClub(const FieldChange& change) {
    return change.record == RecordKind::Player &&
           comparedPlayerField(change.field)->kind == FieldKind::Club;
}

QString slotList(const Squad& squad) {
    const QString slots = filledSlotsText(squad);
    return slots.isEmpty() ? QStringLiteral("none") : slots;
}

// The text of a club value: its number and the team's name in that game.
QString clubText(const GameData& data, i16 club) {
    return numberedName(club, teamName(data, club));
}

// The lines of one change after `label` ("player 12 (Marlow Pencroft): "), added to `lines`.
void addChangeLines(const FieldChange& change, const QString& label, const GameData& a,
                    const GameData& b, QStringList& lines) {
    if (!change.isSquad()) {
        const bool club = isClub(change);
        const CodeList* codes = club ? nullptr : codesOf(change);
        const QString before =
            club ? clubText(a, std::get<i16>(change.oldValue)) : valueText(change.oldValue, codes);
        const QString after =
            club ? clubText(b, std::get<i16>(change.newValue)) : valueText(change.newValue, codes);
        // Built piece by piece: a batch may print thousands of these.
        QString line;
        line.reserve(label.size() + change.field.size() + before.size() + after.size() + 5);
        line.append(label).append(change.field).append(u' ').append(before);
        line.append(QLatin1String(" -> ")).append(after);
        lines.append(std::move(line));
        return;
    }
    const QList<int> added = membersAdded(change.oldSquad, change.newSquad);
    const QList<int> removed = membersAdded(change.newSquad, change.oldSquad);
    if (!added.isEmpty() || !removed.isEmpty()) {
        QStringList members;
        for (int player : added)
            members.append(u'+' + memberLabel(b, player));
        for (int player : removed)
            members.append(u'-' + memberLabel(a, player));
        lines.append(label + QStringLiteral("squad ") + members.join(u' '));
    }
    if (squadWithMembers(change.oldSquad, removed, added) != change.newSquad)
        lines.append(label + QStringLiteral("squad slots %1 -> %2")
                                 .arg(slotList(change.oldSquad), slotList(change.newSquad)));
}

// The key of a field of the table as a text, made once for all the changes that name it.
template <class Field, std::size_t size>
const QString& keyOf(const std::array<Field, size>& fields, const Field& field) {
    static const std::array<QString, size> keys = [&fields] {
        std::array<QString, size> texts;
        for (std::size_t i = 0; i < size; ++i)
            texts[i] = QLatin1String(fields[i].key);
        return texts;
    }();
    return keys[std::size_t(&field - fields.data())];
}

template <class Record, class Field, std::size_t size>
void addFieldChanges(RecordKind kind, int number, const Record& before, const Record& after,
                     const std::array<Field, size>& fields, std::vector<FieldChange>& changes) {
    for (const Field& field : fields) {
        if constexpr (std::is_same_v<Record, TeamRecord>) {
            if (field.kind == FieldKind::SquadSlots) {
                if (before.squad != after.squad)
                    changes.push_back({kind, number, kSquadKey, {}, {}, before.squad, after.squad});
                continue;
            }
        }
        if (field.kind == FieldKind::RecordNumber)
            continue;
        const bool same = field.kind == FieldKind::Text
                              ? before.*field.text == after.*field.text
                              : before.*field.number == after.*field.number;
        if (!same)
            changes.push_back({kind,
                               number,
                               keyOf(fields, field),
                               valueOf(before, field),
                               valueOf(after, field),
                               {},
                               {}});
    }
}

QJsonArray membersJson(const QList<int>& players, const GameData& data) {
    QJsonArray members;
    for (int player : players)
        members.append(
            QJsonObject{{QStringLiteral("number"), player},
                        {QStringLiteral("name"), nameIn(RecordKind::Player, player, data, data)}});
    return members;
}

QJsonObject recordEntry(RecordKind kind, int number, const GameData& preferred,
                        const GameData& other) {
    return {{QStringLiteral("record"), recordKindName(kind)},
            {QStringLiteral("number"), number},
            {QStringLiteral("name"), nameIn(kind, number, preferred, other)}};
}

QJsonObject changeEntry(const FieldChange& change, const GameData& a, const GameData& b) {
    QJsonObject entry = recordEntry(change.record, change.number, b, a);
    entry.insert(QStringLiteral("field"), change.field);
    if (change.isSquad()) {
        entry.insert(QStringLiteral("added"),
                     membersJson(membersAdded(change.oldSquad, change.newSquad), b));
        entry.insert(QStringLiteral("removed"),
                     membersJson(membersAdded(change.newSquad, change.oldSquad), a));
        entry.insert(QStringLiteral("old"), slotsJson(change.oldSquad));
        entry.insert(QStringLiteral("new"), slotsJson(change.newSquad));
        return entry;
    }
    entry.insert(QStringLiteral("old"), jsonValue(change.oldValue));
    entry.insert(QStringLiteral("new"), jsonValue(change.newValue));
    if (isClub(change)) {
        entry.insert(QStringLiteral("oldText"), teamName(a, std::get<i16>(change.oldValue)));
        entry.insert(QStringLiteral("newText"), teamName(b, std::get<i16>(change.newValue)));
    } else if (const CodeList* codes = codesOf(change)) {
        entry.insert(QStringLiteral("oldText"), codes->textOf(std::get<i16>(change.oldValue)));
        entry.insert(QStringLiteral("newText"), codes->textOf(std::get<i16>(change.newValue)));
    }
    return entry;
}

} // namespace

GamePatch diffGames(const GameData& a, const GameData& b) {
    GamePatch diff;
    diff.highestPlayerNumberBefore = a.highestPlayerNumber;
    diff.highestPlayerNumberAfter = b.highestPlayerNumber;
    diff.teamCounterBefore = a.teamCounter;
    diff.teamCounterAfter = b.teamCounter;

    // A record carries its place in the table as its number, whatever its number field holds.
    const auto numbered = [](auto record, int number) {
        record.number = static_cast<i16>(number);
        return record;
    };
    const int players = std::max<int>(a.highestPlayerNumber, b.highestPlayerNumber);
    for (int n = 1; n <= players; ++n) {
        const PlayerRecord& before = *a.players.find(n);
        const PlayerRecord& after = *b.players.find(n);
        if (n > b.highestPlayerNumber)
            diff.removedPlayers.push_back(numbered(before, n));
        else if (n > a.highestPlayerNumber)
            diff.createdPlayers.push_back(numbered(after, n));
        else if (!(before == after))
            addFieldChanges(RecordKind::Player, n, before, after, kPlayerFields, diff.changes);
    }
    const int teams = std::max(a.loadedTeamCount(), b.loadedTeamCount());
    for (int t = 1; t <= teams; ++t) {
        const TeamRecord& before = *a.teams.find(t);
        const TeamRecord& after = *b.teams.find(t);
        if (t > b.loadedTeamCount())
            diff.removedTeams.push_back(numbered(before, t));
        else if (t > a.loadedTeamCount())
            diff.createdTeams.push_back(numbered(after, t));
        else if (!(before == after))
            addFieldChanges(RecordKind::Team, t, before, after, kTeamFields, diff.changes);
    }
    return diff;
}

QStringList diffLines(const GamePatch& diff, const GameData& a, const GameData& b) {
    // Each record's lines in one list, in the order they are made; the entries put the records
    // in order, players first, each in number order.
    struct Entry {
        RecordKind kind;
        int number;
        qsizetype first; // of the record's lines in `made`
        qsizetype count;
    };
    std::vector<Entry> entries;
    entries.reserve(diff.changes.size());
    QStringList made;
    made.reserve(qsizetype(diff.changes.size()));
    const auto add = [&](RecordKind kind, int number, const QString& line) {
        entries.push_back({kind, number, made.size(), 1});
        made.append(line);
    };
    for (const PlayerRecord& player : diff.createdPlayers)
        add(RecordKind::Player, player.number,
            playerLabel(b, player.number) + QStringLiteral(": only in B"));
    for (const PlayerRecord& player : diff.removedPlayers)
        add(RecordKind::Player, player.number,
            playerLabel(a, player.number) + QStringLiteral(": only in A"));
    for (const TeamRecord& team : diff.createdTeams)
        add(RecordKind::Team, team.number,
            teamLabel(b, team.number) + QStringLiteral(": only in B"));
    for (const TeamRecord& team : diff.removedTeams)
        add(RecordKind::Team, team.number,
            teamLabel(a, team.number) + QStringLiteral(": only in A"));
    QString label; // of the record of the change before, which the next change often shares
    for (const FieldChange& change : diff.changes) {
        const bool sameRecord = !entries.empty() && entries.back().kind == change.record &&
                                entries.back().number == change.number &&
                                entries.back().first + entries.back().count == made.size() &&
                                !label.isEmpty();
        if (!sameRecord) {
            label = labelIn(change.record, change.number, b, a) + QStringLiteral(": ");
            entries.push_back({change.record, change.number, made.size(), 0});
        }
        const qsizetype before = made.size();
        addChangeLines(change, label, a, b, made);
        entries.back().count += made.size() - before;
    }
    const auto inOrder = [](const Entry& left, const Entry& right) {
        return std::pair(left.kind, left.number) < std::pair(right.kind, right.number);
    };
    if (std::is_sorted(entries.begin(), entries.end(), inOrder))
        return made; // only changes, or records made in order: nothing to move
    std::stable_sort(entries.begin(), entries.end(), inOrder);
    QStringList lines;
    lines.reserve(made.size());
    for (const Entry& entry : entries)
        lines += made.mid(entry.first, entry.count);
    return lines;
}

QByteArray diffJson(const GamePatch& diff, const GameData& a, const GameData& b,
                    const QString& directoryA, const QString& directoryB) {
    QJsonArray onlyInA;
    QJsonArray onlyInB;
    for (const PlayerRecord& player : diff.removedPlayers)
        onlyInA.append(recordEntry(RecordKind::Player, player.number, a, a));
    for (const TeamRecord& team : diff.removedTeams)
        onlyInA.append(recordEntry(RecordKind::Team, team.number, a, a));
    for (const PlayerRecord& player : diff.createdPlayers)
        onlyInB.append(recordEntry(RecordKind::Player, player.number, b, b));
    for (const TeamRecord& team : diff.createdTeams)
        onlyInB.append(recordEntry(RecordKind::Team, team.number, b, b));
    QJsonArray changes;
    for (const FieldChange& change : diff.changes)
        changes.append(changeEntry(change, a, b));
    const QJsonObject document{
        {QStringLiteral("format"), QStringLiteral("quilbo-diff")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("a"), directoryA},
        {QStringLiteral("b"), directoryB},
        {QStringLiteral("same"), diff.isEmpty()},
        {QStringLiteral("counters"),
         QJsonObject{{QStringLiteral("highestPlayerNumber"),
                      counterJson(diff.highestPlayerNumberBefore, diff.highestPlayerNumberAfter)},
                     {QStringLiteral("teamCounter"),
                      counterJson(diff.teamCounterBefore, diff.teamCounterAfter)}}},
        {QStringLiteral("onlyInA"), onlyInA},
        {QStringLiteral("onlyInB"), onlyInB},
        {QStringLiteral("changes"), changes}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace quilbo::datatool

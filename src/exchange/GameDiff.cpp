#include "exchange/GameDiff.h"

#include "exchange/RecordLabels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <type_traits>

namespace quilbo::datatool {
namespace {

// The record's label in B, or in A when B holds nothing there.
QString labelIn(RecordKind kind, int number, const GameData& preferred, const GameData& other) {
    const QString first = recordLabel(preferred, kind, number);
    return first == recordLabel(kind, number) ? recordLabel(other, kind, number) : first;
}

QString nameIn(RecordKind kind, int number, const GameData& preferred, const GameData& other) {
    const auto name = [kind, number](const GameData& data) {
        return kind == RecordKind::Team ? teamName(data, number) : playerNameOf(data, number);
    };
    const QString first = name(preferred);
    return first.isEmpty() ? name(other) : first;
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

void addChangeRows(const FieldChange& change, int index, const GameData& a, const GameData& b,
                   QList<DiffRow>& rows) {
    DiffRow row;
    row.record = change.record;
    row.number = change.number;
    row.label = labelIn(change.record, change.number, b, a);
    row.field = change.field;
    row.index = index;
    if (!change.isSquad()) {
        row.before = shownValue(a, change.record, change.field, change.oldValue);
        row.after = shownValue(b, change.record, change.field, change.newValue);
        rows.append(row);
        return;
    }
    const QList<int> added = membersAdded(change.oldSquad, change.newSquad);
    const QList<int> removed = membersAdded(change.newSquad, change.oldSquad);
    if (!added.isEmpty() || !removed.isEmpty()) {
        DiffRow members = row;
        members.kind = DiffRow::Kind::SquadMembers;
        for (int player : added)
            members.added.append(memberLabel(b, player));
        for (int player : removed)
            members.removed.append(memberLabel(a, player));
        rows.append(members);
    }
    if (squadWithMembers(change.oldSquad, removed, added) != change.newSquad) {
        row.kind = DiffRow::Kind::SquadSlots;
        row.before = slotList(change.oldSquad);
        row.after = slotList(change.newSquad);
        rows.append(row);
    }
}

template <class Record, class Field>
void addFieldChanges(RecordKind kind, int number, const Record& before, const Record& after,
                     std::span<const Field> fields, std::vector<FieldChange>& changes) {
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
        FieldValue old = valueOf(before, field);
        FieldValue now = valueOf(after, field);
        if (old != now)
            changes.push_back(
                {kind, number, QLatin1String(field.key), std::move(old), std::move(now), {}, {}});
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

QString shownValue(const GameData& data, RecordKind kind, const QString& field,
                   const FieldValue& value) {
    const FieldChange change{kind, 0, field, value, value, {}, {}};
    if (!isClub(change))
        return valueText(value, codesOf(change));
    const i16 club = std::get<i16>(value);
    return numberedName(club, teamName(data, club));
}

GamePatch diffGames(const GameData& a, const GameData& b) {
    GamePatch diff;
    diff.highestPlayerNumberBefore = a.highestPlayerNumber;
    diff.highestPlayerNumberAfter = b.highestPlayerNumber;
    diff.teamCounterBefore = a.teamCounter;
    diff.teamCounterAfter = b.teamCounter;

    const int players = std::max<int>(a.highestPlayerNumber, b.highestPlayerNumber);
    for (int n = 1; n <= players; ++n) {
        PlayerRecord before = *a.players.find(n);
        PlayerRecord after = *b.players.find(n);
        before.number = after.number = static_cast<i16>(n);
        if (n > b.highestPlayerNumber)
            diff.removedPlayers.push_back(before);
        else if (n > a.highestPlayerNumber)
            diff.createdPlayers.push_back(after);
        else
            addFieldChanges(RecordKind::Player, n, before, after,
                            std::span<const PlayerField>(kPlayerFields), diff.changes);
    }
    const int teams = std::max(a.loadedTeamCount(), b.loadedTeamCount());
    for (int t = 1; t <= teams; ++t) {
        TeamRecord before = *a.teams.find(t);
        TeamRecord after = *b.teams.find(t);
        before.number = after.number = static_cast<i16>(t);
        if (t > b.loadedTeamCount()) {
            diff.removedTeams.push_back(before);
        } else if (t > a.loadedTeamCount()) {
            diff.createdTeams.push_back(after);
        } else {
            addFieldChanges(RecordKind::Team, t, before, after,
                            std::span<const TeamField>(kTeamFields), diff.changes);
        }
    }
    return diff;
}

QList<DiffRow> diffRows(const GamePatch& diff, const GameData& a, const GameData& b) {
    QList<DiffRow> rows;
    const auto addRecords = [&](const auto& records, RecordKind kind, DiffRow::Kind only) {
        const GameData& holder = only == DiffRow::Kind::OnlyInB ? b : a;
        for (int index = 0; index < int(records.size()); ++index) {
            DiffRow row;
            row.kind = only;
            row.record = kind;
            row.number = records[std::size_t(index)].number;
            row.label = recordLabel(holder, kind, row.number);
            row.index = index;
            rows.append(row);
        }
    };
    addRecords(diff.createdPlayers, RecordKind::Player, DiffRow::Kind::OnlyInB);
    addRecords(diff.removedPlayers, RecordKind::Player, DiffRow::Kind::OnlyInA);
    addRecords(diff.createdTeams, RecordKind::Team, DiffRow::Kind::OnlyInB);
    addRecords(diff.removedTeams, RecordKind::Team, DiffRow::Kind::OnlyInA);
    for (int index = 0; index < int(diff.changes.size()); ++index)
        addChangeRows(diff.changes[std::size_t(index)], index, a, b, rows);
    std::stable_sort(rows.begin(), rows.end(), [](const DiffRow& left, const DiffRow& right) {
        return std::pair(left.record, left.number) < std::pair(right.record, right.number);
    });
    return rows;
}

QString diffLine(const DiffRow& row) {
    const QString label = row.label + QStringLiteral(": ");
    switch (row.kind) {
    case DiffRow::Kind::Field:
        return label + QStringLiteral("%1 %2 -> %3").arg(row.field, row.before, row.after);
    case DiffRow::Kind::SquadMembers: {
        QStringList members;
        for (const QString& member : row.added)
            members.append(u'+' + member);
        for (const QString& member : row.removed)
            members.append(u'-' + member);
        return label + QStringLiteral("squad ") + members.join(u' ');
    }
    case DiffRow::Kind::SquadSlots:
        return label + QStringLiteral("squad slots %1 -> %2").arg(row.before, row.after);
    case DiffRow::Kind::OnlyInA:
        return label + QStringLiteral("only in A");
    case DiffRow::Kind::OnlyInB:
        return label + QStringLiteral("only in B");
    }
    return {};
}

QStringList diffLines(const GamePatch& diff, const GameData& a, const GameData& b) {
    QStringList lines;
    for (const DiffRow& row : diffRows(diff, a, b))
        lines.append(diffLine(row));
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

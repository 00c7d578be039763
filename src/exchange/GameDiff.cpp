/*
 * Compares two loaded games and puts the outcome into words. diffGames() walks both player tables
 * and both team tables by number and collects created, removed and changed records in a GamePatch;
 * the other functions turn such a patch into rows, lines, one text or JSON. The patch holds no
 * team or player names for its clubs and squad members, so the output functions need the same two
 * games again, in the same order. diffText() writes field changes by a shorter path without rows,
 * and its wording must stay equal to that of diffLine().
 */
#include "exchange/GameDiff.h"

#include "exchange/RecordLabels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <string>
#include <type_traits>

namespace quilbo::datatool {
namespace {

// An empty name counts as no name: only then is the second game asked, and the result is empty
// when neither has one. A caller that wants one game alone passes it twice.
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

// Whether the changed field is a player's club, and otherwise its code list, if any; one look
// at the field table.
std::pair<bool, const CodeList*> kindOf(const FieldChange& change) {
    // A team's field is never reported as a club, so its values get at most a code's text.
    if (change.record == RecordKind::Team)
        return {false, comparedTeamField(change.field)->codes};
    const PlayerField* field = comparedPlayerField(change.field);
    const bool club = field->kind == FieldKind::Club;
    // A club gives up its code list, so callers meet either a club or a code list but not both.
    return {club, club ? nullptr : field->codes};
}

// The word "none" fills the place of an empty slot text, so that a line reads "squad slots none ->
// 17" and not with a gap before the arrow.
QString slotList(const Squad& squad) {
    const QString slots = filledSlotsText(squad);
    return slots.isEmpty() ? QStringLiteral("none") : slots;
}

// A value as diff shows it, the field's kind known: a club with its team's name in `data`.
QString valueShown(const GameData& data, bool club, const CodeList* codes,
                   const FieldValue& value) {
    // A club alone is unpacked as a number here; std::get<i16> would throw for a text, which
    // valueText() takes as it is.
    if (!club)
        return valueText(value, codes);
    const i16 team = std::get<i16>(value);
    return numberedName(team, teamName(data, team));
}

// A text made of many short pieces, as a batch's thousands of lines are: appended without the
// checks that each QString::append() makes.
class PieceText {
public:
    void reserve(std::size_t size) { chars_.reserve(size); }
    std::size_t size() const { return chars_.size(); }
    // Shrinking drops the end of the text, which is how writeLabelIn() takes back a bracket it has
    // opened.
    void resize(std::size_t size) { chars_.resize(size); }
    // Copies the characters, so the result stays valid when the buffer is changed or reused.
    QString toString() const { return QString::fromUtf16(chars_.data(), qsizetype(chars_.size())); }

    PieceText& operator<<(QStringView text) {
        chars_.append(text.utf16(), std::size_t(text.size()));
        return *this;
    }
    PieceText& operator<<(const PieceText& text) {
        chars_.append(text.chars_);
        return *this;
    }
    // Needs a char16_t such as u'\n'. A plain '\n' would be promoted to int, pick the number
    // overload and write "10".
    PieceText& operator<<(char16_t c) {
        chars_.push_back(c);
        return *this;
    }
    // Only for literals of ASCII characters.
    PieceText& operator<<(const char* ascii) {
        // Each byte is widened to one UTF-16 unit with no decoding, so a UTF-8 letter of two bytes
        // would become two wrong characters.
        for (; *ascii; ++ascii)
            chars_.push_back(char16_t(*ascii));
        return *this;
    }
    // The number in decimal, as QString::number() writes it.
    PieceText& operator<<(int number) {
        // Filled from the end backwards. The longest 32-bit number, -2147483648, takes 11 places,
        // so 12 are enough.
        std::array<char16_t, 12> digits{};
        std::size_t first = digits.size();
        // Negated as unsigned, since -number would overflow for -2147483648; here it gives
        // 2147483648.
        unsigned magnitude = number < 0 ? 0u - unsigned(number) : unsigned(number);
        // The test stands at the end so that 0 still writes one digit. For 47 it stores 7, then 4,
        // moves `first` from 12 to 10 and leaves two characters to append.
        do {
            digits[--first] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (number < 0)
            digits[--first] = u'-';
        chars_.append(digits.data() + first, digits.size() - first);
        return *this;
    }

private:
    std::u16string chars_;
};

// The label that labelIn() gives, written into `label`.
void writeLabelIn(PieceText& label, RecordKind kind, int number, const GameData& preferred,
                  const GameData& other) {
    // Tells whether it wrote a name. When it returns false it has added nothing to the label, so
    // the second game's name can follow in the same bracket.
    const auto writeName = [kind, number, &label](const GameData& data) {
        if (kind == RecordKind::Team) {
            const QString name = teamName(data, number);
            label << name;
            return !name.isEmpty();
        }
        // Must come before the record is dereferenced below.
        if (holdsNoPlayer(data, number))
            return false;
        const PlayerRecord& player = *data.players.find(number);
        label << player.forename;
        // The space goes only between two names, so a player with a surname alone gets no stray
        // blank.
        if (!player.forename.isEmpty() && !player.surname.isEmpty())
            label << u' ';
        label << player.surname;
        return !player.forename.isEmpty() || !player.surname.isEmpty();
    };
    label << (kind == RecordKind::Player ? "player " : "team ") << number;
    // The length to go back to when neither game has a name: "player 12 (" is then cut to "player
    // 12".
    const std::size_t unnamed = label.size();
    label << " (";
    // The second game is asked only if the first wrote nothing; otherwise both names would end up
    // in the bracket.
    if (writeName(preferred) || writeName(other))
        label << u')';
    else
        label.resize(unnamed);
}

// The value as valueShown() gives it, written into `text`.
void writeValueShown(PieceText& text, const GameData& data, bool club, const CodeList* codes,
                     const FieldValue& value) {
    // Texts have to leave here, because std::get<i16> below would throw for them.
    if (const QString* quoted = std::get_if<QString>(&value)) {
        text << quotedText(*quoted);
        return;
    }
    const int number = std::get<i16>(value);
    text << number;
    // The number is already written, so a club whose team has no name, or a code that the list
    // does not know, stays a bare number.
    if (club) {
        const QString name = teamName(data, number);
        if (!name.isEmpty())
            text << " (" << name << u')';
    } else if (codes && codes->hasCode(number)) {
        text << " (" << codes->textOf(number) << u')';
    }
}

// The rows of one change, labelled `label`, added to `rows`.
void addChangeRows(const FieldChange& change, int index, const QString& label, const GameData& a,
                   const GameData& b, QList<DiffRow>& rows);

// The key of a field of the table as a text, made once for all the changes that name it.
template <class Field, std::size_t size>
const QString& keyOf(const std::array<Field, size>& fields, const Field& field) {
    // Built on the first call and kept for the whole run, once for each pair of field type and
    // table size. A second table of the same type and size would therefore get the keys of the
    // first.
    static const std::array<QString, size> keys = [&fields] {
        std::array<QString, size> texts;
        for (std::size_t i = 0; i < size; ++i)
            texts[i] = QLatin1String(fields[i].key);
        return texts;
    }();
    // The index is the field's distance from the start of the table, so `field` must be a
    // reference into `fields` itself; a copy would give a meaningless index.
    return keys[std::size_t(&field - fields.data())];
}

// Adds one change for each field that differs, in the order of the field table. The changes of one
// record thus stand side by side, which lets diffRows() and diffText() make its label once.
template <class Record, class Field, std::size_t size>
void addFieldChanges(RecordKind kind, int number, const Record& before, const Record& after,
                     const std::array<Field, size>& fields, std::vector<FieldChange>& changes) {
    for (const Field& field : fields) {
        // Compiled for teams alone, so that a player record needs no squad member.
        if constexpr (std::is_same_v<Record, TeamRecord>) {
            if (field.kind == FieldKind::SquadSlots) {
                // A squad is compared whole and gives a single change that carries both squads and
                // leaves the two values empty. Who came and who went is worked out only when it is
                // shown.
                if (before.squad != after.squad)
                    changes.push_back({kind, number, kSquadKey, {}, {}, before.squad, after.squad});
                // Skipped even when the squads are equal, since the comparison below reads a field
                // as one text or one number.
                continue;
            }
        }
        // Records are matched by their place in the table, so two that differ only in their number
        // field yield no change.
        if (field.kind == FieldKind::RecordNumber)
            continue;
        // The table entry leads to either a text member or a number member of the record, and the
        // kind tells which of the two to follow.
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

// The names come from one game alone: changeEntry() passes B for members added and A for members
// removed.
QJsonArray membersJson(const QList<int>& players, const GameData& data) {
    QJsonArray members;
    for (int player : players)
        members.append(
            QJsonObject{{QStringLiteral("number"), player},
                        {QStringLiteral("name"), nameIn(RecordKind::Player, player, data, data)}});
    return members;
}

// The three keys that begin every entry of the document, for records held by one game and for
// changes alike.
QJsonObject recordEntry(RecordKind kind, int number, const GameData& preferred,
                        const GameData& other) {
    return {{QStringLiteral("record"), recordKindName(kind)},
            {QStringLiteral("number"), number},
            {QStringLiteral("name"), nameIn(kind, number, preferred, other)}};
}

// The record is named as B has it, with A as the fallback, just as in the labels of the rows. A
// squad's entry ends early with its members and slots; any other field gets its raw values and,
// where there is one, their text.
QJsonObject changeEntry(const FieldChange& change, const GameData& a, const GameData& b) {
    QJsonObject entry = recordEntry(change.record, change.number, b, a);
    entry.insert(QStringLiteral("field"), change.field);
    if (change.isSquad()) {
        entry.insert(QStringLiteral("added"),
                     membersJson(membersAdded(change.oldSquad, change.newSquad), b));
        // The same call with the squads swapped: whoever the old squad holds and the new one lacks
        // was removed.
        entry.insert(QStringLiteral("removed"),
                     membersJson(membersAdded(change.newSquad, change.oldSquad), a));
        entry.insert(QStringLiteral("old"), slotsJson(change.oldSquad));
        entry.insert(QStringLiteral("new"), slotsJson(change.newSquad));
        return entry;
    }
    entry.insert(QStringLiteral("old"), jsonValue(change.oldValue));
    entry.insert(QStringLiteral("new"), jsonValue(change.newValue));
    const auto [club, codes] = kindOf(change);
    // Each side's team name is read from its own game, since the same club number may belong to
    // differently named teams in A and B. The plain numbers stay under "old" and "new".
    if (club) {
        entry.insert(QStringLiteral("oldText"), teamName(a, std::get<i16>(change.oldValue)));
        entry.insert(QStringLiteral("newText"), teamName(b, std::get<i16>(change.newValue)));
    } else if (codes) {
        entry.insert(QStringLiteral("oldText"), codes->textOf(std::get<i16>(change.oldValue)));
        entry.insert(QStringLiteral("newText"), codes->textOf(std::get<i16>(change.newValue)));
    }
    return entry;
}

// A plain field gives one row. A squad gives up to two, one for members and one for slots, and
// both carry the same change index.
void addChangeRows(const FieldChange& change, int index, const QString& label, const GameData& a,
                   const GameData& b, QList<DiffRow>& rows) {
    DiffRow row;
    row.record = change.record;
    row.number = change.number;
    row.label = label;
    row.field = change.field;
    row.index = index;
    if (!change.isSquad()) {
        // The field is looked up once for both values: a batch may show thousands of changes.
        const auto [club, codes] = kindOf(change);
        row.before = valueShown(a, club, codes, change.oldValue);
        row.after = valueShown(b, club, codes, change.newValue);
        rows.append(std::move(row));
        return;
    }
    const QList<int> added = membersAdded(change.oldSquad, change.newSquad);
    const QList<int> removed = membersAdded(change.newSquad, change.oldSquad);
    // A squad that was only rearranged has nobody added or removed and gets no members row.
    if (!added.isEmpty() || !removed.isEmpty()) {
        // A copy, so that `row` keeps the common parts for a slots row that may follow.
        DiffRow members = row;
        members.kind = DiffRow::Kind::SquadMembers;
        for (int player : added)
            members.added.append(memberLabel(b, player));
        for (int player : removed)
            members.removed.append(memberLabel(a, player));
        rows.append(std::move(members));
    }
    // Applies the members' changes to the old squad and adds a slots row only if that does not
    // give the new squad. From "17, 0, 230" to "230, 17" nobody is added or removed, so the old
    // squad stays as it was, differs from the new one, and the slots are listed.
    if (squadWithMembers(change.oldSquad, removed, added) != change.newSquad) {
        row.kind = DiffRow::Kind::SquadSlots;
        row.before = slotList(change.oldSquad);
        row.after = slotList(change.newSquad);
        rows.append(std::move(row));
    }
}

} // namespace

QString shownValue(const GameData& data, RecordKind kind, const QString& field,
                   const FieldValue& value) {
    // A passing change made only to ask kindOf(), which reads just the record kind and the field
    // key; the number 0 and the doubled value play no part. The key must be one that the field
    // tables know.
    const FieldChange change{kind, 0, field, value, value, {}, {}};
    const auto [club, codes] = kindOf(change);
    return valueShown(data, club, codes, value);
}

// Matches records by number alone, never by name. A player whose number lies within both games'
// ranges is listed by changed fields, even if a different person now stands there; created and
// removed are only those past the end of one game's range.
GamePatch diffGames(const GameData& a, const GameData& b) {
    // Both counters are stored whether or not they differ.
    GamePatch diff;
    diff.highestPlayerNumberBefore = a.highestPlayerNumber;
    diff.highestPlayerNumberAfter = b.highestPlayerNumber;
    diff.teamCounterBefore = a.teamCounter;
    diff.teamCounterAfter = b.teamCounter;

    // A record carries its place in the table as its number, whatever its number field holds.
    const auto numbered = [](auto record, int number) {
        // The record comes in by value, so the game's own record keeps its number field.
        record.number = static_cast<i16>(number);
        return record;
    };
    // Goes up to the higher of the two ends. With 1200 in A and 1201 in B, number 1201 is past A's
    // end and becomes a created player with B's data.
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
    // The count of loaded teams sets the range here; teamCounter is only recorded above as a value
    // of its own.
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

namespace {

// The rows of the records that only one of the games holds, created players first, then removed
// players, created teams and removed teams, each in the order of the diff.
void addOnlyRows(const GamePatch& diff, const GameData& a, const GameData& b,
                 QList<DiffRow>& rows) {
    const auto addRecords = [&](const auto& records, RecordKind kind, DiffRow::Kind only) {
        // Only the game that holds the record can give its name.
        const GameData& holder = only == DiffRow::Kind::OnlyInB ? b : a;
        for (int index = 0; index < int(records.size()); ++index) {
            DiffRow row;
            row.kind = only;
            row.record = kind;
            row.number = records[std::size_t(index)].number;
            row.label = recordLabel(holder, kind, row.number);
            // Counts within one list, so a created player and a created team may both have index
            // 0; the record kind is needed beside it to find the record.
            row.index = index;
            rows.append(std::move(row));
        }
    };
    addRecords(diff.createdPlayers, RecordKind::Player, DiffRow::Kind::OnlyInB);
    addRecords(diff.removedPlayers, RecordKind::Player, DiffRow::Kind::OnlyInA);
    addRecords(diff.createdTeams, RecordKind::Team, DiffRow::Kind::OnlyInB);
    addRecords(diff.removedTeams, RecordKind::Team, DiffRow::Kind::OnlyInA);
}

// Pairs compare by kind first and then by number, so listing players first depends on Player
// coming before Team in RecordKind.
std::pair<RecordKind, int> placeOf(const DiffRow& row) {
    return {row.record, row.number};
}
std::pair<RecordKind, int> placeOf(const FieldChange& change) {
    return {change.record, change.number};
}

// Rows and changes in the order diff lists them: by kind of record, then number; of one record,
// in the order they were added.
void sortByPlace(QList<DiffRow>& rows) {
    const auto inOrder = [](const DiffRow& left, const DiffRow& right) {
        return placeOf(left) < placeOf(right);
    };
    // The sort has to be stable: rows of one record compare as equal and must keep their field
    // order. The check beforehand spares the sort when the rows already stand in order.
    if (!std::is_sorted(rows.begin(), rows.end(), inOrder))
        std::stable_sort(rows.begin(), rows.end(), inOrder);
}

} // namespace

QList<DiffRow> diffRows(const GamePatch& diff, const GameData& a, const GameData& b) {
    QList<DiffRow> rows;
    rows.reserve(qsizetype(diff.changes.size()) + 8);
    addOnlyRows(diff, a, b, rows);
    // A record's label is made once for all its changes, which come one after another.
    QString label;
    const FieldChange* labelled = nullptr;
    for (int index = 0; index < int(diff.changes.size()); ++index) {
        const FieldChange& change = diff.changes[std::size_t(index)];
        // The last change is remembered by pointer, and a new label is made only when the record
        // differs from it. Changes that are not grouped by record still get right labels, only
        // more often made.
        if (!labelled || placeOf(*labelled) != placeOf(change))
            label = labelIn(change.record, change.number, b, a);
        labelled = &change;
        addChangeRows(change, index, label, a, b, rows);
    }
    // The rows of records held by one game were all added first, so they still have to move in
    // among the changes.
    sortByPlace(rows);
    return rows;
}

namespace {

// The line of diffLine(), appended to `line`.
void appendDiffLine(QString& line, const DiffRow& row) {
    line.append(row.label).append(QLatin1String(": "));
    // Every kind is listed and there is no default, which lets the compiler warn when a kind is
    // added without its wording.
    switch (row.kind) {
    case DiffRow::Kind::Field:
        line.append(row.field).append(u' ').append(row.before);
        line.append(QLatin1String(" -> ")).append(row.after);
        break;
    case DiffRow::Kind::SquadMembers:
        line.append(QLatin1String("squad"));
        for (const QString& member : row.added)
            line.append(QLatin1String(" +")).append(member);
        for (const QString& member : row.removed)
            line.append(QLatin1String(" -")).append(member);
        break;
    case DiffRow::Kind::SquadSlots:
        line.append(QLatin1String("squad slots ")).append(row.before);
        line.append(QLatin1String(" -> ")).append(row.after);
        break;
    case DiffRow::Kind::OnlyInA:
        line.append(QLatin1String("only in A"));
        break;
    case DiffRow::Kind::OnlyInB:
        line.append(QLatin1String("only in B"));
        break;
    }
}

// What a row's line takes at most beside its members' names.
qsizetype lineSizeOf(const DiffRow& row) {
    // The 20 covers the longest fixed wording, ": squad slots " with 14 characters and " -> " with
    // 4. Members' names are left out, and the line simply grows for them.
    return row.label.size() + row.field.size() + row.before.size() + row.after.size() + 20;
}

} // namespace

QString diffLine(const DiffRow& row) {
    QString line;
    line.reserve(lineSizeOf(row));
    appendDiffLine(line, row);
    return line;
}

QStringList diffLines(const GamePatch& diff, const GameData& a, const GameData& b) {
    const QList<DiffRow> rows = diffRows(diff, a, b);
    QStringList lines;
    lines.reserve(rows.size());
    for (const DiffRow& row : rows)
        lines.append(diffLine(row));
    return lines;
}

QString diffText(const GamePatch& diff, const GameData& a, const GameData& b) {
    const auto inOrder = [](const FieldChange& left, const FieldChange& right) {
        return placeOf(left) < placeOf(right);
    };
    // The shorter path below merges two sorted sequences, so it needs changes ordered by record. A
    // patch in another order goes through diffRows(), which sorts.
    if (!std::is_sorted(diff.changes.begin(), diff.changes.end(), inOrder)) {
        QString text;
        for (const DiffRow& row : diffRows(diff, a, b)) {
            appendDiffLine(text, row);
            text.append(u'\n');
        }
        return text;
    }
    // A batch may print thousands of lines: a changed field goes straight into the text, without
    // a row or a text of each value; the rest goes through rows, as diffRows() makes them.
    QList<DiffRow> onlyRows;
    addOnlyRows(diff, a, b, onlyRows);
    // They arrive list by list, created players before removed ones and so on, and the merge below
    // needs them by place.
    sortByPlace(onlyRows);
    PieceText text;
    // Rough sizes per line to avoid repeated growth; longer lines are still written whole.
    text.reserve(diff.changes.size() * 64 + std::size_t(onlyRows.size()) * 48);
    qsizetype nextOnly = 0;
    const auto writeRow = [&text](const DiffRow& row) { text << diffLine(row) << u'\n'; };
    PieceText label;
    const FieldChange* labelled = nullptr;
    QList<DiffRow> squadRows;
    for (int index = 0; index < int(diff.changes.size()); ++index) {
        const FieldChange& change = diff.changes[std::size_t(index)];
        // Writes the waiting records that come before this change. With changes to player 12 and
        // team 3 and a created player 1201, that player is written when team 3 is reached. The <=
        // puts such a record ahead of changes at the same place, as the stable sort in diffRows()
        // does.
        while (nextOnly < onlyRows.size() && placeOf(onlyRows[nextOnly]) <= placeOf(change))
            writeRow(onlyRows[nextOnly++]);
        if (!labelled || placeOf(*labelled) != placeOf(change)) {
            // writeLabelIn() appends, so the previous record's label must go first.
            label.resize(0);
            writeLabelIn(label, change.record, change.number, b, a);
        }
        labelled = &change;
        if (change.isSquad()) {
            // The list is shared by all squad changes; without this the rows of earlier squads
            // would be written again.
            squadRows.clear();
            addChangeRows(change, index, label.toString(), a, b, squadRows);
            for (const DiffRow& row : squadRows)
                writeRow(row);
            continue;
        }
        const auto [club, codes] = kindOf(change);
        // Has to match the wording that appendDiffLine() gives a row of kind Field.
        text << label << ": " << change.field << u' ';
        writeValueShown(text, a, club, codes, change.oldValue);
        text << " -> ";
        writeValueShown(text, b, club, codes, change.newValue);
        text << u'\n';
    }
    // Records placed after the last change, or all of them when there are no changes.
    while (nextOnly < onlyRows.size())
        writeRow(onlyRows[nextOnly++]);
    return text.toString();
}

QByteArray diffJson(const GamePatch& diff, const GameData& a, const GameData& b,
                    const QString& directoryA, const QString& directoryB) {
    // The patch leads from A to B, so what it removes is found only in A and what it creates only
    // in B.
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
    // Entries keep the order of the patch; unlike the rows, they are not sorted here.
    QJsonArray changes;
    for (const FieldChange& change : diff.changes)
        changes.append(changeEntry(change, a, b));
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the output.
    // The counters are given even when the two games agree on them.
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

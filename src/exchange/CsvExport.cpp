/*
 * Writes players and teams as CSV by walking a column list for each record and letting the
 * column's role decide what goes into the cell. The public functions pick the columns and the
 * record numbers, csvOf looks the records up and CsvWriter collects cells into rows and rows into
 * bytes. A full export uses the shared column list as it is, while a selection first builds its
 * own list with chosenColumns.
 */
#include "exchange/CsvExport.h"

#include "exchange/CsvColumns.h"
#include "exchange/RecordLabels.h"

#include <QStringList>
#include <algorithm>
#include <string_view>
#include <type_traits>

namespace quilbo::datatool {
namespace {

// Builds one CSV document row by row.
class CsvWriter {
public:
    explicit CsvWriter(CsvText text) : text_(text) {}
    void add(const QString& text) {
        // The apostrophe goes on before the quoting, so that it ends up inside the quotation
        // marks: =A1,B1 becomes "'=A1,B1".
        row_.append(csvField(text_ == CsvText::Raw ? text : spreadsheetText(text)));
    }
    // Numbers skip the spreadsheet guard: -5 stays -5, since with an apostrophe in front import
    // would not read it as a number.
    void add(int number) { row_.append(QString::number(number)); }
    void endRow() {
        // Only an ended row reaches the output, so endRow must follow the last cell of each row
        // before take is called.
        out_ += row_.join(u',').toUtf8();
        out_ += "\r\n";
        row_.clear();
    }
    QByteArray take() { return std::move(out_); }

private:
    CsvText text_;
    QStringList row_;
    QByteArray out_;
};

void addHeader(CsvWriter& csv, const auto& columns) {
    for (const auto& column : columns)
        csv.add(column.name);
    csv.endRow();
}

template <class Record>
void addRow(CsvWriter& csv, const GameData& data, int number, const Record& record,
            const std::vector<CsvColumn<Record>>& columns) {
    for (const CsvColumn<Record>& column : columns) {
        switch (column.role) {
        case CsvRole::RecordNumber:
            csv.add(number); // a number never loaded is still this row's, as a save writes it
            break;
        case CsvRole::Text:
            csv.add(record.*column.text);
            break;
        case CsvRole::Number:
        case CsvRole::Code:
            csv.add(record.*column.number);
            break;
        case CsvRole::CodeText:
            csv.add(column.codes->textOf(record.*column.number));
            break;
        case CsvRole::ClubName:
            csv.add(teamName(data, record.*column.number));
            break;
        case CsvRole::SquadSlot:
            // The branch is compiled for teams only, because it uses the squad member of the team
            // record.
            if constexpr (std::is_same_v<Record, TeamRecord>)
                csv.add(record.squad[std::size_t(column.slot)]);
            break;
        }
    }
    csv.endRow();
}

} // namespace

QString csvField(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    // Inner marks are doubled before the outer ones are added, or those would be doubled too: 6"
    // tall becomes "6"" tall".
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString spreadsheetText(const QString& text) {
    // The apostrophe is in the set so that import, which takes one off, gives the same text back:
    // 'Ace is written as ''Ace and read as 'Ace.
    static constexpr char16_t kFormulaStarts[] = u"=+-@\t\r'";
    if (text.isEmpty() || std::u16string_view(kFormulaStarts).find(text.front().unicode()) ==
                              std::u16string_view::npos)
        return text;
    return u'\'' + text;
}

namespace {

// The field a column belongs to: its own name, the name of the code or club it is the text of,
// or "squad" for the twenty slots.
template <class Record>
QString fieldKeyOf(const std::vector<CsvColumn<Record>>& columns, const CsvColumn<Record>& column) {
    if (column.role == CsvRole::SquadSlot)
        return QStringLiteral("squad");
    // A code and its text share one key, so choosing the code brings both columns, while the text
    // column's own name chooses nothing.
    if (column.partner >= 0)
        return columns[std::size_t(column.partner)].name;
    return column.name;
}

// The columns of the chosen fields in the order of the fields, the record's number first when it
// is not among them.
template <class Record>
std::vector<CsvColumn<Record>> chosenColumns(const std::vector<CsvColumn<Record>>& columns,
                                             const QStringList& keys) {
    std::vector<CsvColumn<Record>> chosen;
    // The result is used as an index unchecked, so the list must have a record number column.
    const int numberColumn = csvColumnWithRole(columns, CsvRole::RecordNumber);
    if (!keys.contains(columns[std::size_t(numberColumn)].name))
        chosen.push_back(columns[std::size_t(numberColumn)]);
    for (const QString& key : keys) {
        // A key that fits no column adds nothing, and a key given twice adds its columns twice.
        for (const CsvColumn<Record>& column : columns) {
            if (fieldKeyOf(columns, column) == key)
                chosen.push_back(column);
        }
    }
    // A text column names its partner by place: the place in the chosen list.
    for (CsvColumn<Record>& column : chosen) {
        // The partner still holds a place in the full list, so its name is looked up there and
        // then searched for in the chosen one. If a code at place 7 is chosen alone, it lands at 1
        // behind the number, and its text's partner changes from 7 to 1.
        if (column.partner >= 0)
            column.partner = csvColumnNamed(chosen, columns[std::size_t(column.partner)].name);
    }
    return chosen;
}

template <class Record, class Find>
QByteArray csvOf(const GameData& data, const std::vector<CsvColumn<Record>>& columns,
                 const std::vector<int>& numbers, CsvText text, Find find) {
    CsvWriter csv(text);
    addHeader(csv, columns);
    for (const int number : numbers) {
        // A number without a record gives no row, not an empty one.
        if (const Record* record = find(number))
            addRow(csv, data, number, *record, columns);
    }
    return csv.take();
}

std::vector<int> numbersUpTo(int last) {
    std::vector<int> numbers;
    for (int number = 1; number <= last; ++number)
        numbers.push_back(number);
    return numbers;
}

} // namespace

QByteArray playersCsv(const GameData& data, CsvText text) {
    // The count held in the data is capped at the table's highest number, so the lookups stay
    // within the table.
    const int last = std::min<int>(data.highestPlayerNumber, PlayerTable::kHighestNumber);
    return csvOf(data, playerCsvColumns(), numbersUpTo(last), text,
                 [&data](int number) { return data.players.find(number); });
}

QByteArray teamsCsv(const GameData& data, CsvText text) {
    return csvOf(data, teamCsvColumns(), numbersUpTo(data.loadedTeamCount()), text,
                 [&data](int number) { return data.teams.find(number); });
}

QByteArray playersCsv(const GameData& data, const CsvSelection& selection, CsvText text) {
    // A chosen number below 1 counts as no record, so its row is left out.
    return csvOf(data, chosenColumns(playerCsvColumns(), selection.fields), selection.numbers, text,
                 [&data](int number) { return number >= 1 ? data.players.find(number) : nullptr; });
}

QByteArray teamsCsv(const GameData& data, const CsvSelection& selection, CsvText text) {
    return csvOf(data, chosenColumns(teamCsvColumns(), selection.fields), selection.numbers, text,
                 [&data](int number) { return data.teams.find(number); });
}

} // namespace quilbo::datatool

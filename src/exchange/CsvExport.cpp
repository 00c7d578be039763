#include "exchange/CsvExport.h"

#include "exchange/CsvColumns.h"
#include "exchange/RecordLabels.h"

#include <QStringList>
#include <string_view>
#include <type_traits>

namespace quilbo::datatool {
namespace {

// Builds one CSV document row by row.
class CsvWriter {
public:
    explicit CsvWriter(CsvText text) : text_(text) {}
    void add(const QString& text) {
        row_.append(csvField(text_ == CsvText::Raw ? text : spreadsheetText(text)));
    }
    void add(int number) { row_.append(QString::number(number)); }
    void endRow() {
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
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString spreadsheetText(const QString& text) {
    static constexpr char16_t kFormulaStarts[] = u"=+-@\t\r'";
    if (text.isEmpty() || std::u16string_view(kFormulaStarts).find(text.front().unicode()) ==
                              std::u16string_view::npos)
        return text;
    return u'\'' + text;
}

QByteArray playersCsv(const GameData& data, CsvText text) {
    CsvWriter csv(text);
    addHeader(csv, playerCsvColumns());
    for (int number = 1; number <= data.highestPlayerNumber; ++number) {
        const PlayerRecord* player = data.players.find(number);
        if (!player)
            break;
        addRow(csv, data, number, *player, playerCsvColumns());
    }
    return csv.take();
}

QByteArray teamsCsv(const GameData& data, CsvText text) {
    CsvWriter csv(text);
    addHeader(csv, teamCsvColumns());
    for (int number = 1; number <= data.loadedTeamCount(); ++number)
        addRow(csv, data, number, *data.teams.find(number), teamCsvColumns());
    return csv.take();
}

} // namespace quilbo::datatool

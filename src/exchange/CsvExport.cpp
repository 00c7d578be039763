#include "exchange/CsvExport.h"

#include "exchange/FieldValues.h"
#include "model/Fields.h"

#include <QStringList>
#include <string_view>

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

void addCode(CsvWriter& csv, int code, const CodeList& list) {
    csv.add(code);
    csv.add(list.textOf(code));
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
    for (const PlayerField& field : kPlayerFields) {
        csv.add(QLatin1String(field.key));
        if (field.kind == FieldKind::Code)
            csv.add(QLatin1String(field.key) + QLatin1String("Text"));
        if (field.kind == FieldKind::Club)
            csv.add(QStringLiteral("clubName"));
    }
    csv.endRow();

    for (int number = 1; number <= data.highestPlayerNumber; ++number) {
        const PlayerRecord* player = data.players.find(number);
        if (!player)
            break;
        for (const PlayerField& field : kPlayerFields) {
            switch (field.kind) {
            case FieldKind::RecordNumber:
                csv.add(number); // a number never loaded is still this row's, as a save writes it
                break;
            case FieldKind::Text:
                csv.add(player->*field.text);
                break;
            case FieldKind::Code:
                addCode(csv, player->*field.number, *field.codes);
                break;
            case FieldKind::Club:
                csv.add(player->club);
                csv.add(teamName(data, player->club));
                break;
            default:
                csv.add(player->*field.number);
                break;
            }
        }
        csv.endRow();
    }
    return csv.take();
}

QByteArray teamsCsv(const GameData& data, CsvText text) {
    CsvWriter csv(text);
    for (const TeamField& field : kTeamFields) {
        if (field.kind == FieldKind::SquadSlots) {
            for (int slot = 1; slot <= kSquadSlots; ++slot)
                csv.add(QStringLiteral("squad%1").arg(slot));
            continue;
        }
        csv.add(QLatin1String(field.key));
        if (field.kind == FieldKind::Code)
            csv.add(QLatin1String(field.key) + QLatin1String("Text"));
    }
    csv.endRow();

    for (int number = 1; number <= data.loadedTeamCount(); ++number) {
        const TeamRecord& team = *data.teams.find(number);
        for (const TeamField& field : kTeamFields) {
            switch (field.kind) {
            case FieldKind::RecordNumber:
                csv.add(number);
                break;
            case FieldKind::Text:
                csv.add(team.*field.text);
                break;
            case FieldKind::Code:
                addCode(csv, team.*field.number, *field.codes);
                break;
            case FieldKind::SquadSlots:
                for (i16 player : team.squad)
                    csv.add(player);
                break;
            default:
                csv.add(team.*field.number);
                break;
            }
        }
        csv.endRow();
    }
    return csv.take();
}

} // namespace quilbo::datatool

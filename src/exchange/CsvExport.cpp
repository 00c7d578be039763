#include "exchange/CsvExport.h"

#include "exchange/FieldValues.h"
#include "model/Fields.h"

#include <QStringList>
#include <algorithm>
#include <array>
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

namespace {

// The fields of the selection in its order, `number` first when it is not among them; unknown
// keys are left out.
template <class Field, std::size_t N>
std::vector<const Field*> chosenFields(const std::array<Field, N>& fields,
                                       const QStringList& keys) {
    std::vector<const Field*> chosen;
    for (const QString& key : keys) {
        for (const Field& field : fields) {
            if (key == QLatin1String(field.key))
                chosen.push_back(&field);
        }
    }
    if (std::none_of(chosen.begin(), chosen.end(),
                     [](const Field* field) { return field->kind == FieldKind::RecordNumber; })) {
        for (const Field& field : fields) {
            if (field.kind == FieldKind::RecordNumber)
                chosen.insert(chosen.begin(), &field);
        }
    }
    return chosen;
}

template <class Field, std::size_t N> QStringList allKeys(const std::array<Field, N>& fields) {
    QStringList keys;
    for (const Field& field : fields)
        keys.append(QLatin1String(field.key));
    return keys;
}

std::vector<int> numbersUpTo(int last) {
    std::vector<int> numbers;
    for (int number = 1; number <= last; ++number)
        numbers.push_back(number);
    return numbers;
}

} // namespace

QByteArray playersCsv(const GameData& data, CsvText text) {
    const int last = std::min<int>(data.highestPlayerNumber, PlayerTable::kHighestNumber);
    return playersCsv(data, CsvSelection{numbersUpTo(last), allKeys(kPlayerFields)}, text);
}

QByteArray teamsCsv(const GameData& data, CsvText text) {
    return teamsCsv(data, CsvSelection{numbersUpTo(data.loadedTeamCount()), allKeys(kTeamFields)},
                    text);
}

QByteArray playersCsv(const GameData& data, const CsvSelection& selection, CsvText text) {
    const std::vector<const PlayerField*> fields = chosenFields(kPlayerFields, selection.fields);
    CsvWriter csv(text);
    for (const PlayerField* field : fields) {
        csv.add(QLatin1String(field->key));
        if (field->kind == FieldKind::Code)
            csv.add(QLatin1String(field->key) + QLatin1String("Text"));
        if (field->kind == FieldKind::Club)
            csv.add(QStringLiteral("clubName"));
    }
    csv.endRow();

    for (const int number : selection.numbers) {
        const PlayerRecord* player = data.players.find(number);
        if (!player || number < 1)
            continue;
        for (const PlayerField* field : fields) {
            switch (field->kind) {
            case FieldKind::RecordNumber:
                csv.add(number); // a number never loaded is still this row's, as a save writes it
                break;
            case FieldKind::Text:
                csv.add(player->*field->text);
                break;
            case FieldKind::Code:
                addCode(csv, player->*field->number, *field->codes);
                break;
            case FieldKind::Club:
                csv.add(player->club);
                csv.add(teamName(data, player->club));
                break;
            default:
                csv.add(player->*field->number);
                break;
            }
        }
        csv.endRow();
    }
    return csv.take();
}

QByteArray teamsCsv(const GameData& data, const CsvSelection& selection, CsvText text) {
    const std::vector<const TeamField*> fields = chosenFields(kTeamFields, selection.fields);
    CsvWriter csv(text);
    for (const TeamField* field : fields) {
        if (field->kind == FieldKind::SquadSlots) {
            for (int slot = 1; slot <= kSquadSlots; ++slot)
                csv.add(QStringLiteral("squad%1").arg(slot));
            continue;
        }
        csv.add(QLatin1String(field->key));
        if (field->kind == FieldKind::Code)
            csv.add(QLatin1String(field->key) + QLatin1String("Text"));
    }
    csv.endRow();

    for (const int number : selection.numbers) {
        const TeamRecord* team = data.teams.find(number);
        if (!team)
            continue;
        for (const TeamField* field : fields) {
            switch (field->kind) {
            case FieldKind::RecordNumber:
                csv.add(number);
                break;
            case FieldKind::Text:
                csv.add(team->*field->text);
                break;
            case FieldKind::Code:
                addCode(csv, team->*field->number, *field->codes);
                break;
            case FieldKind::SquadSlots:
                for (i16 player : team->squad)
                    csv.add(player);
                break;
            default:
                csv.add(team->*field->number);
                break;
            }
        }
        csv.endRow();
    }
    return csv.take();
}

} // namespace quilbo::datatool

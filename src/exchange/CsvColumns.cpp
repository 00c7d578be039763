/*
 * Turns the tables of player and team fields into the column lists that CSV export and import
 * share, so both use the same names in the same order. A plain field gives one column, a code or a
 * club is followed by a derived text column, and the squad gives one column for each slot. The
 * lists are built once, on first use, and the lookups by name at the end search the players' list
 * before the teams'.
 */
#include "exchange/CsvColumns.h"

#include "model/Fields.h"

#include <span>

namespace quilbo::datatool {
namespace {

template <class Record, class Field>
std::vector<CsvColumn<Record>> columnsOf(std::span<const Field> fields) {
    std::vector<CsvColumn<Record>> columns;
    for (const Field& field : fields) {
        const QString key = QLatin1String(field.key);
        const QString label = QLatin1String(field.label);
        switch (field.kind) {
        case FieldKind::RecordNumber:
            columns.push_back({key, CsvRole::RecordNumber, label});
            break;
        case FieldKind::Text:
            columns.push_back({key, CsvRole::Text, label, nullptr, field.text});
            break;
        case FieldKind::Code:
            columns.push_back({key, CsvRole::Code, label, field.number, nullptr, field.codes});
            // The braces are evaluated before push_back adds the element, so size() counts the
            // code column but not yet this one: with the code at place 4, size() is 5 and partner
            // is 4. The code must be pushed directly before its text.
            columns.push_back({key + QStringLiteral("Text"), CsvRole::CodeText, label, field.number,
                               nullptr, field.codes, -1, int(columns.size()) - 1});
            break;
        case FieldKind::Club:
            columns.push_back({key, CsvRole::Number, label, field.number});
            columns.push_back({QStringLiteral("clubName"), CsvRole::ClubName, label, field.number,
                               nullptr, nullptr, -1, int(columns.size()) - 1});
            break;
        case FieldKind::SquadSlots:
            for (int slot = 0; slot < kSquadSlots; ++slot)
                columns.push_back({QStringLiteral("squad%1").arg(slot + 1), CsvRole::SquadSlot,
                                   label, nullptr, nullptr, nullptr, slot});
            break;
        case FieldKind::Number:
            columns.push_back({key, CsvRole::Number, label, field.number});
            break;
        }
    }
    return columns;
}

} // namespace

const std::vector<CsvColumn<PlayerRecord>>& playerCsvColumns() {
    static const auto columns =
        columnsOf<PlayerRecord>(std::span<const PlayerField>(kPlayerFields));
    return columns;
}

const std::vector<CsvColumn<TeamRecord>>& teamCsvColumns() {
    static const auto columns = columnsOf<TeamRecord>(std::span<const TeamField>(kTeamFields));
    return columns;
}

std::optional<CsvRole> csvColumnRole(const QString& name) {
    // A name that both lists have gets the role it has for players.
    if (const int column = csvColumnNamed(playerCsvColumns(), name); column >= 0)
        return playerCsvColumns()[std::size_t(column)].role;
    if (const int column = csvColumnNamed(teamCsvColumns(), name); column >= 0)
        return teamCsvColumns()[std::size_t(column)].role;
    return std::nullopt;
}

bool isTextColumn(const QString& column) {
    const std::optional<CsvRole> role = csvColumnRole(column);
    // An unknown name leaves the role empty, which equals none of the three, so the answer is
    // false.
    return role == CsvRole::Text || role == CsvRole::CodeText || role == CsvRole::ClubName;
}

} // namespace quilbo::datatool

#pragma once

#include "model/Fields.h"

#include <QString>
#include <array>
#include <span>

namespace quilbo::tables {

// What a cell of the tables holds and how it is edited.
enum class CellKind {
    RecordNumber, // the record's own number: shown, never edited
    Text,         // a name, as the game's files hold it
    Number,       // a 16-bit number, typed as the sheet reads it
    Code,         // a code, shown and chosen by its list's text
    Club,         // a team number, shown and chosen by the team's name
    MemberCount,  // the squad's members: shown, changed only by the squad commands
};

// One column of the All Players or All Teams table: the field it shows, as the field table
// describes it.
struct TableColumn {
    CellKind kind;
    const PlayerField* playerField = nullptr; // in the players' table
    const TeamField* teamField = nullptr;     // in the teams' table
    bool shownAtFirst = true;

    constexpr const char* key() const { return playerField ? playerField->key : teamField->key; }
    constexpr const char* label() const {
        return playerField ? playerField->label : teamField->label;
    }
    constexpr const CodeList* codes() const {
        return playerField ? playerField->codes : teamField->codes;
    }
    constexpr bool isEditable() const {
        return kind != CellKind::RecordNumber && kind != CellKind::MemberCount;
    }
    // Shown as text, searched and filtered as text.
    constexpr bool isText() const {
        return kind == CellKind::Text || kind == CellKind::Code || kind == CellKind::Club;
    }
};

namespace detail {
constexpr CellKind cellKindOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::RecordNumber:
        return CellKind::RecordNumber;
    case FieldKind::Text:
        return CellKind::Text;
    case FieldKind::Code:
        return CellKind::Code;
    case FieldKind::Club:
        return CellKind::Club;
    case FieldKind::SquadSlots:
        return CellKind::MemberCount;
    case FieldKind::Number:
        break;
    }
    return CellKind::Number;
}
constexpr TableColumn playerColumn(const PlayerField& field) {
    return {cellKindOf(field.kind), &field, nullptr,
            &field != &playerField(&PlayerRecord::reserved)};
}
constexpr TableColumn teamColumn(const TeamField& field) {
    return {cellKindOf(field.kind), nullptr, &field, true};
}
} // namespace detail

// Every field of a player in the order of quilbo-data export; `reserved` last, hidden at first.
inline constexpr std::array<TableColumn, kPlayerFields.size()> kPlayerColumns = [] {
    std::array<TableColumn, kPlayerFields.size()> columns{};
    for (std::size_t i = 0; i < kPlayerFields.size(); ++i)
        columns.at(i) = detail::playerColumn(kPlayerFields.at(i));
    return columns;
}();
static_assert(kPlayerColumns.back().playerField == &playerField(&PlayerRecord::reserved));

// The team's number first, its fields, and last the squad as its count of members.
inline constexpr std::array<TableColumn, 8> kTeamColumns = [] {
    constexpr auto squadField = [] {
        for (const TeamField& field : kTeamFields) {
            if (field.kind == FieldKind::SquadSlots)
                return &field;
        }
        throw "no squad field";
    };
    return std::array<TableColumn, 8>{{
        detail::teamColumn(teamField(&TeamRecord::number)),
        detail::teamColumn(teamField(&TeamRecord::name)),
        detail::teamColumn(teamField(&TeamRecord::abbreviation)),
        detail::teamColumn(teamField(&TeamRecord::homeCountry)),
        detail::teamColumn(teamField(&TeamRecord::reputation)),
        detail::teamColumn(teamField(&TeamRecord::wealth)),
        detail::teamColumn(teamField(&TeamRecord::support)),
        detail::teamColumn(*squadField()),
    }};
}();

// The column's caption: its field's label, numbered where several columns share one ("Date of
// birth 1", "Date of birth 2", "Date of birth 3"); translated.
QString columnCaption(std::span<const TableColumn> columns, int column);

} // namespace quilbo::tables

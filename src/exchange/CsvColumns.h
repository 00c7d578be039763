#pragma once

// The columns of players.csv and teams.csv, as export writes them and import reads them: one
// list for each file, built from the table of fields.
#include "model/CodeLists.h"
#include "model/Records.h"

#include <QString>
#include <optional>
#include <vector>

namespace quilbo::datatool {

// What a column holds.
enum class CsvRole {
    RecordNumber, // the row's record
    Text,
    Number, // any 16-bit number, the club included
    Code,
    CodeText, // the text of the code column beside it
    ClubName, // the name of the club's team, derived from the teams
    SquadSlot,
};

template <class Record> struct CsvColumn {
    QString name; // the header
    CsvRole role = CsvRole::Number;
    QString label; // the field's label, for messages
    i16 Record::*number = nullptr;
    QString Record::*text = nullptr;
    const CodeList* codes = nullptr;
    int slot = -1;    // SquadSlot: the slot's index
    int partner = -1; // CodeText and ClubName: the column (in this list) they are derived from
};

// In the order of the file's columns.
const std::vector<CsvColumn<PlayerRecord>>& playerCsvColumns();
const std::vector<CsvColumn<TeamRecord>>& teamCsvColumns();

// The column's place in the list, -1 for none.
template <class Record>
int csvColumnNamed(const std::vector<CsvColumn<Record>>& columns, const QString& name) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name)
            return int(i);
    }
    return -1;
}

// The first column in the role, -1 for none.
template <class Record>
int csvColumnWithRole(const std::vector<CsvColumn<Record>>& columns, CsvRole role) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].role == role)
            return int(i);
    }
    return -1;
}

// The role of the column of players.csv or teams.csv; nullopt for a name that neither has.
std::optional<CsvRole> csvColumnRole(const QString& name);

// Whether the column holds text (names, the texts of codes, the club's name) rather than numbers.
bool isTextColumn(const QString& column);

} // namespace quilbo::datatool

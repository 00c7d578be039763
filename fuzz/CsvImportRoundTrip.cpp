/*
 * Checks that CSV files which an import accepts come out of an export with cells that read the
 * same. The input is cut into two files, which are imported into a copy of the base game. A
 * refused import must leave the copy saving to the same bytes as the base. After an accepted one,
 * the cells of each imported file are looked up in the export, and the export is then imported
 * into a second copy of the base, which must save to the same bytes as the first.
 */
#include "CsvImportRoundTrip.h"

#include "exchange/CsvColumns.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/CsvReader.h"
#include "files/GameBytes.h"
#include "model/Fields.h"

#include <vector>

namespace quilbo::fuzz {
namespace {

using datatool::CsvDocument;

// Two games count as the same here when these bytes are equal, so whatever the two game files do
// not hold is not compared.
QByteArray savedGame(const GameData& data) {
    return playersFileBytes(data).bytes + "\n~\n" + teamsFileBytes(data).bytes;
}

// Each cell of the imported file against the cell of the same record and column in the export.
QString cellFault(const QByteArray& imported, const QByteArray& exported, const char* file) {
    const CsvDocument input = CsvDocument::read(imported);
    const CsvDocument output = CsvDocument::read(exported);
    if (input.hasError() || output.hasError() || input.rowCount() == 0 || output.rowCount() == 0)
        return QStringLiteral("%1: an imported file or its export does not read").arg(file);

    // The imported file may have its columns in another order than the export, or fewer of them,
    // so outputColumn maps each column of the input to its place in the export.
    const CsvDocument::Row inputHeader = input.row(0);
    const CsvDocument::Row outputHeader = output.row(0);
    std::vector<QString> names;
    std::vector<int> outputColumn;
    int numberColumn = -1;
    for (const CsvDocument::Cell& cell : inputHeader.cells) {
        names.push_back(datatool::cellText(cell.text));
        int found = -1;
        for (std::size_t c = 0; c < outputHeader.cells.size(); ++c) {
            if (outputHeader.cells[c].text == cell.text)
                found = int(c);
        }
        if (found < 0)
            return QStringLiteral("%1: the column %2 is not exported").arg(file, names.back());
        outputColumn.push_back(found);
        if (names.back() == QLatin1String("number"))
            numberColumn = int(names.size()) - 1;
    }
    for (qsizetype r = 1; r < input.rowCount(); ++r) {
        const CsvDocument::Row row = input.row(r);
        const int number = *datatool::numberOfCell(row.cells[numberColumn].text);
        // Row 0 of the export is the header, so record n is looked for in row n: with 12 records
        // there are 13 rows, and number 12 is found while 13 has no row.
        if (number >= output.rowCount())
            return QStringLiteral("%1: no row exported for %2").arg(file).arg(number);
        const CsvDocument::Row exportedRow = output.row(number);
        for (std::size_t c = 0; c < names.size(); ++c) {
            const QByteArrayView in = row.cells[c].text;
            const QByteArrayView out = exportedRow.cells[outputColumn[c]].text;
            const QString& name = names[c];
            if (datatool::csvColumnRole(name) == datatool::CsvRole::ClubName)
                continue;
            // Cells are compared by what they read as, not byte by byte, so two spellings of one
            // value pass.
            const bool same = datatool::isTextColumn(name)
                                  ? datatool::textOfCell(in) == datatool::textOfCell(out)
                                  : datatool::numberOfCell(in) == datatool::numberOfCell(out);
            if (!same)
                return QStringLiteral("%1: line %2, column %3: \"%4\" exports as \"%5\"")
                    .arg(file)
                    .arg(row.line)
                    .arg(name, datatool::cellText(in), datatool::cellText(out));
        }
    }
    return {};
}

} // namespace

// Only the first separator cuts. Without one, the whole input is players.csv and teams.csv is
// empty.
CsvInput splitCsvInput(const QByteArray& input) {
    const QByteArrayView separator(kCsvFileSeparator);
    const qsizetype at = input.indexOf(separator);
    if (at < 0)
        return {input, {}};
    // The separator is 13 bytes long: when it is found at 2, players gets bytes 0 and 1 and teams
    // starts at byte 15.
    return {input.first(at), input.sliced(at + separator.size())};
}

// splitCsvInput gives both parts back as long as the separator added here is the first one in the
// joined bytes.
QByteArray joinCsvInput(const QByteArray& players, const QByteArray& teams) {
    return players + QByteArray(kCsvFileSeparator) + teams;
}

QString csvImportFault(const GameData& base, const CsvInput& input) {
    const datatool::CsvFile players{QStringLiteral("players.csv"), input.players};
    const datatool::CsvFile teams{QStringLiteral("teams.csv"), input.teams};
    // An empty part is handed over as no file at all, and its cells are not checked below.
    const datatool::CsvFile* playersFile = input.players.isEmpty() ? nullptr : &players;
    const datatool::CsvFile* teamsFile = input.teams.isEmpty() ? nullptr : &teams;

    auto imported = std::make_unique<GameData>(base);
    const datatool::ImportResult result = datatool::importCsv(*imported, playersFile, teamsFile);
    if (!result.ok()) {
        if (savedGame(*imported) != savedGame(base))
            return QStringLiteral("a refused import changed the game");
        return {};
    }
    // Both files are exported even when only one was imported, because the second import below
    // takes the pair.
    const QByteArray exportedPlayers = datatool::playersCsv(*imported);
    const QByteArray exportedTeams = datatool::teamsCsv(*imported);
    if (playersFile) {
        if (const QString fault = cellFault(input.players, exportedPlayers, "players.csv");
            !fault.isEmpty())
            return fault;
    }
    if (teamsFile) {
        if (const QString fault = cellFault(input.teams, exportedTeams, "teams.csv");
            !fault.isEmpty())
            return fault;
    }
    // What export writes imports again, to the same game.
    const datatool::CsvFile playersAgain{QStringLiteral("players.csv"), exportedPlayers};
    const datatool::CsvFile teamsAgain{QStringLiteral("teams.csv"), exportedTeams};
    // Starts from the base rather than from the imported game, so that a change the export failed
    // to carry shows up as a difference.
    auto again = std::make_unique<GameData>(base);
    const datatool::ImportResult second = datatool::importCsv(*again, &playersAgain, &teamsAgain);
    if (!second.ok())
        return QStringLiteral("the export of an import does not import: ") +
               datatool::importErrorLine(second.errors.first());
    if (savedGame(*again) != savedGame(*imported))
        return QStringLiteral("the export of an import imports to another game");
    return {};
}

} // namespace quilbo::fuzz

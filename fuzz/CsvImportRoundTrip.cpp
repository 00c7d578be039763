#include "CsvImportRoundTrip.h"

#include "exchange/CsvColumns.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/CsvReader.h"
#include "files/GameBytes.h"
#include "model/Fields.h"
#include "model/SquadOperations.h"

#include <vector>

namespace quilbo::fuzz {
namespace {

using datatool::CsvDocument;

QByteArray savedGame(const GameData& data) {
    return playersFileBytes(data).bytes + "\n~\n" + teamsFileBytes(data).bytes;
}

// Each cell of the imported file against the cell of the same record and column in the export.
QString cellFault(const QByteArray& imported, const QByteArray& exported, const char* file) {
    const CsvDocument input = CsvDocument::read(imported);
    const CsvDocument output = CsvDocument::read(exported);
    if (input.hasError() || output.hasError() || input.rowCount() == 0 || output.rowCount() == 0)
        return QStringLiteral("%1: an imported file or its export does not read").arg(file);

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
        if (number >= output.rowCount())
            return QStringLiteral("%1: no row exported for %2").arg(file).arg(number);
        const CsvDocument::Row exportedRow = output.row(number);
        for (std::size_t c = 0; c < names.size(); ++c) {
            const QByteArrayView in = row.cells[c].text;
            const QByteArrayView out = exportedRow.cells[outputColumn[c]].text;
            const QString& name = names[c];
            if (datatool::csvColumnRole(name) == datatool::CsvRole::ClubName)
                continue;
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

CsvInput splitCsvInput(const QByteArray& input) {
    const QByteArrayView separator(kCsvFileSeparator);
    const qsizetype at = input.indexOf(separator);
    if (at < 0)
        return {input, {}};
    return {input.first(at), input.sliced(at + separator.size())};
}

QByteArray joinCsvInput(const QByteArray& players, const QByteArray& teams) {
    return players + QByteArray(kCsvFileSeparator) + teams;
}

std::unique_ptr<GameData> csvFuzzBaseGame() {
    // Built here rather than by the sample generator, so that the committed corpus and findings,
    // written and found against this game, keep their meaning whatever becomes of the generator.
    auto data = std::make_unique<GameData>();
    constexpr int kPlayers = 12;
    constexpr int kTeams = 3;
    for (int n = 1; n <= kPlayers; ++n) {
        PlayerRecord& player = *data->players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = QStringLiteral("Forename%1").arg(n);
        player.surname = QStringLiteral("Surname %1").arg(n);
        player.birthDate1 = static_cast<i16>(n);
        player.birthDate2 = static_cast<i16>(1 + n % 12);
        player.birthDate3 = static_cast<i16>(1980 + n);
        player.nationality = static_cast<i16>(1 + n % 39);
        player.club = static_cast<i16>(n <= 10 ? 1 + (n - 1) / 4 : 0);
        player.batPosition = static_cast<i16>(1 + n % 6);
        player.batHand = static_cast<i16>(n % 2);
        player.batSkill = static_cast<i16>(n * 5);
        player.batAggression = static_cast<i16>(n);
        player.bowlType = static_cast<i16>(1 + n % 9);
        player.bowlHand = static_cast<i16>((n / 2) % 2);
        player.bowlSkill = static_cast<i16>(60 - n * 4);
        player.bowlEconomy = static_cast<i16>(20 - n);
        player.fieldSkill = static_cast<i16>(10 + n * 2);
        player.fieldingPosition = static_cast<i16>(1 + n % 4);
        player.potential = static_cast<i16>(n);
        if (player.club > 0)
            putIntoFirstEmptySlot(data->teams.find(player.club)->squad, n);
    }
    for (int t = 1; t <= kTeams; ++t) {
        TeamRecord& team = *data->teams.find(t);
        team.number = static_cast<i16>(t);
        team.name = QStringLiteral("Team %1").arg(t);
        team.abbreviation = QStringLiteral("T%1").arg(t);
        team.homeCountry = static_cast<i16>(t);
        team.reputation = static_cast<i16>(10 * t);
        team.wealth = static_cast<i16>(20 * t);
        team.support = static_cast<i16>(30 * t);
    }
    data->teams.find(kTeams + 1)->number = kTeams + 1; // as the loader leaves it
    data->highestPlayerNumber = kPlayers;
    data->teamCounter = kTeams + 2;
    return data;
}

QString csvImportFault(const GameData& base, const CsvInput& input) {
    const datatool::CsvFile players{QStringLiteral("players.csv"), input.players};
    const datatool::CsvFile teams{QStringLiteral("teams.csv"), input.teams};
    const datatool::CsvFile* playersFile = input.players.isEmpty() ? nullptr : &players;
    const datatool::CsvFile* teamsFile = input.teams.isEmpty() ? nullptr : &teams;

    auto imported = std::make_unique<GameData>(base);
    const datatool::ImportResult result = datatool::importCsv(*imported, playersFile, teamsFile);
    if (!result.ok()) {
        if (savedGame(*imported) != savedGame(base))
            return QStringLiteral("a refused import changed the game");
        return {};
    }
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

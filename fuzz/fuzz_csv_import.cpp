// libFuzzer target: any pair of CSV files imports or is refused without changing the game, and
// what imports exports to the same cells and imports again to the same game.
// Run with --write-seeds=DIR to write the starting corpus with the program's own export.
#include "CsvImportRoundTrip.h"
#include "FuzzSeeds.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvReader.h"
#include "files/Windows1252.h"

#include <QByteArrayList>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace quilbo;

using fuzz::writeSeed;

// The same document with semicolons between the cells, as spreadsheets in many locales write it.
QByteArray withSemicolons(const QByteArray& csv) {
    // Each cell is parsed out of the comma form and quoted afresh, because a bare swap of commas
    // for semicolons would also change commas inside names.
    const datatool::CsvDocument document = datatool::CsvDocument::read(csv);
    QByteArray out;
    for (qsizetype r = 0; r < document.rowCount(); ++r) {
        QByteArrayList cells;
        for (const datatool::CsvDocument::Cell& cell : document.row(r).cells) {
            QByteArray text = cell.text.toByteArray();
            // The semicolon now needs quotes and the comma no longer does. Lions; "North" comes
            // out as "Lions; ""North""", with its inner quotes doubled.
            if (text.contains(';') || text.contains('"') || text.contains('\r') ||
                text.contains('\n'))
                text = '"' + text.replace("\"", "\"\"") + '"';
            cells.append(text);
        }
        out += cells.join(';') + "\r\n";
    }
    return out;
}

// The first `count` columns of every row.
QByteArray firstColumns(const QByteArray& csv, int count) {
    QByteArray out;
    const datatool::CsvDocument document = datatool::CsvDocument::read(csv);
    for (qsizetype r = 0; r < document.rowCount(); ++r) {
        QByteArrayList cells;
        // Every row needs at least `count` cells, and the cells are joined without quotes, so this
        // suits only tables whose kept columns hold no comma, quote or line break.
        for (const datatool::CsvDocument::Cell& cell : document.row(r).cells.first(count))
            cells.append(cell.text.toByteArray());
        out += cells.join(',') + "\n";
    }
    return out;
}

void writeSeeds(const QString& directory) {
    QDir().mkpath(directory);
    const std::unique_ptr<GameData> base = fuzz::fuzzBaseGame();
    const QByteArray players = datatool::playersCsv(*base);
    const QByteArray teams = datatool::teamsCsv(*base);
    writeSeed(directory, "export", fuzz::joinCsvInput(players, teams));
    // Passed without joinCsvInput, so splitCsvInput also meets an input that is one table alone.
    writeSeed(directory, "players-only", players);
    writeSeed(directory, "semicolons-and-byte-order-mark",
              fuzz::joinCsvInput("\xEF\xBB\xBF" + withSemicolons(players), withSemicolons(teams)));
    writeSeed(directory, "first-columns-lf",
              fuzz::joinCsvInput(firstColumns(players, 8), firstColumns(teams, 6)));

    // A copy takes names and codes that strain the quoting and the number columns: a comma with
    // quotes, a leading equals sign, a lone carriage return and a negative squad entry. The
    // results of find are used untested, so these numbers must lie within the tables.
    auto odd = std::make_unique<GameData>(*base);
    odd->players.find(1)->surname = QStringLiteral("Smith, \"Jr\"");
    odd->players.find(2)->forename = QStringLiteral("=SUM(A1)");
    odd->players.find(3)->surname = QStringLiteral("Carriage\rReturn");
    QByteArray high;
    // The counter is an int because an unsigned char could never pass 0xFF and the loop would not
    // end. It gathers 128 bytes, 0x80 to 0xFF.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += char(byte);
    odd->players.find(4)->surname = decodeWindows1252(high);
    odd->players.find(5)->nationality = 40;
    odd->players.find(6)->club = 9;
    odd->teams.find(2)->name = QStringLiteral("Lions; \"North\"");
    odd->teams.find(3)->squad[19] = -4;
    writeSeed(directory, "odd-names-and-codes",
              fuzz::joinCsvInput(datatool::playersCsv(*odd), datatool::teamsCsv(*odd)));

    // The headers name only some of the columns, with texts in place of codes. Player 15 gives
    // club 5 and team 5 gives 15 in squad1, so each table refers to a row of the other.
    writeSeed(directory, "created-records-and-code-texts",
              fuzz::joinCsvInput("number,forename,surname,nationalityText,batHandText,club\r\n"
                                 "15,New,Player,Namibia,Left Handed,5\r\n"
                                 "3,,'Apostrophe,England,Right Handed,1\r\n",
                                 "number,name,homeCountryText,squad1\r\n5,New Team,India,15\r\n"));
    // 4x is not a number, 32768 is one more than a signed 16-bit field holds, and the quote before
    // open is never closed.
    writeSeed(directory, "bad-cells",
              "number,batSkill,nationalityText\r\n1,4x,Atlantis\r\n1,32768,\r\n2001,\"open\r\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quilbo::fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built at the first input and shared by all later ones, so a check must not change it: a
    // fault would then depend on the inputs run before.
    static const std::unique_ptr<GameData> base = quilbo::fuzz::fuzzBaseGame();
    const QByteArray input = quilbo::fuzz::inputOf(data, size);
    quilbo::fuzz::abortOnFault(
        "CSV import", quilbo::fuzz::csvImportFault(*base, quilbo::fuzz::splitCsvInput(input)));
    return 0;
}

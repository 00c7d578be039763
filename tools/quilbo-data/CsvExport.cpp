/*
 * Turns the player and team tables of a loaded game into CSV bytes, one document for each table.
 * Both exports go the same way: the heading row is sent through a writer first, then one row for
 * each record, and the finished bytes are moved out at the end. Text passes through the
 * spreadsheet guard, unless raw text is asked for, and then through the quoting; numbers skip
 * both. Headings and fields are listed separately, so a new column has to go into both lists at
 * the same place.
 */
#include "CsvExport.h"

#include "model/CodeLists.h"

#include <QStringList>
#include <string_view>

namespace quilbo::datatool {
namespace {

// Builds one CSV document row by row.
class CsvWriter {
public:
    explicit CsvWriter(CsvText text) : text_(text) {}
    // The guard comes before the quoting, so that its apostrophe lands inside the quotation marks:
    // =A,B is written as "'=A,B".
    void add(const QString& text) {
        row_.append(csvField(text_ == CsvText::Raw ? text : spreadsheetText(text)));
    }
    void add(int number) { row_.append(QString::number(number)); }
    // Fields wait in row_ until this call, so a row that is not ended never reaches the document.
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

// Fills two columns, the code and its text, so each use needs two headings.
void addCode(CsvWriter& csv, int code, const CodeList& list) {
    csv.add(code);
    csv.add(list.textOf(code));
}

QString clubName(const GameData& data, int club) {
    // Keeps find to the teams that were loaded. A club of 0 or one past the last team gives an
    // empty field, and the row keeps its columns.
    if (club < 1 || club > data.loadedTeamCount())
        return {};
    return data.teams.find(club)->name;
}

} // namespace

QString csvField(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    // The inner marks are doubled before the outer ones are added, or those would be doubled too:
    // a "b" c becomes "a ""b"" c".
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString spreadsheetText(const QString& text) {
    // The apostrophe is in the set too, so a text that already begins with one gets a second. A
    // guarded text can then be restored by taking one apostrophe off its front: 'abc is written as
    // ''abc.
    static constexpr char16_t kFormulaStarts[] = u"=+-@\t\r'";
    if (text.isEmpty() || std::u16string_view(kFormulaStarts).find(text.front().unicode()) ==
                              std::u16string_view::npos)
        return text;
    return u'\'' + text;
}

QByteArray playersCsv(const GameData& data, CsvText text) {
    CsvWriter csv(text);
    for (const char* heading : {"number",
                                "forename",
                                "surname",
                                "birthDate1",
                                "birthDate2",
                                "birthDate3",
                                "nationality",
                                "nationalityText",
                                "club",
                                "clubName",
                                "batPosition",
                                "batPositionText",
                                "batHand",
                                "batHandText",
                                "batSkill",
                                "batAggression",
                                "bowlType",
                                "bowlTypeText",
                                "bowlHand",
                                "bowlHandText",
                                "bowlSkill",
                                "bowlEconomy",
                                "fieldSkill",
                                "fieldingPosition",
                                "fieldingPositionText",
                                "potential",
                                "reserved"})
        csv.add(QLatin1String(heading));
    csv.endRow();

    for (int number = 1; number <= data.highestPlayerNumber; ++number) {
        const PlayerRecord* player = data.players.find(number);
        // Ends the export at the first number the table has no record for, should
        // highestPlayerNumber reach beyond it.
        if (!player)
            break;
        csv.add(number); // a number never loaded is still this row's number, as a save writes it
        csv.add(player->forename);
        csv.add(player->surname);
        csv.add(player->birthDate1);
        csv.add(player->birthDate2);
        csv.add(player->birthDate3);
        addCode(csv, player->nationality, CountryList);
        csv.add(player->club);
        csv.add(clubName(data, player->club));
        addCode(csv, player->batPosition, BatPositionList);
        addCode(csv, player->batHand, HandList);
        csv.add(player->batSkill);
        csv.add(player->batAggression);
        addCode(csv, player->bowlType, BowlTypeList);
        addCode(csv, player->bowlHand, HandList);
        csv.add(player->bowlSkill);
        csv.add(player->bowlEconomy);
        csv.add(player->fieldSkill);
        addCode(csv, player->fieldingPosition, FieldingPositionList);
        csv.add(player->potential);
        csv.add(player->reserved);
        csv.endRow();
    }
    return csv.take();
}

QByteArray teamsCsv(const GameData& data, CsvText text) {
    CsvWriter csv(text);
    for (const char* heading : {"name", "abbreviation", "homeCountry", "homeCountryText", "number"})
        csv.add(QLatin1String(heading));
    for (int slot = 1; slot <= kSquadSlots; ++slot)
        csv.add(QStringLiteral("squad%1").arg(slot));
    for (const char* heading : {"reputation", "wealth", "support"})
        csv.add(QLatin1String(heading));
    csv.endRow();

    for (int number = 1; number <= data.loadedTeamCount(); ++number) {
        const TeamRecord& team = *data.teams.find(number);
        csv.add(team.name);
        csv.add(team.abbreviation);
        addCode(csv, team.homeCountry, HomeCountryList);
        csv.add(number);
        // Each slot is written, whatever it holds, so that reputation and the columns after it
        // stay under their headings.
        for (i16 player : team.squad)
            csv.add(player);
        csv.add(team.reputation);
        csv.add(team.wealth);
        csv.add(team.support);
        csv.endRow();
    }
    return csv.take();
}

} // namespace quilbo::datatool

/*
 * Reads players' and teams' CSV files into a copy of the game data and hands the copy over only
 * when nothing was wrong. For each file a TableImport parses the document, maps the header to
 * columns, then takes row by row: find the record number, fill a copy of the record from the
 * cells, store it. Bad cells and rows are noted and the work goes on, so one run reports as many
 * errors as it can. The traits carry what differs between the two tables, and teams must go first
 * because players' club names are compared with them.
 */
#include "exchange/CsvImport.h"

#include "exchange/CsvColumns.h"
#include "exchange/CsvReader.h"
#include "exchange/FieldValues.h"
#include "exchange/RecordLabels.h"
#include "model/Fields.h"

#include <QStringList>
#include <memory>
#include <type_traits>
#include <vector>

namespace quilbo::datatool {
namespace {

// How the players' and the teams' tables differ.
struct PlayerTableTraits {
    using Record = PlayerRecord;
    static constexpr const char* kWhat = "player";
    static constexpr const char* kOtherFile = "the teams' file (--teams)";
    static constexpr int kHighestNumber = PlayerTable::kHighestNumber;
    static const std::vector<CsvColumn<Record>>& columns() { return playerCsvColumns(); }
    static int heldCount(const GameData& data) { return data.highestPlayerNumber; }
    static Record* find(GameData& data, int number) { return data.players.find(number); }
    // Players between the last one and the new one are blank, as a save writes a gap.
    static void holdUpTo(GameData& data, int number) {
        // The loop also blanks the new number itself, so the caller stores the imported record
        // after this call. With 10 players held and number 13 new, 11 to 13 are blanked and 13
        // becomes the highest.
        for (int n = data.highestPlayerNumber + 1; n <= number; ++n)
            *data.players.find(n) = PlayerRecord{};
        data.highestPlayerNumber = static_cast<i16>(number);
    }
};

struct TeamTableTraits {
    using Record = TeamRecord;
    static constexpr const char* kWhat = "team";
    static constexpr const char* kOtherFile = "the players' file (--players)";
    static constexpr int kHighestNumber = TeamTable::kSize;
    static const std::vector<CsvColumn<Record>>& columns() { return teamCsvColumns(); }
    static int heldCount(const GameData& data) { return data.loadedTeamCount(); }
    static Record* find(GameData& data, int number) { return data.teams.find(number); }
    // Teams between the last one and the new one are blank and carry their numbers, as a save
    // writes them.
    static void holdUpTo(GameData& data, int number) {
        for (int t = data.loadedTeamCount() + 1; t <= number; ++t) {
            TeamRecord& team = *data.teams.find(t);
            team = TeamRecord{};
            team.number = static_cast<i16>(t);
        }
        // The counter is kept two above the last team's number: after team 5 it is 7.
        data.teamCounter = static_cast<i16>(number + 2);
    }
};

// None is the only result with which readCellNumber sets its value.
enum class NumberFault { None, Empty, NotANumber, NotWhole, OutOfRange };

// A decimal whole number with an optional sign and blanks around it; "12.0" is 12.
NumberFault readCellNumber(QByteArrayView cell, int& value) {
    // The text is read from left to right by hand: blanks trimmed, a sign, at least one digit,
    // then perhaps a point with at least one digit after it. So "+7" and " 12.0 " are read as 7
    // and 12, while "12.", ".5" and "1e3" are no numbers.
    qsizetype at = 0;
    qsizetype end = cell.size();
    while (at < end && (cell[at] == ' ' || cell[at] == '\t'))
        ++at;
    while (end > at && (cell[end - 1] == ' ' || cell[end - 1] == '\t'))
        --end;
    if (at == end)
        return NumberFault::Empty;
    const bool minus = cell[at] == '-';
    if (cell[at] == '-' || cell[at] == '+')
        ++at;
    const qsizetype digits = at;
    long long magnitude = 0;
    while (at < end && cell[at] >= '0' && cell[at] <= '9') {
        // The cap keeps a long run of digits from overflowing. It lies far beyond the 16-bit
        // range, so a capped number is still refused below: 99999999999 stops at 1000000 and is
        // out of range.
        magnitude = std::min(magnitude * 10 + (cell[at] - '0'), 1000000LL);
        ++at;
    }
    if (at == digits)
        return NumberFault::NotANumber;
    bool whole = true;
    if (at < end && cell[at] == '.') {
        const qsizetype fraction = ++at;
        // Digits after the point may only be zeros, but the loop reads on past others, so that
        // 12.5 is told apart from 12.5x: the first is not whole, the second not a number.
        for (; at < end && cell[at] >= '0' && cell[at] <= '9'; ++at)
            whole = whole && cell[at] == '0';
        if (at == fraction)
            return NumberFault::NotANumber;
    }
    if (at != end)
        return NumberFault::NotANumber;
    if (!whole)
        return NumberFault::NotWhole;
    const long long signedValue = minus ? -magnitude : magnitude;
    // The check comes after the sign is applied, because the range is not symmetric: -32768 fits
    // and 32768 does not. Callers rely on it when they cast the value to i16.
    if (signedValue < -32768 || signedValue > 32767)
        return NumberFault::OutOfRange;
    value = int(signedValue);
    return NumberFault::None;
}

QString numberFaultMessage(NumberFault fault, QByteArrayView cell) {
    const QString text = quotedCell(cellText(cell));
    switch (fault) {
    case NumberFault::Empty:
        return QStringLiteral("the cell is empty; the column holds numbers");
    case NumberFault::NotWhole:
        return QStringLiteral("%1 is not a whole number").arg(text);
    case NumberFault::OutOfRange:
        return QStringLiteral("%1 is outside the numbers the game's files hold (-32768 to 32767)")
            .arg(text);
    default:
        return QStringLiteral("%1 is not a number").arg(text);
    }
}

// Imports one file into one table of `result`.
template <class Traits> class TableImport {
public:
    using Record = typename Traits::Record;

    TableImport(GameData& result, const GameData& original, const CsvFile& file,
                QList<ImportError>& errors, QList<ImportError>& warnings)
        : result_(result), original_(original), file_(file), errors_(errors), warnings_(warnings),
          columns_(Traits::columns()) {}

    // Adds the changed and the created records to the counts.
    void run(int& changed, int& created) {
        // A file that can't be parsed, has no rows or has an unusable header ends here with its
        // errors, before any record is touched.
        const CsvDocument document = CsvDocument::read(file_.bytes);
        if (document.hasError()) {
            const CsvDocument::Error& error = document.error();
            addError(error.line, error.column, error.message);
            return;
        }
        if (document.rowCount() == 0) {
            addError(1, 0,
                     QStringLiteral("the file is empty; it needs a header row of column "
                                    "names, as export writes it"));
            return;
        }
        if (!readHeader(document.row(0)))
            return;
        // Indexed by the record number itself, hence one more entry than the highest number. It
        // holds the line on which a number was first used, 0 while it is unused.
        std::vector<qsizetype> lineOfNumber(Traits::kHighestNumber + 1, 0);
        for (qsizetype r = 1; r < document.rowCount(); ++r) {
            const CsvDocument::Row row = document.row(r);
            // Cells are matched to columns by place, so a row of another length could put values
            // into the wrong columns. It is skipped, and the rows after it are still read.
            if (row.cells.size() != header_.size()) {
                addError(row.line, 0,
                         QStringLiteral("the row has %1 %2, the header %3")
                             .arg(row.cells.size())
                             .arg(row.cells.size() == 1 ? "cell" : "cells")
                             .arg(header_.size()));
                continue;
            }
            const int number = recordNumber(row, lineOfNumber);
            if (number == 0)
                continue;
            // Compared with the result, which grows during the run, not with the original. With 10
            // players held, a row for 12 also creates a blank 11, and a later row for 11 then
            // finds that record and edits it.
            const bool isNew = number > Traits::heldCount(result_);
            // The row is applied to a copy, so a row with an error stores nothing. Columns missing
            // from the file keep the record's present values, or the blank defaults for a new one.
            Record record = isNew ? Record{} : *Traits::find(result_, number);
            const Record before = record;
            if (!readRow(row, record))
                continue;
            // Compared before the number is set below, so that a blank record without a number,
            // imported unchanged, isn't counted as changed.
            const bool recordChanged = !(record == before);
            // A record that a gap left unnumbered gets its number once it holds something.
            if (isNew || recordChanged)
                record.number = static_cast<i16>(number);
            // The gap must be filled first: holdUpTo blanks this number too and would wipe out a
            // record stored before it.
            if (isNew)
                Traits::holdUpTo(result_, number);
            *Traits::find(result_, number) = record;
            // Counting goes by the original data, so a record that filled a gap earlier in this
            // run still counts as created when its own row comes. Blank records that no row names
            // aren't counted.
            if (number > Traits::heldCount(original_))
                ++created;
            else if (recordChanged)
                ++changed;
        }
    }

private:
    ImportError placed(qsizetype line, int column, const QString& message) const {
        // Column counts from 1, and 0 means the whole line. The name stays empty for that, for a
        // header cell that matched nothing, and for errors found before the header is read.
        const QString columnName =
            column >= 1 && std::size_t(column) <= header_.size() && header_[column - 1] >= 0
                ? columns_[header_[column - 1]].name
                : QString();
        return {file_.name, line, column, columnName, message};
    }
    void addError(qsizetype line, int column, const QString& message) {
        errors_.append(placed(line, column, message));
    }

    // Maps each header cell to its column; false (errors told) when the header is unusable.
    bool readHeader(const CsvDocument::Row& row) {
        // All header cells are checked before giving up, and success is judged by whether the
        // error list grew. The code for the rows relies on a true result: then each header cell
        // has a column, none is given twice and the number column is there.
        const qsizetype errorsBefore = errors_.size();
        std::vector<bool> seen(columns_.size(), false);
        // Starting at -1 lets errors about the header itself be placed while the map is still
        // being filled.
        header_.assign(row.cells.size(), -1);
        for (std::size_t h = 0; h < row.cells.size(); ++h) {
            const QString name = cellText(row.cells[h].text);
            const int column = csvColumnNamed(columns_, name);
            if (column < 0) {
                addError(row.line, int(h) + 1, unknownColumnMessage(name));
                continue;
            }
            if (seen[column]) {
                addError(row.line, int(h) + 1,
                         QStringLiteral("the column %1 is given twice").arg(quotedCell(name)));
                continue;
            }
            seen[column] = true;
            header_[h] = column;
        }
        if (!seen[csvColumnWithRole(columns_, CsvRole::RecordNumber)])
            addError(row.line, 0,
                     QStringLiteral("the header has no column \"number\"; each row names its %1 "
                                    "by number")
                         .arg(QLatin1String(Traits::kWhat)));
        // The reverse map answers whether a column was given and in which cell, which the checks
        // of code texts and club names need.
        headerOfColumn_.assign(columns_.size(), -1);
        for (std::size_t h = 0; h < header_.size(); ++h) {
            if (header_[h] >= 0)
                headerOfColumn_[header_[h]] = int(h);
        }
        return errors_.size() == errorsBefore;
    }

    QString unknownColumnMessage(const QString& name) const {
        if (name.isEmpty())
            return QStringLiteral("the column has no name");
        // Names must match exactly in case, and the exact search has failed by now, so a match
        // found here differs in case only and is offered as the likely meaning.
        for (const CsvColumn<Record>& column : columns_) {
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return QStringLiteral("unknown column %1; did you mean %2?")
                    .arg(quotedCell(name), quotedCell(column.name));
        }
        const bool ofTheOtherFile = std::is_same_v<Record, PlayerRecord>
                                        ? csvColumnNamed(teamCsvColumns(), name) >= 0
                                        : csvColumnNamed(playerCsvColumns(), name) >= 0;
        if (ofTheOtherFile)
            return QStringLiteral("unknown column %1; it is a column of %2")
                .arg(quotedCell(name), QLatin1String(Traits::kOtherFile));
        return QStringLiteral("unknown column %1; the columns are those that export writes")
            .arg(quotedCell(name));
    }

    // The row's record number, 0 (error told) when it names none or repeats an earlier row.
    int recordNumber(const CsvDocument::Row& row, std::vector<qsizetype>& lineOfNumber) {
        // Neither index is checked for -1, because readHeader refuses a file without this column.
        const int h = headerOfColumn_[csvColumnWithRole(columns_, CsvRole::RecordNumber)];
        const QByteArrayView cell = row.cells[h].text;
        int number = 0;
        const NumberFault fault = readCellNumber(cell, number);
        if (fault != NumberFault::None) {
            addError(row.line, h + 1, numberFaultMessage(fault, cell));
            return 0;
        }
        // The range is checked before the number is used as an index into lineOfNumber.
        if (number < 1 || number > Traits::kHighestNumber) {
            addError(row.line, h + 1,
                     QStringLiteral("%1 is no %2 number: the game numbers them 1 to %3")
                         .arg(number)
                         .arg(QLatin1String(Traits::kWhat))
                         .arg(Traits::kHighestNumber));
            return 0;
        }
        // A second row for a record is an error and doesn't override the first. The number counts
        // as used even if the first row later fails on another cell.
        if (lineOfNumber[number] > 0) {
            addError(row.line, h + 1,
                     QStringLiteral("%1 %2 has a row already, on line %3")
                         .arg(QLatin1String(Traits::kWhat))
                         .arg(number)
                         .arg(lineOfNumber[number]));
            return 0;
        }
        lineOfNumber[number] = row.line;
        return number;
    }

    // Puts the row's cells into the record; false (errors told) when a cell is not sound.
    bool readRow(const CsvDocument::Row& row, Record& record) {
        // The cell readers return nothing and only add errors, so the row is judged by whether the
        // list grew. Reading goes on after a bad cell to report the others too.
        const qsizetype errorsBefore = errors_.size();
        // Kept as it was before any cell of this row, for readCodeText to pass the old code along
        // when it looks up a text.
        const Record before = record;
        // The derived columns are judged against the values of the others, so they come last.
        for (const bool derived : {false, true}) {
            for (std::size_t h = 0; h < header_.size(); ++h) {
                // No check for -1 is needed, since rows are read only after readHeader has matched
                // each header cell.
                const CsvColumn<Record>& column = columns_[header_[h]];
                const bool isDerived =
                    column.role == CsvRole::CodeText || column.role == CsvRole::ClubName;
                if (isDerived == derived)
                    readCell(row.cells[h], int(h) + 1, column, before, record);
            }
        }
        return errors_.size() == errorsBefore;
    }

    void readCell(const CsvDocument::Cell& cell, int h, const CsvColumn<Record>& column,
                  const Record& before, Record& record) {
        // Derived columns set no value of their own if the field they come from is in the file
        // too. The record number was already read by recordNumber, so its cell is passed over
        // here.
        switch (column.role) {
        case CsvRole::RecordNumber:
            return;
        case CsvRole::Text: {
            QString text = textOfCell(cell.text);
            // A text with a reason against writing it is refused here and never reaches the
            // record.
            const QString reason = unwritableTextReason(text);
            if (!reason.isEmpty())
                return addError(cell.line, h, reason);
            // Blanks around a forename give a warning, not an error: the row still counts and the
            // text is stored with them.
            if constexpr (std::is_same_v<Record, PlayerRecord>) {
                if (column.text == &PlayerRecord::forename &&
                    (text.startsWith(u' ') || text.endsWith(u' ')))
                    warnings_.append(placed(cell.line, h,
                                            QStringLiteral("%1 starts or ends with blanks, which "
                                                           "the next load of the game takes off "
                                                           "a forename")
                                                .arg(quotedCell(text))));
            }
            record.*column.text = std::move(text);
            return;
        }
        case CsvRole::Number:
        // A code is taken as a plain number and is not looked up in its list, so a value without
        // an entry there is kept.
        case CsvRole::Code:
        case CsvRole::SquadSlot: {
            int value = 0;
            const NumberFault fault = readCellNumber(cell.text, value);
            if (fault != NumberFault::None)
                return addError(cell.line, h, numberFaultMessage(fault, cell.text));
            if constexpr (std::is_same_v<Record, TeamRecord>) {
                // A slot column has no number member, its pointer being null, so it must return
                // before the assignment below.
                if (column.role == CsvRole::SquadSlot) {
                    record.squad[column.slot] = static_cast<i16>(value);
                    return;
                }
            }
            record.*column.number = static_cast<i16>(value);
            return;
        }
        case CsvRole::CodeText:
            return readCodeText(textOfCell(cell.text), cell.line, h, column, before, record);
        case CsvRole::ClubName:
            if constexpr (std::is_same_v<Record, PlayerRecord>)
                readClubName(textOfCell(cell.text), cell.line, h, column, record);
            return;
        }
    }

    void readCodeText(const QString& text, qsizetype line, int h, const CsvColumn<Record>& column,
                      const Record& before, Record& record) {
        const CodeList& codes = *column.codes;
        // With the code column in the file, the code decides and the text only has to agree with
        // it. Without it, the text is what sets the code.
        const int codeHeader = headerOfColumn_[column.partner];
        if (codeHeader >= 0) {
            // This is already the code from this row, because derived columns are read in the
            // second pass.
            const int code = record.*column.number;
            if (codes.textOf(code) != text)
                addError(line, h,
                         QStringLiteral("%1 does not agree with the code %2 in column %3 (%4), "
                                        "which stands for %5; change both, or leave one of the "
                                        "two columns out")
                             .arg(quotedCell(text))
                             .arg(code)
                             .arg(codeHeader + 1)
                             .arg(columns_[column.partner].name,
                                  codes.hasCode(code) ? quotedCell(codes.textOf(code))
                                                      : QStringLiteral("no entry of its list")));
            return;
        }
        // A negative result means that the text belongs to no entry, and the record then keeps its
        // code.
        const int code = codes.codeForText(text, before.*column.number);
        if (code < 0) {
            QString message = QStringLiteral("%1 is no %2 of the game's list")
                                  .arg(quotedCell(text), column.label.toLower());
            // Lists of up to ten entries are spelled out in the message; longer ones would swamp
            // it.
            if (codes.size() <= 10)
                message += QStringLiteral(" (%1)").arg(codes.texts().join(QStringLiteral(", ")));
            return addError(line, h, message);
        }
        record.*column.number = static_cast<i16>(code);
    }

    // The club's name must be that of its team, as this import leaves it or as it was; empty
    // for a club that is no team.
    void readClubName(const QString& text, qsizetype line, int h, const CsvColumn<Record>& column,
                      const PlayerRecord& record) {
        // The name is only checked and never moves a player. Without a club column the club is the
        // one the record had, and a new player has the default one.
        const int club = record.club;
        const QString name = teamName(result_, club);
        // Both names are accepted so that a players' file exported before a team was renamed still
        // fits. If the teams' file renames club 7 from Rovers to United, either name passes for
        // its players.
        if (text == name || text == teamName(original_, club))
            return;
        const int clubHeader = headerOfColumn_[column.partner];
        addError(line, h,
                 QStringLiteral("%1 does not agree with the club %2%3, %4; a player moves with "
                                "the column \"club\", and clubName may be left out")
                     .arg(quotedCell(text))
                     .arg(club)
                     .arg(clubHeader >= 0 ? QStringLiteral(" in column %1").arg(clubHeader + 1)
                                          : QString())
                     .arg(name.isEmpty() ? QStringLiteral("which is no team")
                                         : QStringLiteral("which is %1").arg(quotedCell(name))));
    }

    GameData& result_;
    // Only read: it tells which records are new and what the teams were called before the import.
    const GameData& original_;
    const CsvFile& file_;
    QList<ImportError>& errors_;
    QList<ImportError>& warnings_;
    // Refers to the shared list that is built once, so the places kept in the maps below stay
    // valid.
    const std::vector<CsvColumn<Record>>& columns_;
    std::vector<int> header_;         // header cell -> column, -1 for none
    std::vector<int> headerOfColumn_; // column -> header cell, -1 when not given
};

} // namespace

QString importErrorLine(const ImportError& error) {
    QString line = error.file + QStringLiteral(": ");
    if (error.line > 0) {
        line += QStringLiteral("line %1").arg(error.line);
        if (error.column > 0) {
            line += QStringLiteral(", column %1 (%2")
                        .arg(error.column)
                        .arg(spreadsheetColumnName(error.column));
            if (!error.columnName.isEmpty())
                line += QStringLiteral(", ") + error.columnName;
            line += u')';
        }
        line += QStringLiteral(": ");
    }
    return line + error.message;
}

ImportResult importCsv(GameData& data, const CsvFile* players, const CsvFile* teams) {
    ImportResult result;
    // All changes go into this copy while the caller's data serves as the original to compare
    // with, so a failure in either file leaves the data as it was. A null file pointer means that
    // this table isn't imported.
    auto imported = std::make_unique<GameData>(data);
    // Teams first: the players' club names are judged against the imported teams.
    if (teams)
        TableImport<TeamTableTraits>(*imported, data, *teams, result.errors, result.warnings)
            .run(result.counts.teamsChanged, result.counts.teamsCreated);
    if (players)
        TableImport<PlayerTableTraits>(*imported, data, *players, result.errors, result.warnings)
            .run(result.counts.playersChanged, result.counts.playersCreated);
    // Nothing was taken over, so counts and warnings about the dropped copy would mislead; only
    // the errors are returned.
    if (!result.ok()) {
        result.counts = {};
        result.warnings.clear();
        return result;
    }
    data = std::move(*imported);
    return result;
}

QString textOfCell(QByteArrayView cell) {
    // Undoes the export's guard by taking off one apostrophe at most: '=SUM gives =SUM, and ''Ace
    // gives 'Ace.
    if (cell.startsWith('\''))
        cell = cell.sliced(1);
    return cellText(cell);
}

std::optional<i16> numberOfCell(QByteArrayView cell) {
    // Follows the same rules as the import of number cells: "12.0" gives 12, while an empty cell,
    // "12.5" and "40000" give nothing.
    int value = 0;
    if (readCellNumber(cell, value) != NumberFault::None)
        return std::nullopt;
    return static_cast<i16>(value);
}

} // namespace quilbo::datatool

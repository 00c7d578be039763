/*
 * Converts blocks of cells to and from tab-separated text, and works out what a paste or a
 * fill-down would store without storing it. A GridCell holds places in the view: grid.rows turns
 * its row into a model row, which recordNumber() turns into a record number, while grid.columns
 * gives the model column directly. The planners read or check the target cells in turn and drop
 * the assignments gathered so far at the first refusal, so a plan never holds part of a refused
 * edit.
 */
#include "CellBlocks.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <set>

namespace quilbo::tables {
namespace {

// The context of this file's texts.
struct CellBlocks {
    Q_DECLARE_TR_FUNCTIONS(quilbo::tables::CellBlocks)
};

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// A quoted cell from `start` (its opening mark): its text and the place after its closing mark;
// nullopt when the marks do not close right before a tab, a line end or the end of the text, so
// that the mark is part of an unquoted text.
std::optional<std::pair<QString, qsizetype>> quotedCell(const QString& text, qsizetype start) {
    QString cell;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        if (text[i] != u'"') {
            cell += text[i];
            continue;
        }
        // Two marks in a row stand for one: "a""b" in the text gives the cell a"b. The extra step
        // skips the second mark, which would otherwise count as the closing one.
        if (i + 1 < text.size() && text[i + 1] == u'"') {
            cell += u'"';
            ++i;
            continue;
        }
        // The place returned is that of the tab or line end itself, not the one after it, so
        // readTabSeparated() still sees the separator and ends the cell there.
        if (i + 1 == text.size() || text[i + 1] == u'\t' || isLineEnd(text[i + 1]))
            return std::pair{cell, i + 1};
        return std::nullopt;
    }
    return std::nullopt;
}

// A mark further inside a cell needs no quoting, because the reader gives a mark a meaning only at
// the start of a cell: a"b is written as it is.
bool needsQuotes(const QString& cell) {
    return cell.startsWith(u'"') || cell.contains(u'\t') || cell.contains(u'\r') ||
           cell.contains(u'\n');
}

} // namespace

// Rows keep their own lengths and are not padded. Empty text gives no rows, a lone line end gives
// one row with one empty cell, and a, tab, tab, b gives the three cells a, empty and b.
QList<QStringList> readTabSeparated(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // False from the first character of a cell until its separator, so that a later mark is plain
    // text. rowOpen tells whether anything has been read since the last line end.
    bool atCellStart = true;
    bool rowOpen = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (atCellStart && c == u'"') {
            // When the marks do not close properly, control falls through and the mark is added as
            // an ordinary character: "ab"c stays whole, marks included.
            if (auto quoted = quotedCell(text, i)) {
                cell = std::move(quoted->first);
                i = quoted->second;
                atCellStart = false;
                rowOpen = true;
                continue;
            }
        }
        if (c == u'\t') {
            row.append(std::exchange(cell, {}));
            atCellStart = true;
            rowOpen = true;
            ++i;
        } else if (isLineEnd(c)) {
            row.append(std::exchange(cell, {}));
            rows.append(std::exchange(row, {}));
            atCellStart = true;
            rowOpen = false;
            // CR LF is taken as one line end; taken as two, it would add a row with one empty cell
            // after each line.
            i += c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
        } else {
            cell += c;
            atCellStart = false;
            rowOpen = true;
            ++i;
        }
    }
    // Keeps a last row without a line end. Text ending in a tab counts too: a and a tab give two
    // cells, the second empty.
    if (rowOpen) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

QString writeTabSeparated(const QList<QStringList>& rows) {
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& cell : row) {
            if (needsQuotes(cell)) {
                // The inner marks are doubled before the outer ones are added, so the outer ones
                // stay single: "x becomes """x".
                QString quoted = cell;
                quoted.replace(u'"', QStringLiteral("\"\""));
                cells.append(u'"' + quoted + u'"');
            } else {
                cells.append(cell);
            }
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

QString copiedText(const RecordTableModel& records, const CellGrid& grid,
                   std::span<const GridCell> selected, bool withHeaders) {
    // The sets sort the cells and drop duplicates, so the order of selection has no effect. With
    // (0,0) and (2,3) selected, the rows are 0 and 2 and the columns 0 and 3: the text is a two by
    // two block with (0,3) and (2,0) empty, and row 1 is left out.
    const std::set<GridCell> cells(selected.begin(), selected.end());
    std::set<int> rowPlaces;
    std::set<int> columnPlaces;
    for (const GridCell& cell : cells) {
        rowPlaces.insert(cell.row);
        columnPlaces.insert(cell.column);
    }
    QList<QStringList> rows;
    if (withHeaders && !cells.empty()) {
        QStringList captions;
        for (const int place : columnPlaces)
            captions.append(records.caption(grid.columns[std::size_t(place)]));
        rows.append(captions);
    }
    for (const int rowPlace : rowPlaces) {
        const int number = records.recordNumber(grid.rows[std::size_t(rowPlace)]);
        QStringList texts;
        for (const int columnPlace : columnPlaces) {
            texts.append(cells.count({rowPlace, columnPlace})
                             ? records.shownText(number, grid.columns[std::size_t(columnPlace)])
                             : QString());
        }
        rows.append(texts);
    }
    return writeTabSeparated(rows);
}

CellPlan planPaste(const RecordTableModel& records, const CellGrid& grid, GridCell from,
                   std::span<const GridCell> selected, const QString& text) {
    CellPlan plan;
    const QList<QStringList> block = readTabSeparated(text);
    // Empty text gives a plan with neither cells nor a refusal.
    if (block.isEmpty())
        return plan;
    // Reads one text for one cell and adds it to the plan. On a refusal it discards the cells
    // already accepted and returns false, which ends the caller's loop.
    const auto read = [&](GridCell place, const QString& cellText) {
        const int number = records.recordNumber(grid.rows[std::size_t(place.row)]);
        const int column = grid.columns[std::size_t(place.column)];
        CellRefusal refusal;
        if (std::optional<datatool::FieldValue> value =
                records.readText(number, column, cellText, &refusal)) {
            plan.cells.push_back({number, column, std::move(*value)});
            return true;
        }
        plan.cells.clear();
        plan.refusal = std::move(refusal);
        return false;
    };

    // One value into each of several selected cells.
    if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
        // Sorted by row, then column, so that the refusal reported is the topmost and leftmost
        // one, whatever order the selection came in. `from` plays no part here.
        std::vector<GridCell> cells(selected.begin(), selected.end());
        std::sort(cells.begin(), cells.end());
        for (const GridCell& cell : cells) {
            if (!read(cell, block.front().front()))
                break;
        }
        return plan;
    }

    // The widest row decides whether the block fits, as rows may differ in length. The block is
    // not empty here, so there is a largest element to dereference.
    const qsizetype width =
        std::max_element(block.begin(), block.end(), [](const auto& a, const auto& b) {
            return a.size() < b.size();
        })->size();
    // `from` must lie within the grid, since it is used as an index before the size checks.
    const int fromNumber = records.recordNumber(grid.rows[std::size_t(from.row)]);
    const int fromColumn = grid.columns[std::size_t(from.column)];
    // With 10 rows shown, from.row 8 and a block of 3 rows, 8 + 3 is more than 10: the message
    // then says 3 rows against the 2 that are left.
    if (from.row + block.size() > qsizetype(grid.rows.size())) {
        // Two rows at least, since the first fits.
        plan.refusal = CellRefusal{
            CellRefusal::Reason::Unreadable,
            CellBlocks::tr("The text holds %1 rows, and the table shows only %2 from %3 on")
                .arg(block.size())
                .arg(qsizetype(grid.rows.size()) - from.row)
                .arg(records.recordName(fromNumber))};
        return plan;
    }
    if (from.column + width > qsizetype(grid.columns.size())) {
        plan.refusal = CellRefusal{
            CellRefusal::Reason::Unreadable,
            CellBlocks::tr("The text holds %1 columns, and the table shows only %2 from %3 on")
                .arg(width)
                .arg(qsizetype(grid.columns.size()) - from.column)
                .arg(records.caption(fromColumn))};
        return plan;
    }
    // A row shorter than the widest one leaves the cells to its right out of the plan, so they
    // keep their values instead of being cleared.
    for (qsizetype r = 0; r < block.size(); ++r) {
        for (qsizetype c = 0; c < block[r].size(); ++c) {
            if (!read({from.row + int(r), from.column + int(c)}, block[r][c]))
                return plan;
        }
    }
    return plan;
}

CellPlan planFillDown(const RecordTableModel& records, const CellGrid& grid,
                      std::span<const GridCell> selected) {
    CellPlan plan;
    std::map<int, std::vector<int>> rowsByColumn;
    for (const GridCell& cell : selected)
        rowsByColumn[cell.column].push_back(cell.row);
    std::vector<GridCell> targets;
    std::map<int, datatool::FieldValue> topValues;
    for (auto& [columnPlace, rowPlaces] : rowsByColumn) {
        // Puts the topmost row, in the view's order, at the front. With rows 5, 3 and 4 selected,
        // the value of row 3 goes to rows 4 and 5. A column with one selected cell yields no
        // targets.
        std::sort(rowPlaces.begin(), rowPlaces.end());
        const int column = grid.columns[std::size_t(columnPlace)];
        const int topNumber = records.recordNumber(grid.rows[std::size_t(rowPlaces.front())]);
        topValues[columnPlace] = records.value(topNumber, column);
        for (std::size_t i = 1; i < rowPlaces.size(); ++i)
            targets.push_back({rowPlaces[i], columnPlace});
    }
    // The targets were gathered column by column; sorting them by row first makes the first
    // refusal the same one a reader going along the rows would meet.
    std::sort(targets.begin(), targets.end());
    for (const GridCell& target : targets) {
        const int number = records.recordNumber(grid.rows[std::size_t(target.row)]);
        const int column = grid.columns[std::size_t(target.column)];
        // Tested per target, so a column that cannot be edited does not stop the fill when just
        // one of its cells is selected. Values are passed on as they are, without a trip through
        // text.
        if (!records.column(column).isEditable()) {
            // The same words as a paste or a typed edit would have.
            CellRefusal refusal;
            records.readText(number, column, QString(), &refusal);
            plan.cells.clear();
            plan.refusal = std::move(refusal);
            return plan;
        }
        plan.cells.push_back({number, column, topValues[target.column]});
    }
    return plan;
}

} // namespace quilbo::tables

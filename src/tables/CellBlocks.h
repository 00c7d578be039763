#pragma once

#include "RecordTableModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace quilbo::tables {

// Tab-separated text, as spreadsheet programs put cells on the clipboard: one line per row
// (CR LF, LF or CR), cells between tabs, a cell that holds a tab, a line break or starts with a
// quotation mark in quotation marks with its own marks doubled. One line end after the last row
// is not a row of its own.
QList<QStringList> readTabSeparated(const QString& text);
QString writeTabSeparated(const QList<QStringList>& rows);

// The cells of a table as its view shows them.
struct CellGrid {
    std::vector<int> rows;    // rows of the RecordTableModel, in the view's order
    std::vector<int> columns; // columns of the model shown, in the view's order
};
// A place in the grid: positions in its rows and columns.
struct GridCell {
    int row = 0;
    int column = 0;
    auto operator<=>(const GridCell&) const = default;
};

// The selected cells as tab-separated text: the rows and columns that hold a selected cell, in
// the grid's order, each cell as the table shows it (a cell between selected ones that is not
// selected itself stays empty); with `withHeaders` the columns' captions come first.
QString copiedText(const RecordTableModel& records, const CellGrid& grid,
                   std::span<const GridCell> selected, bool withHeaders);

// What a paste or a fill would store, or why it cannot: the first cell that cannot take its
// value, in the order of the rows, then of the columns.
struct CellPlan {
    std::vector<CellAssignment> cells;
    std::optional<CellRefusal> refusal;
};

// The pasted text from the cell `from` rightwards and down, over as many rows and columns as the
// text holds; a text of one value into every selected cell when several are selected. Every cell
// is read first: the block must fit the grid, and every value its cell.
CellPlan planPaste(const RecordTableModel& records, const CellGrid& grid, GridCell from,
                   std::span<const GridCell> selected, const QString& text);

// In each column, the selected cells below its topmost selected cell take that cell's value.
CellPlan planFillDown(const RecordTableModel& records, const CellGrid& grid,
                      std::span<const GridCell> selected);

} // namespace quilbo::tables

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <deque>
#include <span>
#include <vector>

namespace quilbo::datatool {

// A CSV document as spreadsheet programs write it: UTF-8 with or without a byte-order mark;
// comma or semicolon separators, told from the header row; CR LF, LF or CR line ends; quoted
// fields holding separators, doubled quotation marks and line breaks. Cells keep their text
// exactly: nothing is trimmed.
class CsvDocument {
public:
    struct Cell {
        QByteArrayView text; // UTF-8, the quotation marks undone
        qsizetype line = 0;  // the line the cell starts on
    };
    struct Row {
        qsizetype line = 0; // lines count from 1, as a text editor shows them
        std::span<const Cell> cells;
    };
    struct Error {
        qsizetype line = 0;
        int column = 0; // counted from 1; 0 for the line as a whole
        QString message;
    };

    // Rows whose cells are all empty (blank lines) are left out. On a fault the document holds
    // the rows before it and error() says where and what.
    static CsvDocument read(const QByteArray& bytes);

    bool hasError() const { return !error_.message.isEmpty(); }
    const Error& error() const { return error_; }
    char separator() const { return separator_; }
    bool hadByteOrderMark() const { return hadByteOrderMark_; }
    qsizetype rowCount() const { return qsizetype(rows_.size()); }
    // Row 0 is the header.
    Row row(qsizetype index) const;

private:
    struct RowSpan {
        qsizetype line;
        std::size_t first;
        std::size_t count;
    };
    class Reader;

    QByteArray source_;                // the cells point into it
    std::deque<QByteArray> unescaped_; // cells whose doubled quotation marks were undone
    std::vector<Cell> cells_;
    std::vector<RowSpan> rows_;
    char separator_ = ',';
    bool hadByteOrderMark_ = false;
    Error error_;
};

// A cell's text decoded from UTF-8 exactly as it stands: a byte-order mark at its start stays a
// character (QString::fromUtf8 would drop it, and so change the cell unseen).
QString cellText(QByteArrayView cell);

// The offset of the first byte that is not part of well-formed UTF-8, -1 when there is none.
qsizetype firstInvalidUtf8(QByteArrayView bytes) noexcept;

// "A" for column 1, "Z" for 26, "AA" for 27: the column as a spreadsheet heads it.
QString spreadsheetColumnName(int column);

} // namespace quilbo::datatool

#pragma once

#include "model/GameData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quilbo::datatool {

// One CSV field: quoted, with its quotation marks doubled, when it holds a comma, a quotation
// mark or a line break.
QString csvField(const QString& text);

// How text cells are written: for spreadsheets, a text that starts with =, +, -, @, a tab, a
// carriage return or an apostrophe gets an apostrophe in front, so that a spreadsheet program
// does not run it as a formula (and a reader can always remove exactly one); raw, unchanged.
enum class CsvText { ForSpreadsheets, Raw };
QString spreadsheetText(const QString& text);

// The rows and columns of an export: the records by number in the order given, and the fields
// by their keys in the order given (a team's "squad" as its twenty slots). `number` is always
// written, first when it is not among the fields, so that import can read the file back.
struct CsvSelection {
    std::vector<int> numbers;
    QStringList fields;
};

// UTF-8 CSV with a header row and CR LF line ends. Players 1 to the highest player number, each
// code followed by the text the editor shows for it and the club by its team's name.
QByteArray playersCsv(const GameData& data, CsvText text = CsvText::ForSpreadsheets);
// Teams 1 to the last team loaded, the squad as twenty columns.
QByteArray teamsCsv(const GameData& data, CsvText text = CsvText::ForSpreadsheets);
// The same for the chosen rows and columns only.
QByteArray playersCsv(const GameData& data, const CsvSelection& selection,
                      CsvText text = CsvText::ForSpreadsheets);
QByteArray teamsCsv(const GameData& data, const CsvSelection& selection,
                    CsvText text = CsvText::ForSpreadsheets);

} // namespace quilbo::datatool

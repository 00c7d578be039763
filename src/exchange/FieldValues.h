#pragma once

#include "model/Fields.h"
#include "model/GameData.h"
#include "model/Records.h"

#include <QString>
#include <variant>

namespace quilbo::datatool {

// The value of one field of a record: a number, or a text.
using FieldValue = std::variant<i16, QString>;

// The fields that comparisons and patches name by key: every field but the record's own number
// (its place in the table) and, for teams, the squad, which is handled by its members. nullptr
// for any other key.
const PlayerField* comparedPlayerField(const QString& key);
const TeamField* comparedTeamField(const QString& key);

FieldValue valueOf(const PlayerRecord& player, const PlayerField& field);
FieldValue valueOf(const TeamRecord& team, const TeamField& field);
// The value must be of the field's kind: a text for a text field, a number for any other.
void setValue(PlayerRecord& player, const PlayerField& field, const FieldValue& value);
void setValue(TeamRecord& team, const TeamField& field, const FieldValue& value);

// A value for messages: a number, followed by its code's text when `codes` has an entry for it
// ("1 (Australia)"), or a text in quotation marks.
QString valueText(const FieldValue& value, const CodeList* codes = nullptr);

// Empty when the game's files can hold the text as a name; otherwise why they cannot.
QString unwritableTextReason(const QString& text);

// A text for messages, in double quotation marks, with line breaks, control characters and
// other invisible ones written as escapes (\r, \u0081), so that one message stays one line and
// shows what the text holds.
QString quotedText(const QString& text);
// The same for a cell of a file, of which at most kQuotedCellLength characters are shown, then
// "..." and its length: a cell may be megabytes long.
inline constexpr qsizetype kQuotedCellLength = 80;
QString quotedCell(const QString& text);

} // namespace quilbo::datatool

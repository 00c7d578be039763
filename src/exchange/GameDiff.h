#pragma once

#include "exchange/GamePatch.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quilbo::datatool {

// What differs between two games, as the patch that turns the first into the second.
GamePatch diffGames(const GameData& a, const GameData& b);

// A value of the field as diff shows it: a club with the name of its team in `data`
// ("2 (Larkhaven Dolphins)"), a code with its text ("1 (Australia)"), a text in quotation marks.
QString shownValue(const GameData& data, RecordKind kind, const QString& field,
                   const FieldValue& value);

// One line per difference, players first, each record in number order, e.g.
//   player 12 (Marlow Pencroft): batSkill 45 -> 47
//   player 1201 (Ivo Surcroft): only in B
//   team 3 (Larkhaven Dolphins): squad +17 (Ivo Surcroft) -230 (Ann Lee)
// and "squad slots 17, 0, 230 -> 230, 17" when the slots changed in a way that the members
// added and removed do not tell.
QStringList diffLines(const GamePatch& diff, const GameData& a, const GameData& b);

// The same differences as a JSON document, with the records' names and the two directories.
QByteArray diffJson(const GamePatch& diff, const GameData& a, const GameData& b,
                    const QString& directoryA, const QString& directoryB);

} // namespace quilbo::datatool

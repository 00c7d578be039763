#pragma once

#include "exchange/GamePatch.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quilbo::datatool {

// What differs between two games, as the patch that turns the first into the second.
GamePatch diffGames(const GameData& a, const GameData& b);

// A value of the field as diff shows it: a club with the name of its team in `data`
// ("2 (Larkhaven Dolphins)"), a code with its text ("1 (Australia)"), a text in quotation marks.
QString shownValue(const GameData& data, RecordKind kind, const QString& field,
                   const FieldValue& value);

// One difference as diff lists it: a field of a record that both games hold, a squad's members
// or its slots, or a record that only one game holds.
struct DiffRow {
    enum class Kind { Field, SquadMembers, SquadSlots, OnlyInA, OnlyInB };
    Kind kind = Kind::Field;
    RecordKind record = RecordKind::Player;
    int number = 0;
    QString label; // "player 12 (Marlow Pencroft)" in B, or in A when B holds nothing there
    QString field; // the field's key, "squad" for both kinds of squad row; empty for a record
    // Field: the values as shownValue() gives them; SquadSlots: the slots, "17, 0, 230" or "none".
    QString before;
    QString after;
    // SquadMembers: the members that only B holds and those that only A holds, "17 (Ivo Surcroft)".
    QStringList added;
    QStringList removed;
    // The change's index in the diff's changes, or the record's in its list of created (OnlyInB)
    // or removed (OnlyInA) records of its kind.
    int index = -1;
};

// The differences, players first, each record in number order, each record's fields in field
// order.
QList<DiffRow> diffRows(const GamePatch& diff, const GameData& a, const GameData& b);

// "player 12 (Marlow Pencroft): batSkill 45 -> 47", as diffLines() gives it.
QString diffLine(const DiffRow& row);

// One line per difference, players first, each record in number order, e.g.
//   player 12 (Marlow Pencroft): batSkill 45 -> 47
//   player 1201 (Ivo Surcroft): only in B
//   team 3 (Larkhaven Dolphins): squad +17 (Ivo Surcroft) -230 (Ann Lee)
// and "squad slots 17, 0, 230 -> 230, 17" when the slots changed in a way that the members
// added and removed do not tell.
QStringList diffLines(const GamePatch& diff, const GameData& a, const GameData& b);
// The same lines as one text, each ended by a line feed; empty when the games are the same.
QString diffText(const GamePatch& diff, const GameData& a, const GameData& b);

// The same differences as a JSON document, with the records' names and the two directories.
QByteArray diffJson(const GamePatch& diff, const GameData& a, const GameData& b,
                    const QString& directoryA, const QString& directoryB);

} // namespace quilbo::datatool

/*
 * Builds the bytes of players.dat and teams.dat in memory for tests, and reads and writes whole
 * files. Records start as lists of values, so a test can alter one line before lines() joins them.
 * Numbers derive from the player number or home country, which makes a misplaced field show up. A
 * full file is its records followed by the matching end marker of empty lines.
 */
#pragma once

// Builders for the lines of players.dat and teams.dat, so that each test shows only the lines
// that matter to it.

#include "files/GameFiles.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace quilbo::test {

// The line end follows the last value too, so records can be joined by plain concatenation. An
// empty list gives no bytes.
inline QByteArray lines(const QList<QByteArray>& values, const QByteArray& end = "\r\n") {
    QByteArray out;
    for (const QByteArray& value : values)
        out += value + end;
    return out;
}

// The 17 number fields of a player record, in file order.
inline QList<QByteArray> playerFields(int seed) {
    QList<QByteArray> fields;
    // Seed 3 gives 300 to 316, so no two fields of a player, nor of players with different seeds,
    // are equal.
    for (int i = 0; i < 17; ++i)
        fields.append(QByteArray::number(seed * 100 + i));
    return fields;
}

// The 21 lines of a player record as values (without line ends).
inline QList<QByteArray> playerValues(const QByteArray& number, const QByteArray& forename,
                                      const QByteArray& surname, const QList<QByteArray>& fields) {
    return QList<QByteArray>{number, "#", forename + "#", surname + "#"} + fields;
}

inline QByteArray playerRecord(int number, const QByteArray& forename = "Ann",
                               const QByteArray& surname = "Smith") {
    return lines(playerValues(QByteArray::number(number), forename, surname, playerFields(number)));
}

inline QByteArray playersEnd() {
    return QByteArray("\r\n").repeated(kPlayerRecordLines);
}

// The 30 lines of a team record as values.
inline QList<QByteArray> teamValues(const QByteArray& name, const QByteArray& abbreviation,
                                    int homeCountry, int lineEight, const QList<int>& squad = {}) {
    // Ten lines come before the squad. Home country 7 gives 7, 71, 72 and 73 on the fourth to
    // seventh lines.
    QList<QByteArray> values{"0",
                             name + "#",
                             abbreviation + "#",
                             QByteArray::number(homeCountry),
                             QByteArray::number(homeCountry * 10 + 1),
                             QByteArray::number(homeCountry * 10 + 2),
                             QByteArray::number(homeCountry * 10 + 3),
                             QByteArray::number(lineEight),
                             "0",
                             "0"};
    // Slots beyond the given squad are filled with 0, and players beyond kSquadSlots are left out,
    // so the record length stays fixed.
    for (int slot = 0; slot < kSquadSlots; ++slot)
        values.append(QByteArray::number(slot < squad.size() ? squad[slot] : 0));
    return values;
}

inline QByteArray teamRecord(const QByteArray& name, int homeCountry, int lineEight,
                             const QList<int>& squad = {}) {
    return lines(teamValues(name, name.left(3), homeCountry, lineEight, squad));
}

inline QByteArray teamsEnd() {
    return QByteArray("\r\n").repeated(kTeamsEndMarkerLines);
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the paths only; no file is read or written until the game is saved.
inline void pointAt(GameData& data, const QString& directory) {
    data.dataDirectory = directory;
    data.playersFilePath = directory + QStringLiteral("/players.dat");
    data.teamsFilePath = directory + QStringLiteral("/teams.dat");
}

} // namespace quilbo::test

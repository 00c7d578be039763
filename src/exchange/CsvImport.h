#pragma once

#include "model/GameData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace quilbo::datatool {

// A CSV file to import, as export writes it (any subset of its columns, `number` always).
struct CsvFile {
    QString name; // as messages show it
    QByteArray bytes;
};

// Why an import was refused: the place in the file and the reason.
struct ImportError {
    QString file;
    qsizetype line = 0;
    int column = 0;     // counted from 1; 0 when the line as a whole is meant
    QString columnName; // the header of that column, when known
    QString message;

    bool operator==(const ImportError&) const = default;
};

// "players.csv: line 4, column 11 (K, batSkill): "4x" is not a number"
QString importErrorLine(const ImportError& error);

struct ImportCounts {
    int playersChanged = 0; // rows that changed a player the game held
    int playersCreated = 0;
    int teamsChanged = 0;
    int teamsCreated = 0;
};

struct ImportResult {
    QList<ImportError> errors; // when not empty, nothing was changed
    // What was imported as it stands but will not read back so (a forename with blanks at either
    // end, which loading takes off).
    QList<ImportError> warnings;
    ImportCounts counts;
    bool ok() const { return errors.isEmpty(); }
};

// Reads teams, then players, into the game: each row changes the columns it has of the record
// its number names, or creates that record (the counters rise to match, and records between the
// last one and the new one come out blank). A code may be given by its text column alone. Any
// error leaves `data` as it was. Either file may be missing.
ImportResult importCsv(GameData& data, const CsvFile* players, const CsvFile* teams);

// The text that a text cell stands for: one leading apostrophe is removed, since export puts one
// before every text that starts with a character a spreadsheet reads as a formula, or with an
// apostrophe itself.
QString textOfCell(QByteArrayView cell);

// The number a number cell holds: a whole decimal number, blanks around it, nullopt when it holds
// none that fits 16 bits.
std::optional<i16> numberOfCell(QByteArrayView cell);

} // namespace quilbo::datatool

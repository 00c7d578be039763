#pragma once

// The property the CSV import fuzzer checks, shared with the regression test that replays its
// corpus and every input it ever found fault with.

#include "FuzzBaseGame.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace quilbo::fuzz {

// One fuzz input holds both files: players.csv, this separator, teams.csv (which may be left
// out).
inline constexpr char kCsvFileSeparator[] = "\n~teams.csv~\n";

struct CsvInput {
    QByteArray players;
    QByteArray teams;
};
CsvInput splitCsvInput(const QByteArray& input);
QByteArray joinCsvInput(const QByteArray& players, const QByteArray& teams);

// Imports the files into a copy of `base`. Empty when a refused import left the game as it was,
// or when an accepted one exports to cells that read as the imported ones (clubName aside, which
// follows the teams) and its export imports into `base` again to the same game; otherwise what
// went wrong.
QString csvImportFault(const GameData& base, const CsvInput& input);

} // namespace quilbo::fuzz

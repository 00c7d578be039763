#pragma once

// The property the game-file fuzzer checks, shared with the regression test that replays every
// input the fuzzer ever found fault with.

#include <QByteArray>
#include <QString>

namespace quilbo::fuzz {

// One fuzz input holds both files: players.dat, this separator, teams.dat.
inline constexpr char kFileSeparator[] = "\n~teams.dat~\n";

struct GameFileInput {
    QByteArray players;
    QByteArray teams;
};
GameFileInput splitInput(const QByteArray& input);
QByteArray joinInput(const QByteArray& players, const QByteArray& teams);

// Loads the two files into blank tables, saves, loads the saved bytes into blank tables and saves
// again. Empty when the second save equals the first and the second load holds everything the
// first one loaded; otherwise what went wrong.
QString roundTripFault(const GameFileInput& input);

// Every line of the input read as a number line by the quick reader of the writer's own form and
// by the general reader: empty when they agree.
QString numberReadingFault(const QByteArray& input);

} // namespace quilbo::fuzz

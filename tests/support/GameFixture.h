#pragma once

#include "model/GameEditor.h"

#include <QFile>
#include <QList>
#include <memory>

namespace quilbo::test {

// The one game of a test and the edit layer that changes it, as the program holds them.
struct Game {
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
    std::unique_ptr<GameEditor> editor = std::make_unique<GameEditor>(*data);
};

// Every entry of both tables and the two counters are equal (the paths are not compared).
inline bool sameRecords(const GameData& a, const GameData& b) {
    for (int n = 0; n <= PlayerTable::kHighestNumber; ++n)
        if (!(*a.players.find(n) == *b.players.find(n)))
            return false;
    for (int t = 1; t <= TeamTable::kSize; ++t)
        if (!(*a.teams.find(t) == *b.teams.find(t)))
            return false;
    return a.highestPlayerNumber == b.highestPlayerNumber && a.teamCounter == b.teamCounter;
}

inline QList<int> squadOf(const GameData& data, int team) {
    QList<int> slots;
    for (i16 number : data.teams.find(team)->squad)
        slots.append(number);
    return slots;
}

// The bytes of a game file as it is on disk; empty when it cannot be read.
inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace quilbo::test

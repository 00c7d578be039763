#pragma once

#include "main/SmallGame.h"
#include "support/GameFixture.h"
#include "tables/CellBlocks.h"
#include "tables/RecordTableModel.h"

#include <QList>
#include <numeric>

namespace quilbo::test {

// A game that shows the tables' cases:
//   players  1 Ann Archer       Namibia (code 29)  Sydney Swans  bat skill -3 (outside 0 - 60)
//            2 Sur2 (no forename) Australia        Sydney Swans  bat skill 30
//            3 Fore3 Sur3       no nationality (0)  Sydney Swans
//            4 Jörg Brackinghe  England            Lions (4)     bat skill 45
//            5 René Freeman     Namibia (code 13)  no club       bat skill 45
//            6 Zoë adams        England            Lions (5)     bat skill 60
//            7 none: a gap
//            8 Marlow Smith     Australia          Perth Hawks   bat skill 60
//            9 Ivo Smithers     India              club 2, in no squad (stale)   bat skill 5
//           10 Ann Zeta         Australia          Perth Hawks   bat skill 30
//   teams    1 Sydney Swans (Australia), 2 Perth Hawks (Australia), 3 Full XI (England; its 20
//            slots hold numbers of no player), 4 Lions (England), 5 Lions (India)
inline void fillTableGame(GameData& data) {
    const auto put = [&data](int number, const char* forename, const char* surname, int nationality,
                             int batSkill) {
        PlayerRecord& player = *data.players.find(number);
        player = makePlayer(number, QString::fromUtf8(forename), QString::fromUtf8(surname));
        player.nationality = static_cast<i16>(nationality);
        player.batSkill = static_cast<i16>(batSkill);
    };
    put(1, "Ann", "Archer", 29, -3);
    put(2, "", "Sur2", 1, 30);
    put(3, "Fore3", "Sur3", 0, 30);
    put(4, "Jörg", "Brackinghe", 2, 45);
    put(5, "René", "Freeman", 13, 45);
    put(6, "Zoë", "adams", 2, 60);
    put(8, "Marlow", "Smith", 1, 60);
    put(9, "Ivo", "Smithers", 3, 5);
    put(10, "Ann", "Zeta", 1, 30);
    data.players.find(1)->batHand = 1;
    data.players.find(9)->club = 2;
    data.highestPlayerNumber = 10;
    putTeam(data, 1, QStringLiteral("Sydney Swans"), 1, {1, 2, 3});
    putTeam(data, 2, QStringLiteral("Perth Hawks"), 1, {8, 10});
    putTeam(data, 3, QStringLiteral("Full XI"), 2, {});
    for (int slot = 0; slot < kSquadSlots; ++slot)
        data.teams.find(3)->squad[std::size_t(slot)] = static_cast<i16>(101 + slot);
    putTeam(data, 4, QStringLiteral("Lions"), 2, {4});
    putTeam(data, 5, QStringLiteral("Lions"), 3, {6});
    data.teams.find(6)->number = 6;
    data.teamCounter = 7;
}

// The record numbers of the rows, in their order.
inline QList<int> numbersOf(const std::vector<int>& numbers) {
    return QList<int>(numbers.begin(), numbers.end());
}

// The record numbers of the model's rows, in their order.
inline QList<int> rowNumbers(const tables::RecordTableModel& records) {
    QList<int> numbers;
    for (int row = 0; row < records.rowCount(); ++row)
        numbers.append(records.recordNumber(row));
    return numbers;
}

// Every row and every column of the model, in its own order.
inline tables::CellGrid fullGrid(const tables::RecordTableModel& records) {
    tables::CellGrid grid;
    grid.rows.resize(std::size_t(records.rowCount()));
    std::iota(grid.rows.begin(), grid.rows.end(), 0);
    grid.columns.resize(std::size_t(records.columnCount()));
    std::iota(grid.columns.begin(), grid.columns.end(), 0);
    return grid;
}

// The model's column of that field key; -1 for none.
inline int columnOf(const tables::RecordTableModel& records, const char* key) {
    for (int column = 0; column < records.columnCount(); ++column) {
        if (qstrcmp(records.column(column).key(), key) == 0)
            return column;
    }
    return -1;
}

} // namespace quilbo::test

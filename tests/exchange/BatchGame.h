#pragma once

// The small game that the batch scripts' tests run on.
#include "model/GameData.h"

#include <QList>
#include <QString>
#include <memory>

namespace quilbo::test {

struct BatchPlayerValues {
    const char* forename;
    const char* surname;
    int nationality;
    int club;
    int batSkill;
    int bowlType;
    int bowlSkill;
    int birthYear;
    int potential;
};

// Lions (1, Australia, wealth 15) hold Ann Able, Ben Baker and Cal Cole; Tigers (2, England,
// wealth 40) hold Dan Dean and Eve Évans; Bears (3, England, wealth 5) hold no one; Fay Fox is in
// no squad. Ben Baker's nationality is the first Namibia (13), Cal Cole's the second (29).
inline std::unique_ptr<GameData> batchGame() {
    static const BatchPlayerValues kPlayers[] = {
        {"Ann", "Able", 2, 1, 45, 9, 30, 2006, 12},  {"Ben", "Baker", 13, 1, 39, 7, 25, 1999, 8},
        {"Cal", "Cole", 29, 1, 59, 8, 55, 2004, 15}, {"Dan", "Dean", 2, 2, 40, 1, 44, 2001, 10},
        {"Eve", "Évans", 6, 2, 1, 5, 20, 2005, 20},  {"Fay", "Fox", 1, 0, 15, 3, 35, 1990, 0},
    };
    auto data = std::make_unique<GameData>();
    int number = 0;
    for (const BatchPlayerValues& values : kPlayers) {
        PlayerRecord& player = *data->players.find(++number);
        player.number = static_cast<i16>(number);
        player.forename = QString::fromUtf8(values.forename);
        player.surname = QString::fromUtf8(values.surname);
        player.birthDate1 = 1;
        player.birthDate2 = 6;
        player.birthDate3 = static_cast<i16>(values.birthYear);
        player.nationality = static_cast<i16>(values.nationality);
        player.club = static_cast<i16>(values.club);
        player.batPosition = 2;
        player.batSkill = static_cast<i16>(values.batSkill);
        player.batAggression = 10;
        player.bowlType = static_cast<i16>(values.bowlType);
        player.bowlSkill = static_cast<i16>(values.bowlSkill);
        player.bowlEconomy = 10;
        player.fieldSkill = 20;
        player.fieldingPosition = 3;
        player.potential = static_cast<i16>(values.potential);
    }
    data->highestPlayerNumber = static_cast<i16>(number);
    const auto team = [&data](int teamNumber, const char* name, int homeCountry, int wealth,
                              QList<i16> members) {
        TeamRecord& record = *data->teams.find(teamNumber);
        record.number = static_cast<i16>(teamNumber);
        record.name = QString::fromUtf8(name);
        record.abbreviation = record.name.left(3).toUpper();
        record.homeCountry = static_cast<i16>(homeCountry);
        record.reputation = 50;
        record.wealth = static_cast<i16>(wealth);
        record.support = 30;
        for (int slot = 0; slot < members.size(); ++slot)
            record.squad[std::size_t(slot)] = members[slot];
    };
    team(1, "Lions", 1, 15, {1, 2, 3});
    team(2, "Tigers", 2, 40, {4, 5});
    team(3, "Bears", 2, 5, {});
    data->teams.find(4)->number = 4; // the blank entry after the last team, as loading leaves it
    data->teamCounter = 5;
    return data;
}

} // namespace quilbo::test

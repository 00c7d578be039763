#pragma once

#include "files/GameSave.h"
#include "files/Settings.h"
#include "model/GameData.h"

#include <QDir>
#include <QString>
#include <initializer_list>

namespace quilbo::test {

inline PlayerRecord makePlayer(int number, const QString& forename, const QString& surname) {
    PlayerRecord player;
    player.number = static_cast<i16>(number);
    player.forename = forename;
    player.surname = surname;
    player.birthDate1 = 12;
    player.birthDate2 = 5;
    player.birthDate3 = 1990;
    player.nationality = 1;
    player.batPosition = 2;
    player.batHand = 0;
    player.batSkill = 30;
    player.batAggression = 10;
    player.bowlType = 4;
    player.bowlHand = 0;
    player.bowlSkill = 20;
    player.bowlEconomy = 8;
    player.fieldSkill = 25;
    player.fieldingPosition = 3;
    player.potential = 12;
    player.reserved = 77;
    return player;
}

inline void putTeam(GameData& data, int number, const QString& name, int homeCountry,
                    std::initializer_list<int> squad) {
    TeamRecord& team = *data.teams.find(number);
    team.name = name;
    team.abbreviation = name.left(3).toUpper();
    team.homeCountry = static_cast<i16>(homeCountry);
    team.number = static_cast<i16>(number);
    team.reputation = static_cast<i16>(10 * number);
    team.wealth = static_cast<i16>(-number);
    team.support = static_cast<i16>(100 + number);
    int slot = 0;
    for (int player : squad) {
        team.squad[slot++] = static_cast<i16>(player);
        if (player >= 1 && player <= PlayerTable::kHighestNumber)
            data.players.find(player)->club = static_cast<i16>(number);
    }
}

// A small game whose teams show the browser's cases:
//   group Australia (1): 1 Sydney Swans {1, 2, 3}, 2 Perth Hawks {17, 0, 0, 0, 230, 2500},
//                        3 Empty XI {}
//   group England (2):   4 Lions {4}, 5 Lions {5}
//   group West Indies and Mics. (8): 6 Kingston {6}
//   no team in Bangladesh (10)
// Player 1 is a second "Namibia" (29), bats left, has a negative bat skill; player 2 has no
// forename; player 3 holds codes without a list entry.
inline void fillSmallGame(GameData& data) {
    for (int number : {1, 2, 3, 4, 5, 6, 17, 230})
        *data.players.find(number) = makePlayer(number, QStringLiteral("Fore%1").arg(number),
                                                QStringLiteral("Sur%1").arg(number));
    PlayerRecord& first = *data.players.find(1);
    first.forename = QStringLiteral("Ann");
    first.surname = QStringLiteral("Archer");
    first.nationality = 29;
    first.batHand = 1;
    first.bowlHand = 0;
    first.batPosition = 6;
    first.bowlType = 7;
    first.fieldingPosition = 1;
    first.batSkill = -3;
    first.birthDate1 = 3;
    first.birthDate2 = 11;
    first.birthDate3 = 1988;
    data.players.find(2)->forename.clear();
    PlayerRecord& odd = *data.players.find(3);
    odd.nationality = 0;
    odd.batPosition = 9;
    odd.batHand = 5;
    odd.bowlType = 12;
    odd.bowlHand = -1;
    odd.fieldingPosition = 0;
    data.highestPlayerNumber = 230;

    putTeam(data, 1, QStringLiteral("Sydney Swans"), 1, {1, 2, 3});
    putTeam(data, 2, QStringLiteral("Perth Hawks"), 1, {17, 0, 0, 0, 230, 2500});
    putTeam(data, 3, QStringLiteral("Empty XI"), 1, {});
    putTeam(data, 4, QStringLiteral("Lions"), 2, {4});
    putTeam(data, 5, QStringLiteral("Lions"), 2, {5});
    putTeam(data, 6, QStringLiteral("Kingston"), 8, {6});
    data.teams.find(7)->number = 7;
    data.teamCounter = 8;
}

// Takes the member out of a slot (1-based) as a squad command would, closing the gap.
inline void removeSlotFromTeam(GameData& data, int team, int slot) {
    Squad& squad = data.teams.find(team)->squad;
    for (int i = slot - 1; i + 1 < kSquadSlots; ++i)
        squad[i] = squad[i + 1];
    squad[kSquadSlots - 1] = 0;
}

// The small game saved into `folder` (made when it is not there), as a test's game folder; false
// when it could not be written.
inline bool writeSmallGame(const QString& folder) {
    GameData game;
    fillSmallGame(game);
    game.dataDirectory = folder;
    derivePaths(game);
    return QDir().mkpath(folder) && saveNewGame(game).ok;
}

} // namespace quilbo::test

#pragma once

// A small game for the tests of merging and applying, and the three games of a merge made from
// it.
#include "exchange/GameDiff.h"
#include "model/GameData.h"
#include "model/SquadOperations.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace quilbo::test {

using GameEdit = std::function<void(GameData&)>;

// Eight players and three teams: 1 Ann Lee, 2 Bo Ray, 3 Cy Moss in team 1 Lions (Australia);
// 4 Di Park, 5 Ed Fry in team 2 Tigers (England); 6 Flo Dunn in team 3 Bears (India); 7 Gus Hale
// and 8 Hal Tibbs in no squad. Player n has bat skill 10 n and nationality 1.
inline std::unique_ptr<GameData> smallGame() {
    static const QStringList names = {"Ann Lee", "Bo Ray",   "Cy Moss",  "Di Park",
                                      "Ed Fry",  "Flo Dunn", "Gus Hale", "Hal Tibbs"};
    auto data = std::make_unique<GameData>();
    for (int n = 1; n <= 8; ++n) {
        PlayerRecord& player = *data->players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = names[n - 1].section(u' ', 0, 0);
        player.surname = names[n - 1].section(u' ', 1, 1);
        player.nationality = 1;
        player.batPosition = 1;
        player.bowlType = 1;
        player.fieldingPosition = 1;
        player.batSkill = static_cast<i16>(10 * n);
        player.fieldSkill = 20;
    }
    const QStringList teams = {"Lions", "Tigers", "Bears"};
    const std::vector<std::vector<int>> squads = {{1, 2, 3}, {4, 5}, {6}};
    for (int t = 1; t <= 3; ++t) {
        TeamRecord& team = *data->teams.find(t);
        team.number = static_cast<i16>(t);
        team.name = teams[t - 1];
        team.homeCountry = static_cast<i16>(t);
        for (int member : squads[std::size_t(t - 1)]) {
            putIntoFirstEmptySlot(team.squad, member);
            data->players.find(member)->club = static_cast<i16>(t);
        }
    }
    data->teams.find(4)->number = 4;
    data->highestPlayerNumber = 8;
    data->teamCounter = 5;
    return data;
}

// Moves the player out of his squad into the team's, his club following.
inline void movePlayer(GameData& data, int player, int team) {
    takeOutOfEverySquad(data, player);
    putIntoFirstEmptySlot(data.teams.find(team)->squad, player);
    data.players.find(player)->club = static_cast<i16>(team);
}

// A player of that number and name in no club, every code filled.
inline PlayerRecord namedPlayer(int number, const QString& forename, const QString& surname) {
    PlayerRecord player;
    player.number = static_cast<i16>(number);
    player.forename = forename;
    player.surname = surname;
    player.nationality = 2;
    player.batPosition = 1;
    player.bowlType = 1;
    player.fieldingPosition = 1;
    player.fieldSkill = 20;
    return player;
}

// A new player after the last, in the team's squad (none for team 0).
inline void createPlayer(GameData& data, const QString& forename, const QString& surname,
                         int team) {
    const int number = data.highestPlayerNumber + 1;
    PlayerRecord& player = *data.players.find(number);
    player = namedPlayer(number, forename, surname);
    data.highestPlayerNumber = static_cast<i16>(number);
    if (team != 0) {
        putIntoFirstEmptySlot(data.teams.find(team)->squad, number);
        player.club = static_cast<i16>(team);
    }
}

// A new team after the last, holding no one.
inline void createTeam(GameData& data, const QString& name) {
    const int number = data.loadedTeamCount() + 1;
    TeamRecord& team = *data.teams.find(number);
    team = TeamRecord{};
    team.number = static_cast<i16>(number);
    team.name = name;
    team.homeCountry = 4;
    data.teamCounter = static_cast<i16>(number + 2);
    *data.teams.find(number + 1) = TeamRecord{};
    data.teams.find(number + 1)->number = static_cast<i16>(number + 1);
}

inline std::unique_ptr<GameData> edited(const GameData& base, const GameEdit& edit) {
    auto game = std::make_unique<GameData>(base);
    if (edit)
        edit(*game);
    return game;
}

// What differs between the games, as diff's lines; empty when their records are the same.
inline QStringList differences(const GameData& expected, const GameData& actual) {
    return datatool::diffLines(datatool::diffGames(expected, actual), expected, actual);
}

} // namespace quilbo::test

/*
 * Fills a blank game by fixed formulas over the record numbers, so that each call builds the same
 * content. Players come first and enter the squad of the club they are given; the teams' own
 * fields follow and leave those squads alone. The counters are set last, to match the records
 * written.
 */
#include "FuzzBaseGame.h"

#include "model/SquadOperations.h"

namespace quilbo::fuzz {

std::unique_ptr<GameData> fuzzBaseGame() {
    // Built here rather than by the sample generator, so that the committed corpus and findings,
    // written and found against this game, keep their meaning whatever becomes of the generator.
    auto data = std::make_unique<GameData>();
    constexpr int kPlayers = 12;
    constexpr int kTeams = 3;
    for (int n = 1; n <= kPlayers; ++n) {
        PlayerRecord& player = *data->players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = QStringLiteral("Forename%1").arg(n);
        player.surname = QStringLiteral("Surname %1").arg(n);
        player.birthDate1 = static_cast<i16>(n);
        // Stays within 1 to 12: player 11 gets 12 and player 12 gets 1.
        player.birthDate2 = static_cast<i16>(1 + n % 12);
        player.birthDate3 = static_cast<i16>(1980 + n);
        player.nationality = static_cast<i16>(1 + n % 39);
        // Players 1 to 4 go to team 1, 5 to 8 to team 2, 9 and 10 to team 3; 11 and 12 get 0,
        // which is no club.
        player.club = static_cast<i16>(n <= 10 ? 1 + (n - 1) / 4 : 0);
        player.batPosition = static_cast<i16>(1 + n % 6);
        player.batHand = static_cast<i16>(n % 2);
        player.batSkill = static_cast<i16>(n * 5);
        player.batAggression = static_cast<i16>(n);
        player.bowlType = static_cast<i16>(1 + n % 9);
        player.bowlHand = static_cast<i16>((n / 2) % 2);
        player.bowlSkill = static_cast<i16>(60 - n * 4);
        player.bowlEconomy = static_cast<i16>(20 - n);
        player.fieldSkill = static_cast<i16>(10 + n * 2);
        player.fieldingPosition = static_cast<i16>(1 + n % 4);
        player.potential = static_cast<i16>(n);
        // Membership is held twice, in the player's club and in the team's squad, and both must
        // agree.
        if (player.club > 0)
            putIntoFirstEmptySlot(data->teams.find(player.club)->squad, n);
    }
    for (int t = 1; t <= kTeams; ++t) {
        TeamRecord& team = *data->teams.find(t);
        team.number = static_cast<i16>(t);
        team.name = QStringLiteral("Team %1").arg(t);
        team.abbreviation = QStringLiteral("T%1").arg(t);
        team.homeCountry = static_cast<i16>(t);
        team.reputation = static_cast<i16>(10 * t);
        team.wealth = static_cast<i16>(20 * t);
        team.support = static_cast<i16>(30 * t);
    }
    data->teams.find(kTeams + 1)->number = kTeams + 1; // as the loader leaves it
    data->highestPlayerNumber = kPlayers;
    // The counter stands two above the last team: 5 for three teams, with the numbered but
    // otherwise blank entry 4 in between.
    data->teamCounter = kTeams + 2;
    return data;
}

} // namespace quilbo::fuzz

#pragma once

#include "finder/PlayerFinderWindow.h"
#include "model/GameData.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "ui/ControlTable.h"

#include <QListWidget>
#include <memory>

namespace quilbo::test {

// A small game: team 1 "Ashford Rovers" holds players 1 to 10, team 2 "Brookfield Hawks" 11 to 24
// (14 members, player 15 in slot 5), team 3 "Cindergate Kings" 25 to 27, team 4 "Dovermoor
// United" holds player 26 as well. Players 28 to 30 are in no squad; player 31 names team 3 as
// club but no squad holds him. Every surname is distinct.
inline std::unique_ptr<GameData> makeFinderGame() {
    auto data = std::make_unique<GameData>();
    const char* surnames[] = {
        "Ashby",  "Baxter", "Carver", "Dunn",   "Ellis",  "Fenn",  "Garrow", "Hale",
        "Ives",   "Jarrow", "Keel",   "Lang",   "Morrow", "Nash",  "Oakes",  "Penn",
        "Quinn",  "Rudd",   "Stone",  "Thorne", "Upton",  "Vance", "Wexley", "Yates",
        "Zeller", "adley",  "barnes", "Crane",  "Dale",   "Ewing", "Frost",
    };
    for (int n = 1; n <= 31; ++n) {
        PlayerRecord& player = *data->players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = QStringLiteral("F%1").arg(n);
        player.surname = QString::fromLatin1(surnames[n - 1]);
        player.nationality = static_cast<i16>(1 + n % 3);
        player.batPosition = static_cast<i16>(1 + n % 6);
        player.bowlType = static_cast<i16>(1 + n % 9);
        player.fieldingPosition = static_cast<i16>(1 + n % 4);
        player.batSkill = static_cast<i16>(n);
    }
    data->highestPlayerNumber = 31;
    const char* teams[] = {"Ashford Rovers", "Brookfield Hawks", "Cindergate Kings",
                           "Dovermoor United"};
    for (int t = 1; t <= 4; ++t) {
        data->teams.find(t)->name = QString::fromLatin1(teams[t - 1]);
        data->teams.find(t)->number = static_cast<i16>(t);
    }
    auto fill = [&](int team, int first, int last) {
        for (int n = first; n <= last; ++n) {
            data->teams.find(team)->squad[static_cast<std::size_t>(n - first)] =
                static_cast<i16>(n);
            data->players.find(n)->club = static_cast<i16>(team);
        }
    };
    fill(1, 1, 10);
    fill(2, 11, 24);
    fill(3, 25, 27);
    data->teams.find(4)->squad[0] = 26;
    data->players.find(31)->club = 3;
    data->teamCounter = 6;
    return data;
}

// Clicks the hit of this player in the result list; false when it is not listed.
inline bool clickHit(const QWidget* finder, int playerNumber) {
    return clickEntryCarrying(ui::control<QListWidget>(finder, "List1"), playerNumber);
}

// Searches with the finder's current choices and clicks that player's hit.
inline bool searchAndClick(const QWidget* finder, int playerNumber) {
    clickButton(finder, "Command3");
    return clickHit(finder, playerNumber);
}

} // namespace quilbo::test

#pragma once

#include "finder/PlayerFinderWindow.h"
#include "model/GameData.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/StandInMainWindow.h"
#include "ui/ControlTable.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStringList>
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

// The window's control of that name; the test program ends when there is none.
template <class T> T* child(const QWidget* window, const char* name) {
    return ui::control<T>(window, name);
}

// The texts of the result list, top to bottom.
inline QStringList hitTexts(const QWidget* finder) {
    QStringList texts;
    auto* list = child<QListWidget>(finder, "List1");
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// One finder over a game (the small one unless given), shown, with team `team` current and the
// squad list's entry `selectedMember` selected (-1: none).
struct Finder {
    explicit Finder(finder::FinderMode mode = finder::FinderMode::Add, int team = 1,
                    int selectedMember = -1)
        : Finder(makeFinderGame(), mode, team, selectedMember) {}
    explicit Finder(std::unique_ptr<GameData> game,
                    finder::FinderMode mode = finder::FinderMode::Add, int team = 1,
                    int selectedMember = -1)
        : data(std::move(game)), editor(std::make_unique<GameEditor>(*data)), squad(*data, team) {
        squad.select(selectedMember);
        showWindow(mode);
    }
    // A new window over the same game, after the squad list was rebuilt from its record.
    void rebuildWindow(finder::FinderMode mode) {
        squad.rebuild();
        showWindow(mode);
    }
    // Searches with the window's choices and lets the list lay itself out.
    QListWidget* search() {
        clickButton(window.get(), "Command3");
        QCoreApplication::processEvents();
        return list();
    }
    QListWidget* list() const { return child<QListWidget>(window.get(), "List1"); }

    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    StandInMainWindow squad;
    std::unique_ptr<finder::PlayerFinderWindow> window;

private:
    void showWindow(finder::FinderMode mode) {
        window = std::make_unique<finder::PlayerFinderWindow>(*editor, squad, mode, &squad.owner);
        window->show();
    }
};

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

#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quilbo {
struct GameData;
}

namespace quilbo::ui {

// How a window that lists records shows one of them in the main window.
struct RecordJumps {
    // Shows the player as a click in his squad would.
    std::function<void(int player)> showPlayer;
    // Shows the team and its first member; false when the team browser cannot show it.
    std::function<bool(int team)> showTeam;
};

// Shows the team; when the team browser cannot show it, tells why in a message box titled
// `title`.
void showTeamOrTellWhy(QWidget* parent, const QString& title, const RecordJumps& jumps,
                       const GameData& data, int team);

} // namespace quilbo::ui

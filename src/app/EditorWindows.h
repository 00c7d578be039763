#pragma once

#include "files/RecentGames.h"
#include "model/GameEditor.h"

class QSettings;

namespace quilbo {
class SettingsFile;
namespace mainwindow {
class MainWindow;
}
} // namespace quilbo

namespace quilbo::app {

// Connects the main window's squad commands and menu items to the windows they open, and keeps
// File > Recent Games. Lives as long as the main window. Find Player, Check Game and Batch Edit
// are made once and then raised; the main window owns them.
class EditorWindows {
public:
    // `userSettings` keeps the recent games.
    EditorWindows(GameEditor& editor, const SettingsFile& settings, QSettings& userSettings,
                  mainwindow::MainWindow& mainWindow);

    RecentGames& recentGames() { return recentGames_; }

    // Opens Batch Edit on a block of these players, as the tables' "Batch Edit Rows Shown…"
    // does with the rows they show; false when the user kept the script in the window.
    bool openBatchEditOnPlayers(const QList<int>& players);

private:
    void fillRecentGamesMenu();

    GameEditor& editor_;
    const SettingsFile& settings_;
    QSettings& userSettings_;
    mainwindow::MainWindow& mainWindow_;
    RecentGames recentGames_;
};

} // namespace quilbo::app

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
// File > Recent Games. Lives as long as the main window. Find Player, Check Game, All Players and
// All Teams are opened once and then raised; the main window owns them.
class EditorWindows {
public:
    // `userSettings` keeps the recent games and the layout of the table windows.
    EditorWindows(GameEditor& editor, const SettingsFile& settings, QSettings& userSettings,
                  mainwindow::MainWindow& mainWindow);

    RecentGames& recentGames() { return recentGames_; }

private:
    void fillRecentGamesMenu();

    GameEditor& editor_;
    const SettingsFile& settings_;
    QSettings& userSettings_;
    mainwindow::MainWindow& mainWindow_;
    RecentGames recentGames_;
};

} // namespace quilbo::app

#pragma once

#include "files/RecentGames.h"
#include "model/GameEditor.h"

#include <memory>

class QSettings;

namespace quilbo {
class SettingsFile;
namespace mainwindow {
class MainWindow;
}
} // namespace quilbo

namespace quilbo::app {

// Connects the main window's squad commands and menu items to the windows they open, and keeps
// File > Recent Games. Lives as long as the main window. Find Player and Check Game are opened
// once and then raised; the main window owns them.
class EditorWindows {
public:
    // `userSettings` keeps the recent games.
    EditorWindows(GameEditor& editor, const SettingsFile& settings, QSettings& userSettings,
                  mainwindow::MainWindow& mainWindow);

    RecentGames& recentGames() { return recentGames_; }

    // The records as the latest opening loaded them (start-up, Options, Recent Games, a restored
    // backup), for the windows that compare with the game as it was opened.
    const GameData& openedGame() const { return *openedGame_; }

private:
    void fillRecentGamesMenu();
    void connectModWindows();

    GameEditor& editor_;
    const SettingsFile& settings_;
    mainwindow::MainWindow& mainWindow_;
    RecentGames recentGames_;
    std::unique_ptr<GameData> openedGame_;
};

} // namespace quilbo::app

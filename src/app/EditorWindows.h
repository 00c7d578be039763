#pragma once

#include "files/FolderLocks.h"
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
// File > Recent Games and the editor's presence file in the folder of the game it shows. Lives as
// long as the main window. Find Player and Check Game are opened once and then raised; the main
// window owns them.
class EditorWindows {
public:
    // `userSettings` keeps the recent games.
    EditorWindows(GameEditor& editor, const SettingsFile& settings, QSettings& userSettings,
                  mainwindow::MainWindow& mainWindow);

    RecentGames& recentGames() { return recentGames_; }

    // Tells the editors that open the folder of the game in use that this one has it open (a
    // presence file there, which blocks nobody), and tells the user when another editor has it
    // open already. Again each time the game of another folder is shown; after start-up once the
    // window is on the screen.
    void markGameFolderOpen();

private:
    void fillRecentGamesMenu();

    GameEditor& editor_;
    const SettingsFile& settings_;
    mainwindow::MainWindow& mainWindow_;
    RecentGames recentGames_;
    QString presenceFolder_;
    std::unique_ptr<EditorPresence> presence_;
};

} // namespace quilbo::app

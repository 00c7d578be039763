#pragma once

#include "finder/SquadCommands.h"
#include "model/GameData.h"

namespace quilbo {
class SettingsFile;
namespace mainwindow {
class MainWindow;
}
} // namespace quilbo

namespace quilbo::app {

// Connects the main window's squad buttons and its Options and About menu items to the windows
// they open. Lives as long as the main window.
class EditorWindows {
public:
    EditorWindows(GameData& data, const SettingsFile& settings, mainwindow::MainWindow& mainWindow);

private:
    finder::SquadCommands squadCommands_;
};

} // namespace quilbo::app

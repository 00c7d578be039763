#pragma once

#include "model/GameEditor.h"

namespace quilbo {
class SettingsFile;
namespace mainwindow {
class MainWindow;
}
} // namespace quilbo

namespace quilbo::app {

// Connects the main window's squad commands and its Options and About menu items to the windows
// they open. Lives as long as the main window.
class EditorWindows {
public:
    EditorWindows(GameEditor& editor, const SettingsFile& settings,
                  mainwindow::MainWindow& mainWindow);
};

} // namespace quilbo::app

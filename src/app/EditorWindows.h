#pragma once

#include "model/GameEditor.h"

namespace quilbo {
struct LoadReport;
class SettingsFile;
namespace mainwindow {
class MainWindow;
}
} // namespace quilbo

namespace quilbo::app {

// Connects the main window's squad commands and its menu items to the windows they open. Lives
// as long as the main window. Find Player and Check Game are opened once and then raised; the
// main window owns them.
class EditorWindows {
public:
    EditorWindows(GameEditor& editor, const SettingsFile& settings,
                  mainwindow::MainWindow& mainWindow);

    // The report of the load that brought the game in, for Check Game to tell what it left out.
    void setLoadReport(const LoadReport& report);

private:
    mainwindow::MainWindow& mainWindow_;
    const GameData& data_;
};

} // namespace quilbo::app

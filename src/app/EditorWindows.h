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

// At start-up without a game to open: the Options window in its start-up mode, with the sample
// game installed beside the program's folder offered beside it, to be copied into the user's data
// folder. The accepted directory, editor.dat written; empty when the user chose none.
QString chooseGameAtStartUp(QWidget* owner, const SettingsFile& settings,
                            const QString& programDirectory);

// Help > Help Contents…: help.txt, found from the program's folder, in the main window's one help
// window; a message box when there is none to show.
void showHelpContents(mainwindow::MainWindow& mainWindow, const QString& programDirectory);

// Connects the main window's squad commands and menu items to the windows they open, and keeps
// File > Recent Games and the editor's presence file in the folder of the game it shows. Lives as
// long as the main window. Find Player, Check Game, Batch Edit, Help Contents, All Players and All
// Teams are opened once and then raised; the main window owns them. A game folder is opened the
// same way from File > Open Game…, File > Recent Games and a folder dropped on the main window.
class EditorWindows {
public:
    // `userSettings` keeps the recent games and the layout of the table windows.
    EditorWindows(GameEditor& editor, const SettingsFile& settings, QSettings& userSettings,
                  mainwindow::MainWindow& mainWindow);

    RecentGames& recentGames() { return recentGames_; }

    // The records as the latest opening loaded them (start-up, Options, Recent Games, a restored
    // backup), for the windows that compare with the game as it was opened.
    const GameData& openedRecords() const { return *openedRecords_; }
    // Tells the editors that open the folder of the game in use that this one has it open (a
    // presence file there, which blocks nobody), and tells the user when another editor has it
    // open already. Again each time the game of another folder is shown; after start-up once the
    // window is on the screen.
    void markGameFolderOpen();

    // Opens Batch Edit on a block of these players, as the tables' "Batch Edit Rows Shown…"
    // does with the rows they show; false when the user kept the script in the window.
    bool openBatchEditOnPlayers(const QList<int>& players);

private:
    void fillRecentGamesMenu();
    void connectModWindows();
    void chooseGameToOpen();
    // As the Options window's OK opens a folder, asking first about unsaved changes.
    void openGameFolder(const QString& folder);

    GameEditor& editor_;
    const SettingsFile& settings_;
    QSettings& userSettings_;
    mainwindow::MainWindow& mainWindow_;
    RecentGames recentGames_;
    std::unique_ptr<GameData> openedRecords_;
    QString presenceFolder_;
    std::unique_ptr<EditorPresence> presence_;
};

} // namespace quilbo::app

#include "EditorWindows.h"

#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "main/MainWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/OptionsWindow.h"

#include <QAction>

namespace quilbo::app {

EditorWindows::EditorWindows(GameEditor& editor, const SettingsFile& settings,
                             mainwindow::MainWindow& mainWindow) {
    mainwindow::SquadCommands& commands = mainWindow.squadCommands();
    commands.openNewPlayerWindow = [&editor, &mainWindow] {
        newplayer::NewPlayerWindow newPlayer(&mainWindow, editor, mainWindow);
        newPlayer.exec();
    };
    const auto openFinder = [&editor, &mainWindow](finder::FinderMode mode) {
        finder::PlayerFinderWindow finder(editor, mainWindow, mode, &mainWindow);
        finder.exec();
    };
    commands.openFinderToAdd = [openFinder] { openFinder(finder::FinderMode::Add); };
    commands.openFinderToReplace = [openFinder] { openFinder(finder::FinderMode::Replace); };

    QObject::connect(mainWindow.menuItem("opt"), &QAction::triggered, &mainWindow,
                     [&editor, &settings, &mainWindow] {
                         settings::OptionsWindow::openFromMenu(&mainWindow, editor, settings,
                                                               mainWindow);
                     });
    QObject::connect(mainWindow.menuItem("abt"), &QAction::triggered, &mainWindow, [&mainWindow] {
        info::AboutWindow about(&mainWindow);
        about.exec();
    });
}

} // namespace quilbo::app

#include "EditorWindows.h"

#include "info/AboutWindow.h"
#include "main/MainWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/OptionsWindow.h"

#include <QAction>

namespace quilbo::app {

EditorWindows::EditorWindows(GameData& data, const SettingsFile& settings,
                             mainwindow::MainWindow& mainWindow)
    : squadCommands_(data, mainWindow) {
    squadCommands_.openNewPlayerWindow = [&data, &mainWindow] {
        newplayer::NewPlayerWindow newPlayer(&mainWindow, data, mainWindow);
        newPlayer.exec();
    };
    squadCommands_.attachTo(&mainWindow);
    QObject::connect(mainWindow.findChild<QAction*>(QStringLiteral("opt")), &QAction::triggered,
                     &mainWindow, [&data, &settings, &mainWindow] {
                         settings::OptionsWindow::openFromMenu(&mainWindow, data, settings,
                                                               mainWindow);
                     });
    QObject::connect(mainWindow.findChild<QAction*>(QStringLiteral("abt")), &QAction::triggered,
                     &mainWindow, [&mainWindow] {
                         info::AboutWindow about(&mainWindow);
                         about.exec();
                     });
}

} // namespace quilbo::app

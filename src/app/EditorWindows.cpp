#include "EditorWindows.h"

#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "main/MainWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/GameOpening.h"
#include "settings/OptionsWindow.h"
#include "settings/RestoreBackupWindow.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace quilbo::app {

EditorWindows::EditorWindows(GameEditor& editor, const SettingsFile& settings,
                             QSettings& userSettings, mainwindow::MainWindow& mainWindow)
    : editor_(editor), settings_(settings), mainWindow_(mainWindow), recentGames_(userSettings) {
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

    QObject::connect(mainWindow.menuItem("opt"), &QAction::triggered, &mainWindow, [this] {
        if (settings::OptionsWindow::openFromMenu(&mainWindow_, editor_, settings_, mainWindow_))
            recentGames_.opened(editor_.data().dataDirectory);
    });
    QObject::connect(mainWindow.menuItem("restoreBackup"), &QAction::triggered, &mainWindow,
                     [&editor, &mainWindow] {
                         settings::RestoreBackupWindow::openFromMenu(&mainWindow, editor,
                                                                     mainWindow);
                     });
    QObject::connect(mainWindow.recentGamesMenu(), &QMenu::aboutToShow, &mainWindow,
                     [this] { fillRecentGamesMenu(); });
    fillRecentGamesMenu();
    QObject::connect(mainWindow.menuItem("abt"), &QAction::triggered, &mainWindow, [&mainWindow] {
        info::AboutWindow about(&mainWindow);
        about.exec();
    });
}

void EditorWindows::fillRecentGamesMenu() {
    QMenu* menu = mainWindow_.recentGamesMenu();
    menu->clear();
    const QStringList folders = recentGames_.folders();
    if (folders.isEmpty()) {
        menu->addAction(QStringLiteral("No recent games"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < folders.size(); ++i) {
        const QString folder = folders[i];
        QString shown = QDir::toNativeSeparators(folder);
        shown.replace(u'&', QStringLiteral("&&"));
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(QStringLiteral("recentGame%1").arg(i + 1));
        // Opened as the Options window's OK opens a folder, asking first about unsaved changes.
        QObject::connect(item, &QAction::triggered, &mainWindow_, [this, folder] {
            if (settings::openAnotherGame(&mainWindow_, folder, editor_, settings_, mainWindow_))
                recentGames_.opened(folder);
        });
    }
}

} // namespace quilbo::app

#include "EditorWindows.h"

#include "check/CheckGameWindow.h"
#include "finder/FindPlayerWindow.h"
#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "main/MainWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/GameOpening.h"
#include "settings/OptionsWindow.h"
#include "settings/RestoreBackupWindow.h"
#include "tables/RecordTableWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace quilbo::app {

namespace {

// Beside the main window where the screen has room for it, so that what a double-click shows
// there stays in view; elsewhere the window opens where the desktop puts it.
void placeBesideMainWindow(QWidget& window, const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    if (!screen || !mainWindow.isVisible())
        return;
    const QRect room = screen->availableGeometry();
    const QRect main = mainWindow.frameGeometry();
    // The window's frame is not known before it is first shown: the main window's is near enough.
    const QSize size = window.size() + (main.size() - mainWindow.size());
    const int top =
        std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    if (main.right() + size.width() <= room.right())
        window.move(main.right() + 1, top);
    else if (main.left() - size.width() >= room.left())
        window.move(main.left() - size.width(), top);
    else if (main.bottom() + size.height() <= room.bottom())
        window.move(main.left(), main.bottom() + 1);
}

// The one window of its kind that the main window owns, made at its first use.
template <class Window, class Make>
Window& ownedWindow(mainwindow::MainWindow& mainWindow, Make make) {
    if (auto* window = mainWindow.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly))
        return *window;
    Window* window = make();
    placeBesideMainWindow(*window, mainWindow);
    return *window;
}

// As a team choice by the user shows it: the team, then its first member.
bool showTeamAndFirstMember(mainwindow::MainWindow& mainWindow, int team) {
    if (!mainWindow.showTeam(team))
        return false;
    mainWindow.selectSquadMember(0);
    return true;
}

finder::FindPlayerWindow& findPlayerWindow(mainwindow::MainWindow& mainWindow,
                                           const GameData& data) {
    return ownedWindow<finder::FindPlayerWindow>(mainWindow, [&] {
        return new finder::FindPlayerWindow(
            data, [&mainWindow](int player) { mainWindow.showPlayer(player); }, &mainWindow);
    });
}

check::CheckGameWindow& checkGameWindow(mainwindow::MainWindow& mainWindow, const GameData& data) {
    return ownedWindow<check::CheckGameWindow>(mainWindow, [&] {
        check::CheckGameWindow::Jumps jumps;
        jumps.showPlayer = [&mainWindow](int player) { mainWindow.showPlayer(player); };
        jumps.showTeam = [&mainWindow](int team) {
            return showTeamAndFirstMember(mainWindow, team);
        };
        auto* window = new check::CheckGameWindow(data, std::move(jumps), &mainWindow);
        // Findings of a game no longer open would jump to records of the one that is.
        QObject::connect(&mainWindow, &mainwindow::MainWindow::gameShown, window, [window] {
            if (window->isVisible())
                window->checkAgain();
        });
        return window;
    });
}

template <class Window>
Window& tableWindow(mainwindow::MainWindow& mainWindow, GameEditor& editor, QSettings& settings,
                    std::function<void(int)> showRecord) {
    return ownedWindow<Window>(mainWindow, [&] {
        auto* window = new Window(editor, settings, std::move(showRecord), &mainWindow);
        mainWindow.addHistoryKeysTo(*window);
        return window;
    });
}

} // namespace

EditorWindows::EditorWindows(GameEditor& editor, const SettingsFile& settings,
                             QSettings& userSettings, mainwindow::MainWindow& mainWindow)
    : editor_(editor), settings_(settings), userSettings_(userSettings), mainWindow_(mainWindow),
      recentGames_(userSettings) {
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

    QObject::connect(mainWindow.menus().options, &QAction::triggered, &mainWindow, [this] {
        if (settings::OptionsWindow::openFromMenu(&mainWindow_, editor_, settings_, mainWindow_))
            recentGames_.opened(editor_.data().dataDirectory);
    });
    QObject::connect(
        mainWindow.menus().restoreBackup, &QAction::triggered, &mainWindow, [&editor, &mainWindow] {
            settings::RestoreBackupWindow::openFromMenu(&mainWindow, editor, mainWindow);
        });
    QObject::connect(mainWindow.menus().recentGames, &QMenu::aboutToShow, &mainWindow,
                     [this] { fillRecentGamesMenu(); });
    fillRecentGamesMenu();
    QObject::connect(mainWindow.menus().about, &QAction::triggered, &mainWindow, [&mainWindow] {
        info::AboutWindow about(&mainWindow);
        about.exec();
    });
    const GameData& data = editor.data();
    QObject::connect(mainWindow.menus().findPlayer, &QAction::triggered, &mainWindow,
                     [&mainWindow, &data] { findPlayerWindow(mainWindow, data).showForSearch(); });
    QObject::connect(mainWindow.menus().checkGame, &QAction::triggered, &mainWindow,
                     [&mainWindow, &data] { checkGameWindow(mainWindow, data).showChecked(); });
    QObject::connect(mainWindow.menus().allPlayers, &QAction::triggered, &mainWindow, [this] {
        tableWindow<tables::AllPlayersWindow>(
            mainWindow_, editor_, userSettings_,
            [this](int player) { mainWindow_.showPlayer(player); })
            .showOpened();
    });
    QObject::connect(mainWindow.menus().allTeams, &QAction::triggered, &mainWindow, [this] {
        tableWindow<tables::AllTeamsWindow>(mainWindow_, editor_, userSettings_, [this](int team) {
            showTeamAndFirstMember(mainWindow_, team);
        }).showOpened();
    });
}

void EditorWindows::fillRecentGamesMenu() {
    QMenu* menu = mainWindow_.menus().recentGames;
    menu->clear();
    const QStringList folders = recentGames_.folders();
    if (folders.isEmpty()) {
        menu->addAction(
                QCoreApplication::translate("quilbo::mainwindow::MainWindow", "No recent games"))
            ->setEnabled(false);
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

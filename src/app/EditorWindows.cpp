#include "EditorWindows.h"

#include "check/CheckGameWindow.h"
#include "files/ProgramFiles.h"
#include "finder/FindPlayerWindow.h"
#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpContentsWindow.h"
#include "main/MainWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/GameOpening.h"
#include "settings/OptionsWindow.h"
#include "settings/RestoreBackupWindow.h"
#include "tables/RecordTableWindow.h"
#include "ui/Feedback.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

namespace quilbo::app {

namespace {

// The one window of its kind that the main window owns, made at its first use.
template <class Window, class Make>
Window& ownedWindow(mainwindow::MainWindow& mainWindow, Make make) {
    if (auto* window = mainWindow.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly))
        return *window;
    Window* window = make();
    // Beside the main window, so that what a double-click there shows stays in view.
    ui::placeBeside(*window, mainWindow);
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

QString chooseGameAtStartUp(QWidget* owner, const SettingsFile& settings,
                            const QString& programDirectory) {
    // Looked for only now: a start that knows its game folder does none of this.
    const settings::SampleGameOffer sample{sampleGameFolder(programDirectory), sampleCopyFolder()};
    return settings::OptionsWindow::chooseAtStartUp(owner, settings, sample);
}

void showHelpContents(mainwindow::MainWindow& mainWindow, const QString& programDirectory) {
    auto* window =
        mainWindow.findChild<info::HelpContentsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        const HelpText help = readHelpText(programDirectory);
        if (!help.problem.isEmpty()) {
            ui::showCritical(&mainWindow,
                             QCoreApplication::translate("quilbo::app::EditorWindows", "Help"),
                             help.problem);
            return;
        }
        window = &ownedWindow<info::HelpContentsWindow>(
            mainWindow, [&] { return new info::HelpContentsWindow(help.text, &mainWindow); });
    }
    window->showForReading();
}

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
    QObject::connect(mainWindow.menus().openGame, &QAction::triggered, &mainWindow,
                     [this] { chooseGameToOpen(); });
    QObject::connect(&mainWindow, &mainwindow::MainWindow::gameFolderDropped, &mainWindow,
                     [this](const QString& folder) { openGameFolder(folder); });
    QObject::connect(mainWindow.menus().recentGames, &QMenu::aboutToShow, &mainWindow,
                     [this] { fillRecentGamesMenu(); });
    fillRecentGamesMenu();
    QObject::connect(
        mainWindow.menus().helpContents, &QAction::triggered, &mainWindow,
        [&mainWindow] { showHelpContents(mainWindow, QCoreApplication::applicationDirPath()); });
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
        QObject::connect(item, &QAction::triggered, &mainWindow_,
                         [this, folder] { openGameFolder(folder); });
    }
}

void EditorWindows::chooseGameToOpen() {
    const QString folder = ui::chooseExistingFolder(
        {.parent = &mainWindow_,
         .title = QCoreApplication::translate("quilbo::app::EditorWindows", "Open Game"),
         .startFolder = editor_.data().dataDirectory});
    if (!folder.isEmpty())
        openGameFolder(folder);
}

void EditorWindows::openGameFolder(const QString& folder) {
    if (settings::openAnotherGame(&mainWindow_, folder, editor_, settings_, mainWindow_))
        recentGames_.opened(folder);
}

} // namespace quilbo::app

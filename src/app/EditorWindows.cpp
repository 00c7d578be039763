/*
 * Connects the main window's menu actions and squad commands to the windows they open. Windows
 * that stay open beside the main window are made at first use, owned by it and found again among
 * its children; the others run as dialogs or through their own openFromMenu. The constructor makes
 * all the connections, and later work starts from signals. Two things follow the open game: a copy
 * of its records as loaded, which merging and saving a patch compare with, and a mark in its
 * folder that tells other editors it is in use.
 */
#include "EditorWindows.h"

#include "batch/BatchEditWindow.h"
#include "check/CheckGameWindow.h"
#include "files/ProgramFiles.h"
#include "finder/FindPlayerWindow.h"
#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpContentsWindow.h"
#include "main/MainWindow.h"
#include "mods/ApplyPatchWindow.h"
#include "mods/CompareWindow.h"
#include "mods/MergeModWindow.h"
#include "mods/SavePatchWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/GameOpening.h"
#include "settings/OptionsWindow.h"
#include "settings/RestoreBackupWindow.h"
#include "tables/RecordTableWindow.h"
#include "ui/Feedback.h"
#include "ui/RecentMenu.h"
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
    // The search goes by class among direct children. So each kind of window needs a class of its
    // own, and `make` must give the window mainWindow as its parent, or the next call would not
    // find it and would make a second one.
    if (auto* window = mainWindow.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly))
        return *window;
    Window* window = make();
    // Beside the main window, so that what a double-click there shows stays in view.
    ui::placeBeside(*window, mainWindow);
    return *window;
}

finder::FindPlayerWindow& findPlayerWindow(mainwindow::MainWindow& mainWindow,
                                           const GameData& data) {
    // `make` runs before ownedWindow returns, so it may capture locals by reference. The inner
    // callback is kept by the window and therefore captures only mainWindow, which owns that
    // window.
    return ownedWindow<finder::FindPlayerWindow>(mainWindow, [&] {
        return new finder::FindPlayerWindow(
            data, [&mainWindow](int player) { mainWindow.showPlayer(player); }, &mainWindow);
    });
}

// How the windows that list records show one in the main window.
ui::RecordJumps recordJumps(mainwindow::MainWindow& mainWindow) {
    ui::RecordJumps jumps;
    jumps.showPlayer = [&mainWindow](int player) { mainWindow.showPlayer(player); };
    // As a team choice by the user shows it: the team, then its first member.
    jumps.showTeam = [&mainWindow](int team) {
        // A team that can't be shown leaves the squad selection alone, and the caller is told by
        // the false.
        if (!mainWindow.showTeam(team))
            return false;
        mainWindow.selectSquadMember(0);
        return true;
    };
    return jumps;
}

check::CheckGameWindow& checkGameWindow(mainwindow::MainWindow& mainWindow, GameEditor& editor) {
    return ownedWindow<check::CheckGameWindow>(mainWindow, [&] {
        auto* window = new check::CheckGameWindow(editor, recordJumps(mainWindow), &mainWindow);
        // Done inside `make`, and so once for each window. On every opening it would add the keys
        // and the connection below again, and one new game would set off several checks.
        mainWindow.addHistoryKeysTo(*window);
        // Findings of a game no longer open would jump to records of the one that is.
        QObject::connect(&mainWindow, &mainwindow::MainWindow::gameShown, window, [window] {
            if (window->isVisible())
                window->checkAgain();
        });
        return window;
    });
}

batch::BatchEditWindow& batchEditWindow(mainwindow::MainWindow& mainWindow, GameEditor& editor,
                                        QSettings& userSettings) {
    return ownedWindow<batch::BatchEditWindow>(mainWindow, [&] {
        auto* window =
            new batch::BatchEditWindow(editor, userSettings, recordJumps(mainWindow), &mainWindow);
        mainWindow.addHistoryKeysTo(*window);
        return window;
    });
}

// All Players or All Teams; `furnish` adds to the window once it is made.
template <class Window>
Window& tableWindow(mainwindow::MainWindow& mainWindow, GameEditor& editor, QSettings& settings,
                    std::function<void(int)> showRecord,
                    const std::function<void(Window&)>& furnish = {}) {
    // When the window exists already, `showRecord` and `furnish` go unused. `make` runs at most
    // once in a call, which is why `showRecord` can be moved out of it.
    return ownedWindow<Window>(mainWindow, [&] {
        auto* window = new Window(editor, settings, std::move(showRecord), &mainWindow);
        mainWindow.addHistoryKeysTo(*window);
        if (furnish)
            furnish(*window);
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
    // Looked up here first because the text is read only when there is no window yet. If reading
    // fails, no window is made, so the next request tries the file again.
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
        // ownedWindow searches once more, finds nothing, and then makes and places the window.
        window = &ownedWindow<info::HelpContentsWindow>(
            mainWindow, [&] { return new info::HelpContentsWindow(help.text, &mainWindow); });
    }
    window->showForReading();
}

// The connections have the main window as their context, so they end with it and not with this
// object. This object must therefore live as long as those signals can arrive.
EditorWindows::EditorWindows(GameEditor& editor, const SettingsFile& settings,
                             QSettings& userSettings, mainwindow::MainWindow& mainWindow)
    : editor_(editor), settings_(settings), userSettings_(userSettings), mainWindow_(mainWindow),
      recentGames_(userSettings) {
    mainwindow::SquadCommands& commands = mainWindow.squadCommands();
    commands.openNewPlayerWindow = [&editor, &mainWindow] {
        // Lives on the stack and is gone once exec returns, so each opening starts with a new
        // window.
        newplayer::NewPlayerWindow newPlayer(&mainWindow, editor, mainWindow);
        newPlayer.exec();
    };
    // The captured references name the caller's objects, not locals of the constructor, so they
    // still hold when a command runs later. Both commands below keep a copy of this lambda.
    const auto openFinder = [&editor, &mainWindow](finder::FinderMode mode) {
        finder::PlayerFinderWindow finder(editor, mainWindow, mode, &mainWindow);
        finder.exec();
    };
    commands.openFinderToAdd = [openFinder] { openFinder(finder::FinderMode::Add); };
    commands.openFinderToReplace = [openFinder] { openFinder(finder::FinderMode::Replace); };

    QObject::connect(mainWindow.menus().options, &QAction::triggered, &mainWindow, [this] {
        // The folder is read from the editor after the window has closed, since the game may have
        // changed while it was open.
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
    // Filled now as well, so the menu has its entries before it is first about to show.
    fillRecentGamesMenu();
    QObject::connect(
        mainWindow.menus().helpContents, &QAction::triggered, &mainWindow,
        [&mainWindow] { showHelpContents(mainWindow, QCoreApplication::applicationDirPath()); });
    QObject::connect(mainWindow.menus().about, &QAction::triggered, &mainWindow, [&mainWindow] {
        info::AboutWindow about(&mainWindow);
        about.exec();
    });
    connectModWindows();
    // Taken once and used by every later search, so it holds only as long as the editor keeps its
    // game in the same object.
    const GameData& data = editor.data();
    QObject::connect(mainWindow.menus().findPlayer, &QAction::triggered, &mainWindow,
                     [&mainWindow, &data] { findPlayerWindow(mainWindow, data).showForSearch(); });
    QObject::connect(mainWindow.menus().checkGame, &QAction::triggered, &mainWindow,
                     [&mainWindow, &editor] { checkGameWindow(mainWindow, editor).showChecked(); });
    QObject::connect(mainWindow.menus().batchEdit, &QAction::triggered, &mainWindow, [this] {
        batchEditWindow(mainWindow_, editor_, userSettings_).showForEditing();
    });
    QObject::connect(mainWindow.menus().allPlayers, &QAction::triggered, &mainWindow, [this] {
        // The rows shown, in Batch Edit as the players of a block.
        const auto addBatchEdit = [this](tables::AllPlayersWindow& window) {
            // Runs only when the window is made, so reopening All Players does not add the entry a
            // second time.
            QMenu& rows = window.rowMenu();
            rows.addSeparator();
            QAction* batchEdit = rows.addAction(QCoreApplication::translate(
                "quilbo::app::EditorWindows", "&Batch Edit Rows Shown\u2026"));
            batchEdit->setObjectName(QStringLiteral("batchEditRowsShown"));
            QObject::connect(batchEdit, &QAction::triggered, &window, [this, &window] {
                // Read when the action is chosen, so the block gets the rows shown at that moment
                // and not those shown when the menu was built.
                const std::vector<int> shown = window.shownNumbers();
                openBatchEditOnPlayers(QList<int>(shown.begin(), shown.end()));
            });
        };
        tableWindow<tables::AllPlayersWindow>(mainWindow_, editor_, userSettings_,
                                              recordJumps(mainWindow_).showPlayer, addBatchEdit)
            .showOpened();
    });
    QObject::connect(mainWindow.menus().allTeams, &QAction::triggered, &mainWindow, [this] {
        tableWindow<tables::AllTeamsWindow>(
            mainWindow_, editor_, userSettings_,
            [showTeam = recordJumps(mainWindow_).showTeam](int team) { showTeam(team); })
            .showOpened();
    });
    // After the opening's own messages, once the game is on the screen.
    QObject::connect(
        &mainWindow, &mainwindow::MainWindow::gameShown, &mainWindow,
        [this] { markGameFolderOpen(); }, Qt::QueuedConnection);
}

// Makes the Batch Edit window if there is none yet, so it works whether or not the menu command
// was used before.
bool EditorWindows::openBatchEditOnPlayers(const QList<int>& players) {
    return batchEditWindow(mainWindow_, editor_, userSettings_).openOnPlayers(players);
}

void EditorWindows::connectModWindows() {
    // Every opening replaces the game; the records it loaded are kept as they were.
    openedRecords_ = std::make_unique<GameData>(editor_.data());
    QObject::connect(&editor_, &GameEditor::gameReplaced, &mainWindow_,
                     [this] { openedRecords_ = std::make_unique<GameData>(editor_.data()); });

    const mainwindow::MenuActions& menus = mainWindow_.menus();
    // What was typed in the last tenth of a second is in the records before a window reads them.
    QObject::connect(menus.compareWithGame, &QAction::triggered, &mainWindow_, [this] {
        mainWindow_.writeBackEdits();
        QString folder;
        // Null means that there is no game to compare with, and the handler returns before a
        // window is made. `folder` is filled in by the same call.
        std::unique_ptr<GameData> there =
            mods::CompareWindow::chooseGame(&mainWindow_, editor_.data(), folder);
        if (!there)
            return;
        mods::CompareWindow& compare = ownedWindow<mods::CompareWindow>(mainWindow_, [this] {
            auto* window = new mods::CompareWindow(editor_, recordJumps(mainWindow_), &mainWindow_);
            mainWindow_.addHistoryKeysTo(*window);
            return window;
        });
        // An open Compare window is used again and takes over the other game, so a second
        // comparison replaces the first.
        compare.compareWith(folder, std::move(there));
    });
    QObject::connect(menus.mergeMod, &QAction::triggered, &mainWindow_, [this] {
        mainWindow_.writeBackEdits();
        mods::MergeModWindow::openFromMenu(&mainWindow_, editor_, *openedRecords_);
    });
    QObject::connect(menus.applyPatch, &QAction::triggered, &mainWindow_, [this] {
        mainWindow_.writeBackEdits();
        mods::ApplyPatchWindow::openFromMenu(&mainWindow_, editor_);
    });
    QObject::connect(menus.saveChangesAsPatch, &QAction::triggered, &mainWindow_, [this] {
        // The patch is the difference between the loaded records and the present ones, so an edit
        // not yet written back would be missing from it.
        mainWindow_.writeBackEdits();
        mods::SavePatchWindow::openFromMenu(&mainWindow_, editor_.data(), *openedRecords_);
    });
}

void EditorWindows::markGameFolderOpen() {
    const QString folder = editor_.data().dataDirectory;
    // gameShown can come again for the same folder. Returning here keeps the mark in place and
    // spares the user a repeated message.
    if (folder.isEmpty() || folder == presenceFolder_)
        return;
    // The old folder's mark is given up first; the assignment below alone would make the new mark
    // while the old one still stood.
    presence_.reset();
    presenceFolder_ = folder;
    // Asked before this editor leaves its own mark, so that it can't be listed among the others.
    const QList<LockHolder> others = otherEditorsIn(folder);
    presence_ = std::make_unique<EditorPresence>(folder);
    if (others.isEmpty())
        return;
    QStringList holders;
    for (const LockHolder& other : others)
        holders << other.described();
    // Shown only after the mark is set, so this editor is already announced while the message
    // waits. Both values go into one arg call, which fills the places in a single pass: a folder
    // name containing %2 stays as it is.
    ui::showInformation(
        &mainWindow_, QCoreApplication::translate("quilbo::app::EditorWindows", "Game in Use"),
        QCoreApplication::translate(
            "quilbo::app::EditorWindows",
            "The game in %1 is open in another editor too: %2.\n\nYou can go on. Before either "
            "editor saves over a change that the other one has saved, it asks.")
            .arg(QDir::toNativeSeparators(folder), holders.join(QStringLiteral("; "))));
}

void EditorWindows::fillRecentGamesMenu() {
    // "No recent games" is looked up in the main window's translation context, unlike the other
    // texts here. Under this file's context its translation would not be found.
    ui::fillRecentMenu(
        *mainWindow_.menus().recentGames, recentGames_.folders(),
        QCoreApplication::translate("quilbo::mainwindow::MainWindow", "No recent games"),
        QStringLiteral("recentGame"), &mainWindow_,
        [this](const QString& folder) { openGameFolder(folder); });
}

void EditorWindows::chooseGameToOpen() {
    const QString folder = ui::chooseExistingFolder(
        {.parent = &mainWindow_,
         .title = QCoreApplication::translate("quilbo::app::EditorWindows", "Open Game"),
         .startFolder = editor_.data().dataDirectory});
    // An empty path means that no folder was chosen, and the open game stays.
    if (!folder.isEmpty())
        openGameFolder(folder);
}

// The folder dialog, a dropped folder and the recent list all end here. A folder enters the recent
// list only when the opening reports success, so a refused or failed one is not remembered.
void EditorWindows::openGameFolder(const QString& folder) {
    if (settings::openAnotherGame(&mainWindow_, folder, editor_, settings_, mainWindow_))
        recentGames_.opened(folder);
}

} // namespace quilbo::app

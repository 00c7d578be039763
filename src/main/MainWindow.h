#pragma once

#include "EditHistory.h"
#include "MainWindowControls.h"
#include "SquadCommands.h"
#include "files/GameSave.h"
#include "files/OpenedGame.h"
#include "model/GameEditor.h"
#include "ui/MainWindowLinks.h"
#include "ui/RecordFields.h"

#include <QMainWindow>
#include <array>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace quilbo::ui {
class ClickablePicture;
}

namespace quilbo::mainwindow {

class DiskWatch;

// The editor's main window `main`: the team browser (group and team lists, team panel, squad
// list), the player sheet, the 100 ms write-back of both panels into the records, the menus and
// the save and exit commands. It holds no records: it looks them up by number and changes them
// through the GameEditor.
class MainWindow : public QMainWindow, public ui::CurrentSquad, public ui::MainWindowReset {
    Q_OBJECT
public:
    static constexpr int kWriteBackIntervalMs = 100;

    explicit MainWindow(GameEditor& editor, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The client area below the menu bar; every control is a child of it.
    QWidget* clientArea() const { return client_; }

    // The four squad buttons' commands; the program tells them how to open their windows.
    SquadCommands& squadCommands() { return squadCommands_; }

    // The menus and their items; the program connects the items that open other windows and
    // fills File > Recent Games.
    const MenuActions& menus() const { return menus_; }

    // Programmatic selections: each runs its list's handler exactly once, also when the entry is
    // already selected; a position without an entry changes nothing and runs nothing.
    void selectGroup(int position);
    void selectTeamEntry(int position);

    // The handlers of the three lists.
    void chooseGroup();
    void chooseTeam();
    void showSelectedSquadMember();

    // One tick of Timer1: copies the player sheet and the team panel into their records.
    void writeBackEdits();

    // The save command; true when both files were written. When a file changed on disk since
    // the game was read, when no backup can be made, or when the folder cannot be written, it
    // asks first.
    bool saveGameFiles();
    // Opens the files of the game in use again as they are on disk (asking first when that would
    // drop unsaved changes); true when they were read.
    bool reloadFromDisk();

    // What the files layer keeps about the opening of the game in use.
    const OpenedGame& openedGame() const { return opened_; }
    // The notice of a change on disk, while it is shown in the status bar.
    QWidget* diskChangeNotice() const;
    // Looks for changes on disk now, as the watch does after a signal.
    void checkDiskNow();

    // The undo history of the records; its clean state is the saved game.
    EditHistory& history() { return history_; }
    // Undo and redo, after what was typed in the last tenth of a second has become a step.
    void undo();
    void redo();
    // Gives another window of the editor the keys of Undo and Redo (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y),
    // acting on this history as the Edit menu does.
    void addHistoryKeysTo(QWidget& window);

    // Shows the team in the team browser as the user picks it (its group, then the team); false
    // when the team cannot be shown (no such team, or a home country without a group).
    bool showTeam(int teamNumber);
    // Shows the player on the sheet: selected in the shown squad when it holds him, else without
    // a selection. A number that holds no player shows the squad's first member instead.
    void showPlayerOfShownTeam(int playerNumber);
    // Shows the player as a click in his squad would: his group, his team (his club when its squad
    // holds him, else the last team whose squad does), him selected, the sheet filled. A player in
    // no squad is shown on the sheet with the team panel left as it is.
    void showPlayer(int playerNumber);

    // The shown player and team (the numbers in Label3 and lblteamno); nullopt before any is shown.
    std::optional<int> shownPlayerNumber() const { return shownPlayer_; }
    std::optional<int> shownTeamNumber() const { return shownTeam_; }

    // Centres the window on its screen and shows it.
    void showCentred();

    // ui::CurrentSquad
    QWidget* ownerWindow() override { return this; }
    int currentTeamNumber() const override;
    int squadListSize() const override;
    int selectedMemberPosition() const override;
    int selectedMemberPlayerNumber() const override;
    void showCurrentTeamAgain() override;
    void selectSquadMember(int position) override;

    // ui::MainWindowReset; also the end of start-up.
    void gameOpened(OpenedGame opened) override;
    void backupRestored() override;
    void setMainWindowTitle(const QString& title) override;
    void showFirstGroupAfterReload() override;
    bool mayOpenAnotherGame() override;

Q_SIGNALS:
    // Another game (or, at start-up, the first) is shown: what a window listed from the records
    // before belongs to a game no longer open.
    void gameShown();
    // A folder was dropped on the window, to be opened as the game to edit; signalled once the
    // drop is over, so that what opening it asks is asked outside the drag.
    void gameFolderDropped(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The controls the code works with, found once after the window is built from its table.
    struct Controls {
        QComboBox* groupList = nullptr;
        QComboBox* teamList = nullptr;
        QListWidget* squadList = nullptr;
        QLabel* teamNumber = nullptr;
        QLabel* playerNumber = nullptr;
        QLineEdit* teamName = nullptr;
        QLineEdit* abbreviation = nullptr;
        QComboBox* homeCountry = nullptr;
        std::array<QLineEdit*, 3> teamNumbers{}; // in the order of kTeamNumberControls
        ui::PlayerFieldBoxes sheet;
        ui::ClickablePicture* firstBanner = nullptr;
        ui::ClickablePicture* secondBanner = nullptr;
        QPushButton* addNewPlayer = nullptr;
        QPushButton* addExistingPlayer = nullptr;
        QPushButton* replacePlayer = nullptr;
        QPushButton* deletePlayer = nullptr;
    };
    void findControls();
    void buildMenus();
    void connectHandlers();
    void fillTeamList();
    void fillSquadList(int teamNumber);
    void showEditedRecords(const EditView& view);
    // The lists, the team panel and the sheet show the records as they are now, keeping what is
    // selected and shown; no list's handler runs.
    void showRecordsAgain();
    void showPlayerWithoutSelection(int playerNumber);
    void showPlayerOnSheet(const PlayerRecord& player);
    void showTeamInPanel(const TeamRecord& team);
    void clearPlayerSheet();
    void showRangeMarks();
    void clearTeamPanel();
    void writeBackPlayer(int playerNumber);
    void writeBackTeam(int teamNumber);
    void showHelpMessage();
    // A drag or drop of a game folder, wherever on the window: true when it was one.
    bool takeFolderDrop(QEvent* event);
    // Asks the question with Yes (save first), No and Cancel; true when what was asked for may go
    // on: No, or Yes and the save succeeded.
    bool askToSaveFirst(const QString& title, const QString& question);
    // Asks whether to save; true when the window may close.
    bool askToSaveBeforeClosing();
    // When the save would replace text or records that the opening could not read, asks first;
    // true when the save may go on.
    bool mayDropWhatWasNotRead();
    // The save, and the questions it may raise before anything is written.
    bool save(SaveOptions options);
    enum class DiskChoice { Overwrite, Reload, Cancel };
    DiskChoice askAboutChangesOnDisk(const QList<DiskChange>& changes);
    bool askToSaveWithoutBackup(const QString& reason);
    bool askToSaveInPlace();
    bool mayDropUnsavedChanges();

    GameEditor& editor_;
    const GameData& data_;
    QWidget* client_ = nullptr;
    MenuActions menus_;
    Controls controls_;
    EditHistory history_;
    QTimer* writeBackTimer_ = nullptr;
    SquadCommands squadCommands_;
    std::optional<int> shownPlayer_;
    std::optional<int> shownTeam_;
    bool closeAnswered_ = false;
    bool writingBack_ = false; // the write-back's own edits are on the screen already
    OpenedGame opened_;
    DiskWatch* diskWatch_ = nullptr;
};

} // namespace quilbo::mainwindow

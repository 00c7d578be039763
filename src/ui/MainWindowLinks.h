#pragma once

#include "files/OpenedGame.h"

class QWidget;
class QString;

namespace quilbo::ui {

// What the secondary windows (finder, new player, options) read from and ask of the main window.
// The main window implements it; a test can implement it with a small fake.
class CurrentSquad {
public:
    virtual ~CurrentSquad() = default;

    // The main window itself, owner of the modal windows.
    virtual QWidget* ownerWindow() = 0;
    // The item data of the team list's selected entry (the team number); 0 when none is selected.
    virtual int currentTeamNumber() const = 0;
    // The number of entries of the squad list.
    virtual int squadListSize() const = 0;
    // The selected squad list entry's position, -1 when none is selected.
    virtual int selectedMemberPosition() const = 0;
    // The player number carried by the selected squad entry; 0 when none is selected.
    virtual int selectedMemberPlayerNumber() const = 0;
    // Selects the team list's selected entry again, which runs the team choice (squad list
    // rebuilt, no squad entry selected, player sheet unchanged).
    virtual void showCurrentTeamAgain() = 0;
    // Selects the squad list entry at `position` (when it exists) and shows that player.
    virtual void selectSquadMember(int position) = 0;
};

// What the Options window, the recent games and Restore Backup ask of the main window after they
// have put another game into the editor.
class MainWindowReset {
public:
    virtual ~MainWindowReset() = default;
    // The game just put into the editor was read from its folder: the saves go on from what the
    // files layer keeps about that opening.
    virtual void gameOpened(OpenedGame opened) = 0;
    // The game just put into the editor came from a backup: it differs from the files on disk
    // (still those the opening read), so it is marked as unsaved, and its next save keeps a
    // backup of them.
    virtual void backupRestored() = 0;
    virtual void setMainWindowTitle(const QString& title) = 0;
    // Selects the first group, its first team and that team's first member, as at start-up; when
    // no member or no team gets shown, the shown player or team is cleared so that nothing shown
    // before is written into the reloaded records. Then the write-back timer runs.
    virtual void showFirstGroupAfterReload() = 0;
    // Asked before another game replaces this one: with unsaved changes, whether to save them
    // first. False when the user cancels or the save fails; the game then stays as it is.
    virtual bool mayOpenAnotherGame() = 0;
};

} // namespace quilbo::ui

#pragma once

#include "files/Backups.h"
#include "model/GameEditor.h"
#include "ui/MainWindowLinks.h"

#include <QDialog>
#include <QList>

class QTreeWidget;

namespace quilbo::settings {

// File > Restore Backup...: lists the backups of the current game directory, newest first, with
// the number of players and teams each holds; OK loads the chosen one into the editor as the
// current game. Nothing is written until the user saves, and that save first keeps a backup of
// the files it replaces, as the first save of any opened game does.
class RestoreBackupWindow : public QDialog {
    Q_OBJECT

public:
    RestoreBackupWindow(GameEditor& editor, ui::MainWindowReset& mainWindow, QWidget* owner);

    // Shows the window modally; a restored backup replaces the game in use (after the main window
    // has asked about unsaved changes) and the main window shows it afresh. Closing the window
    // changes nothing.
    static void openFromMenu(QWidget* owner, GameEditor& editor, ui::MainWindowReset& mainWindow);

private:
    void restoreChosen();

    GameEditor& editor_;
    ui::MainWindowReset& mainWindow_;
    QList<BackupSummary> backups_;
    QTreeWidget* list_ = nullptr;
};

} // namespace quilbo::settings

/*
 * Replaces the game in use with one read from another folder, in an order that leaves the old one
 * in place on failure. The main window may refuse first, then the files are read into separate
 * tables, then the folder is written to the settings. Each return of false comes before
 * replaceGame, so the editor still holds its old game in those cases.
 */
#include "GameOpening.h"

#include "files/GameDirectory.h"
#include "files/LoadMessages.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QCoreApplication>

namespace quilbo::settings {

bool openAnotherGame(QWidget* owner, const QString& directory, GameEditor& editor,
                     const SettingsFile& settings, ui::MainWindowReset& mainWindow) {
    if (!mainWindow.mayOpenAnotherGame())
        return false;
    // Opened into blank tables first: only a game that was read whole replaces the one in use.
    OpenedGame opening;
    std::unique_ptr<GameData> opened = openGameDirectory(directory, opening);
    if (!opened->loadReport.bothFilesOpened()) {
        ui::showCritical(owner,
                         QCoreApplication::translate("quilbo::settings::GameOpening", "Error"),
                         gameNotReadMessage(opened->loadReport) +
                             QCoreApplication::translate("quilbo::settings::GameOpening",
                                                         " The game in use was kept."));
        return false;
    }
    // Written before the swap: if the folder cannot be remembered, the game in use stays open.
    const SettingsFile::WriteResult written = settings.writeDataDirectory(directory);
    if (!written.ok) {
        ui::showCritical(owner,
                         QCoreApplication::translate("quilbo::settings::GameOpening", "Error"),
                         written.message);
        return false;
    }
    // There is no way back from here. The loaded data has been moved into the editor, so the lines
    // below read the directory and the load report from editor.data().
    editor.replaceGame(std::move(*opened));
    mainWindow.gameOpened(std::move(opening));
    mainWindow.setMainWindowTitle(changedDirectoryWindowTitle(editor.data().dataDirectory));
    mainWindow.showFirstGroupAfterReload();
    ui::showLoadWarning(owner, loadWarning(editor.data().loadReport));
    return true;
}

} // namespace quilbo::settings

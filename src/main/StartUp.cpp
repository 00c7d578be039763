#include "StartUp.h"

#include "files/GameDirectory.h"
#include "files/LoadMessages.h"
#include "files/Settings.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QCoreApplication>

namespace quilbo::mainwindow {
namespace {

QString askForDirectory(const StartUpInputs& inputs, QWidget* owner) {
    return inputs.chooseDirectoryAtStartUp ? inputs.chooseDirectoryAtStartUp(owner) : QString();
}

} // namespace

std::unique_ptr<MainWindow> startUp(GameEditor& editor, const SettingsFile& settings,
                                    const StartUpInputs& inputs) {
    auto window = std::make_unique<MainWindow>(editor);

    QString directory = inputs.commandLineDirectory;
    if (directory.isEmpty()) {
        const SettingsFile::StoredDirectory stored = settings.readDataDirectory();
        // editor.dat that names no usable directory is told, and then a directory is asked for.
        if (stored.unusable)
            ui::showCritical(window.get(),
                             QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Error"),
                             stored.problem);
        directory = stored.directory;
    }
    if (directory.isEmpty())
        directory = askForDirectory(inputs, window.get());

    // A folder named on the command line is named in the message when it lacks the files: the
    // user typed it, and may have mistyped it.
    QString namedDirectory = inputs.commandLineDirectory;
    while (true) {
        if (directory.isEmpty())
            return nullptr;
        window->setMainWindowTitle(startUpWindowTitle(directory));
        OpenedGame opening;
        std::unique_ptr<GameData> opened = openGameDirectory(directory, opening);
        if (opened->loadReport.bothFilesOpened()) {
            editor.replaceGame(std::move(*opened));
            window->gameOpened(std::move(opening));
            ui::showLoadWarning(window.get(), loadWarning(editor.data().loadReport));
            break;
        }
        ui::showCritical(window.get(),
                         QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Error"),
                         gameNotReadMessage(opened->loadReport, namedDirectory));
        namedDirectory.clear();
        directory = askForDirectory(inputs, window.get());
    }

    window->showFirstGroupAfterReload();
    window->showCentred();
    return window;
}

} // namespace quilbo::mainwindow

#include "StartUp.h"

#include "files/GameDirectory.h"
#include "files/GameFiles.h"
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
        // editor.dat naming no absolute path is told like a directory without the files.
        if (stored.unusable)
            ui::showCritical(window.get(),
                             QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Error"),
                             missingGameFilesMessage());
        directory = stored.directory;
    }
    if (directory.isEmpty())
        directory = askForDirectory(inputs, window.get());

    while (true) {
        if (directory.isEmpty())
            return nullptr;
        window->setMainWindowTitle(startUpWindowTitle(directory));
        std::unique_ptr<GameData> opened = openGameDirectory(directory);
        if (opened->loadReport.bothFilesOpened()) {
            editor.replaceGame(std::move(*opened));
            ui::showLoadWarning(window.get(), loadWarning(editor.data().loadReport));
            break;
        }
        ui::showCritical(window.get(),
                         QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Error"),
                         gameNotReadMessage(opened->loadReport));
        directory = askForDirectory(inputs, window.get());
    }

    window->showFirstGroupAfterReload();
    window->showCentred();
    return window;
}

} // namespace quilbo::mainwindow

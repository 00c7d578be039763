#include "StartUp.h"

#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/Settings.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QCoreApplication>
#include <future>

namespace quilbo::mainwindow {
namespace {

QString askForDirectory(const StartUpInputs& inputs, QWidget* owner) {
    return inputs.chooseDirectoryAtStartUp ? inputs.chooseDirectoryAtStartUp(owner) : QString();
}

} // namespace

std::unique_ptr<MainWindow> startUp(GameEditor& editor, const SettingsFile& settings,
                                    const StartUpInputs& inputs) {
    QString directory = inputs.commandLineDirectory;
    bool storedUnusable = false;
    if (directory.isEmpty()) {
        const SettingsFile::StoredDirectory stored = settings.readDataDirectory();
        storedUnusable = stored.unusable;
        directory = stored.directory;
    }
    // The files are read while the window is built; the user waits for both.
    std::future<std::unique_ptr<GameData>> firstOpening;
    if (!directory.isEmpty())
        firstOpening =
            std::async(std::launch::async, [directory] { return openGameDirectory(directory); });

    auto window = std::make_unique<MainWindow>(editor);
    // editor.dat naming no absolute path is told like a directory without the files.
    if (storedUnusable)
        ui::showCritical(window.get(),
                         QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Error"),
                         missingGameFilesMessage());
    if (directory.isEmpty())
        directory = askForDirectory(inputs, window.get());

    while (true) {
        if (directory.isEmpty())
            return nullptr;
        window->setMainWindowTitle(startUpWindowTitle(directory));
        std::unique_ptr<GameData> opened =
            firstOpening.valid() ? firstOpening.get() : openGameDirectory(directory);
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

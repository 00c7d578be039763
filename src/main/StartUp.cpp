#include "StartUp.h"

#include "files/GameFiles.h"
#include "files/Settings.h"
#include "ui/Feedback.h"

namespace quilbo::mainwindow {
namespace {

QString askForDirectory(const StartUpInputs& inputs, QWidget* owner) {
    return inputs.chooseDirectoryAtStartUp ? inputs.chooseDirectoryAtStartUp(owner) : QString();
}

} // namespace

std::unique_ptr<MainWindow> startUp(GameEditor& editor, const SettingsFile& settings,
                                    const StartUpInputs& inputs) {
    auto window = std::make_unique<MainWindow>(editor);

    QString directory = inputs.commandLineDirectory.isEmpty() ? settings.readDataDirectory()
                                                              : inputs.commandLineDirectory;
    if (directory.isEmpty())
        directory = askForDirectory(inputs, window.get());

    while (true) {
        if (directory.isEmpty())
            return nullptr;
        window->setMainWindowTitle(startUpWindowTitle(directory));
        auto game = std::make_unique<GameData>();
        game->dataDirectory = directory;
        derivePaths(*game);
        const LoadReport report = LoadGameFiles(*game);
        if (report.bothFilesOpened()) {
            editor.replaceGame(std::move(*game));
            if (const QString leftOut = loadWarningMessage(report); !leftOut.isEmpty())
                ui::showWarning(window.get(), QStringLiteral("Warning"), leftOut);
            break;
        }
        ui::showCritical(window.get(), QStringLiteral("Error"), missingGameFilesMessage());
        directory = askForDirectory(inputs, window.get());
    }

    window->showFirstGroupAfterReload();
    window->showCentred();
    return window;
}

} // namespace quilbo::mainwindow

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

std::unique_ptr<MainWindow> startUp(GameData& data, const SettingsFile& settings,
                                    const StartUpInputs& inputs) {
    auto window = std::make_unique<MainWindow>(data);

    QString directory = inputs.commandLineDirectory.isEmpty() ? settings.readDataDirectory()
                                                              : inputs.commandLineDirectory;
    if (directory.isEmpty())
        directory = askForDirectory(inputs, window.get());

    while (true) {
        if (directory.isEmpty())
            return nullptr;
        data.dataDirectory = directory;
        window->setMainWindowTitle(startUpWindowTitle(directory));
        derivePaths(data);
        const LoadReport report = LoadGameFiles(data);
        if (report.bothFilesOpened()) {
            if (const QString leftOut = loadWarningMessage(report); !leftOut.isEmpty())
                ui::showWarning(window.get(), QStringLiteral("Warning"), leftOut);
            break;
        }
        // Whatever the one readable file brought is dropped: the next directory starts afresh.
        data.clearRecords();
        ui::showCritical(window.get(), QStringLiteral("Error"), missingGameFilesMessage());
        directory = askForDirectory(inputs, window.get());
    }

    window->showFirstGroupAfterReload();
    window->showCentred();
    return window;
}

} // namespace quilbo::mainwindow

#include "StartUp.h"

#include "files/GameDirectory.h"
#include "files/LoadMessages.h"
#include "files/Settings.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QCoreApplication>
#include <future>
#include <utility>

namespace quilbo::mainwindow {
namespace {

QString askForDirectory(const StartUpInputs& inputs, QWidget* owner) {
    return inputs.chooseDirectoryAtStartUp ? inputs.chooseDirectoryAtStartUp(owner) : QString();
}

// A game read from its folder, with what the files layer keeps about that opening.
using Opening = std::pair<std::unique_ptr<GameData>, OpenedGame>;

Opening openFolder(const QString& directory) {
    Opening opening;
    opening.first = openGameDirectory(directory, opening.second);
    return opening;
}

} // namespace

std::unique_ptr<MainWindow> startUp(GameEditor& editor, const SettingsFile& settings,
                                    const StartUpInputs& inputs) {
    QString directory = inputs.commandLineDirectory;
    QString storedProblem;
    if (directory.isEmpty()) {
        const SettingsFile::StoredDirectory stored = settings.readDataDirectory();
        if (stored.unusable)
            storedProblem = stored.problem;
        directory = stored.directory;
    }
    // The files are read while the window is built; the user waits for both.
    std::future<Opening> firstOpening;
    if (!directory.isEmpty())
        firstOpening =
            std::async(std::launch::async, [directory] { return openFolder(directory); });

    auto window = std::make_unique<MainWindow>(editor);
    // editor.dat that names no usable directory is told, and then a directory is asked for.
    if (!storedProblem.isEmpty())
        ui::showCritical(window.get(),
                         QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Error"),
                         storedProblem);
    if (directory.isEmpty())
        directory = askForDirectory(inputs, window.get());

    // A folder named on the command line is named in the message when it lacks the files: the
    // user typed it, and may have mistyped it.
    QString namedDirectory = inputs.commandLineDirectory;
    while (true) {
        if (directory.isEmpty())
            return nullptr;
        window->setMainWindowTitle(startUpWindowTitle(directory));
        auto [opened, opening] = firstOpening.valid() ? firstOpening.get() : openFolder(directory);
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

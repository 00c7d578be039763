#include "StartUp.h"

#include "files/GameFiles.h"
#include "files/Settings.h"
#include "ui/Feedback.h"

namespace quilbo::mainwindow {
namespace {

QString askForDirectory(const StartUpInputs& inputs, QWidget* owner) {
    return inputs.chooseDirectoryAtStartUp ? inputs.chooseDirectoryAtStartUp(owner) : QString();
}

QString countOf(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QString missingFilesMessage() {
    return QStringLiteral("teams.dat and players.dat not found in current directory.");
}

QString recordsLeftOutMessage(qsizetype playersLeftOut, qsizetype teamsLeftOut) {
    QStringList parts;
    if (playersLeftOut > 0)
        parts << countOf(playersLeftOut, "player", "players");
    if (teamsLeftOut > 0)
        parts << countOf(teamsLeftOut, "team", "teams");
    return QStringLiteral(
               "The game files hold %1 that the editor cannot keep: players are numbered "
               "1 to 2000 and teams 1 to 500. They were left out and saving will not "
               "keep them.")
        .arg(parts.join(QStringLiteral(" and ")));
}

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
            if (!report.playersNotStored.isEmpty() || !report.teamsNotStored.isEmpty())
                ui::showWarning(window.get(), QStringLiteral("Warning"),
                                recordsLeftOutMessage(report.playersNotStored.size(),
                                                      report.teamsNotStored.size()));
            break;
        }
        // Whatever the one readable file brought is dropped: the next directory starts afresh.
        data.clearRecords();
        ui::showCritical(window.get(), QStringLiteral("Error"), missingFilesMessage());
        directory = askForDirectory(inputs, window.get());
    }

    window->showFirstGroupAfterReload();
    window->showCentred();
    return window;
}

} // namespace quilbo::mainwindow

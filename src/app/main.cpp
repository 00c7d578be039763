#include "EditorWindows.h"
#include "files/Settings.h"
#include "main/StartUp.h"
#include "settings/OptionsWindow.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <memory>

using namespace quilbo;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quilbo-editor"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    ui::applyApplicationStyle(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Editor for the QUILBO game's teams and players."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("Game directory to open for this run."));
    parser.process(app);

    auto data = std::make_unique<GameData>();
    GameEditor editor(*data);
    const SettingsFile settings = SettingsFile::forThisProgram();
    mainwindow::StartUpInputs inputs;
    if (const QStringList arguments = parser.positionalArguments(); !arguments.isEmpty())
        inputs.commandLineDirectory = QFileInfo(arguments.first()).absoluteFilePath();
    inputs.chooseDirectoryAtStartUp = [&](QWidget* owner) {
        return settings::OptionsWindow::chooseAtStartUp(owner, settings);
    };

    const std::unique_ptr<mainwindow::MainWindow> window =
        mainwindow::startUp(editor, settings, inputs);
    if (!window)
        return 0;
    const app::EditorWindows windows(editor, settings, *window);
    return app.exec();
}

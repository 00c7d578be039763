#include "files/Settings.h"
#include "main/StartUp.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quilbo-editor"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    quilbo::ui::applyApplicationStyle(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Editor for the QUILBO game's teams and players."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("Game directory to open for this run."));
    parser.process(app);

    quilbo::mainwindow::StartUpInputs inputs;
    if (const QStringList arguments = parser.positionalArguments(); !arguments.isEmpty())
        inputs.commandLineDirectory = QFileInfo(arguments.first()).absoluteFilePath();

    auto data = std::make_unique<quilbo::GameData>();
    const std::unique_ptr<quilbo::mainwindow::MainWindow> window =
        quilbo::mainwindow::startUp(*data, quilbo::SettingsFile::forThisProgram(), inputs);
    if (!window)
        return 0;
    return app.exec();
}

#include "files/GameFiles.h"
#include "files/Settings.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QWidget>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quilbo-editor"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    quilbo::ui::applyApplicationStyle(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for the QUILBO game's teams and players."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("Game directory to open for this run."));
    parser.process(app);

    auto data = std::make_unique<quilbo::GameData>();
    const QStringList arguments = parser.positionalArguments();
    data->dataDirectory = arguments.isEmpty()
                              ? quilbo::SettingsFile::forThisProgram().readDataDirectory()
                              : QFileInfo(arguments.first()).absoluteFilePath();
    if (data->dataDirectory.isEmpty())
        return 0;
    quilbo::derivePaths(*data);
    quilbo::LoadGameFiles(*data);

    QWidget window;
    window.setWindowTitle(quilbo::startUpWindowTitle(data->dataDirectory));
    window.show();
    return app.exec();
}

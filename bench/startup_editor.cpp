// The editor's start-up on the game directory given as the argument, ended once its main window
// is shown.
#include "files/Settings.h"
#include "main/StartUp.h"
#include "startup_probe.h"
#include "ui/AppStyle.h"

#include <QDir>
#include <memory>

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    quilbo::ui::applyApplicationStyle(app);
    if (argc != 2)
        return 2;
    auto data = std::make_unique<quilbo::GameData>();
    quilbo::GameEditor editor(*data);
    quilbo::mainwindow::StartUpInputs inputs;
    inputs.commandLineDirectory = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // no editor.dat is read or written: the settings live in a folder that does not exist
    const quilbo::SettingsFile settings(QStringLiteral("/nonexistent"),
                                        QStringLiteral("/nonexistent"));

    const std::unique_ptr<quilbo::mainwindow::MainWindow> window =
        quilbo::mainwindow::startUp(editor, settings, inputs);
    if (!window)
        return 1;
    // start-up has asked for the window to be shown; it reaches the screen in the event loop
    QuitWhenShown quit(*window, sinceMain);
    return app.exec();
}

#include "EditorWindows.h"
#include "Translations.h"
#include "files/Settings.h"
#include "main/StartUp.h"
#include "ui/AppStyle.h"
#include "ui/FirstPaint.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <memory>

using namespace quilbo;

namespace {

const QString kProgramName = QStringLiteral("quilbo-editor");

const QString kUsage = QStringLiteral(
    "Usage: quilbo-editor [DIR]\n"
    "Edits players.dat and teams.dat, the teams and players of the QUILBO game.\n"
    "\n"
    "  DIR            The game directory to open for this run; it is not remembered.\n"
    "                 Without DIR the editor opens the directory chosen in File > Options,\n"
    "                 and asks for one at the first start.\n"
    "  -h, --help     Show this help.\n"
    "  -v, --version  Show the version.\n"
    "  -style NAME    Draw the windows in the Qt style NAME, not in Fusion (also\n"
    "                 QT_STYLE_OVERRIDE=NAME).\n"
    "\n"
    "Qt's other options, such as -platform, are taken as well.\n");

struct EditorArguments {
    enum class Action { Open, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Open;
    QString directory; // to open; empty for the remembered one
    QString problem;   // why the arguments are refused
};

// Help and version win over any mistake elsewhere on the line, so that they can be answered
// before Qt has taken its own options out of it.
EditorArguments readArguments(const QStringList& arguments) {
    EditorArguments result;
    QStringList directories;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            directories.append(argument);
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
                   argument == QLatin1String("-?")) {
            return {EditorArguments::Action::ShowHelp, {}, {}};
        } else if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            return {EditorArguments::Action::ShowVersion, {}, {}};
        } else if (result.problem.isEmpty()) {
            result.problem = QStringLiteral("unknown option '%1'").arg(argument);
        }
    }
    if (result.problem.isEmpty() && directories.size() > 1)
        result.problem =
            QStringLiteral("one game directory at most, not %1").arg(directories.size());
    if (!result.problem.isEmpty())
        result.action = EditorArguments::Action::Refuse;
    else if (!directories.isEmpty())
        result.directory = directories.first();
    return result;
}

// The exit status when the editor does not start, or -1 when it is to start.
int answerWithoutWindow(const EditorArguments& arguments) {
    switch (arguments.action) {
    case EditorArguments::Action::ShowHelp:
        QTextStream(stdout) << kUsage;
        return 0;
    case EditorArguments::Action::ShowVersion:
        QTextStream(stdout) << kProgramName << ' ' << QStringLiteral(PROJECT_VERSION) << '\n';
        return 0;
    case EditorArguments::Action::Refuse:
        QTextStream(stderr) << kProgramName << ": " << arguments.problem << "\nTry '"
                            << kProgramName << " --help'.\n";
        return 2;
    case EditorArguments::Action::Open:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the application object, which needs a display: help and version need none.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    if (const EditorArguments early = readArguments(rawArguments);
        early.action == EditorArguments::Action::ShowHelp ||
        early.action == EditorArguments::Action::ShowVersion)
        return answerWithoutWindow(early);

    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgramName);
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILBO_APP_ID));
    // Qt has now taken its own options out of the arguments.
    const EditorArguments arguments = readArguments(QApplication::arguments());
    if (const int status = answerWithoutWindow(arguments); status >= 0)
        return status;
    // Before the first window: each window's texts are translated as it is built.
    const app::EditorTranslations translations(
        QLocale(), app::translationFolders(QCoreApplication::applicationDirPath()));
    ui::applyApplicationStyle(
        app, ui::styleChosenByUser(rawArguments, qEnvironmentVariable("QT_STYLE_OVERRIDE")));

    auto data = std::make_unique<GameData>();
    GameEditor editor(*data);
    const SettingsFile settings = SettingsFile::forThisProgram();
    mainwindow::StartUpInputs inputs;
    if (!arguments.directory.isEmpty())
        inputs.commandLineDirectory = QFileInfo(arguments.directory).absoluteFilePath();
    inputs.chooseDirectoryAtStartUp = [&](QWidget* owner) {
        return app::chooseGameAtStartUp(owner, settings, QCoreApplication::applicationDirPath());
    };

    const std::unique_ptr<mainwindow::MainWindow> window =
        mainwindow::startUp(editor, settings, inputs);
    if (!window)
        return 0;
    // The recent games beside the fallback editor.dat, in the user's configuration folder.
    QSettings userSettings(QSettings::IniFormat, QSettings::UserScope, kProgramName, kProgramName);
    app::EditorWindows windows(editor, settings, userSettings, *window);
    // Written once the window is on the screen: the user waits for the window, not the file.
    ui::whenFirstPainted(*window, [&windows, &editor] {
        windows.recentGames().opened(editor.data().dataDirectory);
        windows.markGameFolderOpen();
        ui::fetchIconsShownSoon();
    });
    return app.exec();
}

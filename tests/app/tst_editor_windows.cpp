// The editor as its program wires it: every squad button and menu item opens its window.
#include "SampleGame.h"
#include "app/EditorWindows.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "info/HelpContentsWindow.h"
#include "main/MainWindow.h"
#include "main/StartUp.h"
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;

class EditorWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The game is written once, and each test starts its own editor on that same directory. A test
    // that saved into it would change what the later ones open.
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        QVERIFY(game_.isValid());
        auto written = makeSampleGame(SampleGameOptions{.teams = 12, .freePlayers = 5});
        written->dataDirectory = game_.path();
        derivePaths(*written);
        QVERIFY(saveNewGame(*written).ok);
    }

    // The trigger is an object name: one that begins with "Command" is a button in the main
    // window's client area, any other a menu item. The window column is the object name of the
    // dialog that should appear.
    void opensEachWindow_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("Add Existing Player (s)") << "Command1"
                                                 << "playeradd"
                                                 << "Add Player..";
        // Adding and replacing both open a window named playeradd, so only the title tells this
        // row from the one before.
        QTest::newRow("Replace Player") << "Command4"
                                        << "playeradd"
                                        << "Replace player..";
        QTest::newRow("Add New Player") << "Command3"
                                        << "nplayer"
                                        << "New Player";
        QTest::newRow("Options") << "opt"
                                 << "opt1"
                                 << "Options";
        QTest::newRow("About") << "abt"
                               << "abt1"
                               << "About";
    }
    void opensEachWindow() {
        QFETCH(QString, trigger);
        QFETCH(QString, window);
        QFETCH(QString, title);
        Editor started(game_);
        const std::unique_ptr<mainwindow::MainWindow>& mainWindow = started.mainWindow;
        QVERIFY(mainWindow);
        test::ScriptedMessageBoxes boxes;

        // Filled in while the window is open and compared after it has closed, because the window
        // itself may be gone by then.
        QString shownName;
        QString shownTitle;
        QWidget* shownOwner = nullptr;
        // Set up before the click or menu trigger: a modal window can run its own event loop, and
        // then the trigger returns only once something has closed the window.
        test::ModalAnswer answer([&](QWidget* modal) {
            shownName = modal->objectName();
            shownTitle = modal->windowTitle();
            shownOwner = modal->parentWidget();
            modal->close();
        });
        const QByteArray name = trigger.toLatin1();
        if (trigger.startsWith(QLatin1String("Command")))
            test::clickButton(mainWindow->clientArea(), name.constData());
        else
            test::menuItemNamed(*mainWindow, name.constData())->trigger();
        // Waits for either outcome, so a window that never comes ends the wait as a timeout, which
        // the next check turns into a failure.
        QTRY_VERIFY_WITH_TIMEOUT(answer.answered() || answer.timedOut(), 6000);
        QVERIFY(!answer.timedOut());
        QCOMPARE(shownName, window);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownOwner, mainWindow.get());
        QVERIFY(boxes.boxes.isEmpty());
    }

    // Help > Help Contents… shows help.txt beside the program in one window that the main window
    // owns; without help.txt it says where it looked.
    void helpContentsShowsTheHelpFile() {
        Editor started(game_);
        QVERIFY(started.mainWindow);
        mainwindow::MainWindow& mainWindow = *started.mainWindow;
        test::ScriptedMessageBoxes boxes;
        // The test program's folder holds no help.txt.
        test::menuItemNamed(mainWindow, "helpContents")->trigger();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Help"));
        // The second place is expected with its ".." resolved: for a program in /opt/quilbo/bin
        // the message names /opt/quilbo/share/doc/quilbo-editor/help.txt.
        const QDir program(QCoreApplication::applicationDirPath());
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("The help cannot be shown: there is no help.txt, neither at %1 "
                                "nor at %2.")
                     .arg(program.filePath(QStringLiteral("help.txt")),
                          QDir::cleanPath(program.filePath(
                              QStringLiteral("../share/doc/quilbo-editor/help.txt")))));
        // The failed attempt must not leave an empty help window behind, since the later lookup by
        // type would find it.
        QVERIFY(!mainWindow.findChild<info::HelpContentsWindow*>());

        QTemporaryDir folder;
        // The two escaped bytes are one ü in UTF-8; a file read as Latin-1 would show two
        // characters there and fail the comparison.
        const QByteArray text = "QUILBO editor: help\n\nF\xc3\xbcr alle.\n";
        QFile help(folder.filePath(QStringLiteral("help.txt")));
        QVERIFY(help.open(QIODevice::WriteOnly) && help.write(text) == text.size());
        // Closing flushes the text to disk before the editor reads it.
        help.close();
        // Called directly because the folder can be chosen here, whereas the menu item looks
        // beside the test program, where there is no help.txt.
        app::showHelpContents(mainWindow, folder.path());
        auto* shown = mainWindow.findChild<info::HelpContentsWindow*>();
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QCOMPARE(shown->findChild<QPlainTextEdit*>()->toPlainText(), QString::fromUtf8(text));
        shown->close();
        // Opened again, it is the same window; the file is not read again.
        QVERIFY(help.remove());
        // Neither place holds a help.txt now, so a menu item that looked for the file again would
        // bring up a second message box; the count below stays at 1.
        test::menuItemNamed(mainWindow, "helpContents")->trigger();
        QCOMPARE(mainWindow.findChildren<info::HelpContentsWindow*>().size(), 1);
        QVERIFY(shown->isVisible());
        QCOMPARE(boxes.boxes.size(), 1);
    }

private:
    // The editor started on the game as its program starts it, with its windows wired.
    struct Editor {
        // The user settings go to an ini file in the test's folder, which keeps the tester's own
        // settings out of it. The window is made in the body, once the members it is given exist.
        explicit Editor(const QTemporaryDir& game)
            : settings(game.filePath(QStringLiteral("no-program")),
                       game.filePath(QStringLiteral("no-config"))),
              userSettings(game.filePath(QStringLiteral("user.ini")), QSettings::IniFormat) {
            mainwindow::StartUpInputs inputs;
            inputs.commandLineDirectory = game.path();
            mainWindow = mainwindow::startUp(editor, settings, inputs);
            // Without a main window there is nothing to wire, so windows stays null as well; the
            // tests check mainWindow before they use anything else.
            if (mainWindow)
                windows = std::make_unique<app::EditorWindows>(editor, settings, userSettings,
                                                               *mainWindow);
        }
        // The order of the members matters: editor is built on *data, and destruction runs
        // backwards, so windows goes before the main window it refers to, and both go before the
        // settings, the editor and the data.
        std::unique_ptr<GameData> data = std::make_unique<GameData>();
        GameEditor editor{*data};
        // editor.dat is neither read nor written here
        const SettingsFile settings;
        QSettings userSettings;
        std::unique_ptr<mainwindow::MainWindow> mainWindow;
        std::unique_ptr<app::EditorWindows> windows;
    };

    // Lives as long as the test object and so outlasts every Editor, each of which is local to one
    // test; the directory is removed with it.
    QTemporaryDir game_;
};

QUILBO_GUI_TEST_MAIN(EditorWindowsTest)
#include "tst_editor_windows.moc"

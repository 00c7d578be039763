// The editor as its program wires it: every squad button and menu item opens its window.
#include "SampleGame.h"
#include "app/EditorWindows.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/StartUp.h"
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;

class EditorWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        QVERIFY(game_.isValid());
        auto written = makeSampleGame(SampleGameOptions{.teams = 12, .freePlayers = 5});
        written->dataDirectory = game_.path();
        derivePaths(*written);
        QVERIFY(saveNewGame(*written).ok);
    }

    void opensEachWindow_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("Add Existing Player (s)") << "Command1"
                                                 << "playeradd"
                                                 << "Add Player..";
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
        auto data = std::make_unique<GameData>();
        GameEditor editor(*data);
        // editor.dat is neither read nor written here
        const SettingsFile settings(game_.filePath(QStringLiteral("no-program")),
                                    game_.filePath(QStringLiteral("no-config")));
        mainwindow::StartUpInputs inputs;
        inputs.commandLineDirectory = game_.path();
        const std::unique_ptr<mainwindow::MainWindow> mainWindow =
            mainwindow::startUp(editor, settings, inputs);
        QVERIFY(mainWindow);
        QSettings userSettings(game_.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        const app::EditorWindows windows(editor, settings, userSettings, *mainWindow);
        test::ScriptedMessageBoxes boxes;

        QString shownName;
        QString shownTitle;
        QWidget* shownOwner = nullptr;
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
        QTRY_VERIFY_WITH_TIMEOUT(answer.answered() || answer.timedOut(), 6000);
        QVERIFY(!answer.timedOut());
        QCOMPARE(shownName, window);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownOwner, mainWindow.get());
        QVERIFY(boxes.boxes.isEmpty());
    }

private:
    QTemporaryDir game_;
};

QUILBO_GUI_TEST_MAIN(EditorWindowsTest)
#include "tst_editor_windows.moc"

// The first start, with an empty home folder: the Options window opens with the guide beside it,
// whose Use Sample Game opens a copy of the installed sample game in the user's data folder and
// whose Browse… chooses a folder for the Options window's OK.
#include "app/EditorWindows.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/StartUp.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

using namespace quilbo;

namespace {

// Reference files that the tests copy from and compare with; nothing here writes to them.
const QString kSample = QStringLiteral(QUILBO_SAMPLE_DIR);
// Kept in alphabetical order, because one test compares this list with a folder listing that QDir
// sorts by name.
const QStringList kGameFiles{QStringLiteral("players.dat"), QStringLiteral("teams.dat")};

} // namespace

class FirstStartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        // The user's data folder is named after the program, as in the editor.
        QCoreApplication::setApplicationName(QStringLiteral("quilbo-editor"));
        // If these were set, Qt would prefer them to HOME, and the data folder would lie outside
        // the temporary home that init() makes.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        home_ = root_->filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home_));
        // HOME is set before the program parts are created, so whatever they look up under it
        // falls inside this test's temporary folder.
        qputenv("HOME", QFile::encodeName(home_));
        program_ = root_->filePath(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(program_));
        // This is the path ../share/quilbo-editor/sample seen from the program folder. It is not
        // created here: installSample() does that, so a test can also run without a sample.
        installed_ = root_->filePath(QStringLiteral("usr/share/quilbo-editor/sample"));
        copy_ = home_ + QStringLiteral("/.local/share/quilbo-editor/sample");
        settings_ = std::make_unique<SettingsFile>(program_, home_ + QStringLiteral("/.config"));
        game_ = std::make_unique<test::Game>();
    }
    void cleanup() {
        // The window goes before the game, since it was started on that game's editor. The
        // temporary folder goes last, taking its files with it.
        window_.reset();
        game_.reset();
        root_.reset();
    }

    // The copy opens and is remembered; saving it changes the copy, never the installed sample.
    void useSampleGameOpensACopy() {
        installSample();
        const QDateTime installedTime = modified(installed_ + QStringLiteral("/teams.dat"));
        // The answer runs inside the modal Options window, where a failing check would leave just
        // the lambda. Results are stored in variables and checked once startWith() has returned.
        bool guideBeside = false;
        startWith([&](QWidget* options) {
            QWidget* guide = guideOf(options);
            guideBeside = guide && guide->isVisible() &&
                          !guide->frameGeometry().intersects(options->frameGeometry());
            // No OK follows this click: the button alone settles the choice and lets start-up go
            // on.
            QTest::mouseClick(guide->findChild<QPushButton*>(QStringLiteral("useSampleGame")),
                              Qt::LeftButton);
        });
        QVERIFY(guideBeside);
        QVERIFY(window_);
        QCOMPARE(game_->data->dataDirectory, copy_);
        QCOMPARE(window_->windowHandle()->title(), QStringLiteral("QUILBO editor (%1)").arg(copy_));
        QCOMPARE(settings_->readDataDirectory().directory, copy_);
        for (const QString& name : kGameFiles)
            QCOMPARE(test::contentsOf(copy_ + u'/' + name),
                     test::contentsOf(kSample + u'/' + name));

        // A change to the shown team, so teams.dat is the file that must differ after the save.
        test::typeOver(ui::control<QLineEdit>(window_->clientArea(), "Text1(10)"),
                       QStringLiteral("77"));
        window_->writeBackEdits();
        // Answers the message that saving shows, which would otherwise wait for a user.
        test::ScriptedMessageBoxes boxes;
        QVERIFY(window_->saveGameFiles());
        QVERIFY(test::contentsOf(copy_ + QStringLiteral("/teams.dat")) !=
                test::contentsOf(kSample + QStringLiteral("/teams.dat")));
        for (const QString& name : kGameFiles)
            QCOMPARE(test::contentsOf(installed_ + u'/' + name),
                     test::contentsOf(kSample + u'/' + name));
        // Contents alone would not reveal a file rewritten with the same bytes; the time does.
        QCOMPARE(modified(installed_ + QStringLiteral("/teams.dat")), installedTime);
        QCOMPARE(QDir(installed_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), kGameFiles);
    }

    // A copy made at an earlier first start is opened with the user's changes.
    void anEarlierCopyOpensAsItIs() {
        installSample();
        {
            QVERIFY(QDir().mkpath(copy_));
            for (const QString& name : kGameFiles)
                QVERIFY(QFile::copy(kSample + u'/' + name, copy_ + u'/' + name));
            OpenedGame opened;
            // Opening also fills `opened`, which the save below needs along with the data.
            std::unique_ptr<GameData> earlier = openGameDirectory(copy_, opened);
            earlier->teams.find(1)->name = QStringLiteral("My Own Swans");
            QVERIFY(SaveGameFiles(*earlier, opened).ok);
        }
        startWith([&](QWidget* options) {
            QTest::mouseClick(
                guideOf(options)->findChild<QPushButton*>(QStringLiteral("useSampleGame")),
                Qt::LeftButton);
        });
        QVERIFY(window_);
        QCOMPARE(game_->data->dataDirectory, copy_);
        // The installed sample has the original name, so a fresh copy over the old one would lose
        // this one.
        QCOMPARE(game_->data->teams.find(1)->name, QStringLiteral("My Own Swans"));
    }

    // The guide's Browse… shows the chosen folder in the Options window, for its OK.
    void browseChoosesTheFolderForOk() {
        installSample();
        const QString game = root_->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(game));
        for (const QString& name : kGameFiles)
            QVERIFY(QFile::copy(kSample + u'/' + name, game + u'/' + name));
        test::ScriptedFolderDialogs folders;
        folders.answers = {game};
        QString status;
        QString focused;
        startWith([&](QWidget* options) {
            QTest::mouseClick(guideOf(options)->findChild<QPushButton*>(QStringLiteral("browse")),
                              Qt::LeftButton);
            // Read while the Options window still exists; the click on Command1 below ends it.
            status = ui::control<QLabel>(options, "Label2(0)")->text();
            focused = options->focusWidget() ? options->focusWidget()->objectName() : QString();
            test::clickButton(options, "Command1");
        });
        QCOMPARE(folders.requests.size(), 1);
        QCOMPARE(status,
                 QStringLiteral("Files teams.dat and players.dat found in this directory."));
        QCOMPARE(focused, QStringLiteral("Command1"));
        QVERIFY(window_);
        QCOMPARE(game_->data->dataDirectory, game);
        // Choosing a folder by hand must not create a copy of the sample as a side effect.
        QVERIFY(!QFileInfo::exists(copy_));
    }

    // Without an installed sample the button is off; closing the window still ends the program.
    void withoutASampleTheButtonIsOff() {
        // Starts as true, so the test fails if the answer never gets to set it.
        bool enabled = true;
        startWith([&](QWidget* options) {
            enabled = guideOf(options)
                          ->findChild<QPushButton*>(QStringLiteral("useSampleGame"))
                          ->isEnabled();
            options->close();
        });
        QVERIFY(!enabled);
        QVERIFY(!window_);
        // Closing without a choice must leave no settings file behind.
        QVERIFY(!QFileInfo::exists(settings_->writePath()));
    }

    // A copy that cannot be made is told, and the Options window stays for another choice.
    void aCopyThatCannotBeMadeIsTold() {
        installSample();
        QVERIFY(QDir().mkpath(QFileInfo(copy_).absolutePath()));
        // A plain file stands where the copy's folder should go. Its parent was made first, so
        // creating the folder fails at this last step and the path in the message is the copy's
        // own.
        QFile blocker(copy_);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        test::ScriptedMessageBoxes boxes;
        bool stillOpen = false;
        startWith([&](QWidget* options) {
            QTest::mouseClick(
                guideOf(options)->findChild<QPushButton*>(QStringLiteral("useSampleGame")),
                Qt::LeftButton);
            stillOpen = options->isVisible();
            options->close();
        });
        QVERIFY(stillOpen);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("The sample game could not be copied: the folder %1 could not be "
                                "created. Nothing was changed.")
                     .arg(copy_));
        QVERIFY(!window_);
    }

private:
    void installSample() {
        QVERIFY(QDir().mkpath(installed_));
        for (const QString& name : kGameFiles) {
            const QString file = installed_ + u'/' + name;
            QVERIFY(QFile::copy(kSample + u'/' + name, file));
            // Read-only, like files installed for all users. QFile::copy carries permissions over,
            // so a plain copy in the home folder would be read-only as well.
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        }
    }

    // Starts the editor as its program does with no game folder known, answering the start-up
    // Options window with `answer`.
    void startWith(const std::function<void(QWidget*)>& answer) {
        // Must exist before startUp(), which does not return until the Options window has been
        // answered.
        test::ModalAnswer modal(answer);
        mainwindow::StartUpInputs inputs;
        inputs.chooseDirectoryAtStartUp = [this](QWidget* owner) {
            return app::chooseGameAtStartUp(owner, *settings_, program_);
        };
        // The result is null when the Options window is closed without a choice, and the tests
        // check for that.
        window_ = mainwindow::startUp(*game_->editor, *settings_, inputs);
        // Catches a start in which no Options window appeared, where the answer would never have
        // run.
        QVERIFY(modal.answered());
    }

    static QWidget* guideOf(QWidget* options) {
        return options->findChild<QWidget*>(QStringLiteral("firstStartGuide"));
    }

    // A new QFileInfo each time, so the time is read from disk and not from an earlier cached
    // result.
    static QDateTime modified(const QString& path) { return QFileInfo(path).lastModified(); }

    std::unique_ptr<QTemporaryDir> root_;
    QString home_;
    QString program_;
    QString installed_;
    QString copy_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<test::Game> game_;
    // Declared last, so it is destroyed first if cleanup() has not already released it.
    std::unique_ptr<mainwindow::MainWindow> window_;
};

QUILBO_GUI_TEST_MAIN(FirstStartTest)
#include "tst_first_start.moc"

/*
 * Runs startUp() against folders made for each test and checks which directory the game is loaded
 * from, what the user is told, and whether a window comes back or start-up ends with none. init()
 * makes the program and config folders and an empty game; a test then writes game files or a
 * stored directory and passes inputs whose directory question is answered from a list. The hook
 * made by inputsAnswering() records how often it was called and with which owner. Where a message
 * is expected, a ScriptedMessageBoxes is made before startUp() to answer it.
 */
#include "SmallGame.h"
#include "files/GameBytes.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/StartUp.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

const QString kFixtures = QStringLiteral(QUILBO_TEST_DATA_DIR);

// Writes the small game into a new folder of `parent`.
QString writeSmallGame(const QTemporaryDir& parent, const QString& name) {
    const QString path = parent.filePath(name);
    test::writeSmallGame(path);
    return path;
}

// Opens without QIODevice::Text, so line ends reach the disk exactly as the caller wrote them. The
// path comes back whether or not the file could be opened.
QString writeTextFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A teams.dat of 501 teams, one more than the table holds.
QByteArray teamsFileOf501Teams() {
    QByteArray bytes;
    // Each team is ten lines followed by one line with 0 per squad slot, so no team has members.
    // The team's own number stands in its name and on the eighth line, which makes the records
    // differ from one another.
    for (int team = 1; team <= 501; ++team) {
        bytes += "0\r\nTeam " + QByteArray::number(team) + "#\r\nT#\r\n2\r\n0\r\n0\r\n0\r\n" +
                 QByteArray::number(team) + "\r\n0\r\n0\r\n";
        for (int slot = 0; slot < kSquadSlots; ++slot)
            bytes += "0\r\n";
    }
    for (int i = 0; i < kTeamsEndMarkerLines; ++i)
        bytes += "\r\n";
    return bytes;
}

} // namespace

// The start-up sequence: which directory, the load, its messages, the first group and the timer.
class StartUpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    // Runs before each test function and each data row, so no row sees the files or settings of
    // another. Assigning a new QTemporaryDir deletes the previous folder.
    void init() {
        folders = std::make_unique<QTemporaryDir>();
        QVERIFY(folders->isValid());
        QDir().mkpath(folders->filePath(QStringLiteral("program")));
        QDir().mkpath(folders->filePath(QStringLiteral("config")));
        data = std::make_unique<GameData>();
        editor = std::make_unique<GameEditor>(*data);
        hookCalls = 0;
        hookOwnerWasMainWindow = false;
    }
    // Order matters: the window works on the editor and the editor on the data, so the user of an
    // object is released before the object itself.
    void cleanup() {
        window.reset();
        editor.reset();
        data.reset();
    }

    // The ordinary case: a stored directory is opened without a question or a message. The answer
    // list is empty since the hook must not be reached.
    void storedDirectoryOpensTheGame() {
        const QString game = writeSmallGame(*folders, QStringLiteral("game"));
        // settings() returns a new object each time, so the directory written here reaches
        // startUp() through the folders on disk.
        QVERIFY(settings().writeDataDirectory(game).ok);
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputsAnswering({}));
        QVERIFY(window);
        QCOMPARE(hookCalls, 0);
        QCOMPARE(boxes.boxes.size(), 0);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("QUILBO editor (%1)").arg(game));
        QCOMPARE(data->dataDirectory, game);
        QCOMPARE(data->playersFilePath, game + QDir::separator() + QStringLiteral("players.dat"));
        QCOMPARE(data->teams.find(1)->name, QStringLiteral("Sydney Swans"));
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo1")->currentIndex(), 0);
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->currentIndex(), 0);
        QCOMPARE(ui::control<QLabel>(window->clientArea(), "lblteamno")->text(),
                 QStringLiteral("1"));
        QCOMPARE(window->selectedMemberPosition(), 0);
        QCOMPARE(ui::control<QLabel>(window->clientArea(), "Label3")->text(), QStringLiteral("1"));
        QVERIFY(window->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The frame has its place once the window is exposed, hence the wait above. Horizontal and
        // vertical offsets are added, so 2 pixels each way still passes, while 3 and 2 do not.
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        QVERIFY2((window->frameGeometry().center() - screenCentre).manhattanLength() <= 4,
                 "the window opens centred");
    }

    void commandLineDirectoryTakesThePlaceOfTheStoredOne() {
        const QString game = writeSmallGame(*folders, QStringLiteral("game"));
        // This folder is not created, so opening it by mistake would end in a message instead of
        // the game.
        const QString stored = folders->filePath(QStringLiteral("elsewhere"));
        QVERIFY(settings().writeDataDirectory(stored).ok);
        StartUpInputs inputs = inputsAnswering({});
        inputs.commandLineDirectory = game;
        window = mainwindow::startUp(*editor, settings(), inputs);
        QVERIFY(window);
        QCOMPARE(data->dataDirectory, game);
        QCOMPARE(hookCalls, 0);
        // only for this run
        QCOMPARE(settings().readDataDirectory().directory, stored);
    }

    // A folder named on the command line that lacks the files is named in the message; the
    // folder the Options window then gives is told the usual way.
    void commandLineFolderWithoutTheFilesIsNamed() {
        const QString empty = folders->filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(empty));
        // The hook gives the same folder again. The first message names it because it came from
        // the command line, the second uses the general wording, and the next question finds no
        // answer left, which ends start-up without a window.
        StartUpInputs inputs = inputsAnswering({empty});
        inputs.commandLineDirectory = empty;
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputs);
        QVERIFY(!window);
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("teams.dat and players.dat not found in %1.")
                                          .arg(QDir::toNativeSeparators(empty)));
        QCOMPARE(boxes.boxes[1].text,
                 QStringLiteral("teams.dat and players.dat not found in current directory."));
    }

    void noDirectoryKnown_data() {
        QTest::addColumn<bool>("withHook");
        QTest::addColumn<bool>("chooses");
        QTest::addColumn<bool>("emptyEditorDat");
        // Without a hook there is nobody to ask; start-up then gives no window and shows no
        // message, the same as for a question closed unanswered.
        QTest::newRow("no directory window yet") << false << false << false;
        QTest::newRow("closed unanswered") << true << false << false;
        QTest::newRow("a directory chosen") << true << true << false;
        QTest::newRow("editor.dat with an empty line, chosen") << true << true << true;
    }
    void noDirectoryKnown() {
        QFETCH(bool, withHook);
        QFETCH(bool, chooses);
        QFETCH(bool, emptyEditorDat);
        // An editor.dat whose first line is empty counts as naming no directory: the user is
        // asked, with no message first.
        if (emptyEditorDat)
            writeTextFile(settings().besideProgramPath(), "\r\n");
        const QString game = writeSmallGame(*folders, QStringLiteral("game"));
        // An empty string stands for a window closed without a choice.
        StartUpInputs inputs = inputsAnswering({chooses ? game : QString()});
        if (!withHook)
            inputs.chooseDirectoryAtStartUp = nullptr;
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputs);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(hookCalls, withHook ? 1 : 0);
        if (withHook) {
            // asked before the main window is shown, owned by it
            QVERIFY(hookOwnerWasMainWindow);
            QVERIFY(!hookOwnerWasVisible);
        }
        QCOMPARE(bool(window), chooses);
        if (chooses) {
            QCOMPARE(data->dataDirectory, game);
            QCOMPARE(window->windowHandle()->title(),
                     QStringLiteral("QUILBO editor (%1)").arg(game));
        }
    }

    void missingDataFiles_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("badChoices"); // further directories without the files
        QTest::addColumn<bool>("goodChoice");
        QTest::newRow("teams.dat missing, program ends") << "teams.dat" << 0 << false;
        QTest::newRow("players.dat missing, program ends") << "players.dat" << 0 << false;
        QTest::newRow("teams.dat missing, another directory") << "teams.dat" << 0 << true;
        // The stored folder fails, then the first chosen one, and the second chosen one opens.
        // That makes badChoices + 1 = 2 messages and 2 questions.
        QTest::newRow("directory gone, two more tries") << "both" << 1 << true;
    }
    void missingDataFiles() {
        QFETCH(QString, missing);
        QFETCH(int, badChoices);
        QFETCH(bool, goodChoice);
        const QString broken = writeSmallGame(*folders, QStringLiteral("broken"));
        // a player only the broken directory has: nothing of it may stay
        GameData extra;
        // Puts a players.dat with player 1500 over the one in the broken folder. In the rows where
        // teams.dat is removed this file stays, so a load could pick the player up before it
        // fails; in the other rows it is deleted again.
        test::fillSmallGame(extra);
        *extra.players.find(1500) =
            test::makePlayer(1500, QStringLiteral("Left"), QStringLiteral("Over"));
        extra.highestPlayerNumber = 1500;
        writeTextFile(broken + QStringLiteral("/players.dat"), playersFileBytes(extra).bytes);
        if (missing == QStringLiteral("both"))
            QVERIFY(QDir(broken).removeRecursively());
        else
            QVERIFY(QFile::remove(broken + QLatin1Char('/') + missing));
        const QString good = writeSmallGame(*folders, QStringLiteral("good"));
        QVERIFY(settings().writeDataDirectory(broken).ok);

        QStringList choices;
        for (int i = 0; i < badChoices; ++i)
            choices << folders->filePath(QStringLiteral("nothing here"));
        choices << (goodChoice ? good : QString());
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputsAnswering(choices));

        QCOMPARE(boxes.boxes.size(), badChoices + 1);
        for (const test::ScriptedMessageBoxes::Box& box : boxes.boxes) {
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text,
                     QStringLiteral("teams.dat and players.dat not found in current directory."));
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(hookCalls, badChoices + 1);
        QCOMPARE(bool(window), goodChoice);
        if (goodChoice) {
            QCOMPARE(data->dataDirectory, good);
            // The record equals a default one and the highest number is that of the small game,
            // not 1500, so the second load did not build on the first.
            QCOMPARE(*data->players.find(1500), PlayerRecord());
            QCOMPARE(data->highestPlayerNumber, i16(230));
        }
    }

    void recordsBeyondTheTablesAreReported_data() {
        QTest::addColumn<bool>("tooManyTeams");
        QTest::addColumn<bool>("textAfterTheEnd");
        QTest::addColumn<QString>("text");
        const QString twoPlayers =
            "The game files hold 2 players that the editor cannot keep: players are numbered 1 "
            "to 2000 and teams 1 to 500. They were left out: in players.dat the records numbered "
            "2500 and -4.";
        const QString savingAsks = "\n\nSaving would drop all of this; before it writes the "
                                   "files, the save asks whether to go on.";
        QTest::newRow("players numbered 2500 and -4") << false << false << twoPlayers + savingAsks;
        QTest::newRow("and a 501st team")
            << true << false
            << "The game files hold 2 players and 1 team that the editor cannot keep: players are "
               "numbered 1 to 2000 and teams 1 to 500. They were left out: in players.dat the "
               "records numbered 2500 and -4, in teams.dat team 501." +
                   savingAsks;
        // A record number that is not a number reads as 0 and ends the records early.
        QTest::newRow("and text after the end of the records")
            << false << true
            << twoPlayers +
                   "\n\nplayers.dat holds text from line %1 on that was not read: "
                   "reading ends at the end marker, at a record number that is not a "
                   "number, or at a record that repeats the one before it." +
                   savingAsks;
    }
    void recordsBeyondTheTablesAreReported() {
        QFETCH(bool, tooManyTeams);
        QFETCH(bool, textAfterTheEnd);
        QFETCH(QString, text);
        const QString game = folders->filePath(QStringLiteral("left-out"));
        QDir().mkpath(game);
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("/left-out/players.dat"),
                            game + QStringLiteral("/players.dat")));
        if (textAfterTheEnd) {
            QFile players(game + QStringLiteral("/players.dat"));
            QVERIFY(players.open(QIODevice::ReadWrite));
            // readAll() leaves the position at the end of the file, so the write below appends.
            // The lines have to be counted before it.
            const qsizetype lines = players.readAll().count('\n');
            players.write("Forty#\r\n");
            text = text.arg(lines + 1);
        }
        // The folder is new for this row, which matters because QFile::copy() fails when the
        // target exists.
        if (tooManyTeams)
            writeTextFile(game + QStringLiteral("/teams.dat"), teamsFileOf501Teams());
        else
            QVERIFY(QFile::copy(kFixtures + QStringLiteral("/left-out/teams.dat"),
                                game + QStringLiteral("/teams.dat")));
        StartUpInputs inputs = inputsAnswering({});
        inputs.commandLineDirectory = game;
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputs);
        QVERIFY(window);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Warning"));
        QCOMPARE(boxes.boxes[0].text, text);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(data->players.find(2)->surname, QStringLiteral("Baker"));
    }

    // editor.dat naming no absolute path: told why, naming the file and what it holds, then asked.
    void unusableEditorDatIsToldAndAsked_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        QTest::newRow("relative path")
            << QByteArray("game\r\n")
            << "names the game directory \"game\", which is not an absolute path: the game "
               "directory must be given as an absolute path.";
        // 5000 slashes start like an absolute path, so it is the length above 4096 that gets
        // refused, not the kind of path.
        QTest::newRow("first line longer than 4 KB")
            << QByteArray(5000, '/') << "is longer than 4096 bytes, so it names no game directory.";
    }
    void unusableEditorDatIsToldAndAsked() {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        const QString game = writeSmallGame(*folders, QStringLiteral("game"));
        // The relative path would name a game from the working folder.
        const QString workingFolder = QDir::currentPath();
        QDir::setCurrent(folders->path());
        writeTextFile(settings().besideProgramPath(), content);
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputsAnswering({game}));
        // Restored before the checks, since a failing QVERIFY returns at once and would leave
        // later tests in a folder that is to be deleted.
        QDir::setCurrent(workingFolder);
        QVERIFY(window);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Error"));
        const QString text = boxes.boxes[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(settings().besideProgramPath())) &&
                     text.endsWith(told),
                 qPrintable(text));
        QCOMPARE(hookCalls, 1);
        QCOMPARE(data->dataDirectory, game);
    }

    // A file that is there but cannot be read is told with its reason, not as missing.
    void unreadableFileIsToldWithItsReason() {
        const QString game = writeSmallGame(*folders, QStringLiteral("game"));
        QFile players(game + QStringLiteral("/players.dat"));
        // One byte over the limit: the message gives 16777217, so the limit is 16777216. The file
        // is found but is too large to be read.
        QVERIFY(players.resize(kGameFileSizeLimit + 1));
        StartUpInputs inputs = inputsAnswering({});
        inputs.commandLineDirectory = game;
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputs);
        QVERIFY(!window);
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY2(boxes.boxes[0].text.startsWith(
                     QStringLiteral("players.dat could not be read: it is 16777217 bytes")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(hookCalls, 1);
    }

    // An interrupted save is finished before the game is read, and the user is told.
    void interruptedSaveIsFinishedAndTold() {
        const QString game = writeSmallGame(*folders, QStringLiteral("game"));
        GameData changed;
        test::fillSmallGame(changed);
        changed.teams.find(1)->name = QStringLiteral("Renamed");
        changed.dataDirectory = game;
        // Has to follow the line that sets dataDirectory, from which the paths are made.
        derivePaths(changed);
        SaveOptions options;
        // Lets the steps run until ReplaceTeams, where the save stops as if the program had ended
        // midway. The save reports failure, and the new team name can reach the loaded game only
        // if start-up completes the work.
        options.atStep = [](SaveStep step) {
            return step == SaveStep::ReplaceTeams ? StepSeam::Stop : StepSeam::Run;
        };
        QVERIFY(!saveNewGame(changed, options).ok);
        StartUpInputs inputs = inputsAnswering({});
        inputs.commandLineDirectory = game;
        test::ScriptedMessageBoxes boxes;
        window = mainwindow::startUp(*editor, settings(), inputs);
        QVERIFY(window);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Warning"));
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("it has been finished now")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(data->teams.find(1)->name, QStringLiteral("Renamed"));
        QVERIFY(window->openedGame().backupBeforeNextSave);
        // The two game files are all that is left in the folder, so no working file of the save
        // remains.
        QCOMPARE(QDir(game).entryList(QDir::Files), (QStringList{"players.dat", "teams.dat"}));
    }

private:
    using StartUpInputs = mainwindow::StartUpInputs;

    // Both folders lie below the test's own temporary one, so the settings of the user who runs
    // the tests are not touched. Calls return separate objects for the same folders.
    SettingsFile settings() const {
        return SettingsFile(folders->filePath(QStringLiteral("program")),
                            folders->filePath(QStringLiteral("config")));
    }

    // A directory window that answers with the given directories in turn.
    StartUpInputs inputsAnswering(QStringList answers) {
        StartUpInputs inputs;
        // The lambda owns its copy of the answers and takes one off per call, which is why it is
        // mutable. When they run out it returns an empty string, so a start-up that keeps asking
        // comes to an end. It captures `this` for the counters, so it must not outlive the test
        // object.
        inputs.chooseDirectoryAtStartUp = [this, answers](QWidget* owner) mutable {
            ++hookCalls;
            // Looks at the owner while the question is being asked; by the time startUp() returns,
            // the window is visible or gone.
            hookOwnerWasMainWindow = qobject_cast<MainWindow*>(owner) != nullptr;
            hookOwnerWasVisible = owner && owner->isVisible();
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        return inputs;
    }

    // Declared in the order they depend on each other, so the window is destroyed before the
    // editor, the data and the folders even without cleanup().
    std::unique_ptr<QTemporaryDir> folders;
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
    int hookCalls = 0;
    bool hookOwnerWasMainWindow = false;
    bool hookOwnerWasVisible = false;
};

QUILBO_GUI_TEST_MAIN(StartUpTest)
#include "tst_start_up.moc"

/*
 * Drives the window in which the user picks the directory of teams.dat and players.dat, and checks
 * what it shows, stores and hands over in its start-up and menu modes. Some tests build an
 * OptionsWindow and read its controls; others run the blocking chooseAtStartUp or openFromMenu,
 * for which a ModalAnswer must exist beforehand to act on the window from inside. An opened folder
 * becomes chosenDirectory(), and OK then writes it to editor.dat and, from the menu, loads the
 * game and resets the main window. The working folder is shared by the whole process and decides
 * whether the status line keeps the design note, so tests set it before they build the window.
 */
#include "OptionsFixture.h"
#include "SampleGame.h"
#include "files/GameLoad.h"
#include "files/Settings.h"
#include "settings/OptionsWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;
using quilbo::settings::OptionsWindow;
using Mode = OptionsWindow::Mode;

namespace {

// The text of the message box after a refused OK in menu mode. It is a different sentence from
// kNotFound, which the status line shows for the same folder.
const QString kNotFoundFromMenu =
    QStringLiteral("teams.dat and players.dat not found in current directory.");
// The start-up counterpart of the text above, compared character for character in startUpOk.
const QString kNotFoundAtStartUp =
    QStringLiteral("teams.dat and players.dat not found in current directory.QUILBO ed will exit.");

// Fills `data` from disk without any window, as the game that is open before the test begins or as
// the expected result. The directory has to be set before derivePaths, which works on the GameData
// alone. A failed QVERIFY here returns from this helper and not from the test that called it.
void loadGame(GameData& data, const QString& directory) {
    data.dataDirectory = directory;
    derivePaths(data);
    QVERIFY(LoadGameFiles(data).bothFilesOpened());
}

} // namespace

// The slots share no files: init builds a new folder tree for each test or data row, and cleanup
// removes it. The window is compared by the strings it shows, so paths expected from it go through
// path() or native().
class OptionsWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can replace it and cleanup can destroy it between tests;
    // destroying a QTemporaryDir deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> temp_;
    // The folder where an accepted OK is expected to leave editor.dat. init creates it, because a
    // missing program folder is half of what makes unwritableSettings() fail.
    QString programDir_;
    // The working folder before the test. Several tests call QDir::setCurrent, which would
    // otherwise carry over into the next one.
    QString startingFolder_;

    // Gives a path below the temporary folder with the platform's separators, the form in which
    // chosenDirectory() and dataDirectory are compared.
    QString path(const QString& relative) const { return native(temp_->filePath(relative)); }
    // The configuration folder named here is not created; with a writable program folder the tests
    // expect editor.dat there instead.
    SettingsFile settings() const { return SettingsFile(programDir_, path("config")); }
    QString editorDat() const { return programDir_ + QStringLiteral("/editor.dat"); }
    // editor.dat cannot be written: no program folder, and the configuration folder lies under a
    // regular file.
    SettingsFile unwritableSettings() {
        // A regular file takes the name that the configuration path needs as a folder, so no
        // folder can be created below it.
        writeFile(temp_->filePath("plain-file"));
        // Neither path leads to a usable folder: the first is never created, the second runs
        // through the regular file.
        return SettingsFile(temp_->filePath("no-program-folder"),
                            temp_->filePath("plain-file/config"));
    }

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void init() {
        // Read before the test body runs, while the working folder is still the one cleanup must
        // return to.
        startingFolder_ = QDir::currentPath();
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        programDir_ = temp_->filePath("program");
        QVERIFY(QDir().mkpath(programDir_));
    }
    void cleanup() {
        // The process leaves the temporary folder before it is deleted; Windows does not remove a
        // directory that is some process's working folder.
        QDir::setCurrent(startingFolder_);
        temp_.reset();
    }

    // Start-up mode needs neither an editor nor a main window, so both are null here.
    void windowItself() {
        OptionsWindow window(Mode::StartUp, nullptr, settings(), nullptr, nullptr);
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("opt1"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Options"));
        // At 15 twips to the pixel, 4740 / 15 = 316 and 4485 / 15 = 299.
        QCOMPARE(window.size(), QSize(316, 299)); // 4740 x 4485 twips
        // Both OK buttons are expected although a mode shows just one of them, so the list covers
        // hidden controls as well.
        QStringList expected{
            "Label2(1) \"Set your Default QUILBO directory :-\"",
            "Label2(0) \"" + kDesignNote + "\"",
            "Command1 \"OK\"",
            "Command2 \"OK\"",
            "cmdBrowse \"Browse\u2026\"",
            // hidden: it names the drive list for screen readers
            "lblDrive1 \"Drive\"",
        };
        // The entries above stand in reading order; sorting them makes the comparison independent
        // of it, provided captionsOf returns its captions sorted too.
        expected.sort();
        QCOMPARE(test::captionsOf(&window), expected);
    }

    // Positions and sizes are pixels inside the window of 316 by 299. The rightmost control,
    // File1, ends at 176 + 137 = 313, and the lists end at 248 and 254, above the OK buttons at
    // 264.
    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("heading") << "Label2(1)" << QRect(12, 12, 249, 21);
        QTest::newRow("status line") << "Label2(0)" << QRect(12, 32, 249, 29);
        QTest::newRow("drives") << "Drive1" << QRect(12, 64, 129, 21);
        QTest::newRow("directories") << "Dir1" << QRect(12, 92, 153, 156);
        QTest::newRow("files") << "File1" << QRect(176, 92, 137, 162);
        QTest::newRow("browse, beside the drives") << "cmdBrowse" << QRect(176, 64, 97, 21);
        // The two OK buttons share one rectangle, which works because a mode hides the button of
        // the other one.
        QTest::newRow("start-up OK") << "Command1" << QRect(108, 264, 97, 25);
        QTest::newRow("menu OK, in the same place") << "Command2" << QRect(108, 264, 97, 25);
    }
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        // The window is never shown, so the geometry must already be set when the constructor
        // returns.
        OptionsWindow window(Mode::StartUp, nullptr, settings(), nullptr, nullptr);
        QCOMPARE(ui::control<QWidget>(&window, name.toLatin1().constData())->geometry(), place);
    }

    // Each mode shows its own OK, which has the focus and starts the keyboard order.
    void okAndTabOrderOfEachMode_data() {
        // The mode travels through the data table as an int and is cast back with Mode(mode) in
        // the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("start-up") << int(Mode::StartUp)
                                  << QStringList{"Command1", "Drive1", "Dir1", "File1",
                                                 "cmdBrowse"};
        QTest::newRow("menu") << int(Mode::Menu)
                              << QStringList{"Command2", "Drive1", "Dir1", "File1", "cmdBrowse"};
    }
    void okAndTabOrderOfEachMode() {
        QFETCH(int, mode);
        QFETCH(QStringList, order);
        GameData data;
        GameEditor editor(data);
        // Menu mode opens at the directory of the loaded game, so it is given a folder that
        // exists.
        data.dataDirectory = QDir::currentPath();
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode(mode), &editor, file, &mainWindow, nullptr);
        window.show();
        // Waiting for exposure would not be enough here: QApplication::focusWidget() stays null
        // until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const bool fromMenu = Mode(mode) == Mode::Menu;
        QCOMPARE(ui::control<QPushButton>(&window, "Command1")->isVisible(), !fromMenu);
        QCOMPARE(ui::control<QPushButton>(&window, "Command2")->isVisible(), fromMenu);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        // The walk starts at the focused control, which the line before has shown to be the mode's
        // OK button, so the whole list can be compared including its first entry.
        QCOMPARE(test::tabOrderFrom(QApplication::focusWidget()), order);
    }

    // No OK is a default button: Enter in the drive or file list chooses nothing.
    void enterInTheListsDoesNotPressOk_data() {
        // Return and the keypad's Enter are different key codes in Qt, and a dialog's default
        // button would react to either, so both are tried in both lists.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        QTest::newRow("drives, Enter") << "Drive1" << int(Qt::Key_Return);
        QTest::newRow("drives, keypad Enter") << "Drive1" << int(Qt::Key_Enter);
        QTest::newRow("files, Enter") << "File1" << int(Qt::Key_Return);
        QTest::newRow("files, keypad Enter") << "File1" << int(Qt::Key_Enter);
    }
    void enterInTheListsDoesNotPressOk() {
        QFETCH(QString, list);
        QFETCH(int, key);
        const QString game = path("game");
        writeGame(game, 10, 13);
        GameData data;
        GameEditor editor(data);
        loadGame(data, game);
        // A copy taken before the window exists, so that the comparison at the end would show a
        // reload or any other change to the records.
        const auto before = std::make_unique<GameData>(data);
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Both files are present, so an OK pressed by mistake would succeed and show itself as a
        // closed window, a reset or a new editor.dat. Without this the checks below could pass for
        // the wrong reason.
        QCOMPARE(statusLine(&window)->text(), kFound);

        test::ScriptedMessageBoxes boxes;
        QWidget* focused = ui::control<QWidget>(&window, list.toLatin1().constData());
        if (auto* files = qobject_cast<QListWidget*>(focused))
            test::clickEntry(files, rowNamed(files, "teams.dat"));
        test::pressKey(focused, Qt::Key(key));
        QVERIFY(window.isVisible());
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(mainWindow.resets.isEmpty());
        // Nothing in this test writes editor.dat beforehand, so its mere existence would mean that
        // a choice was stored.
        QVERIFY(!QFile::exists(editorDat()));
        QVERIFY(test::sameRecords(data, *before));
    }

    // The design state opens at the working folder and keeps the note; so does a menu opening
    // whose directory is already open there.
    void opensAtTheWorkingFolderWithTheNote_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("start-up") << int(Mode::StartUp);
        QTest::newRow("menu, same directory") << int(Mode::Menu);
    }
    void opensAtTheWorkingFolderWithTheNote() {
        QFETCH(int, mode);
        writeGame(temp_->filePath("game"), 20, 1);
        // The working folder must be set before the window is built, since its design state opens
        // there. Menu mode then finds its own directory already open, changes nothing and keeps
        // the note.
        QVERIFY(QDir::setCurrent(temp_->filePath("game")));
        GameData data;
        GameEditor editor(data);
        data.dataDirectory = path("game");
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode(mode), &editor, file, &mainWindow, nullptr);

        QCOMPARE(window.chosenDirectory(), native(QDir::currentPath()));
        QCOMPARE(texts(fileList(&window)), QStringList({"players.dat", "teams.dat"}));
        // Both files are in this folder and still the status line does not say so: it reports on
        // files once a folder is opened, not for the state the window starts in.
        QCOMPARE(statusLine(&window)->text(), kDesignNote);
        QCOMPARE(directoryList(&window)->currentItem()->text(), QStringLiteral("game"));
        QCOMPARE(driveList(&window)->currentData().toString(),
                 native(QStorageInfo(QDir::currentPath()).rootPath()));
    }

    // What the file list shows of a folder and what the status line then says.
    void statusLineFollowsTheFiles_data() {
        // `files` are created in the folder, `listed` is what File1 shows in its order, and
        // `found` tells which of the two status texts is expected.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("found");
        QTest::newRow("both") << QStringList{"teams.dat", "players.dat"}
                              << QStringList{"players.dat", "teams.dat"} << true;
        QTest::newRow("teams.dat only")
            << QStringList{"teams.dat"} << QStringList{"teams.dat"} << false;
        QTest::newRow("players.dat only") << QStringList{"players.dat", "other.dat"}
                                          << QStringList{"other.dat", "players.dat"} << false;
        // The list takes .dat in any case, but the status line wants the exact names: Teams.dat is
        // listed and does not count as teams.dat.
        QTest::newRow("capital T") << QStringList{"Teams.dat", "players.dat"}
                                   << QStringList{"players.dat", "Teams.dat"} << false;
        QTest::newRow("capitals") << QStringList{"teams.dat", "PLAYERS.DAT"}
                                  << QStringList{"PLAYERS.DAT", "teams.dat"} << false;
        // Of eight files four are listed. The suffix must be .dat at the very end, so
        // teams.dat.bak, players.dat.txt and the bare name dat drop out. Sorting ignores case,
        // which puts Zeta.DAT last instead of first.
        QTest::newRow("among others")
            << QStringList{"Zeta.DAT",    "teams.dat", "notes.txt", "teams.dat.bak",
                           "players.dat", "alpha.dat", "dat",       "players.dat.txt"}
            << QStringList{"alpha.dat", "players.dat", "teams.dat", "Zeta.DAT"} << true;
        QTest::newRow("nothing") << QStringList{"readme.txt"} << QStringList{} << false;
    }
    void statusLineFollowsTheFiles() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        QFETCH(bool, found);
        const QString folder = path("folder");
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : files)
            writeFile(folder + QLatin1Char('/') + name);
        // A folder with a data file's name is no file.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/folder.dat")));

        GameData data;
        GameEditor editor(data);
        // The folder differs from the working folder, so the menu opening counts as a change of
        // directory and replaces the design note with a report on the files.
        data.dataDirectory = folder;
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        QCOMPARE(window.chosenDirectory(), folder);
        QCOMPARE(texts(fileList(&window)), listed);
        QCOMPARE(statusLine(&window)->text(), found ? kFound : kNotFound);
    }

    // Dir1 lists the path from the root down, then the subfolders; a click only highlights, a
    // double click or Enter opens.
    void highlightedFolderIsNotTheChosenOne() {
        const QString parent = path("parent");
        writeGame(parent + QStringLiteral("/withGame"), 10, 2);
        QVERIFY(QDir().mkpath(parent + QStringLiteral("/empty")));
        QVERIFY(QDir().mkpath(parent + QStringLiteral("/Beta")));
        // One data file of the two gives the parent a file list of its own and the status
        // kNotFound, so its state can be told from that of withGame, which has both.
        writeFile(parent + QStringLiteral("/teams.dat"));

        GameData data;
        GameEditor editor(data);
        data.dataDirectory = parent;
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListWidget* directories = directoryList(&window);

        // Builds the expected upper rows of Dir1, one for each folder on the way down. On Unix
        // /tmp/x/parent splits into tmp, x and parent, and the root is put in front, since
        // splitting drops it.
        QStringList pathFromRoot =
            QDir::fromNativeSeparators(parent).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        pathFromRoot.prepend(native(QDir::rootPath()));
        QCOMPARE(texts(directories), pathFromRoot + QStringList({"Beta", "empty", "withGame"}));
        QCOMPARE(statusLine(&window)->text(), kNotFound);

        // The click moves the highlight alone. The chosen directory, the file list and the status
        // line still belong to the parent.
        clickEntry(directories, "withGame");
        QCOMPARE(directories->currentItem()->text(), QStringLiteral("withGame"));
        QCOMPARE(window.chosenDirectory(), parent);
        QCOMPARE(texts(fileList(&window)), QStringList({"teams.dat"}));
        QCOMPARE(statusLine(&window)->text(), kNotFound);

        doubleClickEntry(directories, "withGame");
        const QString withGame = parent + native(QStringLiteral("/withGame"));
        QCOMPARE(window.chosenDirectory(), withGame);
        // The opened folder has moved up into the path part of the list. Its former neighbours
        // Beta and empty are gone, and it has no subfolders of its own to list.
        QCOMPARE(texts(directories), pathFromRoot + QStringList({"withGame"}));
        QCOMPARE(directories->currentItem()->text(), QStringLiteral("withGame"));
        QCOMPARE(texts(fileList(&window)), QStringList({"players.dat", "teams.dat"}));
        QCOMPARE(statusLine(&window)->text(), kFound);

        // Up highlights the parent; Enter opens it and does not press OK.
        test::ScriptedMessageBoxes boxes;
        // The open folder is the last row of the path, so the row above it is its parent. Moving
        // there is a highlight like the click before and opens nothing.
        test::pressKey(directories, Qt::Key_Up);
        QCOMPARE(window.chosenDirectory(), withGame);
        test::pressKey(directories, Qt::Key_Return);
        QCOMPARE(window.chosenDirectory(), parent);
        QCOMPARE(statusLine(&window)->text(), kNotFound);
        QVERIFY(window.isVisible());
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(mainWindow.resets.isEmpty());
    }

    // The start-up OK must take the open folder even while a subfolder is highlighted; otherwise a
    // single click before OK would store the wrong directory.
    void highlightedFolderIsNotStoredAtStartUp() {
        const QString game = path("game");
        writeGame(game, 10, 3);
        QVERIFY(QDir().mkpath(game + QStringLiteral("/sub")));
        QVERIFY(QDir::setCurrent(game));
        test::ScriptedMessageBoxes boxes;
        // Set up before the call below, which does not return until the window is closed; the
        // function given here runs while the window is open.
        test::ModalAnswer answer([](QWidget* window) {
            clickEntry(directoryList(window), "sub");
            test::clickButton(window, "Command1");
        });
        // Had the highlight counted, this would return the path ending in game/sub.
        QCOMPARE(OptionsWindow::chooseAtStartUp(nullptr, settings()), game);
        QVERIFY(answer.answered() && !answer.timedOut());
        // editor.dat holds the directory alone, in the local 8-bit encoding and ended by a
        // carriage return and line feed.
        QCOMPARE(contentsOf(editorDat()), game.toLocal8Bit() + "\r\n");
        QVERIFY(boxes.boxes.isEmpty());
    }

    // There are three outcomes: accepted, refused with a message, and closed without one.
    // Teams.dat is refused although File1 lists it, because OK asks for the exact names as the
    // status line does.
    void startUpOk_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("closeBox"); // close the window instead of pressing OK
        QTest::addColumn<bool>("accepted");
        QTest::newRow("both files")
            << QStringList{"teams.dat", "players.dat", "x.dat"} << false << true;
        QTest::newRow("players.dat missing") << QStringList{"teams.dat"} << false << false;
        QTest::newRow("Teams.dat") << QStringList{"Teams.dat", "players.dat"} << false << false;
        QTest::newRow("close box") << QStringList{"teams.dat", "players.dat"} << true << false;
    }
    void startUpOk() {
        QFETCH(QStringList, files);
        QFETCH(bool, closeBox);
        QFETCH(bool, accepted);
        const QString folder = path("folder");
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : files)
            writeFile(folder + QLatin1Char('/') + name);
        QVERIFY(QDir::setCurrent(folder));

        test::ScriptedMessageBoxes boxes;
        test::ModalAnswer answer([closeBox](QWidget* window) {
            if (closeBox)
                window->close();
            else
                test::clickButton(window, "Command1");
        });
        const QString chosen = OptionsWindow::chooseAtStartUp(nullptr, settings());
        QVERIFY(answer.answered() && !answer.timedOut());

        // A refused OK and the close box both give an empty string, which is how the caller learns
        // that no directory was chosen.
        QCOMPARE(chosen, accepted ? folder : QString());
        if (accepted) {
            QCOMPARE(contentsOf(editorDat()), folder.toLocal8Bit() + "\r\n");
            QVERIFY(boxes.boxes.isEmpty());
        } else {
            QVERIFY(!QFile::exists(editorDat()));
            // Closing the window is the user's own decision and is not answered with a message; a
            // refused OK is answered with exactly one.
            QCOMPARE(boxes.boxes.size(), closeBox ? 0 : 1);
        }
        // Only the refused OK leaves a box to look at. In the other rows the list is empty, and
        // first() must not be called on it.
        if (!closeBox && !accepted) {
            const test::ScriptedMessageBoxes::Box& box = boxes.boxes.first();
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text, kNotFoundAtStartUp);
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

    // The directory still serves this run; the user is told that it was not remembered.
    void startUpOkWhenEditorDatCannotBeWritten() {
        const QString game = path("game");
        writeGame(game, 10, 4);
        QVERIFY(QDir::setCurrent(game));
        const SettingsFile unwritable = unwritableSettings();
        test::ScriptedMessageBoxes boxes;
        test::ModalAnswer answer([](QWidget* window) { test::clickButton(window, "Command1"); });
        // The failure to store does not turn the choice down: the directory is returned as after a
        // successful OK, and the message is the one difference.
        QCOMPARE(OptionsWindow::chooseAtStartUp(nullptr, unwritable), game);
        QVERIFY(answer.answered() && !answer.timedOut());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes.first().text.contains(QStringLiteral("could not be saved")),
                 qPrintable(boxes.boxes.first().text));
        // The message names the configuration folder that could not be used, written with the
        // platform's separators.
        QVERIFY(boxes.boxes.first().text.contains(native(temp_->filePath("plain-file/config"))));
    }

    // From the menu: refusals keep the window open and change nothing.
    void menuOkRefused_data() {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("teams.dat only") << QStringList{"teams.dat", "extra.dat"};
        QTest::newRow("PLAYERS.DAT") << QStringList{"teams.dat", "PLAYERS.DAT"};
    }
    // The old game is loaded and named in editor.dat first, so that afterwards the data, the file
    // and the main window can each be shown to be untouched.
    void menuOkRefused() {
        QFETCH(QStringList, files);
        const QString oldGame = path("old");
        writeGame(oldGame, 30, 5);
        GameData data;
        GameEditor editor(data);
        loadGame(data, oldGame);
        writeFile(editorDat(), oldGame.toLocal8Bit() + "\r\n");
        const QString folder = path("folder");
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : files)
            writeFile(folder + QLatin1Char('/') + name);

        test::ScriptedMessageBoxes boxes;
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window opens in the old game's folder, whose list holds the folders above it but not
        // its neighbours. Opening the temporary folder first brings its subfolders into the list,
        // and "folder" is among them.
        doubleClickEntry(directoryList(&window), QFileInfo(temp_->path()).fileName());
        doubleClickEntry(directoryList(&window), "folder");
        QCOMPARE(window.chosenDirectory(), folder);
        QCOMPARE(statusLine(&window)->text(), kNotFound);

        test::clickButton(&window, "Command2");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes.first().text, kNotFoundFromMenu);
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(window.isVisible());
        QCOMPARE(data.dataDirectory, oldGame);
        // The counter stands two above the number of teams: 30 teams give 32. The folder that was
        // refused would not have left this value.
        QCOMPARE(data.teamCounter, 32);
        QCOMPARE(contentsOf(editorDat()), oldGame.toLocal8Bit() + "\r\n");
        QVERIFY(mainWindow.resets.isEmpty());
    }

    // From a game of 120 teams to one of 90: afterwards the editor holds exactly the new game.
    void menuOkReloadsTheNewGame() {
        const QString bigGame = path("big");
        const QString smallGame = path("small");
        writeGame(bigGame, 120, 6);
        writeGame(smallGame, 90, 7);
        GameData data;
        GameEditor editor(data);
        loadGame(data, bigGame);
        QCOMPARE(data.teamCounter, 122);
        writeFile(editorDat(), bigGame.toLocal8Bit() + "\r\n");
        // The small game loaded directly into an empty GameData, as the measure for what the
        // window must leave in `data`.
        auto expected = std::make_unique<GameData>();
        loadGame(*expected, smallGame);

        test::ScriptedMessageBoxes boxes;
        test::StandInMainWindow mainWindow(data);
        test::ModalAnswer answer([this](QWidget* window) {
            QCOMPARE(window->objectName(), QStringLiteral("opt1"));
            QCOMPARE(window->windowTitle(), QStringLiteral("Options"));
            // The first status line speaks of the big game, which is complete too. The opened
            // folder has to change before OK, or the old game would simply be taken again.
            QCOMPARE(statusLine(window)->text(), kFound);
            doubleClickEntry(directoryList(window), QFileInfo(temp_->path()).fileName());
            doubleClickEntry(directoryList(window), "small");
            QCOMPARE(statusLine(window)->text(), kFound);
            test::clickButton(window, "Command2");
        });
        OptionsWindow::openFromMenu(nullptr, editor, settings(), mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(boxes.boxes.isEmpty());

        // The main window is told three things in this order: the opening, the new title and the
        // first group to show.
        QCOMPARE(mainWindow.resets,
                 QStringList({"opened", QStringLiteral("title QUILBO Editor (") + smallGame + ")",
                              "show first group"}));
        // The opening handed over knows the files as read, and keeps a backup before the first
        // save.
        QVERIFY(mainWindow.opened.onDisk && mainWindow.opened.backupBeforeNextSave);
        // 90 + 2 = 92, and not the 122 of the big game: the new data was already in place when the
        // main window was reset, so it never drew from the old records.
        QCOMPARE(mainWindow.teamCounterWhenReset, 92);
        QCOMPARE(data.dataDirectory, smallGame);
        QCOMPARE(data.teamsFilePath, expected->teamsFilePath);
        QCOMPARE(data.playersFilePath, expected->playersFilePath);
        QCOMPARE(contentsOf(editorDat()), smallGame.toLocal8Bit() + "\r\n");
        QCOMPARE(data.teamCounter, 92);
        QCOMPARE(data.highestPlayerNumber, expected->highestPlayerNumber);
        QVERIFY(test::sameRecords(data, *expected));
        // Team 91 lies within the 120 teams of the big game and beyond the 90 of the small one; a
        // name here would be a leftover.
        QVERIFY(data.teams.find(91)->name.isEmpty());
    }

    // Records numbered beyond the tables are told once after the reload, as at start-up.
    void menuOkWarnsOfRecordsLeftOut() {
        const QString oldGame = path("old");
        const QString newGame = path("new");
        writeGame(oldGame, 10, 11);
        writeGame(newGame, 10, 12);
        // Read before the file is written again, because writeFile opens it with WriteOnly and
        // thereby empties it.
        QByteArray players = contentsOf(newGame + QStringLiteral("/players.dat"));
        QByteArray outOfTable = "2500\r\n#\r\nFar#\r\nAway#\r\n";
        for (int line = 5; line <= 21; ++line)
            outOfTable += "0\r\n";
        writeFile(newGame + QStringLiteral("/players.dat"), outOfTable + players);
        GameData data;
        GameEditor editor(data);
        loadGame(data, oldGame);

        test::ScriptedMessageBoxes boxes;
        test::StandInMainWindow mainWindow(data);
        test::ModalAnswer answer([this](QWidget* window) {
            doubleClickEntry(directoryList(window), QFileInfo(temp_->path()).fileName());
            doubleClickEntry(directoryList(window), "new");
            test::clickButton(window, "Command2");
        });
        OptionsWindow::openFromMenu(nullptr, editor, settings(), mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Warning"));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Warning);
        // The space after "player" belongs to the check: it rules out the plural, as one record
        // was left out.
        QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("The game files hold 1 player ")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(data.dataDirectory, newGame);
        // The same three resets as after a reload without a warning; records left out do not stop
        // the game from being opened.
        QCOMPARE(mainWindow.resets.size(), 3);
    }

    // A refused menu OK (editor.dat not writable, or the files gone since they were listed)
    // keeps the window open; closing it then leaves everything as it was.
    void menuOkFailure_data() {
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<QString>("textPart");
        QTest::newRow("editor.dat not writable") << true << QStringLiteral("could not be saved");
        QTest::newRow("players.dat removed") << false << QStringLiteral("players.dat");
    }
    // Two failures at different points must end alike: one box, the window still open, and data
    // and main window as before. The new game has 50 teams and the old one 40, so a partial load
    // would show in the counter.
    void menuOkFailure() {
        QFETCH(bool, unwritable);
        QFETCH(QString, textPart);
        const QString oldGame = path("old");
        const QString newGame = path("new");
        writeGame(oldGame, 40, 8);
        writeGame(newGame, 50, 9);
        GameData data;
        GameEditor editor(data);
        loadGame(data, oldGame);
        const auto before = std::make_unique<GameData>(data);
        // In the unwritable case the new game itself is complete, and OK is refused solely because
        // the directory cannot be stored.
        const SettingsFile file = unwritable ? unwritableSettings() : settings();
        // The usual editor.dat matters just in the other case, where it must still name the old
        // game at the end. The unwritable settings do not point to it.
        if (!unwritable)
            writeFile(editorDat(), oldGame.toLocal8Bit() + "\r\n");

        test::ScriptedMessageBoxes boxes;
        test::StandInMainWindow mainWindow(data);
        // Capturing by reference is sound here because openFromMenu blocks until the window
        // closes, so the locals outlive the call.
        test::ModalAnswer answer([&](QWidget* window) {
            doubleClickEntry(directoryList(window), QFileInfo(temp_->path()).fileName());
            doubleClickEntry(directoryList(window), "new");
            QCOMPARE(statusLine(window)->text(), kFound);
            // Removed after the status line reported both files, so what the window knows is out
            // of date and the failure has to come from OK itself.
            if (!unwritable)
                QVERIFY(QFile::remove(newGame + QStringLiteral("/players.dat")));
            test::clickButton(window, "Command2");
            // Checked before the close, which is what ends the modal call; after a refusal nothing
            // else would let openFromMenu return.
            QVERIFY(window->isVisible());
            window->close();
        });
        OptionsWindow::openFromMenu(nullptr, editor, file, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());

        // One box from the refused OK; closing the window afterwards adds none.
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes.first().text.contains(textPart), qPrintable(boxes.boxes.first().text));
        QVERIFY(mainWindow.resets.isEmpty());
        QCOMPARE(data.dataDirectory, oldGame);
        QCOMPARE(data.teamCounter, 42);
        QVERIFY(test::sameRecords(data, *before));
        if (!unwritable)
            QCOMPARE(contentsOf(editorDat()), oldGame.toLocal8Bit() + "\r\n");
    }

    // A stored directory that no longer exists opens the nearest folder above it.
    void menuOpensTheNearestExistingFolder() {
        GameData data;
        GameEditor editor(data);
        data.dataDirectory = path("gone/deeper");
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        QCOMPARE(window.chosenDirectory(), native(temp_->path()));
        QCOMPARE(statusLine(&window)->text(), kNotFound);
    }

    // A drive that fails must not take the user's place away: the drive list stays on it, while
    // the folders, the files and the status line keep what they showed.
    void unreadableDriveKeepsTheLists() {
        const QString game = path("game");
        writeGame(game, 10, 10);
        QVERIFY(QDir::setCurrent(game));
        GameData data;
        GameEditor editor(data);
        test::StandInMainWindow mainWindow(data);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::StartUp, &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QComboBox* drives = driveList(&window);
        const int shown = drives->currentIndex();
        const QString noVolume = path("no-such-volume");
        // The new entry goes directly below the current one, so a single Down reaches it and the
        // current index does not move. Its data is a path that does not exist, which makes reading
        // it fail on any machine.
        drives->insertItem(shown + 1, QStringLiteral("absent"), noVolume);
        const QStringList directoriesBefore = texts(directoryList(&window));

        test::ScriptedMessageBoxes boxes;
        test::pressKey(drives, Qt::Key_Down);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes.first().text, QStringLiteral("Error reading Drive"));
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(drives->currentData().toString(), noVolume);
        QCOMPARE(window.chosenDirectory(), game);
        QCOMPARE(texts(directoryList(&window)), directoriesBefore);
        QCOMPARE(texts(fileList(&window)), QStringList({"players.dat", "teams.dat"}));
        QCOMPARE(statusLine(&window)->text(), kDesignNote);

        // Back to the working folder's drive: a change, which opens the working folder.
        QVERIFY(QDir::setCurrent(temp_->path()));
        test::pressKey(drives, Qt::Key_Up);
        // Still the one box from before, so the way back raised no error.
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(window.chosenDirectory(), native(temp_->path()));
        QCOMPARE(statusLine(&window)->text(), kNotFound);
    }
};

// The test class has Q_OBJECT in a source file, so its moc output must be included after the class
// definition; that is why the .moc line comes last.
QUILBO_GUI_TEST_MAIN(OptionsWindowTest)
#include "tst_options_window.moc"

/*
 * Runs the save and exit commands of a shown window against real game files in a temporary folder,
 * and checks the message boxes, whether the window stays open, and the bytes on disk. Before each
 * row the small game is written afresh and its bytes are kept for comparison. An edit travels from
 * a text box into the GameData and from there, on saving, into the files, and the tests look at
 * each of these stages. The message boxes are scripted, so the script and its answers must be in
 * place before the command is given.
 */
#include "SmallGame.h"
#include "files/GameBytes.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

const QString kSavedText = QStringLiteral("Updated Player and Team data successfully");
const QString kExitQuestion =
    QStringLiteral("Do you want to update the files teams.dat and players.dat?");

} // namespace

// The save command, the exit prompt and the window's close button.
class SaveAndExitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    // Called before each row. The folder is the same for the whole run, so the files are written
    // over each time, which undoes what the row before has saved.
    void init() {
        QVERIFY(directory.isValid());
        data = std::make_unique<GameData>();
        test::fillSmallGame(*data);
        data->dataDirectory = directory.path();
        // Sets the paths of both files from dataDirectory, so it has to follow each change of that
        // folder.
        derivePaths(*data);
        QVERIFY(saveNewGame(*data));
        // Read back right after saving, as the state that a refused or failed save must leave
        // behind.
        playersOnDisk = test::contentsOf(data->playersFilePath);
        teamsOnDisk = test::contentsOf(data->teamsFilePath);
        editor = std::make_unique<GameEditor>(*data);
        window = std::make_unique<MainWindow>(*editor);
        window->showFirstGroupAfterReload();
        window->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Deleting a widget sends it no close event, so a window left open by a row goes away without
    // the exit question.
    void cleanup() {
        window.reset();
        editor.reset();
        data.reset();
    }

    void saveWritesWhatWasJustTyped() {
        test::ScriptedMessageBoxes boxes;
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("45"));
        // Sent while the typed text is still only in the box: no writeBackEdits() comes before it,
        // so the save command itself has to collect the edit.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(boxes.boxes[0].text, kSavedText);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // Loaded into a second GameData, so the 45 must come from the disk and not from the record
        // in memory.
        GameData reloaded;
        reloaded.dataDirectory = directory.path();
        derivePaths(reloaded);
        QVERIFY(LoadGameFiles(reloaded).bothFilesOpened());
        QCOMPARE(reloaded.players.find(1)->batSkill, i16(45));

        // again: both files rewritten, the same message
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("46"));
        // This time through the menu action instead of its key.
        window->menus().save->trigger();
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].text, kSavedText);
        QCOMPARE(test::contentsOf(data->playersFilePath), playersFileBytes(*data).bytes);
        QCOMPARE(test::contentsOf(data->teamsFilePath), teamsFileBytes(*data).bytes);
    }

    // One row fails because of the place, the other because of the content: the folder does not
    // exist, or a surname holds a character the file format has no room for.
    void failedSaveSaysSoAndKeepsTheFiles_data() {
        QTest::addColumn<bool>("directoryGone");
        QTest::newRow("directory gone") << true;
        QTest::newRow("a name the file cannot hold") << false;
    }
    void failedSaveSaysSoAndKeepsTheFiles() {
        QFETCH(bool, directoryGone);
        if (directoryGone) {
            data->dataDirectory = directory.path() + QStringLiteral("/gone");
            derivePaths(*data);
        } else {
            // Put straight into the record, so the failure happens while saving and not while
            // typing.
            data->players.find(2)->surname = QStringLiteral("Ω"); // not through the name boxes
        }
        test::ScriptedMessageBoxes boxes;
        QVERIFY(!window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("players.dat")),
                 qPrintable(boxes.boxes[0].text));
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("left unchanged")),
                 qPrintable(boxes.boxes[0].text));
        // Read through the temporary folder and not through playersFilePath, which in the first
        // row points into the missing folder.
        QCOMPARE(test::contentsOf(directory.filePath(QStringLiteral("players.dat"))),
                 playersOnDisk);
        QCOMPARE(test::contentsOf(directory.filePath(QStringLiteral("teams.dat"))), teamsOnDisk);
    }

    // Exit, Quit (by its key, Ctrl+Q) and the window's close button ask the same question.
    void exitPrompt_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("filesWritten");
        // Three ways with three answers give nine rows. Only Yes writes the files, and only Cancel
        // keeps the window open.
        for (const char* way : {"Exit", "Ctrl+Q", "close button"}) {
            QTest::addRow("%s, Yes", way) << way << int(QMessageBox::Yes) << false << true;
            QTest::addRow("%s, No", way) << way << int(QMessageBox::No) << false << false;
            QTest::addRow("%s, Cancel", way) << way << int(QMessageBox::Cancel) << true << false;
        }
    }
    void exitPrompt() {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, filesWritten);
        // Row 1 is player 2, whose bowl skill goes from 20 to 33. This leaves the record different
        // from the file, so a save can be told from no save.
        test::clickEntry(ui::control<QListWidget>(window->clientArea(), "List1"), 1);
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(3)"),
                       QStringLiteral("33"));
        window->writeBackEdits();

        test::ScriptedMessageBoxes boxes;
        // The answer to the exit question; it has to be set before the window is told to close.
        boxes.answers = {QMessageBox::StandardButton(answer)};
        if (way == QLatin1String("close button"))
            window->close();
        else if (way == QLatin1String("Exit"))
            window->menus().exit->trigger();
        else
            QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);

        QVERIFY(!boxes.boxes.isEmpty());
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Saving.."));
        QCOMPARE(boxes.boxes[0].text, kExitQuestion);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Yes brings the question and then the message of success, No and Cancel the question
        // alone.
        QCOMPARE(boxes.boxes.size(), filesWritten ? 2 : 1);
        if (filesWritten)
            QCOMPARE(boxes.boxes[1].text, kSavedText);
        QCOMPARE(window->isVisible(), staysOpen);
        if (filesWritten) {
            QCOMPARE(test::contentsOf(data->playersFilePath), playersFileBytes(*data).bytes);
            // Without this, a file that was never rewritten could pass unnoticed if the edit had
            // not reached the record either.
            QVERIFY(test::contentsOf(data->playersFilePath) != playersOnDisk);
        } else {
            QCOMPARE(test::contentsOf(data->playersFilePath), playersOnDisk);
        }
        // Holds after Yes as well: only a player was changed, so the teams file is written with
        // the same bytes as before.
        QCOMPARE(test::contentsOf(data->teamsFilePath), teamsOnDisk);
        // Once answered, a further close event (the program quitting, a platform that sends
        // it twice) is taken without asking again; after Cancel the question comes again.
        const qsizetype shown = boxes.boxes.size();
        // Should the question come again, it is answered with Cancel. After Yes the count must
        // stay at 2; after Cancel it must go from 1 to 2.
        boxes.answers = {QMessageBox::Cancel};
        QCloseEvent again;
        QApplication::sendEvent(window.get(), &again);
        // The window takes the event when it is already closed and refuses it when Cancel was
        // given again.
        QCOMPARE(again.isAccepted(), !staysOpen);
        QCOMPARE(boxes.boxes.size(), shown + (staysOpen ? 1 : 0));
        QCOMPARE(window->isVisible(), staysOpen);
        if (staysOpen) {
            // Positions count from 0, so 1 is the second member, player 2, whose number Label3
            // shows. Cancel must keep both the selection and the edit.
            QCOMPARE(window->selectedMemberPosition(), 1);
            QCOMPARE(ui::control<QLabel>(window->clientArea(), "Label3")->text(),
                     QStringLiteral("2"));
            QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(3)")->text(),
                     QStringLiteral("33"));
            QCOMPARE(data->players.find(2)->bowlSkill, i16(33));
        }
    }

    // The answer allows closing but the save fails, so the window has to refuse to close;
    // otherwise the edits would be lost with it.
    void yesWithAFailedSaveKeepsTheEditorOpen() {
        data->dataDirectory = directory.path() + QStringLiteral("/gone");
        derivePaths(*data);
        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::Yes};
        window->close();
        // The exit question first, then the error of the failed save.
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].title, QStringLiteral("Error"));
        QVERIFY(window->isVisible());
    }

private:
    // Lives as long as the test object and deletes the folder with its files when it is destroyed.
    QTemporaryDir directory;
    QByteArray playersOnDisk;
    QByteArray teamsOnDisk;
    // Built in this order and released in the reverse one, as the window works on the editor and
    // the editor on the data.
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameEditor> editor;
    std::unique_ptr<MainWindow> window;
};

QUILBO_GUI_TEST_MAIN(SaveAndExitTest)
#include "tst_save_and_exit.moc"

// Undo and redo of every change of the records, the mark of unsaved changes, and the question
// before another game replaces unsaved changes, in the editor as its program wires it.
#include "app/EditorWindows.h"
#include "files/GameDirectory.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "finder/FinderFixture.h"
#include "main/MainWindow.h"
#include "main/SmallGame.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

// Presses the key on the widget that has the focus, as the keyboard does.
void pressOnFocus(QKeyCombination key) {
    // A failed QVERIFY leaves only this helper; the test is marked as failed, but its caller goes
    // on to its next line.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key.key(), key.keyboardModifiers());
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so a test
// starts from a freshly opened small game with an empty history. The window, the folder and the
// records come from the fixture base. QObject has to stay the first base, as moc requires. Tests
// call writeBackEdits themselves in place of waiting for the timed tick that carries typed text
// into the records.
class UndoRedoTest : public QObject, private test::ProgramFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareApplication(); }

    // The small game saved into a folder and opened from it; team 1 and player 1 shown.
    void init() {
        // The order matters: the paths are derived from the folder, the save needs the paths, and
        // the bytes are read before the program opens the game, so they show the files as first
        // saved.
        QVERIFY(startProgram());
        GameData written;
        test::fillSmallGame(written);
        written.dataDirectory = directory->path();
        derivePaths(written);
        QVERIFY(saveNewGame(written));
        playersOnDisk = test::contentsOf(written.playersFilePath);
        teamsOnDisk = test::contentsOf(written.teamsFilePath);
        QVERIFY(openGame(directory->path(), startUpWindowTitle(directory->path())));
    }
    void cleanup() { stopProgram(); }

    // Player 1's bat skill goes from -3 to 45 and back. The undo has to restore the record, the
    // box, the menu texts and the unsaved mark together, and a save afterwards has to give the
    // same bytes as the files had at the start.
    void typedEditUndoneWithTheKeysInTheBoxSavesTheOriginalFiles() {
        QLineEdit* batSkill = ui::control<QLineEdit>(window->clientArea(), "Text1(1)");
        test::typeOver(batSkill, QStringLiteral("45"));
        window->writeBackEdits();
        QCOMPARE(data().players.find(1)->batSkill, i16(45));
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo Bat skill of Ann Archer"));
        QVERIFY(window->isWindowModified());

        // The window's undo, not the box's own, with the focus in the box.
        QCOMPARE(QApplication::focusWidget(), batSkill);
        pressOnFocus(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(data().players.find(1)->batSkill, i16(-3));
        QCOMPARE(batSkill->text(), QStringLiteral("-3"));
        // With nothing left to undo, the item loses the step's name as well as being disabled.
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo"));
        QVERIFY(!undoItem()->isEnabled());
        QCOMPARE(redoItem()->text(), QStringLiteral("&Redo Bat skill of Ann Archer"));
        QVERIFY(!window->isWindowModified());

        // Stands before the save so that a message box raised by it is answered by the script and
        // does not hold up the test.
        test::ScriptedMessageBoxes boxes;
        QVERIFY(window->saveGameFiles());
        QCOMPARE(test::contentsOf(data().playersFilePath), playersOnDisk);
        QCOMPARE(test::contentsOf(data().teamsFilePath), teamsOnDisk);
    }

    void redoKeys_data() {
        QTest::addColumn<QKeyCombination>("redoKey");
        QTest::newRow("Ctrl+Shift+Z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("Ctrl+Y") << (Qt::CTRL | Qt::Key_Y);
    }
    // Bowling skill goes 20, 51, 20, 51. The keys go to whatever has the focus, which is still the
    // box typed into, so its own handling of these keys must not get in the way.
    void redoKeys() {
        QFETCH(QKeyCombination, redoKey);
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(3)"),
                       QStringLiteral("51"));
        window->writeBackEdits();
        pressOnFocus(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(data().players.find(1)->bowlSkill, i16(20));
        pressOnFocus(redoKey);
        QCOMPARE(data().players.find(1)->bowlSkill, i16(51));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(3)")->text(),
                 QStringLiteral("51"));
    }

    // Another window of the editor that is given the history's keys undoes and redoes with them
    // as the Edit menu does, while it is the active window.
    void historyKeysInAnotherWindow() {
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(3)"),
                       QStringLiteral("51"));
        window->writeBackEdits();
        QWidget other;
        window->addHistoryKeysTo(other);
        other.setFocusPolicy(Qt::StrongFocus);
        other.show();
        other.activateWindow();
        // The focus widget belongs to the active window. Without this wait the keys could still
        // reach the main window, and the test would pass without trying the other one.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.setFocus();
        pressOnFocus(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(data().players.find(1)->bowlSkill, i16(20));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(3)")->text(),
                 QStringLiteral("20"));
        pressOnFocus(Qt::CTRL | Qt::Key_Y);
        QCOMPARE(data().players.find(1)->bowlSkill, i16(51));
    }

    // Typing in one box for one record is one step until the focus or the record changes; a
    // tick that changes no value makes none.
    void stepsOfTyping() {
        QLineEdit* batSkill = ui::control<QLineEdit>(window->clientArea(), "Text1(1)");
        batSkill->setFocus();
        // Selecting the old text makes the "4" replace it; the "5" typed later is added behind it,
        // giving 45.
        batSkill->selectAll();
        test::typeCharacters(batSkill, QStringLiteral("4"));
        window->writeBackEdits();
        test::typeCharacters(batSkill, QStringLiteral("5"));
        window->writeBackEdits();
        // This second call finds the value already written, so the count stays at 1.
        window->writeBackEdits();
        QCOMPARE(stack().count(), 1);

        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(2)"),
                       QStringLiteral("7"));
        window->writeBackEdits();
        QCOMPARE(stack().count(), 2);

        test::typeOver(batSkill, QStringLiteral("46"));
        window->writeBackEdits();
        // It is the same box and the same player as in the first step, but the focus was elsewhere
        // in between, so 46 does not merge into the step that wrote 45.
        QCOMPARE(stack().count(), 3);

        // Another member shown: typing in the same box is a new step.
        test::clickEntry(ui::control<QListWidget>(window->clientArea(), "List1"), 1);
        test::typeOver(batSkill, QStringLiteral("12"));
        window->writeBackEdits();
        QCOMPARE(stack().count(), 4);

        // Typed back to the value it had: the step is gone.
        test::typeOver(batSkill, QStringLiteral("30"));
        window->writeBackEdits();
        QCOMPARE(stack().count(), 3);

        // Three steps remain, undone in turn: bat skill 46 to 45, bat aggression 7 to 10, bat
        // skill 45 to -3. Player 2's step went when 30 was typed back, so it takes up none of
        // these undos.
        window->undo();
        window->undo();
        window->undo();
        QCOMPARE(data().players.find(1)->batSkill, i16(-3));
        QCOMPARE(data().players.find(1)->batAggression, i16(10));
    }

    // Leaving the box within the tenth of a second writes what was typed into the box's own step.
    void leavingTheBoxEndsItsStep() {
        QLineEdit* batSkill = ui::control<QLineEdit>(window->clientArea(), "Text1(1)");
        test::typeOver(batSkill, QStringLiteral("4"));
        window->writeBackEdits();
        // The "1" is only in the box at this point. Tab has to write 41 before the focus moves on,
        // and into the step that wrote 4, so the count stays at 1.
        test::typeCharacters(batSkill, QStringLiteral("1"));
        QTest::keyClick(batSkill, Qt::Key_Tab); // before the next tick
        QCOMPARE(data().players.find(1)->batSkill, i16(41));
        QCOMPARE(stack().count(), 1);
        // The cast needs the Tab to have landed on another line edit; it gives null for a
        // different kind of widget.
        test::typeOver(qobject_cast<QLineEdit*>(QApplication::focusWidget()), QStringLiteral("9"));
        window->writeBackEdits();
        QCOMPARE(stack().count(), 2);
        window->undo();
        window->undo();
        QCOMPARE(data().players.find(1)->batSkill, i16(-3));
    }

    // Unlike typing, two choices in the same box without a change of focus stay two steps. The
    // position goes from 6 to 2 with the first choice, and the first undo comes back to that 2,
    // shown at index 1, since the list counts from 0 and the positions from 1.
    void eachDropDownChoiceIsAStep() {
        QComboBox* batPosition = ui::control<QComboBox>(window->clientArea(), "Combo4(0)");
        QVERIFY(test::pickInDropDown(batPosition, 1));
        window->writeBackEdits();
        QVERIFY(test::pickInDropDown(batPosition, 2));
        window->writeBackEdits();
        QCOMPARE(stack().count(), 2);
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo Batting position of Ann Archer"));
        window->undo();
        QCOMPARE(data().players.find(1)->batPosition, i16(2));
        QCOMPARE(batPosition->currentIndex(), 1);
        window->undo();
        QCOMPARE(data().players.find(1)->batPosition, i16(6));
    }

    void teamFieldUndone() {
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(8)"),
                       QStringLiteral("Sydney Sixes"));
        window->writeBackEdits();
        // The step names the team as it was before the edit, although the record already holds
        // "Sydney Sixes" here.
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo Team name of Sydney Swans"));
        window->undo();
        QCOMPARE(data().teams.find(1)->name, QStringLiteral("Sydney Swans"));
        // The list of teams shows the name too, so undo has to refresh it along with the name box.
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->currentText(),
                 QStringLiteral("Sydney Swans"));
    }

    void deleteUndoneShowsTheMemberAgain() {
        // A copy of the records, not a reference, since data() changes with the edits that follow.
        const GameData before = data();
        QListWidget* squad = ui::control<QListWidget>(window->clientArea(), "List1");
        test::clickEntry(squad, 1);       // player 2, who has no forename
        test::ScriptedMessageBoxes boxes; // Yes, the default
        test::clickButton(window->clientArea(), "Command2");
        // The members behind the deleted one move up, from 1, 2, 3 to 1, 3, and a 0 marks the
        // first free place.
        QCOMPARE(test::squadOf(data(), 1).mid(0, 3), (QList<int>{1, 3, 0}));
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo Delete Sur2 from Sydney Swans"));

        // Another group shown meanwhile: undo goes back to the team and the member.
        window->selectGroup(1);
        window->undo();
        QVERIFY(test::sameRecords(data(), before));
        // Restoring the records is not enough: the group, the team, the selected member and the
        // player's sheet must all come back from the other group to where the deletion was made.
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo1")->currentIndex(), 0);
        QCOMPARE(window->currentTeamNumber(), 1);
        QCOMPARE(window->selectedMemberPlayerNumber(), 2);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(2));
        QCOMPARE(squad->count(), 3);

        window->redo();
        QCOMPARE(test::squadOf(data(), 1).mid(0, 3), (QList<int>{1, 3, 0}));
        // A player taken out of a squad has club 0, so the redo must change the player's record as
        // well as the team's list.
        QCOMPARE(data().players.find(2)->club, i16(0));
    }

    void finderAddAndReplaceUndone() {
        const GameData before = data();
        // Add player 4 of the first Lions to Sydney Swans.
        test::ScriptedMessageBoxes boxes;
        // Set inside the answer and checked after the click. The answer has to be in place before
        // the click, because the click does not return until the finder is closed.
        bool added = false;
        test::ModalAnswer addAnswer([&added](QWidget* finder) {
            added = test::searchAndClick(finder, 4);
            if (added)
                test::clickButton(finder, "Command1");
            finder->close();
        });
        test::clickButton(window->clientArea(), "Command1");
        QVERIFY(addAnswer.answered());
        QVERIFY(added);
        const GameData afterAdd = data();
        QCOMPARE(test::squadOf(data(), 1).mid(0, 4), (QList<int>{1, 2, 3, 4}));
        // Player 4 was the only member of team 4, so moving the player leaves that squad empty.
        // One step thus changes two teams and a player, and one undo has to restore them together.
        QCOMPARE(test::squadOf(data(), 4).mid(0, 1), QList<int>{0});
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo Add Fore4 Sur4 to Sydney Swans"));

        window->undo();
        QVERIFY(test::sameRecords(data(), before));
        QCOMPARE(test::squadOf(data(), 4).mid(0, 1), QList<int>{4});
        window->redo();
        QVERIFY(test::sameRecords(data(), afterAdd));

        // Replace the selected member (player 3) with player 5 of the second Lions.
        window->showTeam(1);
        // Replace works on the selected member, so player 3 must be selected before the button is
        // clicked.
        window->showPlayerOfShownTeam(3);
        test::ModalAnswer replaceAnswer([](QWidget* finder) {
            test::searchAndClick(finder, 5);
            test::clickButton(finder, "Command4");
        });
        test::clickButton(window->clientArea(), "Command4");
        QVERIFY(replaceAnswer.answered());
        // The new member takes the place of the old one: 5 stands third, where 3 was, and the
        // order of the others is kept.
        QCOMPARE(test::squadOf(data(), 1).mid(0, 4), (QList<int>{1, 2, 5, 4}));
        window->undo();
        QVERIFY(test::sameRecords(data(), afterAdd));
        QCOMPARE(window->selectedMemberPlayerNumber(), 3); // the member who made way is back
        window->redo();
        QCOMPARE(window->selectedMemberPlayerNumber(), 5);
        // The first undo takes back the replacement, the second the addition, which leads to the
        // records from before both.
        window->undo();
        window->undo();
        QVERIFY(test::sameRecords(data(), before));
    }

    void newPlayerUndoneGivesBackItsNumber() {
        const GameData before = data();
        test::ScriptedMessageBoxes boxes;
        // Runs while the New player window is open: it fills the boxes and clicks the button that
        // accepts them. The test checks timedOut afterwards, to tell a real answer from a window
        // that had to be given up.
        test::ModalAnswer answer([](QWidget* newPlayer) {
            test::typeOver(ui::control<QLineEdit>(newPlayer, "Text1(15)"), QStringLiteral("Ann"));
            test::typeOver(ui::control<QLineEdit>(newPlayer, "Text1(7)"),
                           QStringLiteral("Lee-Warner"));
            for (const char* box : {"Text1(0)", "Text1(13)", "Text1(14)", "Text1(1)", "Text1(2)",
                                    "Text1(3)", "Text1(4)", "Text1(6)"})
                test::typeOver(ui::control<QLineEdit>(newPlayer, box), QStringLiteral("1"));
            test::typeOver(ui::control<QLineEdit>(newPlayer, "Text1(5)"), QStringLiteral("20"));
            test::clickButton(newPlayer, "Command1");
        });
        test::clickButton(window->clientArea(), "Command3");
        QVERIFY(answer.answered());
        QVERIFY(!answer.timedOut());
        // The new player gets the number after the highest, 230 + 1 = 231. Undo has to lower the
        // highest number again, or the next new player would leave a gap.
        QCOMPARE(data().highestPlayerNumber, i16(231));
        QCOMPARE(data().players.find(231)->surname, QStringLiteral("Lee-Warner"));
        // Shows the new player first, so that the undo removes the very player whose sheet is on
        // screen.
        window->showPlayerOfShownTeam(231);
        QCOMPARE(undoItem()->text(), QStringLiteral("&Undo New player Ann Lee-Warner"));

        window->undo();
        QVERIFY(test::sameRecords(data(), before));
        QCOMPARE(data().highestPlayerNumber, i16(230));
        QCOMPARE(redoItem()->text(), QStringLiteral("&Redo New player Ann Lee-Warner"));
        // The sheet shows no player that is gone, so the next tick writes nothing.
        QVERIFY(window->shownPlayerNumber() != std::optional<int>(231));
        window->writeBackEdits();
        QVERIFY(test::sameRecords(data(), before));
        // The count includes steps that are undone but can be redone. The 1 is the new player's
        // step, still waiting for the redo below.
        QCOMPARE(stack().count(), 1);

        window->redo();
        QCOMPARE(data().highestPlayerNumber, i16(231));
        QCOMPARE(window->selectedMemberPlayerNumber(), 231);
    }

    void modifiedMark() {
        QVERIFY(!window->isWindowModified());
        // Read from the native window, where Qt has already replaced the title's "[*]"
        // placeholder: by nothing when unmodified, by "*" when modified.
        QCOMPARE(window->windowHandle()->title(),
                 QStringLiteral("QUILBO editor (%1)").arg(directory->path()));
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("45"));
        window->writeBackEdits();
        QVERIFY(window->isWindowModified());
        QCOMPARE(window->windowHandle()->title(),
                 QStringLiteral("QUILBO editor (%1)*").arg(directory->path()));

        test::ScriptedMessageBoxes boxes;
        QVERIFY(window->saveGameFiles());
        // Saving clears the mark but keeps the history, so the steps from before the save can
        // still be undone.
        QVERIFY(!window->isWindowModified());
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(2)"),
                       QStringLiteral("3"));
        window->writeBackEdits();
        QVERIFY(window->isWindowModified());
        window->undo(); // back to the saved state
        QVERIFY(!window->isWindowModified());
        // The files now hold 45 while the record is back at -3, so the game counts as changed even
        // though this was an undo.
        window->undo(); // before the save
        QVERIFY(window->isWindowModified());
    }

    // Qt takes "[*]" in a window title as the place for the modified mark and would swallow it. A
    // folder that really has it in its name needs it escaped, which Qt does by doubling it.
    void folderNamedWithTheMarkShowsIt() {
        window->setMainWindowTitle(QStringLiteral("QUILBO Editor (/games/a[*]b)"));
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("QUILBO Editor (/games/a[*]b)"));
    }

    // OK in the Options window with unsaved changes asks first.
    void optionsAsksBeforeOpeningAnotherGame_data() {
        // The answer travels as an int and is cast back to a button in the test. The last column
        // is the bat skill expected in the file afterwards: 45 only when the changes are saved,
        // otherwise the old -3.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("optionsStayOpen");
        QTest::addColumn<int>("batSkillOnDisk");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << true << -3;
        QTest::newRow("No") << int(QMessageBox::No) << false << -3;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << false << 45;
    }
    void optionsAsksBeforeOpeningAnotherGame() {
        QFETCH(int, answer);
        QFETCH(bool, optionsStayOpen);
        QFETCH(int, batSkillOnDisk);
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("45"));
        window->writeBackEdits();

        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::StandardButton(answer)};
        bool stayedOpen = false;
        // The click returns once the question has been answered, so the visibility read next tells
        // whether OK closed the window. Closing it by hand afterwards is needed for Cancel, where
        // the menu action would otherwise not return.
        test::ModalAnswer options([&stayedOpen](QWidget* modal) {
            test::clickButton(modal, "Command2");
            stayedOpen = modal->isVisible();
            modal->close();
        });
        window->menus().options->trigger();
        QVERIFY(options.answered());
        QVERIFY(!options.timedOut());

        QVERIFY(!boxes.boxes.isEmpty());
        // Only the first box is compared, so other messages may follow the question.
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Save changes to the current game before opening another?"));
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(stayedOpen, optionsStayOpen);
        // Loads the files into separate records, to see what is really on disk and not what the
        // window holds.
        GameData onDisk;
        onDisk.dataDirectory = directory->path();
        derivePaths(onDisk);
        QVERIFY(LoadGameFiles(onDisk).bothFilesOpened());
        QCOMPARE(onDisk.players.find(1)->batSkill, i16(batSkillOnDisk));
        if (optionsStayOpen) {
            // The game as it was, the edit and its step kept.
            QCOMPARE(data().players.find(1)->batSkill, i16(45));
            QCOMPARE(stack().count(), 1);
            QVERIFY(window->isWindowModified());
        } else {
            // Another game: an empty history, nothing unsaved.
            QCOMPARE(data().players.find(1)->batSkill, i16(batSkillOnDisk));
            // The Options window opens the same folder again. "No" therefore drops the typed 45
            // and shows -3, while "Yes" shows the 45 just saved; in both cases the old steps must
            // go, as they belong to the earlier records.
            QCOMPARE(stack().count(), 0);
            QVERIFY(!window->isWindowModified());
        }
    }

    // Follows directly on init, so nothing is unsaved and the same click must open the game
    // without a question.
    void optionsWithoutChangesDoesNotAsk() {
        test::ScriptedMessageBoxes boxes;
        test::ModalAnswer options([](QWidget* modal) { test::clickButton(modal, "Command2"); });
        window->menus().options->trigger();
        QVERIFY(options.answered());
        QVERIFY(boxes.boxes.isEmpty());
    }

private:
    QUndoStack& stack() { return window->history().stack(); }
    QAction* undoItem() { return window->menus().undo; }
    QAction* redoItem() { return window->menus().redo; }

    // Filled by init for each test and compared byte by byte with what a save writes after the
    // edits are undone.
    QByteArray playersOnDisk;
    QByteArray teamsOnDisk;
};

QUILBO_GUI_TEST_MAIN(UndoRedoTest)
#include "tst_undo_redo.moc"

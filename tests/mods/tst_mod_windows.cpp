// Compare With Game, Apply Patch, Merge Mod and Save Changes as Patch in the editor as its program
// wires them, driven through the keyboard: what each lists, what it changes as one step of the
// history, and that the step undone gives the game's files back byte for byte.
#include "app/EditorWindows.h"
#include "exchange/GameDiff.h"
#include "exchange/GamePatch.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/MergeFixture.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

using namespace quilbo;
using namespace quilbo::test;

namespace {

// Writes the game as a new one into the folder, which is created if needed, and tells whether the
// save succeeded.
bool writeGame(const QString& directory, const GameData& game) {
    QDir().mkpath(directory);
    // Works on a copy because the folder and the paths change; the caller's game can then be
    // written to several folders, as init does with the base.
    auto data = std::make_unique<GameData>(game);
    data->dataDirectory = directory;
    // The paths come from dataDirectory, so it has to be set first.
    derivePaths(*data);
    return saveNewGame(*data).ok;
}

// The game in the folder, read as an opening reads it.
std::unique_ptr<GameData> readGame(const QString& folder) {
    // The opening wants somewhere to put its details; the tests need just the game.
    OpenedGame opened;
    return openGameDirectory(folder, opened);
}

// The texts of a list's row, column by column.
QStringList rowTexts(const QAbstractItemView* list, int row) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    // Reads through the model, so filtered-out rows do not appear and row numbers are those of the
    // list as shown.
    for (int column = 0; column < model->columnCount(); ++column)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// Finds the first row by its first two columns, or gives -1. goToRow given -1 presses no arrow key
// and ends on the first row, so a wrong name here leads to the wrong row rather than to an error.
int rowOf(const QAbstractItemView* list, const QString& record, const QString& field) {
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == record &&
            model->index(row, 1).data().toString() == field)
            return row;
    }
    return -1;
}

// Values for players created through the editor. In the tests below such a player gets number 9,
// the number Ivo New has in theirs.
PlayerRecord newPlayerValues() {
    return namedPlayer(0, QStringLiteral("New"), QStringLiteral("Player"));
}

// Every row's texts, each joined with " | ".
QStringList allRowTexts(const QAbstractItemView* list) {
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows.append(rowTexts(list, row).join(QStringLiteral(" | ")));
    return rows;
}

// Moves the list's current row to `row` with the arrow keys, as the user does.
void goToRow(QAbstractItemView* list, int row) {
    list->setFocus();
    // Home gives the counting a fixed start, whatever row was current before.
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < row; ++step)
        QTest::keyClick(list, Qt::Key_Down);
}

} // namespace

// Each test starts from fresh folders and a freshly started program: init writes the games and
// opens mine, and cleanup takes both down. Tests of modal windows first set up the scripted
// answers, then press the menu key, and check what was collected after the window has closed.
class ModWindowsTest : public QObject, private ProgramFixture {
    Q_OBJECT

private Q_SLOTS:
    // Once for the whole run, before any window is made.
    void initTestCase() { ui::applyApplicationStyle(*qApp); }
    void init();
    void cleanup() {
        // The program stops before its folders are deleted, since resetting the QTemporaryDir
        // removes the game it has open.
        stopProgram();
        gameFolders_.reset();
    }

    void fileMenuItems();
    void compareListsFiltersAndTakesTheirs();
    void applyPatchPreviewsAndSettlesConflicts();
    void applyPatchThatCannotBeRead();
    void applyPatchRenumbersCreatedPlayers();
    void mergeModWithTheLatestBackupAsBase();
    void saveChangesAsPatch();
    void saveChangesAsPatchNeverOverAGameFile();
    void aFolderWithoutAGameIsTold();

private:
    // Opens the File menu with Alt+F and presses the item's access key there.
    void pressFileMenuItem(char key);
    // Saves through the menu's save command, answering its message; true when both files are
    // then byte for byte as they were opened.
    bool savesTheFilesAsOpened();
    QString mineFile(const char* name) const {
        return gameFolders_->filePath(QStringLiteral("mine/")) + name;
    }

    // Holds the base, mine and theirs, and the patches that tests write beside them.
    std::unique_ptr<QTemporaryDir> gameFolders_;
    // The bytes of mine's two files, read before the program starts; savesTheFilesAsOpened
    // compares against them.
    QByteArray playersOnDisk_;
    QByteArray teamsOnDisk_;
};

// Three games made from the small game, on disk: the base; mine, which moved Gus Hale into the
// Tigers, gave Bo Ray bat skill 46 and renamed the Bears; theirs, which gave Bo Ray 45, Cy Moss
// potential 9, created Ivo New in the Bears and renamed the Bears otherwise. Mine is in the
// editor, with the base as its latest backup.
void ModWindowsTest::init() {
    gameFolders_ = std::make_unique<QTemporaryDir>();
    const std::unique_ptr<GameData> base = smallGame();
    // Each edit works on a copy of the base, so mine and theirs differ from it independently. That
    // makes real conflicts where both changed the same field: Bo Ray's bat skill and the Bears'
    // name.
    const std::unique_ptr<GameData> mine = edited(*base, [](GameData& m) {
        movePlayer(m, 7, 2);
        m.players.find(2)->batSkill = 46;
        m.teams.find(3)->name = QStringLiteral("Brown Bears");
    });
    const std::unique_ptr<GameData> theirs = edited(*base, [](GameData& t) {
        t.players.find(2)->batSkill = 45;
        t.players.find(3)->potential = 9;
        // Ivo New gets number 9, which is free in the base and in mine.
        createPlayer(t, QStringLiteral("Ivo"), QStringLiteral("New"), 3);
        t.teams.find(3)->name = QStringLiteral("Black Bears");
    });
    // The folder lies inside mine's own backups folder, where Merge Mod looks for the base it
    // proposes.
    const QString backup = gameFolders_->filePath(QStringLiteral("mine/") + kBackupsFolderName +
                                                  QStringLiteral("/2026-01-05 14-03-22"));
    QVERIFY(writeGame(gameFolders_->filePath(QStringLiteral("base")), *base));
    QVERIFY(writeGame(backup, *base));
    QVERIFY(writeGame(gameFolders_->filePath(QStringLiteral("mine")), *mine));
    QVERIFY(writeGame(gameFolders_->filePath(QStringLiteral("theirs")), *theirs));
    // Taken before the editor opens the game, so nothing the program writes can slip into the
    // reference.
    playersOnDisk_ = contentsOf(mineFile("players.dat"));
    teamsOnDisk_ = contentsOf(mineFile("teams.dat"));

    QVERIFY(startProgram());
    QVERIFY(openGame(gameFolders_->filePath(QStringLiteral("mine")), QString()));
    // Stops here if a file failed to open, as the later checks would otherwise fail for misleading
    // reasons.
    QVERIFY(data().loadReport.bothFilesOpened());
}

void ModWindowsTest::pressFileMenuItem(char key) {
    QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = window->menus().file;
    // The menu has to be visible before it can take the access key. If the wait fails, the macro
    // leaves just this helper: the test is marked as failed, but the caller goes on.
    QTRY_VERIFY(file->isVisible());
    // For a command with a modal window this call returns only after the window has closed, so its
    // answers must be in place beforehand.
    QTest::keyClick(file, key);
}

bool ModWindowsTest::savesTheFilesAsOpened() {
    // Has to exist before the save, because the save shows a message that would otherwise wait for
    // a user.
    ScriptedMessageBoxes boxes;
    // The order matters: the files are compared only after a save that succeeded and showed
    // exactly one message.
    return window->saveGameFiles() && boxes.boxes.size() == 1 &&
           contentsOf(mineFile("players.dat")) == playersOnDisk_ &&
           contentsOf(mineFile("teams.dat")) == teamsOnDisk_;
}

void ModWindowsTest::fileMenuItems() {
    QStringList captions;
    for (const QAction* item : window->menus().file->actions())
        captions.append(item->text());
    // An empty caption is a separator, and "&&" shows a plain ampersand. The letters behind a
    // single "&" are the keys pressFileMenuItem sends; a letter shared by two items would move the
    // highlight instead of starting a command.
    QCOMPARE(captions,
             (QStringList{"&Options", "O&pen Game\u2026", "Restore &Backup\u2026", "Recent &Games",
                          "", "&Compare With Game\u2026", "&Merge Mod\u2026", "&Apply Patch\u2026",
                          "&Save Changes as Patch\u2026", "", "&Update Player && Team data file",
                          "E&xit", "&Quit"}));
}

void ModWindowsTest::compareListsFiltersAndTakesTheirs() {
    // The command asks for the other game's folder at once, so the answer is prepared first.
    ScriptedFolderDialogs folders;
    folders.answers = {gameFolders_->filePath(QStringLiteral("theirs"))};
    pressFileMenuItem('C');
    // Compare is not modal, so the key press returns while it is open and the test drives it
    // directly.
    auto* compare = window->findChild<QDialog*>(QStringLiteral("compare"));
    QVERIFY(compare);
    QTRY_VERIFY(compare->isVisible());
    QVERIFY(!compare->isModal());
    QCOMPARE(compare->windowTitle(), QStringLiteral("Compare"));
    // Access keys reach the active window only.
    QVERIFY(activate(compare));
    QVERIFY2(unreadableCaptions(compare).isEmpty(),
             qPrintable(unreadableCaptions(compare).join(u'\n')));

    auto* list = compare->findChild<QTreeView*>(QStringLiteral("differences"));
    auto* count = compare->findChild<QLabel*>(QStringLiteral("count"));
    // A comparison of two games, without the base: Gus Hale's move is listed although only mine
    // changed him. Bo Ray, Cy Moss, Gus Hale and Ivo New give a row each, the Tigers one and the
    // Bears two, which makes seven.
    QCOMPARE(count->text(), QStringLiteral("7 differences"));
    QCOMPARE(rowTexts(list, 0), (QStringList{"player 2 (Bo Ray)", "batSkill", "46", "45"}));
    QCOMPARE(rowTexts(list, 1), (QStringList{"player 3 (Cy Moss)", "potential", "0", "9"}));
    QCOMPARE(rowTexts(list, 2), (QStringList{"player 7 (Gus Hale)", "club", "2 (Tigers)", "0"}));
    QCOMPARE(rowTexts(list, 3),
             (QStringList{"player 9 (Ivo New)", "whole record", "none", "holds it"}));
    QCOMPARE(rowTexts(list, 4),
             (QStringList{"team 2 (Tigers)", "squad members", "7 (Gus Hale)", "none"}));
    // Compare names the Bears after theirs, while the patch and merge lists below name them after
    // mine.
    QCOMPARE(rowTexts(list, 6),
             (QStringList{"team 3 (Black Bears)", "squad members", "none", "9 (Ivo New)"}));

    // The filter, through the keyboard: records only there.
    auto* shown = compare->findChild<QComboBox*>(QStringLiteral("shown"));
    QTest::keyClick(compare, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), shown);
    // End picks the last choice of the filter, which leaves the single record held by theirs
    // alone, Ivo New; Home goes back to all rows.
    QTest::keyClick(shown, Qt::Key_End);
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(count->text(), QStringLiteral("1 of 7 differences shown"));
    QTest::keyClick(shown, Qt::Key_Home);
    QCOMPARE(list->model()->rowCount(), 7);

    // Enter shows the row's record in the main window.
    goToRow(list, 0);
    // The row's record is player 2, so the main window has to turn to him.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(window->shownPlayerNumber(), std::optional<int>(2));

    // Bo Ray's bat skill, Cy Moss's potential and Ivo New with his place in the Bears, chosen
    // with the keys of an extended selection and taken as one step.
    goToRow(list, 0);
    // The selection starts with row 0, and Shift+Down extends it to row 1. Ctrl+Down moves the
    // current row without selecting, so two presses lead to row 3, which Ctrl+Space adds. Three
    // more lead to row 6, added the same way. Rows 0, 1, 3 and 6 are then selected.
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    for (int step = 0; step < 2; ++step)
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list->selectionModel()->selectedRows().size(), 4);
    QTest::keyClick(compare, Qt::Key_T, Qt::AltModifier);
    // The access key clicks its button a moment later, so the first check has to wait; the ones
    // after it can read at once.
    QTRY_COMPARE(data().players.find(2)->batSkill, 45);
    QCOMPARE(data().players.find(3)->potential, 9);
    QCOMPARE(playerName(*data().players.find(9)), QStringLiteral("Ivo New"));
    // The new player stands behind player 6, in the first empty slot.
    QCOMPARE(data().teams.find(3)->squad, (Squad{6, 9}));
    // Gus Hale's row was not selected, so mine's move stays.
    QCOMPARE(data().players.find(7)->club, 2);
    // Seven less the four taken: Gus Hale's club, the Tigers' squad and the Bears' name remain.
    QCOMPARE(count->text(), QStringLiteral("3 differences"));
    QCOMPARE(window->history().stack().undoText(),
             QStringLiteral("Take theirs from %1")
                 .arg(QDir::toNativeSeparators(gameFolders_->filePath(QStringLiteral("theirs")))));

    // Undone from the window's own keys, the game is as it was opened, and so are its files.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(count->text(), QStringLiteral("7 differences"));
    QVERIFY(savesTheFilesAsOpened());
}

void ModWindowsTest::applyPatchPreviewsAndSettlesConflicts() {
    // The patch from the base to theirs.
    const QString patchPath = gameFolders_->filePath(QStringLiteral("theirs.quilbo-patch"));
    // Both games are read back from disk, so the patch is made from what the files hold.
    const std::unique_ptr<GameData> base = readGame(gameFolders_->filePath(QStringLiteral("base")));
    const std::unique_ptr<GameData> theirs =
        readGame(gameFolders_->filePath(QStringLiteral("theirs")));
    // The writer returns its error text; an empty one means the file was written.
    QCOMPARE(datatool::writePatchFile(patchPath, datatool::diffGames(*base, *theirs)), QString());
    ScriptedFileDialogs files;
    files.answers = {patchPath};

    // Collected inside the dialog and checked after it. A failing QCOMPARE in the lambda would
    // leave the lambda before the key that closes the dialog.
    QStringList rows;
    QString summaryBefore;
    QString summaryAfter;
    QStringList unreadable;
    ModalAnswer answer([&](QWidget* dialog) {
        unreadable = unreadableCaptions(dialog);
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("changes"));
        rows = allRowTexts(list);
        summaryBefore = dialog->findChild<QLabel*>(QStringLiteral("summary"))->text();
        // Space on Bo Ray's conflict takes the patch's value.
        goToRow(list, rowOf(list, QStringLiteral("player 2 (Bo Ray)"), QStringLiteral("batSkill")));
        QTest::keyClick(list, Qt::Key_Space);
        summaryAfter = dialog->findChild<QLabel*>(QStringLiteral("summary"))->text();
        // Return applies the patch with the choices as they stand and closes the dialog.
        QTest::keyClick(list, Qt::Key_Return);
    });
    pressFileMenuItem('A');
    // Without this, a dialog that did not open or was not answered in time would show up as
    // puzzling empty rows.
    QVERIFY(answer.answered() && !answer.timedOut());
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    // In record order: the players by number, then the teams.
    QCOMPARE(rows, (QStringList{
                       "player 2 (Bo Ray) | batSkill | 20 | 46 | 45 | Conflict: keeps the game's",
                       "player 3 (Cy Moss) | potential | 0 | 0 | 9 | Applies",
                       "player 9 (Ivo New) | create | no player 9 | no player 9 | player 9 (Ivo "
                       "New) | Applies",
                       "team 3 (Brown Bears) | name | \"Bears\" | \"Brown Bears\" | \"Black "
                       "Bears\" | Conflict: keeps the game's",
                       "team 3 (Brown Bears) | squad | slots 6 | slots 6 | slots 6, 9 | Applies",
                   }));
    // The counts add up, 3 + 0 + 2 = 5, and conflicts start out keeping the game's value.
    QCOMPARE(summaryBefore, QStringLiteral("5 changes: 3 apply, 0 already applied, 2 conflicts. 0 "
                                           "of the conflicts take the patch's value; the others "
                                           "keep the game's."));
    QVERIFY(summaryAfter.contains(QStringLiteral("1 of the conflicts take the patch's value")));
    QCOMPARE(data().players.find(2)->batSkill, 45);
    QCOMPARE(data().players.find(3)->potential, 9);
    // The second conflict was not touched, so the game's name stays.
    QCOMPARE(data().teams.find(3)->name, QStringLiteral("Brown Bears"));
    QCOMPARE(data().teams.find(3)->squad, (Squad{6, 9}));
    QCOMPARE(window->history().stack().undoText(),
             QStringLiteral("Apply patch theirs.quilbo-patch"));

    // One undo has to take back the whole patch.
    window->undo();
    QVERIFY(savesTheFilesAsOpened());
}

void ModWindowsTest::applyPatchThatCannotBeRead() {
    const QString patchPath = gameFolders_->filePath(QStringLiteral("broken.json"));
    QFile file(patchPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Valid JSON apart from the repeated key. The second "version" opens at column 42, counted
    // from 1, which is the place the message names.
    file.write(R"({"format": "quilbo-patch", "version": 1, "version": 1})");
    // Closing writes the buffered bytes out; the editor reads the file by its path afterwards.
    file.close();
    ScriptedFileDialogs files;
    files.answers = {patchPath};
    // No ModalAnswer here: the file is refused before a preview opens, so a message box is all
    // that appears.
    ScriptedMessageBoxes boxes;
    pressFileMenuItem('A');
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Apply Patch"));
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(
        boxes.boxes[0].text,
        QStringLiteral("%1 cannot be applied: line 1, column 42: \"version\" is given twice in "
                       "one object; a patch names each key once. Nothing was changed.")
            .arg(QDir::toNativeSeparators(patchPath)));
    QVERIFY(!window->history().stack().canUndo());
}

void ModWindowsTest::applyPatchRenumbersCreatedPlayers() {
    // A pack of one new player in the Bears, made on the base; mine has one player more meanwhile.
    const std::unique_ptr<GameData> base = readGame(gameFolders_->filePath(QStringLiteral("base")));
    const std::unique_ptr<GameData> pack = edited(*base, [](GameData& p) {
        createPlayer(p, QStringLiteral("Ivo"), QStringLiteral("New"), 3);
    });
    // Takes number 9 in the editor's game before the patch, which creates its own player 9, is
    // applied.
    game->editor->createPlayer(1, newPlayerValues());
    const QString patchPath = gameFolders_->filePath(QStringLiteral("pack.quilbo-patch"));
    QCOMPARE(datatool::writePatchFile(patchPath, datatool::diffGames(*base, *pack)), QString());
    ScriptedFileDialogs files;
    files.answers = {patchPath};
    QString outcomeBefore;
    QString outcomeAfter;
    // Both flags start as the opposite of what is expected, so a dialog that was never reached
    // cannot pass.
    bool applyEnabledBefore = true;
    bool applyEnabledAfter = false;
    ModalAnswer answer([&](QWidget* dialog) {
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("changes"));
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("apply"));
        // The row bears the name of the game's own player 9, although it stands for creating Ivo
        // New.
        const int created =
            rowOf(list, QStringLiteral("player 9 (New Player)"), QStringLiteral("create"));
        // Column 5 holds the outcome.
        outcomeBefore = list->model()->index(created, 5).data().toString();
        applyEnabledBefore = apply->isEnabled();
        QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
        // An access key clicks its button a moment later, as the user sees it pressed.
        if (!QTest::qWaitFor([dialog] {
                return dialog->findChild<QCheckBox*>(QStringLiteral("renumber"))->isChecked();
            }))
            return;
        // Read only once the box is checked, because renumbering is what gives the patch something
        // to apply.
        applyEnabledAfter = apply->isEnabled();
        // The row is looked up again, since renumbering changes its label: 9 is taken, so Ivo New
        // becomes player 10.
        outcomeAfter = rowTexts(list, rowOf(list, QStringLiteral("player 10 (Ivo New)"),
                                            QStringLiteral("create")))
                           .join(QStringLiteral(" | "));
        QTest::keyClick(list, Qt::Key_Return);
    });
    pressFileMenuItem('A');
    QVERIFY(answer.answered() && !answer.timedOut());
    // Under its own number the player clashes with mine's new one, and so does his squad place:
    // nothing would apply.
    QCOMPARE(outcomeBefore, QStringLiteral("Conflict: keeps the game's"));
    QVERIFY(!applyEnabledBefore);
    QVERIFY(applyEnabledAfter);
    QCOMPARE(outcomeAfter, QStringLiteral("player 10 (Ivo New) | create | no player 10 | no player "
                                          "10 | player 10 (Ivo New) | Applies"));
    QCOMPARE(playerName(*data().players.find(10)), QStringLiteral("Ivo New"));
    // The new number has to reach the squad as well: the patch's 9 becomes 10 there, or the Bears
    // would hold mine's new player.
    QCOMPARE(data().teams.find(3)->squad, (Squad{6, 10}));
    QCOMPARE(data().players.find(10)->club, 3);
}

void ModWindowsTest::mergeModWithTheLatestBackupAsBase() {
    ScriptedFolderDialogs folders;
    folders.answers = {gameFolders_->filePath(QStringLiteral("theirs"))};
    QString base;
    QStringList rows;
    QString summary;
    QStringList unreadable;
    ModalAnswer answer([&](QWidget* dialog) {
        unreadable = unreadableCaptions(dialog);
        // Read before any key is pressed, so this is the base the window proposes by itself.
        base = dialog->findChild<QComboBox*>(QStringLiteral("base"))->currentText();
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("changes"));
        rows = allRowTexts(list);
        // Theirs for the Bears' name, with Take Theirs; mine for Bo Ray's bat skill.
        goToRow(list, rowOf(list, QStringLiteral("team 3 (Brown Bears)"), QStringLiteral("name")));
        auto* summaryLabel = dialog->findChild<QLabel*>(QStringLiteral("summary"));
        // Kept to notice the change: the access key's click comes later, and pressing Return too
        // early would merge with the old choice.
        const QString before = summaryLabel->text();
        QTest::keyClick(dialog, Qt::Key_T, Qt::AltModifier);
        if (!QTest::qWaitFor([&] { return summaryLabel->text() != before; }))
            return;
        summary = summaryLabel->text();
        QTest::keyClick(list, Qt::Key_Return);
    });
    pressFileMenuItem('M');
    QVERIFY(answer.answered() && !answer.timedOut());
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    // Only the start is checked; what follows describes the backup.
    QVERIFY2(base.startsWith(QStringLiteral("Backup of ")), qPrintable(base));
    // The same five changes as in the patch preview, as the backup holds the base; just the
    // outcomes are worded for a merge. Changes made by mine alone, such as Gus Hale's move, are
    // not listed.
    QCOMPARE(rows, (QStringList{
                       "player 2 (Bo Ray) | batSkill | 20 | 46 | 45 | Conflict: keeps mine",
                       "player 3 (Cy Moss) | potential | 0 | 0 | 9 | Taken from theirs",
                       "player 9 (Ivo New) | create | no player 9 | no player 9 | player 9 (Ivo "
                       "New) | Taken from theirs",
                       "team 3 (Brown Bears) | name | \"Bears\" | \"Brown Bears\" | \"Black "
                       "Bears\" | Conflict: keeps mine",
                       "team 3 (Brown Bears) | squad | slots 6 | slots 6 | slots 6, 9 | Taken "
                       "from theirs",
                   }));
    QVERIFY2(summary.contains(QStringLiteral("1 of the conflicts take theirs")),
             qPrintable(summary));
    // Choices are opposite to those in the patch test: this conflict keeps mine, and the Bears'
    // name comes from theirs.
    QCOMPARE(data().players.find(2)->batSkill, 46);
    QCOMPARE(data().teams.find(3)->name, QStringLiteral("Black Bears"));
    QCOMPARE(data().teams.find(3)->squad, (Squad{6, 9}));
    // A change that only mine made survives the merge.
    QCOMPARE(data().players.find(7)->club, 2);
    QVERIFY(window->history().stack().undoText().startsWith(QStringLiteral("Merge mod from ")));

    window->undo();
    QVERIFY(savesTheFilesAsOpened());
}

void ModWindowsTest::saveChangesAsPatch() {
    // Changes since the opening: a bat skill and a new player.
    game->editor->setPlayerNumber(1, playerField(&PlayerRecord::batSkill), 33);
    game->editor->createPlayer(2, newPlayerValues());
    const QString patchPath = gameFolders_->filePath(QStringLiteral("mine.quilbo-patch"));
    ScriptedFileDialogs files;
    files.answers = {patchPath};
    ScriptedMessageBoxes boxes;
    QStringList rows;
    ModalAnswer answer([&](QWidget* dialog) {
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("differences"));
        rows = allRowTexts(list);
        // Alt+S saves from the dialog; the scripted file dialog then supplies the path.
        QTest::keyClick(list, Qt::Key_S, Qt::AltModifier);
    });
    pressFileMenuItem('S');
    QVERIFY(answer.answered() && !answer.timedOut());
    // Only the two edits above appear, the second as a player and his squad place. Mine's older
    // differences from the base are absent, because the comparison starts from the game as opened.
    QCOMPARE(rows, (QStringList{"player 1 (Ann Lee) | batSkill | 10 | 33",
                                "player 9 (New Player) | whole record | none | holds it",
                                "team 2 (Tigers) | squad members | none | 9 (New Player)"}));
    QCOMPARE(files.requests.size(), 1);
    // The dialog has to ask for a file to write, not for one to open.
    QCOMPARE(files.requests[0].purpose, ui::FileDialogRequest::Purpose::Save);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Saved 3 changes to %1.").arg(QDir::toNativeSeparators(patchPath)));

    // The patch applied to the files as they were opened gives the editor's game.
    std::unique_ptr<GameData> opened = readGame(gameFolders_->filePath(QStringLiteral("mine")));
    const datatool::PatchReading reading = datatool::readPatchFile(patchPath);
    QCOMPARE(reading.error, QString());
    QVERIFY(datatool::applyPatch(*opened, reading.patch, false).applied);
    // Closes the circle: the opened game plus the patch must equal the game in the editor, records
    // and all.
    QVERIFY(sameRecords(*opened, data()));
}

void ModWindowsTest::saveChangesAsPatchNeverOverAGameFile() {
    game->editor->setPlayerNumber(1, playerField(&PlayerRecord::batSkill), 33);
    ScriptedFileDialogs files;
    // The chosen target is one of the open game's own files.
    files.answers = {mineFile("teams.dat")};
    ScriptedMessageBoxes boxes;
    bool stayedOpen = false;
    ModalAnswer answer([&](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
        // Waits for the refusal first and then looks at the dialog, which has to remain so that
        // another name can be chosen.
        stayedOpen = QTest::qWaitFor([&] { return !boxes.boxes.isEmpty(); }) && dialog->isVisible();
        // Escape closes the dialog; until then the menu key press below does not return.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    pressFileMenuItem('S');
    QVERIFY(answer.answered() && !answer.timedOut());
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("%1 is a file of the game; a patch is not written over it. No file was "
                            "changed.")
                 .arg(QDir::toNativeSeparators(mineFile("teams.dat"))));
    // The message alone proves little, so the bytes are compared with those read before the start.
    QCOMPARE(contentsOf(mineFile("teams.dat")), teamsOnDisk_);
}

// Compare and Merge Mod tell a folder that holds no game, and change nothing.
void ModWindowsTest::aFolderWithoutAGameIsTold() {
    const QString empty = gameFolders_->filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    // Both commands ask for a folder and have to refuse it the same way. The scripted answers are
    // made anew in each round, so each command gets its own folder and its own count of messages.
    for (const char key : {'C', 'M'}) {
        ScriptedFolderDialogs folders;
        folders.answers = {empty};
        ScriptedMessageBoxes boxes;
        pressFileMenuItem(key);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes[0].text.startsWith(
                     QStringLiteral("The game in %1 could not be read.").arg(empty)),
                 qPrintable(boxes.boxes[0].text));
        QVERIFY(boxes.boxes[0].text.endsWith(QStringLiteral("Nothing was changed.")));
    }
    // A refused folder must not leave a Compare window behind, not even a hidden one: findChild
    // would find that too.
    QVERIFY(!window->findChild<QDialog*>(QStringLiteral("compare")));
    QVERIFY(!window->history().stack().canUndo());
}

QUILBO_GUI_TEST_MAIN(ModWindowsTest)
#include "tst_mod_windows.moc"

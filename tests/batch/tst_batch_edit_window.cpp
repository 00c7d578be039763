// Tools > Batch Edit in the editor as its program wires it: the preview of a script, Apply as one
// undo step, the errors marked and listed, scripts opened and saved, the seed, and the window
// opened on a list of players.
#include "app/EditorWindows.h"
#include "batch/BatchChangeModel.h"
#include "batch/BatchEditWindow.h"
#include "batch/ScriptEditor.h"
#include "exchange/BatchGame.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <memory>

using namespace quilbo;
using batch::BatchEditWindow;

// Drives the Batch Edit window as a user would: scripts go in by call or by key, buttons are
// clicked with the mouse, and the results are read back from the window's lists, table, status
// label and message boxes as well as from the game's records. Tests that need the window begin
// with openWindow(), which writes a small game to disk, loads it into a started program and sets
// batchWindow; the lookup helpers further down depend on that pointer. cleanup() stops the program
// after a test, so games, settings and undo histories do not pass from one test to the next.
// theChangeModel() works on the table's model directly and needs no program.
class BatchEditWindowTest : public QObject, private test::ProgramFixture {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test, so the style and the locale hold for the
    // whole class.
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        // The default locale is taken up by QLocale objects made after this call, so it has to be
        // set before a test opens a window. Without it, texts formatted by locale would follow the
        // machine that runs the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    // Qt Test also runs this after a test that failed and returned early, so a failure halfway
    // does not leave its program running into the next test.
    void cleanup() { stopProgram(); }

    void theMenuOpensOneWindow() {
        QVERIFY(openWindow());
        QVERIFY(batchWindow->isVisible());
        QVERIFY(!batchWindow->isModal());
        QCOMPARE(batchWindow->parentWidget(), window.get());
        // windowTitle() gives the raw text: Qt shows [*] as a mark when the window is modified and
        // as nothing otherwise.
        QCOMPARE(batchWindow->windowTitle(), QStringLiteral("Batch Edit[*]"));
        // Every caption, also those of the buttons and panes inside the window.
        QStringList unreadable;
        // findChildren() returns descendants without the window itself, so the window is put in
        // front of the list to have its own caption checked too.
        for (const QWidget* part :
             QList<QWidget*>{batchWindow} + batchWindow->findChildren<QWidget*>())
            unreadable += test::unreadableCaptions(part);
        // Comparing the joined text with an empty string, instead of testing a bool, makes a
        // failure print the captions at fault.
        QCOMPARE(unreadable.join(u';'), QString());
        // With the window already open, choosing the menu entry again has to reuse it; a second
        // window would make the count 2.
        window->menus().batchEdit->trigger();
        QCOMPARE(window->findChildren<BatchEditWindow*>().size(), 1);
    }

    // Preview changes nothing, and lists every change and what each block matched.
    void previewListsEveryChange() {
        // This is a full copy, not a reference, so it keeps the values from before the preview
        // whatever happens to the game.
        QVERIFY(openWindow());
        const GameData before = data();
        // The blocks cover three outcomes. England matches Ann Able and Dan Dean, whose 45 + 20 =
        // 65 is held to 60 and 40 + 20 = 60 just fits; no team has a wealth above 100; one team is
        // called Bears.
        batchWindow->setScriptText(QStringLiteral("players where nationality = England\n"
                                                  "    batSkill += 20 within range\n"
                                                  "teams where wealth > 100\n    wealth = 100\n"
                                                  "teams where name = \"Bears\"\n"
                                                  "    abbreviation = \"BRS\"\n"));
        click("preview");
        QVERIFY(test::sameRecords(data(), before));
        // A block that matched nothing is still listed, which is how a user sees that a condition
        // missed. The line numbers are those of the block headers, edits included in the count: 1,
        // 3 and 5.
        QCOMPARE(listTexts("blocks"),
                 (QStringList{"Line 1: players where nationality = England \u2014 matched 2 "
                              "players",
                              "Line 3: teams where wealth > 100 \u2014 matched no team",
                              "Line 5: teams where name = \"Bears\" \u2014 matched 1 team"}));
        QCOMPARE(changeRows(), (QList<QStringList>{
                                   {"player 1 (Ann Able)", "batSkill", "45", "60"},
                                   {"player 4 (Dan Dean)", "batSkill", "40", "60"},
                                   {"team 3 (Bears)", "abbreviation", "\"BEA\"", "\"BRS\""},
                               }));
        QCOMPARE(status(), QStringLiteral("3 changes in 3 records. Apply makes them one step "
                                          "that Edit > Undo takes back."));
        QVERIFY(!errorList()->isVisible());
    }

    // Apply without a preview previews first; the changes are one step of the history, which
    // Ctrl+Z in the window takes back, down to the bytes of the files.
    void applyIsOneUndoStep() {
        QVERIFY(openWindow());
        const GameData before = data();
        // The bytes are read before the script runs, as the files still hold the game that
        // openWindow() saved. They are what the last save of this test must reproduce.
        const QByteArray players = test::contentsOf(data().playersFilePath);
        const QByteArray teams = test::contentsOf(data().teamsFilePath);
        // Five changes in five records: the potential of the three Lions players (12, 8 and 15)
        // becomes 0, and the wealth of Lions (15) and Bears (5) becomes 20. Tigers with 40 stay
        // out.
        batchWindow->setScriptText(
            QStringLiteral("players where club = \"Lions\"\n  potential = 0\n"
                           "teams where wealth < 20\n  wealth = 20\n"));
        click("apply");
        QCOMPARE(changeRows().size(), 5);
        QCOMPARE(data().players.find(1)->potential, i16(0));
        QCOMPARE(data().players.find(3)->potential, i16(0));
        QCOMPARE(data().teams.find(3)->wealth, i16(20));
        // The count is part of the undo step's name, so the five changes show up in the Edit menu
        // as one entry.
        QCOMPARE(window->menus().undo->text(), QStringLiteral("&Undo Batch edit: 5 changes"));
        QCOMPARE(status(), QStringLiteral("Applied 5 changes in 5 records as one step; Edit > Undo "
                                          "takes it back."));
        // The main window shows the records as they are now.
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(6)")->text(),
                 QStringLiteral("0"));

        test::ScriptedMessageBoxes boxes; // the saves' "Updated ... successfully"
        QVERIFY(window->saveGameFiles());
        // Shows that the first save really wrote the changes; otherwise the equal bytes after the
        // undo would prove nothing.
        QVERIFY(test::contentsOf(data().playersFilePath) != players);
        // The key goes to the table of changes, not to the script, because in the script Ctrl+Z
        // takes back typing; see undoKeys().
        test::pressKey(changeTable(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(test::sameRecords(data(), before));
        QVERIFY(window->saveGameFiles());
        // Stricter than comparing records: undoing and saving again has to give the same file,
        // byte for byte.
        QCOMPARE(test::contentsOf(data().playersFilePath), players);
        QCOMPARE(test::contentsOf(data().teamsFilePath), teams);
        // One message for each of the two saves, and none from Apply or from the undo.
        QCOMPARE(boxes.boxes.size(), 2);
    }

    void errorsAreMarkedAndListed() {
        QVERIFY(openWindow());
        const GameData before = data();
        batchWindow->setScriptText(QStringLiteral("players where nationality = Englnd\n"
                                                  "  batSkill += 3\n"
                                                  "teams\n  wealth += 2 within range\n"));
        click("preview");
        QVERIFY(errorList()->isVisible());
        QCOMPARE(listTexts("errors").size(), 2);
        // Compared by its beginning because the message goes on with the whole list of
        // nationalities, which the batch script tests check in full.
        QVERIFY(listTexts("errors")[0].startsWith(
            QStringLiteral("Line 1, column 29: \"Englnd\" is no nationality of the game's list")));
        QCOMPARE(listTexts("errors")[1],
                 QStringLiteral("Line 4, column 15: wealth has no range in the game; within "
                                "range goes with the statistics (batSkill, batAggression, "
                                "bowlSkill, bowlEconomy, fieldSkill, potential)"));
        QCOMPARE(script()->markedLines(), (std::set<int>{1, 4}));
        QCOMPARE(status(), QStringLiteral("The script has 2 errors, marked in it and listed under "
                                          "it. Nothing was changed."));
        QCOMPARE(changeRows().size(), 0);

        // A click on an error puts the cursor where it is.
        test::clickEntry(errorList(), 1);
        QCOMPARE(script()->cursorPlace(), (std::pair<int, int>{4, 15}));
        QVERIFY(script()->hasFocus());

        // Set up before the click, since Apply reports the failure in a message box and nobody is
        // there to answer a real one.
        test::ScriptedMessageBoxes boxes;
        click("apply");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Batch Edit"));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("The script was not applied: it has 2 errors, marked in it and "
                                "listed under it. Nothing was changed."));
        QVERIFY(test::sameRecords(data(), before));
        // A refused Apply leaves no step behind, not even an empty one that Edit > Undo would
        // offer.
        QCOMPARE(window->history().stack().count(), 0);

        // Mended: the marks go at the next preview.
        batchWindow->setScriptText(QStringLiteral("players where nationality = England\n"
                                                  "  batSkill += 3\n"));
        click("preview");
        QVERIFY(!errorList()->isVisible());
        QVERIFY(script()->markedLines().empty());
    }

    // A change of the records after the preview: Apply previews again and applies what the
    // records give now, never the old preview.
    void previewGoesOutOfDate() {
        QVERIFY(openWindow());
        batchWindow->setScriptText(QStringLiteral("players where number = 1\n  batSkill += 1\n"));
        click("preview");
        QCOMPARE(changeRows(),
                 (QList<QStringList>{{"player 1 (Ann Able)", "batSkill", "45", "46"}}));
        // The edit goes through the editor, the way the program's own edits do, and turns Ann
        // Able's 45 into 50. The preview on show still says 45 to 46 and must now be reported as
        // out of date.
        game->editor->setPlayerNumber(1, playerField(&PlayerRecord::batSkill), 50);
        QCOMPARE(status(), QStringLiteral("The script, the seed or the game has changed since the "
                                          "preview; Apply previews again first."));
        click("apply");
        // 50 + 1 = 51. Applying the stored preview would have written 46 and lost the edit made in
        // between.
        QCOMPARE(data().players.find(1)->batSkill, i16(51));
        QCOMPARE(changeRows(),
                 (QList<QStringList>{{"player 1 (Ann Able)", "batSkill", "50", "51"}}));
        // Typing in the script, too.
        click("preview");
        // One space is enough to count as a change of the script.
        typeScript(QStringLiteral(" "));
        QVERIFY(
            status().startsWith(QStringLiteral("The script, the seed or the game has changed")));
    }

    void theSeedGivesTheRandomNumbers() {
        QVERIFY(openWindow());
        // The window starts with a seed already filled in, so a script with random can run without
        // the user choosing one.
        QVERIFY(batchWindow->seed().has_value());
        batchWindow->setScriptText(QStringLiteral("players\n  potential = random 0..20\n"));
        batchWindow->setSeed(42);
        click("preview");
        // Kept for comparison: seed 42 has to give these same rows again later in the test.
        const QList<QStringList> first = changeRows();
        QVERIFY(!first.isEmpty());
        click("newSeed");
        QVERIFY(batchWindow->seed() != std::optional<quint64>(42));
        // The first time the seed was set by call; now it is typed into the box, which tests that
        // the box's text reaches the run as the same number.
        test::typeOver(seedBox(), QStringLiteral("42"));
        click("preview");
        QCOMPARE(changeRows(), first);

        // A seed past 64 bits is no seed: told, and nothing changes.
        test::typeOver(seedBox(), QStringLiteral("18446744073709551616"));
        const GameData before = data();
        test::ScriptedMessageBoxes boxes;
        click("apply");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("The seed must be a whole number from 0 to "
                                                     "18446744073709551615. Nothing was "
                                                     "changed."));
        QVERIFY(test::sameRecords(data(), before));
    }

    void scriptsAreSavedAndOpened() {
        QVERIFY(openWindow());
        const QString path = directory->filePath(QStringLiteral("wealth.quilbo-batch"));
        // Emptied first, so that what is typed next is the whole script and the saved file can be
        // compared with it exactly.
        batchWindow->setScriptText(QString());
        typeScript(QStringLiteral("teams\n  wealth = 5 # Évans\n"));
        QCOMPARE(batchWindow->windowTitle(), QStringLiteral("Batch Edit[*]"));
        // Text that came in by key counts as unsaved work, even though the script has no file yet.
        QVERIFY(batchWindow->isWindowModified());
        {
            // The scripted dialog lives in a block of its own, so its answers and recorded
            // requests belong to this one click.
            test::ScriptedFileDialogs dialogs;
            dialogs.answers = {path};
            click("saveScript");
            QCOMPARE(dialogs.requests.size(), 1);
            QCOMPARE(dialogs.requests[0].purpose, ui::FileDialogRequest::Purpose::Save);
            QCOMPARE(dialogs.requests[0].defaultSuffix, QStringLiteral("quilbo-batch"));
        }
        // The exact bytes settle the format: UTF-8 with É as C3 89, plain line feeds and no
        // byte-order mark.
        QCOMPARE(test::contentsOf(path), QByteArray("teams\n  wealth = 5 # \xC3\x89vans\n"));
        QCOMPARE(batchWindow->windowTitle(),
                 QStringLiteral("wealth.quilbo-batch[*] \u2014 Batch Edit"));
        QVERIFY(!batchWindow->isWindowModified());

        // Unsaved typing is asked about before another script replaces it.
        typeScript(QStringLiteral("players\n"));
        const QString other = directory->filePath(QStringLiteral("other.quilbo-batch"));
        QVERIFY(writeFile(other, "players where number = 2\n  potential = 3\n"));
        {
            test::ScriptedMessageBoxes boxes;
            // Cancel has to stop the whole action before a file is asked for, which is why the
            // file dialog below is expected to have had no request.
            boxes.answers = {QMessageBox::Cancel};
            test::ScriptedFileDialogs dialogs;
            click("openScript");
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].text, QStringLiteral("The script in the window has changes "
                                                         "that are not saved. Save them first?"));
            QCOMPARE(dialogs.requests.size(), 0);
            // The line typed after the save was added at the end of the script, and it must
            // survive the cancelled opening.
            QVERIFY(batchWindow->scriptText().endsWith(QStringLiteral("players\n")));
        }
        {
            test::ScriptedMessageBoxes boxes;
            // Discard drops the unsaved line and goes on to the file dialog. The saved file is
            // left alone, which shows when it is opened again further down.
            boxes.answers = {QMessageBox::Discard};
            test::ScriptedFileDialogs dialogs;
            dialogs.answers = {other};
            click("openScript");
            QCOMPARE(batchWindow->scriptText(),
                     QStringLiteral("players where number = 2\n  potential = 3\n"));
        }

        // The recent scripts, newest first; one of them opened again.
        QMenu* recent =
            batchWindow->findChild<QPushButton*>(QStringLiteral("recentScripts"))->menu();
        // The signal stands in for opening the menu, so its entries can be read without a popup on
        // the screen.
        Q_EMIT recent->aboutToShow();
        // Saving put the first path on the list and opening added the second, so both actions
        // count as recent use.
        QCOMPARE(recent->actions().size(), 2);
        QCOMPARE(recent->actions()[0]->text(),
                 QStringLiteral("&1 ") + QDir::toNativeSeparators(other));
        // Entry 1 is the older script, the one saved first. No question is expected here, as the
        // script just opened has no unsaved typing.
        recent->actions()[1]->trigger();
        QCOMPARE(batchWindow->scriptText(), QStringLiteral("teams\n  wealth = 5 # Évans\n"));

        // A file that is not UTF-8 is told, and the script stays.
        const QString latin = directory->filePath(QStringLiteral("latin.quilbo-batch"));
        QVERIFY(writeFile(latin, "teams\n  name = \"\xC9vans\"\n"));
        test::ScriptedMessageBoxes boxes;
        QVERIFY(!batchWindow->openScript(latin));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes[0].text,
                 QDir::toNativeSeparators(latin) +
                     QStringLiteral(" could not be opened: line 2, column 11: the line is not "
                                    "UTF-8 text; save the script as UTF-8. The script in the "
                                    "window is as it was."));
        QCOMPARE(batchWindow->scriptText(), QStringLiteral("teams\n  wealth = 5 # Évans\n"));
    }

    // The script in the window is there at the next start.
    void theScriptIsKept() {
        QVERIFY(openWindow());
        batchWindow->setScriptText(QStringLiteral("teams\n  support = 1\n"));
        batchWindow->close();
        // A second window on the same settings plays the part of the next start. It is a local
        // without a parent, so it is destroyed before cleanup() takes away the editor and settings
        // it was given.
        BatchEditWindow again(*game->editor, *userSettings, {}, nullptr);
        QCOMPARE(again.scriptText(), QStringLiteral("teams\n  support = 1\n"));
    }

    // As the table of all players opens it on the rows it shows.
    void openedOnPlayers() {
        QVERIFY(openWindow());
        // Closed first, so that the visible window checked below is the work of the call and not
        // left over from openWindow().
        batchWindow->close();
        // The numbers come unsorted and with 3 twice. The script is expected to name 1, 3 and 5 in
        // order and to speak of 3 players, not 4.
        QVERIFY(windows->openBatchEditOnPlayers({5, 3, 3, 1}));
        QVERIFY(batchWindow->isVisible());
        QCOMPARE(batchWindow->scriptText(),
                 QStringLiteral("# the 3 players shown in the table\n"
                                "players where number in (1, 3, 5)\n    "));
        // The cursor waits after the four spaces of the last line, so the typing that follows
        // completes the edit without a click or a key to move there.
        QCOMPARE(script()->cursorPlace(), (std::pair<int, int>{3, 5}));
        typeScript(QStringLiteral("potential = 1"));
        click("preview");
        QCOMPARE(changeRows().size(), 3);
        QCOMPARE(changeRows()[2], (QStringList{"player 5 (Eve Évans)", "potential", "20", "1"}));
    }

    // Ctrl+Z in the script takes back typing; elsewhere in the window, the last edit of the game.
    void undoKeys() {
        QVERIFY(openWindow());
        // Puts one step into the game's history, 39 to 11, for the second Ctrl+Z to take back.
        game->editor->setPlayerNumber(2, playerField(&PlayerRecord::batSkill), 11);
        batchWindow->setScriptText(QString());
        typeScript(QStringLiteral("teams"));
        // One press removes the whole typed word, and the check after it shows that the game's
        // history was not touched.
        test::pressKey(script(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(batchWindow->scriptText(), QString());
        QCOMPARE(data().players.find(2)->batSkill, i16(11));
        test::pressKey(batchWindow->findChild<QListWidget*>(QStringLiteral("blocks")), Qt::Key_Z,
                       Qt::ControlModifier);
        // 39 is the value that batchGame() gives Ben Baker, so the last edit of the game was
        // undone and nothing else was needed.
        QCOMPARE(data().players.find(2)->batSkill, i16(39));
    }

    // A double-click on a change shows its record in the main window.
    void aChangeShowsItsRecord() {
        QVERIFY(openWindow());
        // The rows come out as Dan Dean, Eve Évans and then Bears, players before teams, which is
        // what the row numbers 1 and 2 below rely on.
        batchWindow->setScriptText(
            QStringLiteral("players where club = \"Tigers\"\n  potential = 1\n"
                           "teams where number = 3\n  support = 1\n"));
        click("preview");
        test::doubleClickEntry(changeTable(), 1); // Eve Évans
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(5));
        // Eve Évans plays for Tigers, team 2, so the main window moves to her club together with
        // her.
        QCOMPARE(window->currentTeamNumber(), 2);
        test::doubleClickEntry(changeTable(), 2); // Bears
        QCOMPARE(window->shownTeamNumber(), std::optional<int>(3));
    }

    void theChangeModel() {
        batch::BatchChangeModel model;
        // Qt's tester listens to the model's signals for the rest of the test and reports
        // inconsistent indexes or row counts as test failures. It is declared after the model so
        // that it is destroyed first.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const std::unique_ptr<GameData> small = test::batchGame();
        // Players 1 and 2 have the bowling types 9 and 7, and both become 8. The seed of 1 has no
        // effect, because the script draws no random numbers.
        model.showRun(datatool::runBatchScript(
            datatool::parseBatchScript(QStringLiteral("players where number < 3\n  bowlType = OB")),
            *small, 1));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, batch::BatchChangeModel::OldColumn).data().toString(),
                 QStringLiteral("9 (LB)"));
        QCOMPARE(model.index(1, batch::BatchChangeModel::NewColumn).data().toString(),
                 QStringLiteral("8 (OB)"));
        // The script x does not parse, so this run has no changes. Showing it must clear the two
        // rows of the run before.
        model.showRun(
            datatool::runBatchScript(datatool::parseBatchScript(QStringLiteral("x")), *small, 1));
        QCOMPARE(model.rowCount(), 0);
    }

private:
    // The small game of the batch tests, saved into the test's folder and opened from there, and
    // Batch Edit opened from the menu.
    bool openWindow() {
        // Failures are returned and not checked here, because QVERIFY in a helper would leave just
        // the helper; the caller's own QVERIFY ends the test.
        if (!startProgram())
            return false;
        const std::unique_ptr<GameData> made = test::batchGame();
        made->dataDirectory = directory->filePath(QStringLiteral("game"));
        // The folder has to exist before the game is saved into it.
        QDir().mkpath(made->dataDirectory);
        derivePaths(*made);
        if (!saveNewGame(*made).ok)
            return false;
        // A fresh GameData is read from the files instead of handing over the one in memory, so
        // the program starts from what loading gives and the files on disk match it.
        auto opened = std::make_unique<GameData>();
        opened->dataDirectory = made->dataDirectory;
        derivePaths(*opened);
        opened->loadReport = LoadGameFiles(*opened);
        // The game is moved into the program here and must not be read through opened afterwards.
        if (!showGame(std::move(*opened)))
            return false;
        window->menus().batchEdit->trigger();
        batchWindow = window->findChild<BatchEditWindow*>();
        // The window needs to be active for key presses and the focus check to work. The null
        // check comes first, as findChild() gives null when the menu opened nothing.
        return batchWindow && batchWindow->isVisible() && test::activate(batchWindow);
    }
    // Types the text into the script, a line break as the Return key.
    void typeScript(const QString& text) const {
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Return goes between lines, not after the last. Text that ends with a line break
            // splits into a final empty line, so it still gets its Return.
            if (i > 0)
                QTest::keyClick(script(), Qt::Key_Return);
            test::typeCharacters(script(), lines[i]);
        }
    }
    void click(const char* name) const {
        auto* button = batchWindow->findChild<QPushButton*>(QLatin1String(name));
        // A missing button is recorded as a failure with its name, but the macro returns from this
        // helper alone and the calling test goes on.
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // Opened without text mode, so the bytes reach the disk as given, which the file that is
        // not UTF-8 depends on. A short write counts as a failure.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QStringList listTexts(const char* name) const {
        QStringList texts;
        const auto* list = batchWindow->findChild<QListWidget*>(QLatin1String(name));
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }
    QList<QStringList> changeRows() const {
        QList<QStringList> rows;
        // Reading through the model gives the texts the table shows, in row order, so comparisons
        // cover wording and order together.
        const QAbstractItemModel* model = changeTable()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells.append(model->index(row, column).data().toString());
            rows.append(cells);
        }
        return rows;
    }
    QString status() const {
        // The widgets are looked up by object name at each call instead of being stored, so these
        // helpers follow batchWindow when a test opens another window.
        return batchWindow->findChild<QLabel*>(QStringLiteral("status"))->text();
    }
    QTableView* changeTable() const {
        return batchWindow->findChild<QTableView*>(QStringLiteral("changes"));
    }
    QListWidget* errorList() const {
        return batchWindow->findChild<QListWidget*>(QStringLiteral("errors"));
    }
    batch::ScriptEditor* script() const {
        return batchWindow->findChild<batch::ScriptEditor*>(QStringLiteral("script"));
    }
    QLineEdit* seedBox() const {
        return batchWindow->findChild<QLineEdit*>(QStringLiteral("seed"));
    }

    // Null until openWindow() finds the window. The main window is its parent and owns it, so it
    // is not deleted here.
    BatchEditWindow* batchWindow = nullptr;
};

QUILBO_GUI_TEST_MAIN(BatchEditWindowTest)
#include "tst_batch_edit_window.moc"

// In the editor as its program wires it: a save that would replace text the opening could not read
// asks first, and File > Recent Games opens the last game folders again.
#include "app/EditorWindows.h"
#include "files/GameDirectory.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/SmallGame.h"
#include "support/Driver.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

// The small game written into `folder`, with `extraPlayersText` after the end marker of
// players.dat: text that reading never reaches.
void writeGame(const QString& folder, const QByteArray& extraPlayersText = {}) {
    QVERIFY(test::writeSmallGame(folder));
    if (!extraPlayersText.isEmpty()) {
        QFile players(folder + QStringLiteral("/players.dat"));
        QVERIFY(players.open(QIODevice::Append));
        players.write(extraPlayersText);
    }
}

const QString kSaved = QStringLiteral("Updated Player and Team data successfully");

} // namespace

class OpeningAndSavingTest : public QObject, private test::ProgramFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void init() { QVERIFY(startProgram()); }
    void cleanup() { stopProgram(); }

    // The save names what it would drop, with Cancel as the default, and asks once an opening.
    void saveAsksBeforeDroppingWhatWasNotRead() {
        const QString gameFolder = directory->filePath(QStringLiteral("game"));
        writeGame(gameFolder, "Notes kept by hand\r\n");
        open(gameFolder);
        QVERIFY(data().loadReport.leftSomethingOut());
        const QByteArray playersBefore = test::contentsOf(data().playersFilePath);

        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::Cancel};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 1);
        const test::ScriptedMessageBoxes::Box question = boxes.boxes[0];
        QVERIFY2(question.text.contains(QStringLiteral(
                     "players.dat: the text from line 4852 on was not read; saving replaces it "
                     "with 230 players")),
                 qPrintable(question.text));
        QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        QCOMPARE(test::contentsOf(data().playersFilePath), playersBefore);

        // Yes at the exit prompt saves, so it asks too; Cancel keeps the editor open.
        boxes.answers = {QMessageBox::Yes, QMessageBox::Cancel};
        window->close();
        QCOMPARE(boxes.boxes.size(), 3);
        QCOMPARE(boxes.boxes[2].text, question.text);
        QVERIFY(window->isVisible());
        QCOMPARE(test::contentsOf(data().playersFilePath), playersBefore);

        // Confirmed once: saved, and the same opening does not ask again.
        boxes.answers = {QMessageBox::Save};
        QVERIFY(window->saveGameFiles());
        QCOMPARE(boxes.boxes.last().text, kSaved);
        QVERIFY(!test::contentsOf(data().playersFilePath).contains("Notes kept by hand"));
        QVERIFY(window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 6);
        QCOMPARE(boxes.boxes.last().text, kSaved);
    }

    void cleanGameSavesWithoutAsking() {
        const QString gameFolder = directory->filePath(QStringLiteral("game"));
        writeGame(gameFolder);
        open(gameFolder);
        test::ScriptedMessageBoxes boxes;
        QVERIFY(window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, kSaved);
    }

    void recentGamesOpenAgain() {
        const QString first = directory->filePath(QStringLiteral("first"));
        const QString second = directory->filePath(QStringLiteral("second"));
        writeGame(first);
        writeGame(second);
        {
            // The second game differs from the first in one name.
            OpenedGame opening;
            std::unique_ptr<GameData> secondGame = openGameDirectory(second, opening);
            secondGame->teams.find(1)->name = QStringLiteral("Second Swans");
            QVERIFY(SaveGameFiles(*secondGame, opening));
        }
        open(first);
        QMenu* recent = window->menus().recentGames;
        Q_EMIT recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QCOMPARE(recent->actions()[0]->text(), QStringLiteral("No recent games"));
        QVERIFY(!recent->actions()[0]->isEnabled());

        windows->recentGames().opened(first);
        windows->recentGames().opened(second);
        Q_EMIT recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 2);
        QCOMPARE(recent->actions()[0]->text(), QStringLiteral("&1 %1").arg(second));
        QCOMPARE(recent->actions()[1]->text(), QStringLiteral("&2 %1").arg(first));

        // With an unsaved change it asks first; Cancel keeps the game.
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(10)"),
                       QStringLiteral("77"));
        window->writeBackEdits();
        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::Cancel};
        recent->actions()[0]->trigger();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Save changes to the current game before opening another?"));
        QCOMPARE(data().dataDirectory, first);

        // No: the second game is open, remembered for the next start, first in the list.
        boxes.answers = {QMessageBox::No};
        recent->actions()[0]->trigger();
        QCOMPARE(data().dataDirectory, second);
        QCOMPARE(data().teams.find(1)->name, QStringLiteral("Second Swans"));
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("QUILBO Editor (%1)").arg(second));
        QCOMPARE(settings->readDataDirectory().directory, second);
        QCOMPARE(windows->recentGames().folders(), (QStringList{second, first}));
        QVERIFY(!window->isWindowModified());
    }

    void recentGameThatCannotBeReadKeepsTheGame() {
        const QString gameFolder = directory->filePath(QStringLiteral("game"));
        const QString gone = directory->filePath(QStringLiteral("gone"));
        writeGame(gameFolder);
        open(gameFolder);
        windows->recentGames().opened(gone);
        QMenu* recent = window->menus().recentGames;
        Q_EMIT recent->aboutToShow();
        test::ScriptedMessageBoxes boxes;
        recent->actions()[0]->trigger();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes[0].text.endsWith(QStringLiteral("The game in use was kept.")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(data().dataDirectory, gameFolder);
    }

private:
    // The game in `folder` opened as start-up opens it.
    void open(const QString& folder) { QVERIFY(openGame(folder, startUpWindowTitle(folder))); }
};

QUILBO_GUI_TEST_MAIN(OpeningAndSavingTest)
#include "tst_opening_and_saving.moc"

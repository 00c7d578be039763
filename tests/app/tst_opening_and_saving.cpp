// In the editor as its program wires it: a save that would replace text the opening could not read
// asks first; File > Open Game…, a folder dropped on the window and File > Recent Games open
// another game.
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
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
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
const QString kAskBeforeOpening =
    QStringLiteral("Save changes to the current game before opening another?");

QMimeData* dragOf(const QList<QUrl>& urls) {
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    // A file manager sends the paths as text too, which a text box would take.
    QStringList paths;
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    mime->setText(paths.join(u'\n'));
    return mime;
}

// Drags the data into `target` and drops it there, as the desktop does; true when `target` took
// the drag and the drop.
bool dragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    const std::unique_ptr<QMimeData> mime(dragOf(urls));
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction | Qt::LinkAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::LinkAction, mime.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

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
        const auto [first, second] = writeTwoGames();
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

    // A folder that holds no game is refused, and the game in use stays.
    void aFolderWithoutAGameKeepsTheGame_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("File > Recent Games, a folder gone") << "Recent Games";
        QTest::newRow("File > Open Game…, an empty folder") << "Open Game";
    }
    void aFolderWithoutAGameKeepsTheGame() {
        QFETCH(QString, way);
        const QString gameFolder = directory->filePath(QStringLiteral("game"));
        const QString noGame = directory->filePath(QStringLiteral("no game"));
        writeGame(gameFolder);
        open(gameFolder);
        test::ScriptedFolderDialogs folders;
        test::ScriptedMessageBoxes boxes;
        if (way == QLatin1String("Recent Games")) {
            windows->recentGames().opened(noGame);
            QMenu* recent = window->menus().recentGames;
            Q_EMIT recent->aboutToShow();
            recent->actions()[0]->trigger();
        } else {
            QVERIFY(QDir().mkpath(noGame));
            folders.answers = {noGame};
            window->menus().openGame->trigger();
        }
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes[0].text.endsWith(QStringLiteral("The game in use was kept.")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(data().dataDirectory, gameFolder);
    }

    // Open Game… and a dropped folder open the game as Recent Games does: with an unsaved change
    // they ask first, Cancel keeps the game, No opens the other one and remembers it.
    void openingAnotherGame_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("File > Open Game…, Ctrl+O") << "Open Game";
        QTest::newRow("a folder dropped on the window") << "drop on the window";
        QTest::newRow("a folder dropped on a text box") << "drop on a text box";
    }
    void openingAnotherGame() {
        QFETCH(QString, way);
        // Named variables, not a structured binding: the lambda below captures them, which
        // clang 14 (the sanitizer build's compiler) does not take of a binding.
        const std::pair<QString, QString> games = writeTwoGames();
        const QString& first = games.first;
        const QString& second = games.second;
        open(first);
        auto* teamName = ui::control<QLineEdit>(window->clientArea(), "Text1(8)");
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(10)"),
                       QStringLiteral("77"));
        window->writeBackEdits();

        test::ScriptedFolderDialogs folders;
        test::ScriptedMessageBoxes boxes;
        const auto openSecond = [&] {
            if (way == QLatin1String("Open Game")) {
                folders.answers = {second};
                QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
            } else {
                QWidget* target = way == QLatin1String("drop on the window")
                                      ? static_cast<QWidget*>(window.get())
                                      : teamName;
                QVERIFY(dragAndDrop(target, {QUrl::fromLocalFile(second)}));
            }
        };
        boxes.answers = {QMessageBox::Cancel};
        openSecond();
        QTRY_COMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, kAskBeforeOpening);
        QCOMPARE(data().dataDirectory, first);
        QCOMPARE(data().teams.find(1)->reputation, i16(77));
        QCOMPARE(teamName->text(), data().teams.find(1)->name);

        boxes.answers = {QMessageBox::No};
        openSecond();
        QTRY_COMPARE(data().dataDirectory, second);
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(data().teams.find(1)->name, QStringLiteral("Second Swans"));
        QCOMPARE(teamName->text(), QStringLiteral("Second Swans"));
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("QUILBO Editor (%1)").arg(second));
        QCOMPARE(settings->readDataDirectory().directory, second);
        QCOMPARE(windows->recentGames().folders(), QStringList{second});
        if (way == QLatin1String("Open Game")) {
            QCOMPARE(folders.requests.size(), 2);
            QCOMPARE(folders.requests[0].title, QStringLiteral("Open Game"));
            QCOMPARE(folders.requests[0].startFolder, first);
            QCOMPARE(folders.requests[0].parent, window.get());
        }
    }

    void openGameCancelledChangesNothing() {
        const QString gameFolder = directory->filePath(QStringLiteral("game"));
        writeGame(gameFolder);
        open(gameFolder);
        test::ScriptedFolderDialogs folders;
        test::ScriptedMessageBoxes boxes;
        window->menus().openGame->trigger();
        QCOMPARE(folders.requests.size(), 1);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(data().dataDirectory, gameFolder);
        QVERIFY(windows->recentGames().folders().isEmpty());
    }

    // Only one local folder is taken: files, several folders and web addresses are refused at
    // once.
    void dropsOfAnythingElseAreRefused_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a file") << "file";
        QTest::newRow("two folders") << "two folders";
        QTest::newRow("a web address") << "web";
    }
    void dropsOfAnythingElseAreRefused() {
        QFETCH(QString, what);
        const QString gameFolder = directory->filePath(QStringLiteral("game"));
        writeGame(gameFolder);
        open(gameFolder);
        QList<QUrl> urls;
        if (what == QLatin1String("file"))
            urls = {QUrl::fromLocalFile(data().teamsFilePath)};
        else if (what == QLatin1String("two folders"))
            urls = {QUrl::fromLocalFile(gameFolder), QUrl::fromLocalFile(directory->path())};
        else
            urls = {QUrl(QStringLiteral("https://example.org/game"))};
        test::ScriptedMessageBoxes boxes;
        QVERIFY(!dragAndDrop(window.get(), urls));
        QVERIFY(!dragAndDrop(ui::control<QListWidget>(window->clientArea(), "List1"), urls));
        QTest::qWait(10);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(data().dataDirectory, gameFolder);
    }

private:
    // Two games, the second differing from the first in the first team's name.
    std::pair<QString, QString> writeTwoGames() {
        const QString first = directory->filePath(QStringLiteral("first"));
        const QString second = directory->filePath(QStringLiteral("second"));
        writeGame(first);
        writeGame(second);
        OpenedGame opening;
        std::unique_ptr<GameData> secondGame = openGameDirectory(second, opening);
        secondGame->teams.find(1)->name = QStringLiteral("Second Swans");
        if (!SaveGameFiles(*secondGame, opening))
            qFatal("the second game could not be written");
        return {first, second};
    }

    // The game in `folder` opened as start-up opens it.
    void open(const QString& folder) { QVERIFY(openGame(folder, startUpWindowTitle(folder))); }
};

QUILBO_GUI_TEST_MAIN(OpeningAndSavingTest)
#include "tst_opening_and_saving.moc"

// Reaching a game in any folder from the Options window: hidden folders and files are listed, and
// Browse… opens the folder chosen in the desktop's folder dialog as a double click in Dir1 does.
#include "OptionsFixture.h"
#include "SampleGame.h"
#include "files/GameFiles.h"
#include "files/Settings.h"
#include "settings/OptionsWindow.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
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

QPushButton* browseButton(const QWidget* window) {
    return ui::control<QPushButton>(window, "cmdBrowse");
}

// The subfolders of the open folder: the lines below it.
QStringList subfolderLines(const QListWidget* directories) {
    return texts(directories).mid(directories->currentRow() + 1);
}

// Chooses a drive that cannot be read, as the user can: the lists stay at the open folder while
// the drive list shows the unreadable drive.
void chooseUnreadableDrive(QWidget* window, const QString& absentRoot) {
    QComboBox* drives = driveList(window);
    drives->insertItem(drives->currentIndex() + 1, QStringLiteral("absent"), absentRoot);
    test::ScriptedMessageBoxes boxes;
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.first().text, QStringLiteral("Error reading Drive"));
    QCOMPARE(drives->currentData().toString(), absentRoot);
}

} // namespace

class OptionsHiddenAndBrowseTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString startingFolder_;

    QString path(const QString& relative) const { return native(temp_->filePath(relative)); }
    SettingsFile settings() const {
        return SettingsFile(temp_->filePath(QStringLiteral("program")),
                            temp_->filePath(QStringLiteral("config")));
    }
    QString editorDat() const { return temp_->filePath(QStringLiteral("program/editor.dat")); }

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void init() {
        startingFolder_ = QDir::currentPath();
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        QVERIFY(QDir().mkpath(temp_->filePath(QStringLiteral("program"))));
    }
    void cleanup() {
        QDir::setCurrent(startingFolder_);
        temp_.reset();
    }

    // A game installed under a compatibility layer's prefix: the user opens his way down to it
    // through the hidden folder, the status line finds the files, and OK takes that game.
    void gameUnderAHiddenFolder() {
        const QString home = path("home");
        const QString game = path("home/.wine/drive_c/Game");
        writeGame(game, 10, 21);
        writeFile(game + native(QStringLiteral("/.backup.dat")));
        writeFile(game + native(QStringLiteral("/.notes.txt")));
        for (const char* folder : {"home/.cache", "home/Documents", "home/alpha"})
            QVERIFY(QDir().mkpath(path(QString::fromLatin1(folder))));

        GameData data;
        GameEditor editor(data);
        data.dataDirectory = home;
        test::StandInMainWindow mainWindow(data, 1);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListWidget* directories = directoryList(&window);
        QCOMPARE(subfolderLines(directories),
                 QStringList({".cache", ".wine", "alpha", "Documents"}));

        doubleClickEntry(directories, ".wine");
        QCOMPARE(subfolderLines(directories), QStringList({"drive_c"}));
        QCOMPARE(statusLine(&window)->text(), kNotFound);
        doubleClickEntry(directories, "drive_c");
        doubleClickEntry(directories, "Game");
        QCOMPARE(window.chosenDirectory(), game);
        QCOMPARE(directories->currentItem()->text(), QStringLiteral("Game"));
        QCOMPARE(texts(fileList(&window)),
                 QStringList({".backup.dat", "players.dat", "teams.dat"}));
        QCOMPARE(statusLine(&window)->text(), kFound);

        QTest::mouseClick(ui::control<QPushButton>(&window, "Command2"), Qt::LeftButton);
        QCOMPARE(data.dataDirectory, game);
        QCOMPARE(data.teamCounter, 12);
        QCOMPARE(contentsOf(editorDat()), game.toLocal8Bit() + "\r\n");
        QVERIFY(!window.isVisible());
    }

    // A stored folder below a hidden one that is gone opens the nearest folder above it.
    void storedFolderGoneBelowAHiddenOne() {
        QVERIFY(QDir().mkpath(path("home/.wine/drive_c")));
        GameData data;
        GameEditor editor(data);
        data.dataDirectory = path("home/.wine/drive_c/Game");
        test::StandInMainWindow mainWindow(data, 1);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        QCOMPARE(window.chosenDirectory(), path("home/.wine/drive_c"));
        QCOMPARE(directoryList(&window)->currentItem()->text(), QStringLiteral("drive_c"));
        QCOMPARE(statusLine(&window)->text(), kNotFound);
        QCOMPARE(driveList(&window)->currentData().toString(), driveHolding(temp_->path()));
    }

    // In both modes Browse… starts the dialog at the open folder and opens the chosen one as a
    // double click would; the mode's OK then takes it.
    void browseOpensTheChosenFolder_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("start-up") << int(Mode::StartUp);
        QTest::newRow("menu") << int(Mode::Menu);
    }
    void browseOpensTheChosenFolder() {
        QFETCH(int, mode);
        const QString start = path("start");
        QVERIFY(QDir().mkpath(start));
        QVERIFY(QDir::setCurrent(start));
        const QString game = path("home/.wine/drive_c/Game");
        writeGame(game, 10, 22);
        GameData data;
        GameEditor editor(data);
        data.dataDirectory = start;
        test::StandInMainWindow mainWindow(data, 1);
        const SettingsFile file = settings();
        OptionsWindow window(Mode(mode), &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(statusLine(&window)->text(), kDesignNote);

        test::ScriptedFolderDialogs dialogs;
        dialogs.answers = {QDir::fromNativeSeparators(game)};
        QTest::mouseClick(browseButton(&window), Qt::LeftButton);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests.first().parent, &window);
        QCOMPARE(dialogs.requests.first().title, QStringLiteral("Choose Game Folder"));
        QCOMPARE(dialogs.requests.first().startFolder, start);

        QCOMPARE(window.chosenDirectory(), game);
        QCOMPARE(directoryList(&window)->currentItem()->text(), QStringLiteral("Game"));
        QCOMPARE(texts(fileList(&window)), QStringList({"players.dat", "teams.dat"}));
        QCOMPARE(statusLine(&window)->text(), kFound);
        QCOMPARE(driveList(&window)->currentData().toString(), driveHolding(game));

        const bool fromMenu = Mode(mode) == Mode::Menu;
        QTest::mouseClick(ui::control<QPushButton>(&window, fromMenu ? "Command2" : "Command1"),
                          Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.chosenDirectory(), game);
        QCOMPARE(contentsOf(editorDat()), game.toLocal8Bit() + "\r\n");
        if (fromMenu)
            QCOMPARE(data.dataDirectory, game);
    }

    // Cancelling, choosing the folder already open, or one gone since the dialog showed it:
    // the lists, the drive and the status line stay as they were.
    void browseChangesNothing_data() {
        QTest::addColumn<QString>("answer"); // relative to the temporary folder; "" cancels
        QTest::addColumn<int>("beeps");
        QTest::newRow("cancelled") << QString() << 0;
        QTest::newRow("the open folder") << "game" << 0;
        QTest::newRow("a folder gone") << "gone" << 1;
    }
    void browseChangesNothing() {
        QFETCH(QString, answer);
        QFETCH(int, beeps);
        const QString game = path("game");
        writeGame(game, 10, 23);
        QVERIFY(QDir::setCurrent(game));
        const SettingsFile file = settings();
        OptionsWindow window(Mode::StartUp, nullptr, file, nullptr, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList directoriesBefore = texts(directoryList(&window));
        const int driveBefore = driveList(&window)->currentIndex();

        test::ScriptedFolderDialogs dialogs;
        if (!answer.isEmpty())
            dialogs.answers = {path(answer)};
        test::BeepCounter beepCounter;
        QTest::mouseClick(browseButton(&window), Qt::LeftButton);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(beepCounter.count, beeps);
        QCOMPARE(window.chosenDirectory(), game);
        QCOMPARE(texts(directoryList(&window)), directoriesBefore);
        QCOMPARE(directoryList(&window)->currentItem()->text(), QStringLiteral("game"));
        QCOMPARE(texts(fileList(&window)), QStringList({"players.dat", "teams.dat"}));
        QCOMPARE(statusLine(&window)->text(), kDesignNote);
        QCOMPARE(driveList(&window)->currentIndex(), driveBefore);
        QVERIFY(window.isVisible());
    }

    // After a drive that could not be read, opening a folder, by Browse… or by a double click,
    // shows that folder's drive again.
    void driveListFollowsTheOpenedFolder_data() {
        QTest::addColumn<bool>("browse");
        QTest::newRow("Browse…") << true;
        QTest::newRow("double click") << false;
    }
    void driveListFollowsTheOpenedFolder() {
        QFETCH(bool, browse);
        const QString parent = path("parent");
        const QString sub = path("parent/sub");
        QVERIFY(QDir().mkpath(sub));
        GameData data;
        GameEditor editor(data);
        data.dataDirectory = parent;
        test::StandInMainWindow mainWindow(data, 1);
        const SettingsFile file = settings();
        OptionsWindow window(Mode::Menu, &editor, file, &mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseUnreadableDrive(&window, path("no-such-volume"));
        QCOMPARE(window.chosenDirectory(), parent);

        test::ScriptedFolderDialogs dialogs;
        dialogs.answers = {sub};
        if (browse)
            QTest::mouseClick(browseButton(&window), Qt::LeftButton);
        else
            doubleClickEntry(directoryList(&window), "sub");
        QCOMPARE(window.chosenDirectory(), sub);
        QCOMPARE(driveList(&window)->currentData().toString(), driveHolding(sub));
        QCOMPARE(statusLine(&window)->text(), kNotFound);
    }

    // Browse… follows the lists in the keyboard order and is no default button: Enter in a list
    // opens no dialog, Space on Browse… does.
    void browseFromTheKeyboard() {
        const QString game = path("game");
        writeGame(game, 10, 24);
        QVERIFY(QDir::setCurrent(game));
        const SettingsFile file = settings();
        OptionsWindow window(Mode::StartUp, nullptr, file, nullptr, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::ScriptedFolderDialogs dialogs;
        for (QWidget* list : {static_cast<QWidget*>(driveList(&window)),
                              static_cast<QWidget*>(fileList(&window))}) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(dialogs.requests.isEmpty());
            QVERIFY(window.isVisible());
        }
        QTest::keyClick(fileList(&window), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), browseButton(&window));
        QTest::keyClick(browseButton(&window), Qt::Key_Space);
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY(window.isVisible());
    }
};

QUILBO_GUI_TEST_MAIN(OptionsHiddenAndBrowseTest)
#include "tst_options_hidden_and_browse.moc"

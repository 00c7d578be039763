#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "settings/RestoreBackupWindow.h"
#include "support/GameFixture.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace quilbo;
using quilbo::settings::RestoreBackupWindow;

namespace {

// Fixes the clock used by a save. The lambda holds its own copy of the time, so the options stay
// valid after the argument is gone.
SaveOptions at(const QDateTime& time) {
    SaveOptions options;
    options.now = [time] { return time; };
    return options;
}

// Gives null when the window has built no list, which the test without backups relies on.
QTreeWidget* backupList(QWidget* window) {
    return window->findChild<QTreeWidget*>(QStringLiteral("backups"));
}

// Joins the three columns of each row with bars, so that a check can tie a text to the start or
// end of a column.
QStringList rowTexts(const QTreeWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}

// The window's OK, Cancel or Close, by its role in the row of buttons.
QPushButton* button(QWidget* window, QDialogButtonBox::StandardButton which) {
    // Any value other than Ok or Cancel looks for the button named "close".
    const QString name = which == QDialogButtonBox::Ok       ? QStringLiteral("ok")
                         : which == QDialogButtonBox::Cancel ? QStringLiteral("cancel")
                                                             : QStringLiteral("close");
    // The window must have a button box, as the result of the outer search is used without a null
    // check.
    auto* found = window->findChild<QDialogButtonBox*>()->findChild<QPushButton*>(name);
    const QDialogButtonBox::ButtonRole role =
        which == QDialogButtonBox::Ok ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole;
    // A button with the right name but the wrong role also gives null, so a plain QVERIFY on the
    // result checks both.
    return found && window->findChild<QDialogButtonBox*>()->buttonRole(found) == role ? found
                                                                                      : nullptr;
}

} // namespace

// The window of File > Restore Backup..., driven through its own widgets.
class RestoreBackupWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    // Three openings of the game, each saved once: games of 10, 20 and 30 teams kept in turn.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Step 0 saves 10 teams with no backup, as there is no earlier game to keep. Steps 1, 2
        // and 3 save 20, 30 and 40 teams, each first backing up the game before it: 10, 20, then
        // 30. Each save is a day later than the last, which gives the backups a definite order.
        for (int step = 0; step < 4; ++step) {
            auto game = makeSampleGame(
                SampleGameOptions{.teams = 10 * (step + 1), .seed = std::uint32_t(100 + step)});
            // The folder has to be set before derivePaths, which works out the file paths from it.
            game->dataDirectory = dir_->path();
            derivePaths(*game);
            OpenedGame opened;
            opened.backupBeforeNextSave = step > 0;
            QVERIFY(SaveGameFiles(*game, opened,
                                  at(QDateTime(QDate(2026, 4, 1 + step), QTime(10, 0, 5))))
                        .ok);
        }
        OpenedGame opened;
        data_ = openGameDirectory(dir_->path(), opened);
        editor_ = std::make_unique<GameEditor>(*data_);
        QCOMPARE(data_->loadedTeamCount(), 40);
        // Kept so that a test can show that restoring leaves the saved file unchanged, byte for
        // byte.
        onDisk_ = test::contentsOf(dir_->filePath(QStringLiteral("players.dat")));
    }
    void cleanup() {
        // The editor works on the game in data_, so it goes first. The folder goes last, since
        // QTemporaryDir deletes its files when destroyed.
        editor_.reset();
        data_.reset();
        dir_.reset();
    }

    void listsTheBackupsNewestFirst() {
        test::StandInMainWindow mainWindow(*data_, 0);
        RestoreBackupWindow window(*editor_, mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Restore Backup"));
        const QStringList rows = rowTexts(backupList(&window));
        QCOMPARE(rows.size(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY2(rows[row].contains(QStringLiteral(", 10:00:05|")), qPrintable(rows[row]));
            // Newest first means 30, 20 and 10 teams for rows 0, 1 and 2. The leading bar makes
            // the number fill the whole last column, so 110 would not pass for 10.
            QVERIFY2(rows[row].endsWith(QStringLiteral("|%1").arg(30 - 10 * row)),
                     qPrintable(rows[row]));
        }
        QCOMPARE(backupList(&window)->currentItem(), backupList(&window)->topLevelItem(0));
        QVERIFY(button(&window, QDialogButtonBox::Ok)->isDefault());
        QVERIFY(button(&window, QDialogButtonBox::Cancel));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("intro"))
                    ->text()
                    .contains(QStringLiteral("nothing is written to disk until you save")));
    }

    void okLoadsTheChosenBackupAsTheCurrentGame() {
        test::StandInMainWindow mainWindow(*data_, 0);
        test::ScriptedMessageBoxes boxes;
        test::ModalAnswer answer([](QWidget* window) {
            QTreeWidget* list = backupList(window);
            // Row 1 is the middle backup, with 20 teams, so the test cannot pass by taking the row
            // selected at the start. The click goes to the viewport because visualItemRect gives
            // viewport coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(1)).center());
            QTest::keyClick(list, Qt::Key_Return);
        });
        RestoreBackupWindow::openFromMenu(nullptr, *editor_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(mainWindow.resets, (QStringList{"restored", "show first group"}));
        // The count is the one seen at the moment of the reset, so the backup must already be
        // loaded by then.
        QCOMPARE(mainWindow.teamCounterWhenReset, 22); // 20 teams read
        QCOMPARE(data_->loadedTeamCount(), 20);
        // Only the teams come from the backup. The paths still lead to the game's own folder, not
        // to the backup's.
        QCOMPARE(data_->dataDirectory, dir_->path());
        QCOMPARE(data_->playersFilePath, dir_->path() + QDir::separator() + kPlayersFileName);
        QCOMPARE(test::contentsOf(dir_->filePath(QStringLiteral("players.dat"))), onDisk_);
        // Restoring adds no backup and removes none.
        QCOMPARE(listBackups(dir_->path()).size(), 3);
    }

    // With unsaved changes the main window asks first; its Cancel keeps the game and the window.
    void unsavedChangesAskedFirst() {
        test::StandInMainWindow mainWindow(*data_, 0);
        mainWindow.mayOpenAnother = false;
        bool stayedOpen = false;
        test::ModalAnswer answer([&stayedOpen](QWidget* window) {
            QTest::keyClick(backupList(window), Qt::Key_Return);
            // Read before close(), which hides the window. The flag starts as false, so the test
            // also fails if this lambda never runs.
            stayedOpen = window->isVisible();
            window->close();
        });
        RestoreBackupWindow::openFromMenu(nullptr, *editor_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QCOMPARE(mainWindow.timesAskedToOpenAnother, 1);
        QVERIFY(stayedOpen);
        QVERIFY(mainWindow.resets.isEmpty());
        QCOMPARE(data_->loadedTeamCount(), 40);
    }

    void cancelChangesNothing() {
        test::StandInMainWindow mainWindow(*data_, 0);
        test::ModalAnswer answer([](QWidget* window) {
            QTest::mouseClick(button(window, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        RestoreBackupWindow::openFromMenu(nullptr, *editor_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(mainWindow.resets.isEmpty());
        QCOMPARE(data_->loadedTeamCount(), 40);
    }

    void unreadableBackupIsToldAndKeepsTheGame() {
        const QList<BackupFolder> backups = listBackups(dir_->path());
        // The file is removed before the window is built, so the list already finds the backup
        // damaged. The first backup is also row 0, the one selected at the start, so OK tries it
        // without a click in the list.
        QVERIFY(QFile::remove(backups.first().path + QStringLiteral("/teams.dat")));
        test::StandInMainWindow mainWindow(*data_, 0);
        test::ScriptedMessageBoxes boxes;
        RestoreBackupWindow window(*editor_, mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(backupList(&window)->topLevelItem(0)->text(1), QStringLiteral("cannot be read"));
        QTest::mouseClick(button(&window, QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("The game in use was kept.")),
                 qPrintable(boxes.boxes[0].text));
        QVERIFY(window.isVisible());
        QVERIFY(mainWindow.resets.isEmpty());
        QCOMPARE(data_->loadedTeamCount(), 40);
    }

    void noBackupsOffersOnlyClose() {
        QTemporaryDir fresh;
        // Only the folder changes, and the 40 teams stay loaded. Nothing needs putting back, as
        // init builds a new game for the next test.
        data_->dataDirectory = fresh.path();
        test::StandInMainWindow mainWindow(*data_, 0);
        test::ModalAnswer answer([](QWidget* window) {
            // A failing QVERIFY returns from this lambda only, not from the test function.
            QVERIFY(!backupList(window));
            QVERIFY(window->findChild<QLabel*>(QStringLiteral("intro"))
                        ->text()
                        .startsWith(QStringLiteral("There are no backups of the game in ")));
            QVERIFY(!button(window, QDialogButtonBox::Ok));
            QTest::mouseClick(button(window, QDialogButtonBox::Close), Qt::LeftButton);
        });
        RestoreBackupWindow::openFromMenu(nullptr, *editor_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(mainWindow.resets.isEmpty());
    }

private:
    // Members are destroyed in reverse order, so this order repeats that of cleanup: editor, game,
    // then folder.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<GameData> data_;
    std::unique_ptr<GameEditor> editor_;
    QByteArray onDisk_;
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its full definition in view there.
QUILBO_GUI_TEST_MAIN(RestoreBackupWindowTest)
#include "tst_restore_backup_window.moc"

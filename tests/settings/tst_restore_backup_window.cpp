#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/Settings.h"
#include "settings/RestoreBackupWindow.h"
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

class FakeMainWindow : public ui::MainWindowReset {
public:
    explicit FakeMainWindow(const GameData& data) : data_(data) {}
    void setMainWindowTitle(const QString& title) override {
        calls.append(QStringLiteral("title ") + title);
    }
    void showFirstGroupAfterReload() override {
        calls.append(QStringLiteral("show first group"));
        teamsWhenShown = data_.loadedTeamCount();
    }
    QStringList calls;
    int teamsWhenShown = -1;

private:
    const GameData& data_;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

SaveOptions at(const QDateTime& time) {
    SaveOptions options;
    options.now = [time] { return time; };
    return options;
}

QTreeWidget* backupList(QWidget* window) {
    return window->findChild<QTreeWidget*>(QStringLiteral("backups"));
}

QStringList rowTexts(const QTreeWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}

QPushButton* button(QWidget* window, QDialogButtonBox::StandardButton which) {
    return window->findChild<QDialogButtonBox*>()->button(which);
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
        for (int step = 0; step < 4; ++step) {
            auto game = std::make_unique<GameData>();
            SampleGameOptions options;
            options.teams = 10 * (step + 1);
            options.seed = 100 + step;
            fillSampleGame(*game, options);
            game->dataDirectory = dir_->path();
            derivePaths(*game);
            game->backupBeforeNextSave = step > 0;
            QVERIFY(SaveGameFiles(*game, at(QDateTime(QDate(2026, 4, step), QTime(10, 0, 5)))).ok);
        }
        data_ = openGameDirectory(dir_->path());
        QCOMPARE(data_->loadedTeamCount(), 40);
        onDisk_ = readFile(dir_->filePath(QStringLiteral("players.dat")));
    }
    void cleanup() {
        data_.reset();
        dir_.reset();
    }

    void listsTheBackupsNewestFirst() {
        FakeMainWindow mainWindow(*data_);
        RestoreBackupWindow window(*data_, mainWindow, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Restore Backup"));
        const QStringList rows = rowTexts(backupList(&window));
        QCOMPARE(rows.size(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY2(rows[row].contains(QStringLiteral(", 10:00:05|")), qPrintable(rows[row]));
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
        FakeMainWindow mainWindow(*data_);
        test::ScriptedMessageBoxes boxes;
        test::ModalAnswer answer([](QWidget* window) {
            QTreeWidget* list = backupList(window);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(1)).center());
            QTest::keyClick(list, Qt::Key_Return);
        });
        RestoreBackupWindow::openFromMenu(nullptr, *data_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(mainWindow.calls, QStringList{"show first group"});
        QCOMPARE(mainWindow.teamsWhenShown, 20);
        QCOMPARE(data_->loadedTeamCount(), 20);
        QCOMPARE(data_->dataDirectory, dir_->path());
        QCOMPARE(data_->playersFilePath, dir_->path() + QDir::separator() + kPlayersFileName);
        QVERIFY(data_->backupBeforeNextSave);
        QCOMPARE(readFile(dir_->filePath(QStringLiteral("players.dat"))), onDisk_);
        QCOMPARE(listBackups(dir_->path()).size(), 3);
    }

    void cancelChangesNothing() {
        FakeMainWindow mainWindow(*data_);
        test::ModalAnswer answer([](QWidget* window) {
            QTest::mouseClick(button(window, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        RestoreBackupWindow::openFromMenu(nullptr, *data_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(mainWindow.calls.isEmpty());
        QCOMPARE(data_->loadedTeamCount(), 40);
    }

    void unreadableBackupIsToldAndKeepsTheGame() {
        const QList<BackupFolder> backups = listBackups(dir_->path());
        QVERIFY(QFile::remove(backups.first().path + QStringLiteral("/teams.dat")));
        FakeMainWindow mainWindow(*data_);
        test::ScriptedMessageBoxes boxes;
        RestoreBackupWindow window(*data_, mainWindow, nullptr);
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
        QVERIFY(mainWindow.calls.isEmpty());
        QCOMPARE(data_->loadedTeamCount(), 40);
    }

    void noBackupsOffersOnlyClose() {
        QTemporaryDir fresh;
        data_->dataDirectory = fresh.path();
        FakeMainWindow mainWindow(*data_);
        test::ModalAnswer answer([](QWidget* window) {
            QVERIFY(!backupList(window));
            QVERIFY(window->findChild<QLabel*>(QStringLiteral("intro"))
                        ->text()
                        .startsWith(QStringLiteral("There are no backups of the game in ")));
            QVERIFY(!button(window, QDialogButtonBox::Ok));
            QTest::mouseClick(button(window, QDialogButtonBox::Close), Qt::LeftButton);
        });
        RestoreBackupWindow::openFromMenu(nullptr, *data_, mainWindow);
        QVERIFY(answer.answered() && !answer.timedOut());
        QVERIFY(mainWindow.calls.isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<GameData> data_;
    QByteArray onDisk_;
};

QUILBO_GUI_TEST_MAIN(RestoreBackupWindowTest)
#include "tst_restore_backup_window.moc"

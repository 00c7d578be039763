// The editor and the files on disk, as its program wires it: another program (a real quilbo-data
// process) changing the game while the editor has it open, a second editor, a backup that cannot
// be made, and the mark of unsaved changes after a failed save and after Restore Backup.
#include "files/Backups.h"
#include "files/FolderLocks.h"
#include "files/GameBytes.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/SmallGame.h"
#include "support/Driver.h"
#include "support/ProcessRun.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSysInfo>
#include <QTreeWidget>
#include <QUndoStack>

using namespace quilbo;

namespace {

const QString kSaved = QStringLiteral("Updated Player and Team data successfully");

QByteArray contents(const QString& path) {
    return test::contentsOf(path);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class ChangesOnDiskTest : public QObject, private test::ProgramFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void init() {
        QVERIFY(startProgram());
        gameFolder = directory->filePath(QStringLiteral("game"));
        QVERIFY(test::writeSmallGame(gameFolder));
        QVERIFY(openGame(gameFolder, startUpWindowTitle(gameFolder)));
        players = gameFolder + QStringLiteral("/players.dat");
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(1));
        firstBatSkill = data().players.find(1)->batSkill;
        fifthBatSkill = data().players.find(5)->batSkill;
    }
    void cleanup() { stopProgram(); }

    // Another program wrote players.dat: Ctrl+S writes nothing and asks, Cancel the default.
    void saveOverAChangeOnDiskAsksFirst() {
        importBatSkill(5, 55);
        const QByteArray imported = contents(players);
        typeBatSkill(QStringLiteral("45"));

        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::Cancel};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 1);
        const test::ScriptedMessageBoxes::Box question = boxes.boxes[0];
        QCOMPARE(question.title, QStringLiteral("Save"));
        QVERIFY2(question.text.startsWith(QStringLiteral("players.dat was changed on disk at ")),
                 qPrintable(question.text));
        QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Retry | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        QCOMPARE(question.buttonTexts, (QList<std::pair<QMessageBox::StandardButton, QString>>{
                                           {QMessageBox::Save, QStringLiteral("&Overwrite")},
                                           {QMessageBox::Retry, QStringLiteral("&Reload")}}));
        QCOMPARE(contents(players), imported);
        QVERIFY(window->isWindowModified());

        // Overwrite: the editor's game replaces the import's change.
        boxes.answers = {QMessageBox::Save};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 3);
        QCOMPARE(boxes.boxes[1].text, question.text);
        QCOMPARE(boxes.boxes[2].text, kSaved);
        QCOMPARE(contents(players), playersFileBytes(data()).bytes);
        QCOMPARE(data().players.find(5)->batSkill, fifthBatSkill);
        QCOMPARE(data().players.find(1)->batSkill, i16(45));
        QVERIFY(!window->isWindowModified());
    }

    // Reload opens the files as they are; with unsaved changes it asks first.
    void reloadOpensTheFilesAsTheyAre() {
        importBatSkill(5, 55);
        const QByteArray imported = contents(players);
        typeBatSkill(QStringLiteral("45"));
        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::Retry, QMessageBox::Cancel};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].title, QStringLiteral("Reload"));
        QCOMPARE(boxes.boxes[1].defaultButton, QMessageBox::Cancel);
        QCOMPARE(data().players.find(1)->batSkill, i16(45)); // kept

        boxes.answers = {QMessageBox::Retry, QMessageBox::Yes};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 4);
        QCOMPARE(data().players.find(5)->batSkill, i16(55));
        QCOMPARE(data().players.find(1)->batSkill, firstBatSkill);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(1));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(contents(players), imported);
        // Read again, the files are what the editor knows: the next save asks nothing.
        typeBatSkill(QStringLiteral("46"));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 5);
        QCOMPARE(boxes.boxes[4].text, kSaved);
    }

    // A change on disk is told once in the status bar, with the same choice, never by a dialog.
    void changeOnDiskIsToldInTheStatusBar() {
        QVERIFY(!window->diskChangeNotice());
        importBatSkill(5, 55);
        QTRY_VERIFY_WITH_TIMEOUT(window->diskChangeNotice(), 5000);
        QWidget* notice = window->diskChangeNotice();
        QCOMPARE(notice->findChild<QLabel*>(QStringLiteral("diskChangeText"))->text(),
                 QStringLiteral("players.dat was changed outside the editor —"));
        QCOMPARE(data().players.find(5)->batSkill, fifthBatSkill); // never reloaded by itself
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("diskChangeIgnore")),
                          Qt::LeftButton);
        QVERIFY(!window->diskChangeNotice());
        window->checkDiskNow();
        QVERIFY(!window->diskChangeNotice()); // told once

        importBatSkill(5, 56);
        QTRY_VERIFY_WITH_TIMEOUT(window->diskChangeNotice(), 5000);
        // No unsaved changes: Reload… asks nothing.
        test::ScriptedMessageBoxes boxes;
        QTest::mouseClick(
            window->diskChangeNotice()->findChild<QPushButton*>(QStringLiteral("diskChangeReload")),
            Qt::LeftButton);
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(data().players.find(5)->batSkill, i16(56));
        QVERIFY(!window->diskChangeNotice());
    }

    // A save that fails keeps the mark and the unsaved state of the history: another game is not
    // opened without asking.
    void failedSaveKeepsTheMark() {
        typeBatSkill(QStringLiteral("45"));
        QVERIFY(QFile::remove(players));
        QVERIFY(QDir().mkdir(players));
        test::ScriptedMessageBoxes boxes;
        QVERIFY(!window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Error"));
        QVERIFY(window->isWindowModified());
        QVERIFY(!window->history().stack().isClean());

        const QString other = directory->filePath(QStringLiteral("other"));
        QVERIFY(test::writeSmallGame(other));
        windows->recentGames().opened(other);
        Q_EMIT window->menus().recentGames->aboutToShow();
        boxes.answers = {QMessageBox::Cancel};
        window->menus().recentGames->actions()[0]->trigger();
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].text,
                 QStringLiteral("Save changes to the current game before opening another?"));
        QCOMPARE(data().dataDirectory, gameFolder);
    }

    // A restored backup differs from the files on disk: it is marked until it is saved.
    void restoredBackupIsMarkedUntilSaved() {
        typeBatSkill(QStringLiteral("45"));
        test::ScriptedMessageBoxes boxes;
        QVERIFY(window->saveGameFiles()); // keeps a backup of the game as opened
        QVERIFY(!window->isWindowModified());
        test::ModalAnswer answer([](QWidget* restore) {
            QTest::keyClick(restore->findChild<QTreeWidget*>(QStringLiteral("backups")),
                            Qt::Key_Return);
        });
        window->menus().restoreBackup->trigger();
        QVERIFY(answer.answered() && !answer.timedOut());
        QCOMPARE(data().players.find(1)->batSkill, firstBatSkill);
        QVERIFY(window->isWindowModified());
        QVERIFY(!window->history().stack().isClean());
        QVERIFY(window->saveGameFiles());
        QVERIFY(!window->isWindowModified());
        QCOMPARE(contents(players), playersFileBytes(data()).bytes);
    }

    // No backup can be made: the save asks, No the default, and remembers a Yes for the opening.
    void saveWithoutABackupAsksFirst() {
        const QString backups = gameFolder + u'/' + kBackupsFolderName;
        QVERIFY(writeFile(backups, "a file where the folder would go"));
        const QByteArray before = contents(players);
        typeBatSkill(QStringLiteral("45"));
        test::ScriptedMessageBoxes boxes;
        boxes.answers = {QMessageBox::No};
        QVERIFY(!window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("is not a folder")) &&
                     boxes.boxes[0].text.endsWith(QStringLiteral("Save without a backup?")),
                 qPrintable(boxes.boxes[0].text));
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(boxes.boxes[0].defaultButton, QMessageBox::No);
        QCOMPARE(contents(players), before);
        QVERIFY(window->isWindowModified());

        boxes.answers = {QMessageBox::Yes};
        QVERIFY(window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 3);
        QCOMPARE(boxes.boxes[2].text, kSaved);
        typeBatSkill(QStringLiteral("46"));
        QVERIFY(window->saveGameFiles());
        QCOMPARE(boxes.boxes.size(), 4);
        QCOMPARE(contents(backups), QByteArray("a file where the folder would go"));
    }

    // A second editor of the same folder says so as it opens it, and goes on; a presence file
    // whose owner is gone counts for nothing.
    void secondEditorIsTold() {
        const QString other = directory->filePath(QStringLiteral("other"));
        QVERIFY(test::writeSmallGame(other));
        test::StartedProcess editor(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(editor.started());
        const qint64 process = editor.processId();
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QVERIFY(writeFile(other + QStringLiteral("/.quilbo-open-live"),
                          QByteArray::number(process) + "\nsleep\n" + host + "\n"));
        QVERIFY(writeFile(other + QStringLiteral("/.quilbo-open-gone"),
                          "999999999\nquilbo-editor\n" + host + "\n"));

        windows->recentGames().opened(other);
        Q_EMIT window->menus().recentGames->aboutToShow();
        test::ScriptedMessageBoxes boxes;
        window->menus().recentGames->actions()[0]->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 1, 3000);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Game in Use"));
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("sleep, process %1").arg(process)),
                 qPrintable(boxes.boxes[0].text));
        QVERIFY(!boxes.boxes[0].text.contains(QStringLiteral("999999999")));
        QCOMPARE(data().dataDirectory, other);
        QVERIFY(!QFile::exists(other + QStringLiteral("/.quilbo-open-gone")));
        // This editor's own presence is there now, and blocks no save.
        QCOMPARE(QDir(other).entryList({kPresencePrefix + u'*'}, QDir::Files | QDir::Hidden).size(),
                 2);
        typeBatSkill(QStringLiteral("45"));
        QVERIFY(window->saveGameFiles());
        editor.kill();
    }

private:
    // `quilbo-data import` run as its own process, changing one player's bat skill.
    void importBatSkill(int player, int value) {
        const QString csv = directory->filePath(QStringLiteral("change.csv"));
        QVERIFY(writeFile(csv, "number,batSkill\n" + QByteArray::number(player) + "," +
                                   QByteArray::number(value) + "\n"));
        const test::ProcessRun run = test::runProcess(
            QStringLiteral(QUILBO_DATA_TOOL),
            {QStringLiteral("import"), gameFolder, QStringLiteral("--players"), csv});
        QVERIFY2(run.exitCode == 0 || run.exitCode == 1, run.err.constData());
        QVERIFY2(run.out.contains("Wrote "), run.out.constData());
    }

    void typeBatSkill(const QString& value) {
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"), value);
        window->writeBackEdits();
    }

    QString gameFolder;
    QString players;
    i16 firstBatSkill = 0;
    i16 fifthBatSkill = 0;
};

QUILBO_GUI_TEST_MAIN(ChangesOnDiskTest)
#include "tst_changes_on_disk.moc"

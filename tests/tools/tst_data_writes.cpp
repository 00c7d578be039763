// What quilbo-data reads and writes beside the game, run in the test's process: the files a user
// keeps in the game folder, a backup that cannot be made (--no-backup), a folder that cannot be
// written (--in-place), another program's save lock, output files on a full disk, inputs that
// are no regular files, and the messages about the cells of an import.
#include "FixtureCopy.h"
#include "ToolRun.h"
#include "files/Backups.h"
#include "files/FolderLocks.h"
#include "files/SmallDisk.h"
#include "files/Unprivileged.h"
#include "files/UserDataFolder.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quilbo;
using namespace quilbo::test;

namespace {

// The test writes each name into the file as its content and compares it after every command, so a
// file that was emptied, replaced or swapped with another shows up, not just a missing one.
const QStringList kUserFiles = {"players.dat.old", "players.dat.new", "teams.dat.new",
                                "save.commit"};

// A game folder of its own with a copy of the clean game.
struct Folder {
    // The member dir is constructed before this body runs, although it is declared last. A failed
    // QVERIFY here records the failure and returns from the constructor, not from the test that
    // declares the Folder.
    Folder() { QVERIFY(copyGame(fixtureCopy(QStringLiteral("clean")), dir.path())); }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Returns the path so that a call can stand inside a command's argument list. The name is fixed: a
// second call for the same folder writes to the same path. Where the folder is the game's own,
// take the "before" snapshot after this call, or the CSV itself would count as a change.
QString writeCsv(const QString& folder, const QByteArray& bytes) {
    const QString path = folder + QStringLiteral("/players.csv");
    writeAll(path, bytes);
    return path;
}

} // namespace

class DataWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The tool runs in this process, so test mode also moves the
    // paths it gets from QStandardPaths away from the real user's folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void userFilesSurviveEveryCommand();
    void backupThatCannotBeMadeNeedsNoBackup();
    void folderThatCannotBeWrittenNeedsInPlace();
    void anotherSaveIsWaitedFor();
    // Qt Test pairs a function with the one of the same name ending in _data: the latter fills the
    // table, then the test runs once per row. Rename both together.
    void outputOnAFullDiskKeepsTheOldFile_data();
    void outputOnAFullDiskKeepsTheOldFile();
    void inputsThatAreNoFilesAreRefused_data();
    void inputsThatAreNoFilesAreRefused();
    void importMessagesQuoteCellsShortly();
    void importOfANameTooLargeWritesNothing();
};

// Files of the names that saves of earlier versions used: no command removes or changes one, and
// none tells of an interrupted save.
void DataWrites::userFilesSurviveEveryCommand() {
    Folder folder;
    QTemporaryDir other;
    QVERIFY(copyGame(fixtureCopy(QStringLiteral("untidy")), other.path()));
    for (const QString& name : kUserFiles)
        QVERIFY(writeAll(folder.file(name), name.toUtf8()));
    // Nothing exists at this path yet: the diff command in the list writes the patch, and the
    // apply after it reads it.
    const QString patch = other.filePath(QStringLiteral("change.json"));
    const QString csv = writeCsv(other.path(), "number,batSkill\n1,44\n");
    // The order matters. The import changes the game before it is compared, diff writes the patch
    // that the next entry applies, and the last resave writes a different game over the folder.
    const QList<QStringList> commands = {
        {"check", folder.path()},
        {"export", folder.path(), "--players", other.filePath(QStringLiteral("out.csv"))},
        {"resave", folder.path()},
        {"import", folder.path(), "--players", csv},
        {"diff", folder.path(), other.path(), "--patch", patch},
        {"apply", folder.path(), patch},
        {"resave", other.path(), "--to", folder.path()},
    };
    for (const QStringList& command : commands) {
        const ToolRun run = runTool(command);
        // 2 is the exit code of a command that failed. 0 and 1 both pass, because 1 also reports a
        // finished run with something to tell, as diff does when the games differ.
        QVERIFY2(run.exitCode != 2, qPrintable(command.join(u' ') + u'\n' + run.err));
        QVERIFY2(!run.err.contains("interrupted"), run.err.constData());
        for (const QString& name : kUserFiles)
            QCOMPARE(readAll(folder.file(name)), name.toUtf8());
    }
}

void DataWrites::backupThatCannotBeMadeNeedsNoBackup() {
    Folder folder;
    // A plain file takes the name of the backups folder, so that folder cannot be created and the
    // backup has to fail before the save begins.
    QVERIFY(writeAll(folder.file(kBackupsFolderName), "a file"));
    const GameFiles before = gameFilesIn(folder.path());
    const ToolRun refused = runTool({QStringLiteral("resave"), folder.path()});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("is not a folder") && refused.err.contains("--no-backup") &&
                 refused.err.contains("nothing was written"),
             refused.err.constData());
    QCOMPARE(gameFilesIn(folder.path()), before);

    const ToolRun written =
        runTool({QStringLiteral("resave"), folder.path(), QStringLiteral("--no-backup")});
    QCOMPARE(written.exitCode, 0);
    QVERIFY(written.out.contains("Wrote "));
    // The file in the way is the user's too: saving without a backup must leave it there with its
    // content.
    QCOMPARE(readAll(folder.file(kBackupsFolderName)), QByteArray("a file"));
}

void DataWrites::folderThatCannotBeWrittenNeedsInPlace() {
    Folder folder;
    // The CSV has to be written before the write permission is taken from the folder below.
    const QString csv = writeCsv(folder.path(), "number,batSkill\n1,44\n");
    openToEveryone(folder.path());
    // Read and execute without write: the folder can be listed and its files opened, but on POSIX
    // no file can be created, renamed or deleted in it. That rules out a save that puts new files
    // in place of the old ones.
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                     QFileDevice::ReadOther |
                                                     QFileDevice::ExeOther));
    QTemporaryDir userData;
    openToEveryone(userData.path());
    // In test mode QStandardPaths does not follow XDG_DATA_HOME, so the mode is switched off while
    // the variable points to this test's own folder.
    QStandardPaths::setTestModeEnabled(false);
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    const GameFiles before = gameFilesIn(folder.path());
    // Declared outside the block so that the results outlive asUser; the checks on them come after
    // it is gone.
    ToolRun refused;
    ToolRun written;
    {
        Unprivileged asUser;
        if (!asUser.permissionsCount())
            QSKIP("permissions do not count here");
        const QStringList import = {QStringLiteral("import"), folder.path(),
                                    QStringLiteral("--players"), csv};
        refused = runTool(import);
        written = runTool(import + QStringList{QStringLiteral("--in-place")});
    }
    // Listed while XDG_DATA_HOME still points to userData, where the backup of a folder that
    // cannot be written is expected.
    const QList<BackupFolder> backups = listBackups(folder.path());
    // Both settings go back before the first check, since a failed check returns from the function
    // at once and would leave them to the tests that follow.
    QStandardPaths::setTestModeEnabled(true);
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("--in-place") && refused.err.contains("nothing was written"),
             refused.err.constData());
    QVERIFY2(written.exitCode == 0 || written.exitCode == 1, written.err.constData());
    QCOMPARE(loadGameFrom(folder.path())->players.find(1)->batSkill, i16(44));
    // Same entries as before: writing in place left no new file in the folder.
    QCOMPARE(gameFilesIn(folder.path()).entries, before.entries);
    // One backup from two runs: the refused import left none, and the one made by --in-place holds
    // the players.dat from before the change.
    QCOMPARE(backups.size(), 1);
    QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), before.players);
}

// Another program's save holds the lock: a writer waits for it, and then writes.
void DataWrites::anotherSaveIsWaitedFor() {
    Folder folder;
    QLockFile held(folder.file(kSaveLockName));
    // A timeout of 0 means one attempt without waiting; nothing else uses this fresh folder, so it
    // must succeed.
    QVERIFY(held.tryLock(0));
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        held.unlock();
    });
    QElapsedTimer waited;
    waited.start();
    const ToolRun run = runTool({QStringLiteral("resave"), folder.path()});
    // Joined before the first check. A failed check returns, and destroying a std::thread that is
    // still joinable ends the process; the thread also uses held by reference.
    release.join();
    QCOMPARE(run.exitCode, 0);
    // The limit is below the 500 ms of the sleep because the thread starts before the timer does,
    // so part of the sleep may have passed already.
    QVERIFY(waited.elapsed() >= 400);
}

void DataWrites::outputOnAFullDiskKeepsTheOldFile_data() {
    QTest::addColumn<bool>("patch"); // diff --patch, else export
    QTest::newRow("export") << false;
    QTest::newRow("diff --patch") << true;
}

// An output file that cannot be written whole is a failure, and the old one stays as it was.
void DataWrites::outputOnAFullDiskKeepsTheOldFile() {
    QFETCH(bool, patch);
    SmallDisk disk("64k");
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    Folder folder;
    QTemporaryDir other;
    QVERIFY(copyGame(fixtureCopy(QStringLiteral("untidy")), other.path()));
    const QString output = disk.path() + QStringLiteral("/output");
    QVERIFY(writeAll(output, "the old output"));
    // Filled after the old output was written, so that the old file is complete and there is no
    // room for the new one. The two games lie in other temporary folders, which leaves the output
    // as the one file that meets the full disk.
    QVERIFY(disk.fill(QStringLiteral("filler")));
    const ToolRun run = patch ? runTool({QStringLiteral("diff"), folder.path(), other.path(),
                                         QStringLiteral("--patch"), output})
                              : runTool({QStringLiteral("export"), folder.path(),
                                         QStringLiteral("--players"), output});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("could not be written") && run.err.contains("left as it was"),
             run.err.constData());
    QCOMPARE(readAll(output), QByteArray("the old output"));
}

void DataWrites::inputsThatAreNoFilesAreRefused_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("told");
    QTest::newRow("a device as the CSV") << "device csv" << QByteArray("is a device, not a file");
    QTest::newRow("a pipe as the CSV") << "pipe csv" << QByteArray("is a named pipe, not a file");
    QTest::newRow("a pipe as players.dat")
        << "pipe game" << QByteArray("is a named pipe, not a file");
    QTest::newRow("a pipe as the patch")
        << "pipe patch" << QByteArray("is a named pipe, not a file");
}

// Refused at once with the reason, never read (a pipe nobody writes to would block for ever, a
// device would be read without end).
void DataWrites::inputsThatAreNoFilesAreRefused() {
#ifndef Q_OS_UNIX
    QSKIP("pipes and devices are POSIX here");
#else
    QFETCH(QString, what);
    QFETCH(QByteArray, told);
    Folder folder;
    const QString pipe = folder.file(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QStringList command;
    if (what == QLatin1String("device csv")) {
        command = {"import", folder.path(), "--players", "/dev/zero"};
    } else if (what == QLatin1String("pipe csv")) {
        command = {"import", folder.path(), "--players", pipe};
    } else if (what == QLatin1String("pipe patch")) {
        command = {"apply", folder.path(), pipe};
    } else {
        // The real players.dat has to go first, because QFile::rename does not replace an existing
        // file.
        QVERIFY(QFile::remove(folder.file(kPlayersFileName)));
        QVERIFY(QFile::rename(pipe, folder.file(kPlayersFileName)));
        command = {"check", folder.path()};
    }
    // In the "pipe game" case players.dat is the pipe itself; reading the folder for a snapshot
    // would block the test, so that case goes without one.
    const GameFiles before =
        what == QLatin1String("pipe game") ? GameFiles{} : gameFilesIn(folder.path());
    QElapsedTimer timer;
    timer.start();
    const ToolRun run = runTool(command);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(told) || run.out.contains(told), run.err.constData());
    // A read that blocks for ever never reaches this line; the limit catches a refusal that comes
    // only after a long wait.
    QVERIFY(timer.elapsed() < 5000);
    if (what != QLatin1String("pipe game"))
        QCOMPARE(gameFilesIn(folder.path()), before);
#endif
}

// A forename with blanks at its ends is imported and warned of; a cell of a megabyte is quoted
// with its first 80 characters.
void DataWrites::importMessagesQuoteCellsShortly() {
    Folder folder;
    const ToolRun blanks =
        runTool({QStringLiteral("import"), folder.path(), QStringLiteral("--players"),
                 writeCsv(folder.path(), "number,forename\n1, Ann \n")});
    QCOMPARE(blanks.exitCode, 1);
    QVERIFY2(blanks.out.contains("warning: ") &&
                 blanks.out.contains("line 2, column 2 (B, "
                                     "forename)") &&
                 blanks.out.contains("\" Ann \" starts or ends with blanks"),
             blanks.out.constData());

    // Five bad rows of 1024 * 1024 = 1048576 characters each. Quoted in full they would make an
    // error text of about 5 MB.
    QByteArray huge = "number,batSkill\n";
    for (int row = 1; row <= 5; ++row)
        huge += QByteArray::number(row) + ',' + QByteArray(1024 * 1024, 'x') + '\n';
    const QString csv = writeCsv(folder.path(), huge);
    const GameFiles before = gameFilesIn(folder.path());
    const ToolRun refused =
        runTool({QStringLiteral("import"), folder.path(), QStringLiteral("--players"), csv});
    QCOMPARE(refused.exitCode, 2);
    // An allowance of 300 bytes per row, 1500 in all: 80 quoted characters plus the wording fit, a
    // whole cell does not. The failure text is cut to 400 bytes for the same reason.
    QVERIFY2(refused.err.size() < 5 * 300, refused.err.left(400).constData());
    QVERIFY2(refused.err.contains("\"" + QByteArray(80, 'x') +
                                  "\"... (1048576 characters) is not a "
                                  "number"),
             refused.err.left(400).constData());
    QCOMPARE(gameFilesIn(folder.path()), before);
}

// A name that would make players.dat larger than the loader reads is not written: nothing could
// open the game again.
void DataWrites::importOfANameTooLargeWritesNothing() {
    Folder folder;
    const QString csv =
        writeCsv(folder.path(), "number,surname\n1," + QByteArray(17 * 1024 * 1024, 'y') + "\n");
    // Taken after the CSV was written into the same folder, so that the comparison at the end sees
    // what the import did and nothing else.
    const GameFiles before = gameFilesIn(folder.path());
    const ToolRun run =
        runTool({QStringLiteral("import"), folder.path(), QStringLiteral("--players"), csv});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("could not be opened again"), run.err.left(400).constData());
    QCOMPARE(gameFilesIn(folder.path()), before);
}

// Runs the class with a QCoreApplication, without a GUI. The moc file included below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DataWrites)
#include "tst_data_writes.moc"

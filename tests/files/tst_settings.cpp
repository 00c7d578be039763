/*
 * Tests how the game directory is kept as the first line of editor.dat: which lines are accepted,
 * which of two folders the file is read from and written to, and how failures are told. The tests
 * build a SettingsFile from a program folder and a configuration folder, then compare its answers
 * with the bytes on disk. Two of them need a small mounted file system and are skipped where
 * mounting is not permitted. The last ones cover the file paths and window titles derived from the
 * directory.
 */
#include "GameFileText.h"
#include "SmallDisk.h"
#include "files/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quilbo;
using namespace quilbo::test;

// The class has no data members and each test makes its own folders, so no test depends on what
// another one left behind.
class Settings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with readsTheFirstLine by the _data suffix and runs that test once for
    // each row.
    void readsTheFirstLine_data();
    void readsTheFirstLine();
    void hugeFirstLineIsNotReadWhole();
    void writesBesideTheProgram();
    void fallsBackToTheConfigFolder();
    void installedProgramWritesTheConfigFolder_data();
    void installedProgramWritesTheConfigFolder();
    void pipeIsRefusedUnread();
    void readsWhereTheNextWriteGoes();
    void readOnlyProgramFolderKeepsTheLastChoice();
    void writeFailureIsReported();
    void fullDiskIsReported();
    void derivedPaths_data();
    void derivedPaths();
    void windowTitles();
};

void Settings::readsTheFirstLine_data() {
    QTest::addColumn<QByteArray>("content"); // "<none>": no editor.dat at all
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("unusable");
    // The slash and kLongestSettingsLine - 1 letters make a line of exactly the longest accepted
    // length. The rows that append one more "a" are therefore one byte over it.
    const QByteArray longest = "/" + QByteArray(kLongestSettingsLine - 1, 'a');
    QTest::newRow("no file") << QByteArray("<none>") << "" << false;
    QTest::newRow("empty file") << QByteArray() << "" << false;
    // An empty first line means that no directory is set. It is neither an error nor a reason to
    // go on to the second line.
    QTest::newRow("empty first line") << QByteArray("\r\n/games\r\n") << "" << false;
    QTest::newRow("CR LF") << QByteArray("/games/cricket\r\n") << "/games/cricket" << false;
    QTest::newRow("bare LF") << QByteArray("/games/cricket\n") << "/games/cricket" << false;
    QTest::newRow("bare CR") << QByteArray("/games/cricket\r/other\r") << "/games/cricket" << false;
    QTest::newRow("no line end") << QByteArray("/games/cricket") << "/games/cricket" << false;
    QTest::newRow("only the first line") << QByteArray("/a\r\n/b\r\n") << "/a" << false;
    QTest::newRow("spaces inside kept")
        << QByteArray("/my games /x \r\n") << "/my games /x " << false;
    // The line end does not count towards the limit: the file is two bytes longer than the limit
    // and is still accepted.
    QTest::newRow("first line of 4 KB") << longest + "\r\n"
                                        << QString::fromLatin1(longest) << false;
#ifdef Q_OS_WIN
    QTest::newRow("Windows path kept")
        << QByteArray("C:\\Games\\Cricket\r\n") << "C:\\Games\\Cricket" << false;
#endif
    // Not absolute: it would be taken against the folder the program was started in.
    QTest::newRow("relative path") << QByteArray("games/cricket\r\n") << "" << true;
    QTest::newRow("dot") << QByteArray(".\r\n") << "" << true;
    // The space is not trimmed. With it the line does not start with a slash, so it is refused as
    // not absolute instead of being read as /games.
    QTest::newRow("leading space") << QByteArray(" /games\r\n") << "" << true;
    QTest::newRow("first line longer than 4 KB") << longest + "a\r\n"
                                                 << "" << true;
    QTest::newRow("no line end within 4 KB") << longest + "a"
                                             << "" << true;
    // The length has to be given, because without it the array would end at the NUL and hold a
    // usable "/games". The ten bytes are 6 for the path, the NUL, the x, and CR LF.
    QTest::newRow("a NUL in the line") << QByteArray("/games\0x\r\n", 10) << "" << true;
}

void Settings::readsTheFirstLine() {
    QFETCH(QByteArray, content);
    QFETCH(QString, directory);
    QFETCH(bool, unusable);
    QTemporaryDir program;
    QTemporaryDir config;
    // For the "no file" row nothing is written, so both folders stay empty. The empty QByteArray
    // row does create a file, of zero bytes.
    if (content != "<none>")
        QVERIFY(writeAll(program.filePath(kSettingsFileName), content));
    const SettingsFile::StoredDirectory stored =
        SettingsFile(program.path(), config.path()).readDataDirectory();
    QCOMPARE(stored.directory, directory);
    QCOMPARE(stored.unusable, unusable);
    // An unusable line is told with the file it is in.
    QCOMPARE(stored.problem.contains(QDir::toNativeSeparators(program.filePath(kSettingsFileName))),
             unusable);
}

// A first line of 200 MB (a sparse file, so the disk holds none of it) is refused from its
// first 4 KB.
void Settings::hugeFirstLineIsNotReadWhole() {
    QTemporaryDir program;
    QTemporaryDir config;
    QFile file(program.filePath(kSettingsFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Growing the file leaves zero bytes after "/games", so no line end follows and a reader
    // looking for one would go through all 200 MB.
    QVERIFY(file.write("/games") == 6 && file.resize(200LL * 1024 * 1024));
    file.close();
    const SettingsFile::StoredDirectory stored =
        SettingsFile(program.path(), config.path()).readDataDirectory();
    QVERIFY(stored.unusable);
    QVERIFY(stored.directory.isEmpty());
}

void Settings::writesBesideTheProgram() {
    QTemporaryDir program;
    QTemporaryDir parent;
    // This folder is only named, not created, so its absence at the end shows that the write did
    // not touch it.
    const QString config = parent.filePath(QStringLiteral("config"));
    const SettingsFile settings(program.path(), config);
    QCOMPARE(settings.writePath(), program.filePath(kSettingsFileName));
    // The old content is longer than the new, 27 bytes against 15, so a write that failed to
    // shorten the file would leave a visible tail.
    QVERIFY(writeAll(program.filePath(kSettingsFileName), "/old/and/longer/directory\r\n"));

    const QString directory = QString::fromUtf8("/spiele/Jörg");
    const SettingsFile::WriteResult result = settings.writeDataDirectory(directory);
    QVERIFY2(result.ok, qPrintable(result.message));
    // The "ö" takes two bytes in UTF-8, so writing the path in a one-byte encoding would fail this
    // comparison.
    QCOMPARE(readAll(program.filePath(kSettingsFileName)), directory.toUtf8() + "\r\n");
    QCOMPARE(settings.readDataDirectory().directory, directory);
    QVERIFY(!QFileInfo::exists(config)); // nothing written elsewhere
    // Hidden files are listed too, so that a temporary file left behind by the write would show
    // up.
    QCOMPARE(QDir(program.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{kSettingsFileName});
}

void Settings::fallsBackToTheConfigFolder() {
    QTemporaryDir parent;
    const QString program = parent.filePath(QStringLiteral("no-such-program-folder"));
    // Neither "config" nor "quilbo" exists yet, so the write has to create both levels.
    const QString config = parent.filePath(QStringLiteral("config/quilbo"));
    const SettingsFile settings(program, config);
    QCOMPARE(settings.writePath(), config + QStringLiteral("/editor.dat"));
    // With no editor.dat in either place the directory reads as empty.
    QCOMPARE(settings.readDataDirectory().directory, QString());

    const SettingsFile::WriteResult result = settings.writeDataDirectory(QStringLiteral("/games"));
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(readAll(config + QStringLiteral("/editor.dat")), QByteArray("/games\r\n"));
    QCOMPARE(settings.readDataDirectory().directory, QStringLiteral("/games"));
    // The write must not create the missing program folder on its way to the configuration folder.
    QVERIFY(!QFileInfo::exists(program));
}

// Installed for everyone (under /usr, or in a folder the user does not own), the program never
// writes beside itself, even when it could (as root); a copy in a folder of the user's own does.
void Settings::installedProgramWritesTheConfigFolder_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("besideProgram");
    QTest::newRow("under /usr") << "/usr/bin" << false;
    // The empty string stands for the temporary folder, whose path is not known until the test
    // itself has made it.
    QTest::newRow("the user's own folder") << "" << true;
#ifdef Q_OS_UNIX
    // Giving a folder to another user takes root's rights, so the row exists only then. Root could
    // still write there, which makes this row show that the owner decides and not the mere ability
    // to write.
    if (::geteuid() == 0)
        QTest::newRow("a folder of another user") << "nobody's" << false;
#endif
}

void Settings::installedProgramWritesTheConfigFolder() {
    QFETCH(QString, program);
    QFETCH(bool, besideProgram);
    QTemporaryDir folder;
    QTemporaryDir config;
    if (program.isEmpty()) {
        program = folder.path();
    } else if (program == QLatin1String("nobody's")) {
#ifdef Q_OS_UNIX
        QCOMPARE(::chown(QFile::encodeName(folder.path()).constData(), 65534, 65534), 0);
#endif
        program = folder.path();
    }
    const SettingsFile settings(program, config.path());
    // Only the chosen path is compared and no directory is written, which matters for the row that
    // names the real /usr/bin.
    QCOMPARE(settings.writePath(), besideProgram ? program + QStringLiteral("/editor.dat")
                                                 : config.filePath(kSettingsFileName));
}

// A named pipe where editor.dat would be is told, and never waited on.
void Settings::pipeIsRefusedUnread() {
#ifndef Q_OS_UNIX
    QSKIP("pipes are POSIX here");
#else
    QTemporaryDir program;
    QTemporaryDir config;
    // A plain open for reading waits until some process opens the pipe for writing. None does
    // here, so a reader that did not look at the file type first would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(program.filePath(kSettingsFileName)).constData(), 0600) ==
            0);
    const SettingsFile::StoredDirectory stored =
        SettingsFile(program.path(), config.path()).readDataDirectory();
    QVERIFY(stored.unusable);
    QVERIFY(stored.directory.isEmpty());
    QVERIFY2(stored.problem.contains(QStringLiteral("is a named pipe, not a file")),
             qPrintable(stored.problem));
#endif
}

void Settings::readsWhereTheNextWriteGoes() {
    QTemporaryDir program;
    QTemporaryDir config;
    QVERIFY(writeAll(config.filePath(kSettingsFileName), "/from/config\r\n"));
    const SettingsFile settings(program.path(), config.path());
    QCOMPARE(settings.readDataDirectory().directory, QStringLiteral("/from/config"));
    // The configuration file is still there, yet the new file beside the program now wins. The
    // same settings object sees it, so the choice is made at each read and not once at
    // construction.
    QVERIFY(writeAll(program.filePath(kSettingsFileName), "/beside/program\r\n"));
    QCOMPARE(settings.readDataDirectory().directory, QStringLiteral("/beside/program"));
}

// An installed program with an editor.dat of its own beside it: a directory chosen later goes to
// the configuration folder, and that is the one the next start reads.
void Settings::readOnlyProgramFolderKeepsTheLastChoice() {
    SmallDisk program("16k");
    if (!program.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    // The file has to be in place before the remount, after which nothing can be written to this
    // folder.
    QVERIFY(writeAll(program.path() + u'/' + kSettingsFileName, "/old/game\r\n"));
    if (!program.makeReadOnly())
        QSKIP("remounting the tmpfs read-only is not permitted here");
    QTemporaryDir config;
    const SettingsFile settings(program.path(), config.path());
    QCOMPARE(settings.writePath(), config.filePath(kSettingsFileName));
    // Reading and writing part ways here: the next write goes to the configuration folder, but
    // while that holds no file the one beside the program is still read.
    QCOMPARE(settings.readDataDirectory().directory, QStringLiteral("/old/game"));

    QVERIFY(settings.writeDataDirectory(QStringLiteral("/new/game")).ok);
    // A fresh SettingsFile stands for the next start, so the new choice must come from the disk
    // and not from anything the first object remembers.
    QCOMPARE(SettingsFile(program.path(), config.path()).readDataDirectory().directory,
             QStringLiteral("/new/game"));
    QCOMPARE(readAll(program.path() + u'/' + kSettingsFileName), QByteArray("/old/game\r\n"));
}

void Settings::writeFailureIsReported() {
    QTemporaryDir parent;
    const QString regularFile = parent.filePath(QStringLiteral("a-file"));
    QVERIFY(writeAll(regularFile, "x"));
    // Neither place can take the file: the program folder does not exist, and no folder can be
    // created below a regular file. Unlike missing permissions, this stops root as well.
    const SettingsFile settings(parent.filePath(QStringLiteral("no-such-program-folder")),
                                regularFile + QStringLiteral("/config"));
    const SettingsFile::WriteResult result = settings.writeDataDirectory(QStringLiteral("/games"));
    QVERIFY(!result.ok);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(readAll(regularFile), QByteArray("x"));
    QCOMPARE(settings.readDataDirectory().directory, QString());
}

void Settings::fullDiskIsReported() {
    SmallDisk disk("16k");
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    // The old line goes in before the disk is filled, so that only the replacing write runs out of
    // room.
    QVERIFY(writeAll(disk.path() + QStringLiteral("/editor.dat"), "/old\r\n"));
    QVERIFY(disk.fill(QStringLiteral("filler")));
    // The configuration folder lies on the same full disk, so turning to it offers no way out.
    const SettingsFile settings(disk.path(), disk.path() + QStringLiteral("/config"));
    const SettingsFile::WriteResult result = settings.writeDataDirectory(QStringLiteral("/games"));
    QVERIFY(!result.ok);
    QVERIFY(!result.message.isEmpty());
    // A failed write must leave the previous line readable, so the old content may not be given up
    // before the new content is stored.
    QCOMPARE(settings.readDataDirectory().directory, QStringLiteral("/old"));
}

void Settings::derivedPaths_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("teams");
    QTest::newRow("folder") << "/games/cricket"
                            << "/games/cricket/players.dat"
                            << "/games/cricket/teams.dat";
    // The file name is always appended with its own separator, so "/" becomes "//players.dat".
    // Nothing is tidied up, and the rows below keep to the same rule.
    QTest::newRow("root gives two separators") << "/"
                                               << "//players.dat"
                                               << "//teams.dat";
    QTest::newRow("trailing separator kept") << "/games/"
                                             << "/games//players.dat"
                                             << "/games//teams.dat";
    QTest::newRow("empty") << ""
                           << "/players.dat"
                           << "/teams.dat";
}

void Settings::derivedPaths() {
    QFETCH(QString, directory);
    QFETCH(QString, players);
    QFETCH(QString, teams);
    auto data = std::make_unique<GameData>();
    data->dataDirectory = directory;
    derivePaths(*data);
    QCOMPARE(data->playersFilePath, players);
    QCOMPARE(data->teamsFilePath, teams);
    // Deriving the paths must leave the directory itself as it was given, trailing separator
    // included.
    QCOMPARE(data->dataDirectory, directory);
}

void Settings::windowTitles() {
    QCOMPARE(startUpWindowTitle(QStringLiteral("C:\\Games\\Cricket")),
             QStringLiteral("QUILBO editor (C:\\Games\\Cricket)"));
    // This title has a capital E in "Editor" while the start-up title has a small one. Sharing one
    // format between the two functions would break one of these comparisons.
    QCOMPARE(changedDirectoryWindowTitle(QStringLiteral("/games")),
             QStringLiteral("QUILBO Editor (/games)"));
    QCOMPARE(startUpWindowTitle(QString()), QStringLiteral("QUILBO editor ()"));
}

QTEST_APPLESS_MAIN(Settings)
#include "tst_settings.moc"

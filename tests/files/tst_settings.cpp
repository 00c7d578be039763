#include "GameFileText.h"
#include "SmallDisk.h"
#include "files/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;

class Settings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheFirstLine_data();
    void readsTheFirstLine();
    void writesBesideTheProgram();
    void fallsBackToTheConfigFolder();
    void readingLooksBesideTheProgramFirst();
    void writeFailureIsReported();
    void fullDiskIsReported();
    void derivedPaths_data();
    void derivedPaths();
    void windowTitles();
};

void Settings::readsTheFirstLine_data() {
    QTest::addColumn<QByteArray>("content"); // "<none>": no editor.dat at all
    QTest::addColumn<QString>("directory");
    QTest::newRow("no file") << QByteArray("<none>") << "";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("empty first line") << QByteArray("\r\n/games\r\n") << "";
    QTest::newRow("CR LF") << QByteArray("/games/cricket\r\n") << "/games/cricket";
    QTest::newRow("bare LF") << QByteArray("/games/cricket\n") << "/games/cricket";
    QTest::newRow("no line end") << QByteArray("/games/cricket") << "/games/cricket";
    QTest::newRow("only the first line") << QByteArray("/a\r\n/b\r\n") << "/a";
    QTest::newRow("Windows path kept")
        << QByteArray("C:\\Games\\Cricket\r\n") << "C:\\Games\\Cricket";
    QTest::newRow("spaces kept") << QByteArray(" /my games \r\n") << " /my games ";
}

void Settings::readsTheFirstLine() {
    QFETCH(QByteArray, content);
    QFETCH(QString, directory);
    QTemporaryDir program;
    QTemporaryDir config;
    if (content != "<none>")
        QVERIFY(writeAll(program.filePath(kSettingsFileName), content));
    QCOMPARE(SettingsFile(program.path(), config.path()).readDataDirectory(), directory);
}

void Settings::writesBesideTheProgram() {
    QTemporaryDir program;
    QTemporaryDir parent;
    const QString config = parent.filePath(QStringLiteral("config"));
    const SettingsFile settings(program.path(), config);
    QCOMPARE(settings.writePath(), program.filePath(kSettingsFileName));
    QVERIFY(writeAll(program.filePath(kSettingsFileName), "/old/and/longer/directory\r\n"));

    const QString directory = QString::fromUtf8("/spiele/Jörg");
    const SettingsFile::WriteResult result = settings.writeDataDirectory(directory);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(readAll(program.filePath(kSettingsFileName)), directory.toUtf8() + "\r\n");
    QCOMPARE(settings.readDataDirectory(), directory);
    QVERIFY(!QFileInfo::exists(config)); // nothing written elsewhere
    QCOMPARE(QDir(program.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{kSettingsFileName});
}

void Settings::fallsBackToTheConfigFolder() {
    QTemporaryDir parent;
    const QString program = parent.filePath(QStringLiteral("no-such-program-folder"));
    const QString config = parent.filePath(QStringLiteral("config/quilbo"));
    const SettingsFile settings(program, config);
    QCOMPARE(settings.writePath(), config + QStringLiteral("/editor.dat"));
    QCOMPARE(settings.readDataDirectory(), QString());

    const SettingsFile::WriteResult result = settings.writeDataDirectory(QStringLiteral("/games"));
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(readAll(config + QStringLiteral("/editor.dat")), QByteArray("/games\r\n"));
    QCOMPARE(settings.readDataDirectory(), QStringLiteral("/games"));
    QVERIFY(!QFileInfo::exists(program));
}

void Settings::readingLooksBesideTheProgramFirst() {
    QTemporaryDir program;
    QTemporaryDir config;
    QVERIFY(writeAll(config.filePath(kSettingsFileName), "/from/config\r\n"));
    const SettingsFile settings(program.path(), config.path());
    QCOMPARE(settings.readDataDirectory(), QStringLiteral("/from/config"));
    QVERIFY(writeAll(program.filePath(kSettingsFileName), "/beside/program\r\n"));
    QCOMPARE(settings.readDataDirectory(), QStringLiteral("/beside/program"));
}

void Settings::writeFailureIsReported() {
    QTemporaryDir parent;
    const QString regularFile = parent.filePath(QStringLiteral("a-file"));
    QVERIFY(writeAll(regularFile, "x"));
    const SettingsFile settings(parent.filePath(QStringLiteral("no-such-program-folder")),
                                regularFile + QStringLiteral("/config"));
    const SettingsFile::WriteResult result = settings.writeDataDirectory(QStringLiteral("/games"));
    QVERIFY(!result.ok);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(readAll(regularFile), QByteArray("x"));
    QCOMPARE(settings.readDataDirectory(), QString());
}

void Settings::fullDiskIsReported() {
    SmallDisk disk("16k");
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    QVERIFY(writeAll(disk.path() + QStringLiteral("/editor.dat"), "/old\r\n"));
    QVERIFY(disk.fill(QStringLiteral("filler")));
    const SettingsFile settings(disk.path(), disk.path() + QStringLiteral("/config"));
    const SettingsFile::WriteResult result = settings.writeDataDirectory(QStringLiteral("/games"));
    QVERIFY(!result.ok);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(settings.readDataDirectory(), QStringLiteral("/old"));
}

void Settings::derivedPaths_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("teams");
    QTest::newRow("folder") << "/games/cricket"
                            << "/games/cricket/players.dat"
                            << "/games/cricket/teams.dat";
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
    QCOMPARE(data->dataDirectory, directory);
}

void Settings::windowTitles() {
    QCOMPARE(startUpWindowTitle(QStringLiteral("C:\\Games\\Cricket")),
             QStringLiteral("QUILBO editor (C:\\Games\\Cricket)"));
    QCOMPARE(changedDirectoryWindowTitle(QStringLiteral("/games")),
             QStringLiteral("QUILBO Editor (/games)"));
    QCOMPARE(startUpWindowTitle(QString()), QStringLiteral("QUILBO editor ()"));
}

QTEST_APPLESS_MAIN(Settings)
#include "tst_settings.moc"

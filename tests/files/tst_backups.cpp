// The backups a save keeps of the files it replaces, and opening one as the current game.
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quilbo;
using namespace quilbo::test;

namespace {

std::unique_ptr<GameData> sampleGame(std::uint32_t seed, int teams = 20) {
    return makeSampleGame(SampleGameOptions{.teams = teams, .seed = seed});
}

void writeGame(const QString& directory, std::uint32_t seed, int teams = 20) {
    auto game = sampleGame(seed, teams);
    pointAt(*game, directory);
    QVERIFY(SaveGameFiles(*game).ok);
}

QStringList namesOf(const QList<BackupFolder>& backups) {
    QStringList names;
    for (const BackupFolder& backup : backups)
        names << backup.name;
    return names;
}

SaveOptions at(const QDateTime& time) {
    SaveOptions options;
    options.now = [time] { return time; };
    return options;
}

} // namespace

class Backups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstSaveOfAnOpeningKeepsThePairItReplaces();
    void namesSortByTimeWithinOneSecond();
    void keepsTheNewestTenAndNothingElseIsTouched();
    void backupThatCannotBeMadeStopsTheSave();
    void openedBackupIsTheCurrentGame();
};

void Backups::firstSaveOfAnOpeningKeepsThePairItReplaces() {
    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    const QByteArray oldPlayers = readAll(dir.filePath(kPlayersFileName));
    const QByteArray oldTeams = readAll(dir.filePath(kTeamsFileName));
#ifdef Q_OS_UNIX
    struct stat original {};
    QCOMPARE(::stat(QFile::encodeName(dir.filePath(kPlayersFileName)).constData(), &original), 0);
#endif

    std::unique_ptr<GameData> game = openGameDirectory(dir.path());
    game->players.find(1)->surname = QStringLiteral("Changed");
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7));
    QVERIFY(SaveGameFiles(*game, at(time)).ok);
    QVERIFY(!game->backupBeforeNextSave);
    game->players.find(1)->surname = QStringLiteral("Changed again");
    QVERIFY(SaveGameFiles(*game, at(time.addSecs(60))).ok);

    const QList<BackupFolder> backups = listBackups(dir.path());
    QCOMPARE(namesOf(backups), QStringList{"2026-03-04 05-06-07"});
    QCOMPARE(backups.first().time(), time);
    QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), oldPlayers);
    QCOMPARE(readAll(backups.first().path + QStringLiteral("/teams.dat")), oldTeams);
#ifdef Q_OS_UNIX
    // The backup is the original file itself under a second name, not a copy.
    struct stat kept {};
    QCOMPARE(
        ::stat(QFile::encodeName(backups.first().path + QStringLiteral("/players.dat")).constData(),
               &kept),
        0);
    QCOMPARE(kept.st_ino, original.st_ino);
#endif

    // A game made in memory, never opened, replaces files without a backup.
    auto fresh = sampleGame(5);
    pointAt(*fresh, dir.path());
    QVERIFY(SaveGameFiles(*fresh, at(time.addSecs(120))).ok);
    QCOMPARE(listBackups(dir.path()).size(), 1);
    // Nor is there one when there was nothing to replace.
    QTemporaryDir empty;
    std::unique_ptr<GameData> nothing = openGameDirectory(empty.path());
    nothing->players = game->players;
    nothing->highestPlayerNumber = game->highestPlayerNumber;
    QVERIFY(SaveGameFiles(*nothing).ok);
    QVERIFY(!QFileInfo::exists(empty.filePath(kBackupsFolderName)));
}

void Backups::namesSortByTimeWithinOneSecond() {
    const QDateTime time(QDate(2026, 12, 31), QTime(23, 59, 58));
    QCOMPARE(backupNameFor(time, {}), QStringLiteral("2026-12-31 23-59-58"));
    QCOMPARE(backupNameFor(time, {"2026-12-31 23-59-58"}),
             QStringLiteral("2026-12-31 23-59-58 (2)"));
    QCOMPARE(backupNameFor(time, {"2026-12-31 23-59-58", "2026-12-31 23-59-58 (2).partial"}),
             QStringLiteral("2026-12-31 23-59-58 (3)"));
    // The first ones of the second pruned already: still after the last.
    QCOMPARE(backupNameFor(time, {"2026-12-31 23-59-58 (7)", "2026-12-31 23-59-57 (9)"}),
             QStringLiteral("2026-12-31 23-59-58 (8)"));

    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    for (int save = 0; save < 13; ++save) {
        std::unique_ptr<GameData> game = openGameDirectory(dir.path());
        QVERIFY(SaveGameFiles(*game, at(save < 12 ? time : time.addSecs(1))).ok);
    }
    // Newest first, "(10)" after "(9)": twelve within one second, the first two pruned, then
    // the next second.
    QCOMPARE(namesOf(listBackups(dir.path())),
             (QStringList{"2026-12-31 23-59-59", "2026-12-31 23-59-58 (12)",
                          "2026-12-31 23-59-58 (11)", "2026-12-31 23-59-58 (10)",
                          "2026-12-31 23-59-58 (9)", "2026-12-31 23-59-58 (8)",
                          "2026-12-31 23-59-58 (7)", "2026-12-31 23-59-58 (6)",
                          "2026-12-31 23-59-58 (5)", "2026-12-31 23-59-58 (4)"}));
}

void Backups::keepsTheNewestTenAndNothingElseIsTouched() {
    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    const QStringList strangers = {"2020-01-01 10-00-00 copy", "old", "2020-13-01 10-00-00",
                                   "2020-01-01 10-00-00 (1)"};
    QDir backupsFolder(dir.filePath(kBackupsFolderName));
    for (const QString& name : strangers)
        QVERIFY(backupsFolder.mkpath(name));
    QVERIFY(writeAll(backupsFolder.filePath(QStringLiteral("readme.txt")), "mine"));
    for (int day = 1; day <= 12; ++day) {
        std::unique_ptr<GameData> game = openGameDirectory(dir.path());
        QVERIFY(SaveGameFiles(*game, at(QDateTime(QDate(2026, 1, day), QTime(8, 0)))).ok);
    }
    const QList<BackupFolder> backups = listBackups(dir.path());
    QCOMPARE(backups.size(), kBackupsKept);
    QCOMPARE(backups.first().name, QStringLiteral("2026-01-12 08-00-00"));
    QCOMPARE(backups.last().name, QStringLiteral("2026-01-03 08-00-00"));
    QStringList expected = strangers + QStringList{"readme.txt"} + namesOf(backups);
    expected.sort();
    QCOMPARE(backupsFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void Backups::backupThatCannotBeMadeStopsTheSave() {
    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    const QByteArray oldPlayers = readAll(dir.filePath(kPlayersFileName));
    QVERIFY(writeAll(dir.filePath(kBackupsFolderName), "a file where the folder would go"));
    std::unique_ptr<GameData> game = openGameDirectory(dir.path());
    game->players.find(1)->surname = QStringLiteral("Changed");
    const SaveResult result = SaveGameFiles(*game);
    QVERIFY(!result.ok);
    QVERIFY(result.originalsUnchanged);
    QVERIFY2(result.message.contains(QStringLiteral("backup")), qPrintable(result.message));
    QVERIFY2(result.message.contains(QStringLiteral("left unchanged")), qPrintable(result.message));
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), oldPlayers);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"backups", "players.dat", "teams.dat"}));
    QVERIFY(game->backupBeforeNextSave); // the next save tries again
}

void Backups::openedBackupIsTheCurrentGame() {
    QTemporaryDir dir;
    writeGame(dir.path(), 1, 30);
    std::unique_ptr<GameData> first = openGameDirectory(dir.path());
    auto second = sampleGame(2, 40);
    second->dataDirectory = first->dataDirectory;
    second->playersFilePath = first->playersFilePath;
    second->teamsFilePath = first->teamsFilePath;
    second->backupBeforeNextSave = true;
    QVERIFY(SaveGameFiles(*second, at(QDateTime(QDate(2026, 2, 1), QTime(12, 0)))).ok);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("backups/2026-02-02 12-00-00"))));

    const QList<BackupSummary> summaries = summariseBackups(dir.path());
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries[0].folder.name, QStringLiteral("2026-02-02 12-00-00"));
    QVERIFY2(summaries[0].error.contains(QStringLiteral("not found")),
             qPrintable(summaries[0].error));
    QCOMPARE(summaries[1].folder.name, QStringLiteral("2026-02-01 12-00-00"));
    QVERIFY(summaries[1].error.isEmpty());
    QCOMPARE(summaries[1].teams, 30);
    QCOMPARE(summaries[1].players, int(first->highestPlayerNumber));

    const QByteArray secondPlayers = readAll(dir.filePath(kPlayersFileName));
    std::unique_ptr<GameData> restored = openBackup(dir.path(), summaries[1].folder);
    QVERIFY(restored->loadReport.bothFilesOpened());
    QCOMPARE(restored->dataDirectory, dir.path());
    QCOMPARE(restored->playersFilePath, first->playersFilePath);
    QCOMPARE(restored->loadedTeamCount(), 30);
    QVERIFY(restored->backupBeforeNextSave);
    QCOMPARE(playersFileBytes(*restored).bytes, playersFileBytes(*first).bytes);
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), secondPlayers); // nothing written

    // Saving it keeps the pair it replaces, as for any game opened.
    QVERIFY(SaveGameFiles(*restored, at(QDateTime(QDate(2026, 2, 3), QTime(12, 0)))).ok);
    const QList<BackupFolder> backups = listBackups(dir.path());
    QCOMPARE(backups.first().name, QStringLiteral("2026-02-03 12-00-00"));
    QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), secondPlayers);
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), playersFileBytes(*first).bytes);
}

QTEST_APPLESS_MAIN(Backups)
#include "tst_backups.moc"

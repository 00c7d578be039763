// The backups a save keeps of the files it replaces, and opening one as the current game.
#include "GameFileText.h"
#include "SampleGame.h"
#include "Unprivileged.h"
#include "files/Backups.h"
#include "files/GameBytes.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quilbo;
using namespace quilbo::test;

namespace {

// The seed tells games apart: tests that need two different pairs of files use two seeds.
std::unique_ptr<GameData> sampleGame(std::uint32_t seed, int teams = 20) {
    return makeSampleGame(SampleGameOptions{.teams = teams, .seed = seed});
}

// Goes through saveNewGame, which keeps no backup, so the folder starts with a pair of files and
// no backups/ entry of its own. A failed QVERIFY returns from this helper, not from the test that
// called it.
void writeGame(const QString& directory, std::uint32_t seed, int teams = 20) {
    auto game = sampleGame(seed, teams);
    pointAt(*game, directory);
    QVERIFY(saveNewGame(*game).ok);
}

QStringList namesOf(const QList<BackupFolder>& backups) {
    QStringList names;
    for (const BackupFolder& backup : backups)
        names << backup.name;
    return names;
}

// Replaces the clock the save reads, so the test decides the name of the backup. The time is
// captured by value because the function outlives this call.
SaveOptions at(const QDateTime& time) {
    SaveOptions options;
    options.now = [time] { return time; };
    return options;
}

// Hidden and system entries are included so that temporary files or dangling links left by a save
// would show up in the comparisons.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Opens the game in `directory` and saves it once, as the first save of that opening.
SaveResult openAndSave(const QString& directory, const QDateTime& time) {
    // A new OpenedGame for each call makes every call the first save of an opening, and so one
    // that keeps a backup. Saving twice with the same OpenedGame would keep only one.
    OpenedGame opened;
    std::unique_ptr<GameData> game = openGameDirectory(directory, opened);
    return SaveGameFiles(*game, opened, at(time));
}

// How a test keeps the backup from being made.
enum class Obstacle { BackupsIsAFile, BackupsNotWritable, LinkAndCopyRefused };

} // namespace

// Lets QTest carry the enum as a column type for addColumn and QFETCH. The macro has to stand
// outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Obstacle)

class Backups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends QStandardPaths to its test locations, so that whatever looks up a standard path during
    // these tests stays out of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstSaveOfAnOpeningKeepsThePairItReplaces();
    void namesSortByTimeWithinOneSecond();
    void keepsTheNewestTenAndNothingElseIsTouched();
    void backupThatCannotBeMadeAsksFirst_data();
    void backupThatCannotBeMadeAsksFirst();
    void backupOfALinkedFileHoldsItsBytes();
    void listsOnlyRealFoldersOfTheGame();
    void openedBackupIsTheCurrentGame();
};

void Backups::firstSaveOfAnOpeningKeepsThePairItReplaces() {
    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    const QByteArray oldPlayers = readAll(dir.filePath(kPlayersFileName));
    const QByteArray oldTeams = readAll(dir.filePath(kTeamsFileName));
#ifdef Q_OS_UNIX
    // The inode is noted before the save, since afterwards the name players.dat belongs to another
    // file.
    struct stat original {};
    QCOMPARE(::stat(QFile::encodeName(dir.filePath(kPlayersFileName)).constData(), &original), 0);
#endif

    OpenedGame opened;
    std::unique_ptr<GameData> game = openGameDirectory(dir.path(), opened);
    // Opening a folder with a game raises this flag and the first successful save clears it. The
    // second save, a minute later, therefore adds no folder, and the list below holds one name
    // only.
    QVERIFY(opened.backupBeforeNextSave);
    game->players.find(1)->surname = QStringLiteral("Changed");
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7));
    QVERIFY(SaveGameFiles(*game, opened, at(time)).ok);
    QVERIFY(!opened.backupBeforeNextSave);
    game->players.find(1)->surname = QStringLiteral("Changed again");
    QVERIFY(SaveGameFiles(*game, opened, at(time.addSecs(60))).ok);

    const QList<BackupFolder> backups = listBackups(dir.path());
    QCOMPARE(namesOf(backups), QStringList{"2026-03-04 05-06-07"});
    // The name is the only source shown here for the time, so this checks that it converts back to
    // the same second.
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
    // Because the backup shares the inode, the save must put its new bytes in a new file under the
    // old name. Writing into the old file in place would change the backup too, and the comparison
    // with oldPlayers would fail.
    QCOMPARE(kept.st_ino, original.st_ino);
#endif

    // A game made in memory, never opened, replaces files without a backup.
    auto fresh = sampleGame(5);
    pointAt(*fresh, dir.path());
    QVERIFY(saveNewGame(*fresh, at(time.addSecs(120))).ok);
    QCOMPARE(listBackups(dir.path()).size(), 1);
    // Nor is there one when there was nothing to replace.
    QTemporaryDir empty;
    OpenedGame nothingOpened;
    std::unique_ptr<GameData> nothing = openGameDirectory(empty.path(), nothingOpened);
    // The players and their highest number are taken over together, so that the save has content
    // to write while the folder still has no files to keep.
    nothing->players = game->players;
    nothing->highestPlayerNumber = game->highestPlayerNumber;
    QVERIFY(SaveGameFiles(*nothing, nothingOpened).ok);
    QVERIFY(!QFileInfo::exists(empty.filePath(kBackupsFolderName)));
}

// The first backup of a second has the plain name, the next gets "(2)". The number continues from
// the highest one taken in that same second, not from the first gap, so a later backup never sorts
// before an earlier one.
void Backups::namesSortByTimeWithinOneSecond() {
    const QDateTime time(QDate(2026, 12, 31), QTime(23, 59, 58));
    QCOMPARE(backupNameFor(time, {}), QStringLiteral("2026-12-31 23-59-58"));
    QCOMPARE(backupNameFor(time, {"2026-12-31 23-59-58"}),
             QStringLiteral("2026-12-31 23-59-58 (2)"));
    // A name ending in ".partial" counts as taken: (2) is in use, so the result is (3).
    QCOMPARE(backupNameFor(time, {"2026-12-31 23-59-58", "2026-12-31 23-59-58 (2).partial"}),
             QStringLiteral("2026-12-31 23-59-58 (3)"));
    // The first ones of the second pruned already: still after the last.
    QCOMPARE(backupNameFor(time, {"2026-12-31 23-59-58 (7)", "2026-12-31 23-59-57 (9)"}),
             QStringLiteral("2026-12-31 23-59-58 (8)"));

    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    // Saves 0 to 11 share one second and get the plain name and (2) to (12); save 12 falls in the
    // next second. Ten stay: that last one and (12) down to (4).
    for (int save = 0; save < 13; ++save)
        QVERIFY(openAndSave(dir.path(), save < 12 ? time : time.addSecs(1)).ok);
    // Newest first, "(10)" after "(9)": twelve within one second, the first two pruned, then
    // the next second.
    QCOMPARE(namesOf(listBackups(dir.path())),
             (QStringList{"2026-12-31 23-59-59", "2026-12-31 23-59-58 (12)",
                          "2026-12-31 23-59-58 (11)", "2026-12-31 23-59-58 (10)",
                          "2026-12-31 23-59-58 (9)", "2026-12-31 23-59-58 (8)",
                          "2026-12-31 23-59-58 (7)", "2026-12-31 23-59-58 (6)",
                          "2026-12-31 23-59-58 (5)", "2026-12-31 23-59-58 (4)"}));
}

// Pruning removes only the folders it made, holding nothing but the two game files, and never
// the backup just made, whatever the dates of the others.
void Backups::keepsTheNewestTenAndNothingElseIsTouched() {
    QTemporaryDir dir;
    QTemporaryDir outside;
    writeGame(dir.path(), 1);
    QDir backupsFolder(dir.filePath(kBackupsFolderName));
    // None of these reads as a backup name: extra text, no date, a month 13, and a "(1)" although
    // numbering starts at "(2)". They must be neither listed nor removed.
    const QStringList strangers = {"2020-01-01 10-00-00 copy", "old", "2020-13-01 10-00-00",
                                   "2020-01-01 10-00-00 (1)"};
    for (const QString& name : strangers)
        QVERIFY(backupsFolder.mkpath(name));
    QVERIFY(writeAll(backupsFolder.filePath(QStringLiteral("readme.txt")), "mine"));
    // Look-alikes, older than any backup: a file, a link to a folder outside, a folder holding
    // more than the game files, a folder holding a link.
    QVERIFY(writeAll(backupsFolder.filePath(QStringLiteral("2000-01-01 00-00-01")), "a file"));
    // Stands in for a file of the user's outside the game folder. Pruning that followed one of the
    // links below would reach it, which the check of its bytes further down would reveal.
    QVERIFY(writeAll(outside.filePath(kPlayersFileName), "outside"));
    QVERIFY(
        QFile::link(outside.path(), backupsFolder.filePath(QStringLiteral("2000-01-01 00-00-02"))));
    // The name and players.dat match a real backup; only notes.txt tells it apart. Removing the
    // folder would lose a file that no save made.
    QVERIFY(backupsFolder.mkpath(QStringLiteral("2000-01-01 00-00-03")));
    QVERIFY(writeAll(backupsFolder.filePath(QStringLiteral("2000-01-01 00-00-03/players.dat")),
                     "kept"));
    QVERIFY(
        writeAll(backupsFolder.filePath(QStringLiteral("2000-01-01 00-00-03/notes.txt")), "mine"));
    QVERIFY(backupsFolder.mkpath(QStringLiteral("2000-01-01 00-00-04")));
    QVERIFY(QFile::link(outside.filePath(kPlayersFileName),
                        backupsFolder.filePath(QStringLiteral("2000-01-01 00-00-04/players.dat"))));
    const QStringList lookalikes = {"2000-01-01 00-00-01", "2000-01-01 00-00-02",
                                    "2000-01-01 00-00-03", "2000-01-01 00-00-04"};

    // Twelve backups, one a day, are two more than are kept, so those of 1 and 2 January go. The
    // look-alikes are older still but take no place among the ten.
    for (int day = 1; day <= 12; ++day)
        QVERIFY(openAndSave(dir.path(), QDateTime(QDate(2026, 1, day), QTime(8, 0))).ok);
    QList<BackupFolder> backups = listBackups(dir.path());
    // Two folders of our names that are not ours stay listed, past the ten the save keeps.
    QCOMPARE(backups.size(), kBackupsKept + 2);
    // Newest first: index 0 is 12 January and index 9, the tenth, is 3 January.
    QCOMPARE(backups.first().name, QStringLiteral("2026-01-12 08-00-00"));
    QCOMPARE(backups[kBackupsKept - 1].name, QStringLiteral("2026-01-03 08-00-00"));
    // Everything the test placed itself plus the ten surviving backups. A single missing or
    // additional entry breaks the comparison, which needs both lists sorted.
    QStringList expected = strangers + lookalikes + QStringList{"readme.txt"};
    for (int day = 3; day <= 12; ++day)
        expected << QStringLiteral("2026-01-%1 08-00-00").arg(day, 2, 10, QLatin1Char('0'));
    expected.sort();
    QCOMPARE(entriesOf(backupsFolder.path()), expected);
    QCOMPARE(readAll(outside.filePath(kPlayersFileName)), QByteArray("outside"));
    QCOMPARE(entriesOf(backupsFolder.filePath(QStringLiteral("2000-01-01 00-00-03"))),
             (QStringList{"notes.txt", "players.dat"}));

    // Ten backups dated in the future: the one just made stays, the oldest of the others goes.
    for (int year = 2091; year <= 2100; ++year)
        QVERIFY(openAndSave(dir.path(), QDateTime(QDate(year, 1, 1), QTime(8, 0))).ok);
    // By date alone this backup would be the oldest of eleven and be pruned at once. It is exempt
    // as the one just made, so 2091 goes in its place and 2092 stays.
    const QDateTime now(QDate(2026, 2, 1), QTime(9, 0));
    QVERIFY(openAndSave(dir.path(), now).ok);
    backups = listBackups(dir.path());
    QVERIFY(namesOf(backups).contains(QStringLiteral("2026-02-01 09-00-00")));
    QVERIFY(!namesOf(backups).contains(QStringLiteral("2091-01-01 08-00-00")));
    QVERIFY(namesOf(backups).contains(QStringLiteral("2092-01-01 08-00-00")));
}

void Backups::backupThatCannotBeMadeAsksFirst_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason"); // in the reason the save gives
    QTest::newRow("backups is a file") << Obstacle::BackupsIsAFile << "is not a folder";
    QTest::newRow("backups cannot be written")
        << Obstacle::BackupsNotWritable << "could not be created";
    QTest::newRow("links and copies refused")
        << Obstacle::LinkAndCopyRefused << "players.dat could not be kept";
}

void Backups::backupThatCannotBeMadeAsksFirst() {
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    writeGame(dir.path(), 1);
    const QString backups = dir.filePath(kBackupsFolderName);
    const QByteArray oldPlayers = readAll(dir.filePath(kPlayersFileName));
    SaveOptions options;
    switch (obstacle) {
    case Obstacle::BackupsIsAFile:
        QVERIFY(writeAll(backups, "a file where the folder would go"));
        break;
    case Obstacle::BackupsNotWritable:
        // The order matters: openToEveryone gives write permission to everything in the folder, so
        // the permission on backups/ has to be taken away after it. Reading and entering stay
        // allowed, which leaves creating a folder inside as the only thing refused.
        QVERIFY(QDir().mkpath(backups));
        openToEveryone(dir.path());
        QVERIFY(QFile::setPermissions(backups, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
        break;
    // Makes the step that keeps players.dat fail through the save's own hook, with no need for a
    // disk that really refuses links and copies.
    case Obstacle::LinkAndCopyRefused:
        options.atStep = [](SaveStep step) {
            return step == SaveStep::BackupPlayers ? StepSeam::Fail : StepSeam::Run;
        };
        break;
    }
    // Taken after the obstacle is in place, so that the later comparisons show only what the saves
    // themselves leave behind.
    const QStringList before = entriesOf(dir.path());
    // The switch of user waits until the files are set up, which needs the original rights.
    // Declared after dir, it is destroyed before it, so those rights are back when the temporary
    // folder is removed.
    std::optional<Unprivileged> asUser;
    if (obstacle == Obstacle::BackupsNotWritable) {
        asUser.emplace();
        // Still root here, or not on Unix: the write would succeed or prove nothing, so the row is
        // skipped.
        if (!asUser->permissionsCount())
            QSKIP("permissions do not count here");
    }
    OpenedGame opened;
    std::unique_ptr<GameData> game = openGameDirectory(dir.path(), opened);
    game->players.find(1)->surname = QStringLiteral("Changed");

    // The save stops before touching either file and reports NoBackup, an outcome of its own, so
    // that a caller can offer to go on without a backup.
    const SaveResult refused = SaveGameFiles(*game, opened, options);
    QVERIFY(!refused.ok);
    QVERIFY2(refused.outcome == SaveResult::Outcome::NoBackup, qPrintable(refused.message));
    QVERIFY(refused.originalsUnchanged);
    QVERIFY2(refused.backupProblem.contains(reason), qPrintable(refused.backupProblem));
    QVERIFY2(refused.message.contains(QStringLiteral("left unchanged")),
             qPrintable(refused.message));
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), oldPlayers);
    // No half-made backup folder or temporary file may remain after the refusal.
    QCOMPARE(entriesOf(dir.path()), before);
    QVERIFY(opened.backupBeforeNextSave); // the next save tries again

    // Saving without one, as the user may choose: saved, and the next saves do not ask.
    opened.savingWithoutBackup = true;
    // The obstacle is still in place, so this succeeds only because the missing backup is now
    // accepted. The third save passes the same way, as the choice is held in opened and not used
    // up by one save.
    QVERIFY(SaveGameFiles(*game, opened, options).ok);
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), playersFileBytes(*game).bytes);
    QCOMPARE(entriesOf(dir.path()), before);
    game->players.find(1)->surname = QStringLiteral("Changed again");
    QVERIFY(SaveGameFiles(*game, opened, options).ok);
}

// A players.dat that is a link to a file elsewhere: its backup holds that file's bytes.
void Backups::backupOfALinkedFileHoldsItsBytes() {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    writeGame(elsewhere.path(), 1);
    writeGame(dir.path(), 2);
    // QFile::link does not replace an existing file, so the name must be free first. The two games
    // have different seeds, which makes the bytes show whose file was kept.
    QVERIFY(QFile::remove(dir.filePath(kPlayersFileName)));
    QVERIFY(QFile::link(elsewhere.filePath(kPlayersFileName), dir.filePath(kPlayersFileName)));
    const QByteArray linkedPlayers = readAll(elsewhere.filePath(kPlayersFileName));
    QVERIFY(openAndSave(dir.path(), QDateTime(QDate(2026, 6, 1), QTime(12, 0))).ok);
    const QString backup = listBackups(dir.path()).first().path;
    // A link kept as a link would show whatever the file elsewhere holds later, not what it held
    // at the time of the save.
    QVERIFY(!QFileInfo(backup + QStringLiteral("/players.dat")).isSymLink());
    QCOMPARE(readAll(backup + QStringLiteral("/players.dat")), linkedPlayers);
}

// Restore Backup lists folders inside backups/, never a link that leads out of the game folder.
void Backups::listsOnlyRealFoldersOfTheGame() {
    QTemporaryDir dir;
    QTemporaryDir outside;
    writeGame(dir.path(), 1);
    writeGame(outside.path(), 2);
    QVERIFY(QDir().mkpath(dir.filePath(kBackupsFolderName)));
    // Its name is a valid backup name, newer than the real backup below, so it would head the list
    // if links were accepted.
    QVERIFY(
        QFile::link(outside.path(), dir.filePath(QStringLiteral("backups/2026-07-01 10-00-00"))));
    QVERIFY(openAndSave(dir.path(), QDateTime(QDate(2026, 6, 1), QTime(12, 0))).ok);
    QCOMPARE(namesOf(listBackups(dir.path())), QStringList{"2026-06-01 12-00-00"});
    // The summaries must leave out the link just as the list does.
    QCOMPARE(summariseBackups(dir.path()).size(), 1);
}

void Backups::openedBackupIsTheCurrentGame() {
    QTemporaryDir dir;
    writeGame(dir.path(), 1, 30);
    OpenedGame firstOpened;
    std::unique_ptr<GameData> first = openGameDirectory(dir.path(), firstOpened);
    // Different in seed and team count but given the paths of the first game, so saving it
    // replaces the first pair and moves that pair into a backup.
    auto second = sampleGame(2, 40);
    second->dataDirectory = first->dataDirectory;
    second->playersFilePath = first->playersFilePath;
    second->teamsFilePath = first->teamsFilePath;
    QVERIFY(SaveGameFiles(*second, firstOpened, at(QDateTime(QDate(2026, 2, 1), QTime(12, 0)))).ok);
    // An empty folder with a valid name and a later date: it comes first in the summaries, with an
    // error in place of counts, and does not keep the other from being read.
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
    // The data comes from the backup folder, while the paths are those of the game folder. A later
    // save therefore replaces the current pair and leaves the backup alone.
    std::unique_ptr<GameData> restored = openBackup(dir.path(), summaries[1].folder);
    QVERIFY(restored->loadReport.bothFilesOpened());
    QCOMPARE(restored->dataDirectory, dir.path());
    QCOMPARE(restored->playersFilePath, first->playersFilePath);
    QCOMPARE(restored->loadedTeamCount(), 30);
    QCOMPARE(playersFileBytes(*restored).bytes, playersFileBytes(*first).bytes);
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), secondPlayers); // nothing written

    // Saved in the same opening, whose next save keeps a backup again, as after any restore: it
    // keeps the pair it replaces.
    firstOpened.backupBeforeNextSave = true;
    // The save of the second game cleared the flag, so it had to be raised again by hand. This
    // save then keeps the second pair as the newest backup and puts the first game's bytes back in
    // place.
    QVERIFY(
        SaveGameFiles(*restored, firstOpened, at(QDateTime(QDate(2026, 2, 3), QTime(12, 0)))).ok);
    const QList<BackupFolder> backups = listBackups(dir.path());
    QCOMPARE(backups.first().name, QStringLiteral("2026-02-03 12-00-00"));
    QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), secondPlayers);
    QCOMPARE(readAll(dir.filePath(kPlayersFileName)), playersFileBytes(*first).bytes);
}

// Runs without an application object, so nothing tested here may depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(Backups)
#include "tst_backups.moc"

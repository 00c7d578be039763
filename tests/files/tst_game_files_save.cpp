#include "GameFileText.h"
#include "SampleGame.h"
#include "SmallDisk.h"
#include "files/GameBytes.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;

namespace {

const QByteArray kOldPlayers = "old players\r\n";
const QByteArray kOldTeams = "old teams\r\n";

// The files of a folder, to show that a save left nothing of its own behind.
QStringList filesIn(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name);
}

// Puts both "old" files into the folder and points the game at it.
void prepareOriginals(GameData& data, const QString& directory) {
    pointAt(data, directory);
    QVERIFY(writeAll(data.playersFilePath, kOldPlayers));
    QVERIFY(writeAll(data.teamsFilePath, kOldTeams));
}

void verifyOriginalsIntact(const GameData& data) {
    QCOMPARE(readAll(data.playersFilePath), kOldPlayers);
    QCOMPARE(readAll(data.teamsFilePath), kOldTeams);
    QCOMPARE(filesIn(data.dataDirectory), (QStringList{"players.dat", "teams.dat"}));
}

} // namespace

class GameFilesSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void successWritesExactlyTheFileBytes();
    void fullGameRoundTrip();
    void bundledSampleResavesByteForByte();
    void everyByteValueSurvivesInNames();
    void resaveNormalisesTheSkippedLines();
    void gapsSaveAsBlankRecordsCarryingTheirNumbers();
    void emptyTables();
    void failuresKeepTheOriginals_data();
    void failuresKeepTheOriginals();
    void shortWriteIsAFailure_data();
    void shortWriteIsAFailure();
    void fullDiskIsAFailure_data();
    void fullDiskIsAFailure();
    void unwritableNamesAreRefused_data();
    void unwritableNamesAreRefused();
};

void GameFilesSave::successWritesExactlyTheFileBytes() {
    QTemporaryDir dir;
    auto data = makeSampleGame();
    prepareOriginals(*data, dir.path());
    const SaveResult result = saveNewGame(*data);
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(result.message.isEmpty());
    QCOMPARE(readAll(data->playersFilePath), playersFileBytes(*data).bytes);
    QCOMPARE(readAll(data->teamsFilePath), teamsFileBytes(*data).bytes);
    QCOMPARE(filesIn(dir.path()), (QStringList{"players.dat", "teams.dat"}));
}

void GameFilesSave::fullGameRoundTrip() {
    QTemporaryDir dir;
    auto data = makeSampleGame();
    // Values the sample does not have: the extremes, both Namibia codes, spaces around names.
    PlayerRecord& first = *data->players.find(1);
    first.forename = QStringLiteral("  Spaced  ");
    first.surname = QStringLiteral(" Trailing# ");
    first.nationality = 13;
    first.reserved = -32768;
    first.birthDate3 = 32767;
    data->players.find(2)->nationality = 29;
    data->teams.find(1)->reputation = -1;
    data->teams.find(2)->squad = Squad{17, 0, 0, 230};
    pointAt(*data, dir.path());
    const SaveResult result = saveNewGame(*data);
    QVERIFY2(result.ok, qPrintable(result.message));

    auto loaded = std::make_unique<GameData>();
    pointAt(*loaded, dir.path());
    const LoadReport report = LoadGameFiles(*loaded);
    QVERIFY(report.bothFilesOpened());
    QVERIFY(report.players.endMarkerFound && report.teams.endMarkerFound);
    QVERIFY(report.playersNotStored.isEmpty() && report.playersReadTwice.isEmpty());
    QCOMPARE(loaded->highestPlayerNumber, data->highestPlayerNumber);
    QCOMPARE(loaded->teamCounter, data->teamCounter);
    first.forename = QStringLiteral("Spaced"); // the one change a round trip makes
    for (int n = 0; n <= PlayerTable::kHighestNumber; ++n)
        QCOMPARE(*loaded->players.find(n), *data->players.find(n));
    for (int t = 1; t <= TeamTable::kSize; ++t)
        QCOMPARE(*loaded->teams.find(t), *data->teams.find(t));
}

void GameFilesSave::bundledSampleResavesByteForByte() {
    auto data = std::make_unique<GameData>();
    pointAt(*data, QStringLiteral(QUILBO_SAMPLE_DIR));
    const LoadReport report = LoadGameFiles(*data);
    QVERIFY(report.bothFilesOpened());
    QCOMPARE(playersFileBytes(*data).bytes, readAll(data->playersFilePath));
    QCOMPARE(teamsFileBytes(*data).bytes, readAll(data->teamsFilePath));

    QTemporaryDir dir;
    pointAt(*data, dir.path());
    QVERIFY(saveNewGame(*data).ok);
    QCOMPARE(readAll(data->playersFilePath),
             readAll(QStringLiteral(QUILBO_SAMPLE_DIR "/players.dat")));
    QCOMPARE(readAll(data->teamsFilePath), readAll(QStringLiteral(QUILBO_SAMPLE_DIR "/teams.dat")));
}

void GameFilesSave::everyByteValueSurvivesInNames() {
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\n')
            everyByte.append(char(byte));
    }
    // One name holding them all, and one player per byte so that each stands at a name's end.
    QByteArray players =
        lines(playerValues("1", "x" + everyByte + "x", everyByte, playerFields(1)));
    int number = 2;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == '\n')
            continue;
        const QByteArray single(1, char(byte));
        const QByteArray forename = byte == ' ' ? QByteArray("a") : single;
        players += lines(
            playerValues(QByteArray::number(number++), forename, single + single, playerFields(2)));
    }
    players += playersEnd();
    const QByteArray teams = lines(teamValues(everyByte, everyByte, 1, 1)) +
                             lines(teamValues("\r", "\r\r", 2, 2)) + teamsEnd();

    auto data = std::make_unique<GameData>();
    loadGameFromBytes(*data, players, teams);
    QCOMPARE(data->players.find(1)->surname.size(), everyByte.size());
    const QString& surname = data->players.find(1)->surname; // byte b at index b - 1, past the LF
    QCOMPARE(surname.at(0x80 - 1), QChar(0x20AC));           // the euro sign
    QCOMPARE(surname.at(0x81 - 1), QChar(0x81));             // undefined: kept as is
    const FileBytes savedPlayers = playersFileBytes(*data);
    const FileBytes savedTeams = teamsFileBytes(*data);
    QVERIFY(savedPlayers.error.isEmpty() && savedTeams.error.isEmpty());
    QCOMPARE(savedPlayers.bytes, players);
    QCOMPARE(savedTeams.bytes, teams);
}

void GameFilesSave::resaveNormalisesTheSkippedLines() {
    // Lines that are not stored are written back with their fixed values; numbers are written
    // plainly; team numbers follow the positions.
    QList<QByteArray> player = playerValues(" +007 ", "Ann", "Smith", playerFields(1));
    player[1] = "anything";
    player[4] = "  -0012.4 ";
    QList<QByteArray> lions = teamValues("Lions", "LIO", 1, 77, {7});
    lions[0] = "5";
    lions[8] = "9";
    lions[9] = "x";
    const QList<QByteArray> tigers = teamValues("Tigers", "TIG", 2, -4);
    auto data = std::make_unique<GameData>();
    loadGameFromBytes(*data, lines(player) + playersEnd(),
                      lines(lions) + lines(tigers) + teamsEnd());

    QList<QByteArray> expectedPlayer = playerValues("7", "Ann", "Smith", playerFields(1));
    expectedPlayer[4] = "-12";
    const QByteArray blank = lines({"#", "#", "#"}) + QByteArray("0\r\n").repeated(17);
    QByteArray expectedPlayers;
    for (int n = 1; n < 7; ++n)
        expectedPlayers += QByteArray::number(n) + "\r\n" + blank;
    expectedPlayers += lines(expectedPlayer) + playersEnd();
    QCOMPARE(playersFileBytes(*data).bytes, expectedPlayers);
    QCOMPARE(teamsFileBytes(*data).bytes, lines(teamValues("Lions", "LIO", 1, 1, {7})) +
                                              lines(teamValues("Tigers", "TIG", 2, 2)) +
                                              teamsEnd());
}

void GameFilesSave::gapsSaveAsBlankRecordsCarryingTheirNumbers() {
    auto data = std::make_unique<GameData>();
    const QByteArray one = playerRecord(1, "Ann", "One");
    const QByteArray four = playerRecord(4, "Dee", "Four");
    loadGameFromBytes(*data, one + four + playersEnd(), teamsEnd());
    QCOMPARE(data->highestPlayerNumber, i16{4});
    const QByteArray blankTail = lines({"#", "#", "#"}) + QByteArray("0\r\n").repeated(17);
    QCOMPARE(playersFileBytes(*data).bytes,
             one + "2\r\n" + blankTail + "3\r\n" + blankTail + four + playersEnd());

    // Loaded again, the blank records stay blank and carry their numbers.
    auto again = std::make_unique<GameData>();
    loadGameFromBytes(*again, playersFileBytes(*data).bytes, teamsEnd());
    QCOMPARE(again->players.find(2)->number, i16{2});
    QVERIFY(again->players.find(3)->surname.isEmpty());
    QCOMPARE(again->highestPlayerNumber, i16{4});
}

void GameFilesSave::emptyTables() {
    auto data = std::make_unique<GameData>();
    loadGameFromBytes(*data, playersEnd(), teamsEnd());
    QCOMPARE(data->highestPlayerNumber, i16{0});
    QCOMPARE(data->teamCounter, i16{2});
    QCOMPARE(playersFileBytes(*data).bytes, QByteArray("\r\n").repeated(21));
    QCOMPARE(teamsFileBytes(*data).bytes, QByteArray("\r\n").repeated(20));

    QTemporaryDir dir;
    pointAt(*data, dir.path());
    QVERIFY(saveNewGame(*data).ok);
    QCOMPARE(readAll(data->playersFilePath), QByteArray("\r\n").repeated(21));
    QCOMPARE(readAll(data->teamsFilePath), QByteArray("\r\n").repeated(20));
}

void GameFilesSave::failuresKeepTheOriginals_data() {
    QTest::addColumn<QString>("obstacle"); // what stands in the way of the save
    QTest::addColumn<QString>("failedFile");
    QTest::newRow("players.dat is a folder") << "players.dat"
                                             << "players.dat";
    QTest::newRow("teams.dat is a folder") << "teams.dat"
                                           << "teams.dat";
    QTest::newRow("folder missing") << "folder"
                                    << "players.dat";
}

void GameFilesSave::failuresKeepTheOriginals() {
    QFETCH(QString, obstacle);
    QFETCH(QString, failedFile);
    QTemporaryDir dir;
    auto data = makeSampleGame();
    if (obstacle == QLatin1String("folder")) {
        pointAt(*data, dir.filePath(QStringLiteral("gone")));
    } else {
        prepareOriginals(*data, dir.path());
        QVERIFY(QFile::remove(dir.filePath(obstacle)));
        QVERIFY(QDir(dir.path()).mkdir(obstacle));
    }
    const SaveResult result = saveNewGame(*data);
    QVERIFY(!result.ok);
    QVERIFY(!result);
    QCOMPARE(result.failedFile, failedFile);
    QVERIFY(result.originalsUnchanged);
    QVERIFY2(result.message.contains(failedFile), qPrintable(result.message));
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(!QFileInfo::exists(data->dataDirectory));
        return;
    }
    // The other original is untouched, the folder still a folder, nothing left behind.
    const QString other =
        obstacle == QLatin1String("players.dat") ? data->teamsFilePath : data->playersFilePath;
    QCOMPARE(readAll(other), other == data->playersFilePath ? kOldPlayers : kOldTeams);
    QVERIFY(QFileInfo(dir.filePath(obstacle)).isDir());
    QCOMPARE(filesIn(dir.path()), (QStringList{"players.dat", "teams.dat"}));
}

void GameFilesSave::shortWriteIsAFailure_data() {
    QTest::addColumn<int>("failingWrite"); // 1: players.dat, 2: teams.dat
    QTest::addColumn<bool>("errorResult"); // the write reports -1 instead of a short count
    QTest::newRow("players.dat short") << 1 << false;
    QTest::newRow("teams.dat short") << 2 << false;
    QTest::newRow("players.dat error") << 1 << true;
    QTest::newRow("teams.dat error") << 2 << true;
}

void GameFilesSave::shortWriteIsAFailure() {
    QFETCH(int, failingWrite);
    QFETCH(bool, errorResult);
    QTemporaryDir dir;
    auto data = makeSampleGame();
    prepareOriginals(*data, dir.path());
    int writes = 0;
    SaveOptions options;
    options.write = [&](QIODevice& device, const QByteArray& bytes) -> qint64 {
        if (++writes != failingWrite)
            return device.write(bytes);
        if (errorResult)
            return -1;
        return device.write(bytes.first(bytes.size() / 2)); // half, as on a full disk
    };
    const SaveResult result = saveNewGame(*data, options);
    QVERIFY(!result.ok);
    QCOMPARE(result.failedFile,
             failingWrite == 1 ? QStringLiteral("players.dat") : QStringLiteral("teams.dat"));
    QVERIFY(result.originalsUnchanged);
    QVERIFY(!result.message.isEmpty());
    verifyOriginalsIntact(*data);
}

void GameFilesSave::fullDiskIsAFailure_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("teams");
    QTest::addColumn<QString>("failedFile");
    QTest::addColumn<bool>("fullBefore"); // filled up before the save, so even small files fail
    // A disk of 64 KiB: the full game does not fit; a small players.dat fits but the teams.dat of
    // 500 teams does not.
    QTest::newRow("players.dat does not fit") << 2000 << 120 << "players.dat" << false;
    QTest::newRow("teams.dat does not fit") << 100 << 500 << "teams.dat" << false;
    // Full before: the first thing the save writes, its lock or its journal, fails.
    QTest::newRow("small game on a full disk") << 3 << 1 << "" << true;
}

void GameFilesSave::fullDiskIsAFailure() {
    QFETCH(int, players);
    QFETCH(int, teams);
    QFETCH(QString, failedFile);
    QFETCH(bool, fullBefore);
    SmallDisk disk("64k");
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    SampleGameOptions options;
    options.players = players;
    options.teams = teams;
    options.minSquad = std::min(options.minSquad, players);
    auto data = makeSampleGame(options);
    prepareOriginals(*data, disk.path());
    const QString filler = disk.path() + QStringLiteral("/filler");
    if (fullBefore) {
        QVERIFY(disk.fill(QStringLiteral("filler")));
    } else {
        QVERIFY(playersFileBytes(*data).bytes.size() + teamsFileBytes(*data).bytes.size() >
                64 * 1024);
    }

    const SaveResult result = saveNewGame(*data);
    QFile::remove(filler);
    QVERIFY(!result.ok);
    QCOMPARE(result.failedFile, failedFile);
    QVERIFY(result.originalsUnchanged);
    QVERIFY2(result.message.contains(QStringLiteral("unchanged")) ||
                 result.message.contains(QStringLiteral("Nothing was written")),
             qPrintable(result.message));
    verifyOriginalsIntact(*data);
}

void GameFilesSave::unwritableNamesAreRefused_data() {
    QTest::addColumn<int>("player"); // 0: the name belongs to team 2
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failedFile");
    QTest::newRow("player: character outside the code page")
        << 5 << QString::fromUtf8("Ωmega") << "players.dat";
    QTest::newRow("player: line feed") << 7 << "two\nlines"
                                       << "players.dat";
    QTest::newRow("team: character outside the code page")
        << 0 << QString::fromUtf8("日本") << "teams.dat";
    QTest::newRow("team: line feed") << 0 << "\n"
                                     << "teams.dat";
}

void GameFilesSave::unwritableNamesAreRefused() {
    QFETCH(int, player);
    QFETCH(QString, name);
    QFETCH(QString, failedFile);
    QTemporaryDir dir;
    auto data = makeSampleGame();
    prepareOriginals(*data, dir.path());
    if (player)
        data->players.find(player)->surname = name;
    else
        data->teams.find(2)->abbreviation = name;
    const SaveResult result = saveNewGame(*data);
    QVERIFY(!result.ok);
    QCOMPARE(result.failedFile, failedFile);
    QVERIFY(result.originalsUnchanged);
    QVERIFY2(result.message.contains(QString::number(player ? player : 2)),
             qPrintable(result.message));
    verifyOriginalsIntact(*data);
    const FileBytes bytes = player ? playersFileBytes(*data) : teamsFileBytes(*data);
    QVERIFY(!bytes.error.isEmpty());
}

QTEST_APPLESS_MAIN(GameFilesSave)
#include "tst_game_files_save.moc"

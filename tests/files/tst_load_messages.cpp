// What the user is told after a load: the warning, the reasons nothing was read, and what a save
// would drop.
#include "GameFileText.h"
#include "files/GameFiles.h"
#include "files/GameLoad.h"
#include "files/LoadMessages.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;

namespace {

LoadReport::Record record(qsizetype line, int number) {
    return {line, QString::number(number)};
}

// Records of the smallest form, numbered 1, 2, 1, 2, ...: each number after the first two is
// read twice, and none repeats the record right before it.
QByteArray alternatingRecords(qsizetype count) {
    const QByteArray tail = QByteArray("#\n#\n#\n") + QByteArray("0\n").repeated(17);
    const QByteArray pair = "1\n" + tail + "2\n" + tail;
    return pair.repeated(count / 2);
}

} // namespace

class LoadMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingToTell();
    void warningOfEachKind();
    void longListsAreCutWithTheWholeListInTheDetails();
    void largestFileStillGivesAShortWarning();
    void millionRecordsAreRefusedUnread();
    void recoveryIsTold();
    void gameNotRead_data();
    void gameNotRead();
    void whatSavingDrops_data();
    void whatSavingDrops();
    void whatSavingDropsFromFixtures_data();
    void whatSavingDropsFromFixtures();
};

void LoadMessages::nothingToTell() {
    auto data = std::make_unique<GameData>();
    data->loadReport = loadGameFromBytes(*data, playerRecord(1) + playersEnd(), teamsEnd());
    QVERIFY(loadWarning(data->loadReport).isEmpty());
    QVERIFY(loadWarning(data->loadReport).details.isEmpty());
    QVERIFY(quilbo::whatSavingDrops(*data).isEmpty());
}

void LoadMessages::warningOfEachKind() {
    LoadReport report;
    report.playersNotStored = {record(43, 2500)};
    report.teamsNotStored = {record(15001, 501), record(15031, 502)};
    report.playersReadTwice = {record(64, 1)};
    report.players.unreadTextLine = 127;
    report.teams.unreadTextLine = 51;
    const LoadWarning warning = loadWarning(report);
    QCOMPARE(warning.text,
             QStringLiteral(
                 "The game files hold 1 player and 2 teams that the editor cannot keep: players "
                 "are numbered 1 to 2000 and teams 1 to 500. They were left out: in players.dat "
                 "the record numbered 2500, in teams.dat teams 501 and 502.\n\n"
                 "players.dat gives 1 player number more than once: 1; the later record "
                 "replaced the earlier one.\n\n"
                 "players.dat holds text from line 127 on that was not read: reading ends at the "
                 "end marker, at a record number that is not a number, or at a record that "
                 "repeats the one before it.\n\n"
                 "teams.dat holds text from line 51 on that was not read: reading ends at the end "
                 "marker (a record whose tenth line is empty), and a record cut short within its "
                 "first ten lines is not read.\n\n"
                 "Saving would drop all of this; before it writes the files, the save asks "
                 "whether to go on."));
    QVERIFY(warning.details.isEmpty());
}

void LoadMessages::longListsAreCutWithTheWholeListInTheDetails() {
    LoadReport report;
    for (int i = 0; i < 25; ++i)
        report.playersReadTwice.append(record(22 * (i + 3), i + 1));
    for (int i = 0; i < 21; ++i)
        report.teamsNotStored.append(record(15001 + 30 * i, 501 + i));
    const LoadWarning warning = loadWarning(report);
    QVERIFY2(warning.text.contains(QStringLiteral(
                 "25 player numbers more than once: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, "
                 "14, 15, 16, 17, 18, 19, 20 and 5 more;")),
             qPrintable(warning.text));
    QVERIFY2(warning.text.contains(QStringLiteral("teams 501, 502,")), qPrintable(warning.text));
    QVERIFY2(warning.text.contains(QStringLiteral("520 and 1 more.")), qPrintable(warning.text));
    QVERIFY(!warning.text.contains(QStringLiteral("521")));
    const QStringList details = warning.details.split(u'\n');
    QCOMPARE(details.size(), 25 + 21);
    QCOMPARE(details.first(),
             QStringLiteral("players.dat, line 66: player 1 is read again; this record replaced "
                            "the earlier one"));
    QCOMPARE(details.last(), QStringLiteral("teams.dat, line 15601: team 521 was left out"));
}

// A players.dat just within the size limit, every record but the first two read twice.
void LoadMessages::largestFileStillGivesAShortWarning() {
    const QByteArray players = alternatingRecords(kGameFileSizeLimit / 42);
    QVERIFY(players.size() <= kGameFileSizeLimit);
    auto data = std::make_unique<GameData>();
    const LoadReport report = loadGameFromBytes(*data, players, teamsEnd());
    const qsizetype twice = report.playersReadTwice.size();
    QVERIFY(twice > 390000);
    const LoadWarning warning = loadWarning(report);
    QVERIFY2(warning.text.size() < 1000, qPrintable(warning.text.left(2000)));
    QVERIFY(warning.text.contains(QStringLiteral("and %1 more").arg(twice - kWarningListLength)));
    QCOMPARE(warning.details.count(u'\n') + 1, twice);
}

void LoadMessages::millionRecordsAreRefusedUnread() {
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath(QStringLiteral("players.dat")), alternatingRecords(1000000)));
    QVERIFY(writeAll(dir.filePath(QStringLiteral("teams.dat")), teamsEnd()));
    auto data = std::make_unique<GameData>();
    pointAt(*data, dir.path());
    const LoadReport report = LoadGameFiles(*data);
    QVERIFY(!report.players.opened);
    QVERIFY(report.playersReadTwice.isEmpty());
    QVERIFY2(gameNotReadMessage(report).startsWith(
                 QStringLiteral("players.dat could not be read: it is 42000000 bytes (40.1 MB)")),
             qPrintable(gameNotReadMessage(report)));
}

void LoadMessages::recoveryIsTold() {
    LoadReport report;
    report.players.opened = report.teams.opened = true;
    report.recoveryNote = QStringLiteral("The last save was finished.");
    QCOMPARE(loadWarning(report).text, report.recoveryNote);
    report.playersNotStored = {record(1, 2001)};
    QVERIFY(loadWarning(report).text.startsWith(report.recoveryNote + QStringLiteral("\n\n")));
}

void LoadMessages::gameNotRead_data() {
    QTest::addColumn<bool>("playersMissing");
    QTest::addColumn<QString>("playersError"); // empty: players.dat was read
    QTest::addColumn<bool>("teamsMissing");
    QTest::addColumn<QString>("teamsError");
    QTest::addColumn<QString>("message");
    const QString notFound = "teams.dat and players.dat not found in current directory.";
    QTest::newRow("teams.dat missing") << false << "" << true << "no file" << notFound;
    QTest::newRow("both missing") << true << "no file" << true << "no file" << notFound;
    QTest::newRow("players.dat unreadable")
        << false << "it is a folder" << false << ""
        << "players.dat could not be read: it is a folder. Nothing was read from either file.";
    QTest::newRow("one unreadable, one missing")
        << false << "it is too large" << true << "no file"
        << "players.dat could not be read: it is too large. " + notFound +
               " Nothing was read from either file.";
}

void LoadMessages::gameNotRead() {
    QFETCH(bool, playersMissing);
    QFETCH(QString, playersError);
    QFETCH(bool, teamsMissing);
    QFETCH(QString, teamsError);
    QFETCH(QString, message);
    LoadReport report;
    report.players = {playersError.isEmpty(), playersMissing, playersError};
    report.teams = {teamsError.isEmpty(), teamsMissing, teamsError};
    QCOMPARE(gameNotReadMessage(report), message);

    report.recoveryFailed = true;
    report.recoveryNote = QStringLiteral("An interrupted save could not be finished.");
    QCOMPARE(gameNotReadMessage(report),
             QStringLiteral("An interrupted save could not be finished. Nothing was read."));
}

void LoadMessages::whatSavingDrops_data() {
    QTest::addColumn<QByteArray>("players");
    QTest::addColumn<int>("teams"); // teams in teams.dat, all with an empty squad
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("text after the end marker")
        << playerRecord(1) + playersEnd() + playerRecord(2) << 1
        << QStringList{"players.dat: the text from line 43 on was not read; saving replaces it "
                       "with 1 player"};
    QTest::newRow("records outside the table, numbers read twice")
        << playerRecord(2001) + playerRecord(1) + playerRecord(2) + playerRecord(1) +
               playerRecord(-5) + playersEnd()
        << 3
        << QStringList{"players.dat: 2 records numbered outside 1 to 2000 were left out; 1 number "
                       "read twice lost its earlier record; saving replaces it with 2 players"};
    QTest::newRow("teams beyond the 500th")
        << playersEnd() << 502
        << QStringList{"teams.dat: 2 teams beyond the 500th were left out; saving replaces it "
                       "with 500 teams"};
}

void LoadMessages::whatSavingDrops() {
    QFETCH(QByteArray, players);
    QFETCH(int, teams);
    QFETCH(QStringList, lines);
    QByteArray teamsFile;
    for (int t = 1; t <= teams; ++t)
        teamsFile += teamRecord("T", 1, t);
    auto data = std::make_unique<GameData>();
    data->loadReport = loadGameFromBytes(*data, players, teamsFile + teamsEnd());
    QCOMPARE(quilbo::whatSavingDrops(*data), lines);
}

void LoadMessages::whatSavingDropsFromFixtures_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("bare carriage returns") << "cr-only";
    QTest::newRow("UTF-16") << "utf-16";
}

void LoadMessages::whatSavingDropsFromFixtures() {
    QFETCH(QString, folder);
    auto data = std::make_unique<GameData>();
    pointAt(*data, QStringLiteral(QUILBO_TEST_DATA_DIR "/hostile/") + folder);
    data->loadReport = LoadGameFiles(*data);
    QCOMPARE(quilbo::whatSavingDrops(*data),
             QStringList{"players.dat: the text from line 1 on was not read; saving replaces it "
                         "with 0 players"});
    QVERIFY(loadWarning(data->loadReport)
                .text.startsWith(
                    QStringLiteral("players.dat holds text from line 1 on that was not read")));
}

QTEST_APPLESS_MAIN(LoadMessages)
#include "tst_load_messages.moc"

/*
 * Checks how loading turns the bytes of players.dat and teams.dat into table entries and counters,
 * and what the load report says was left out. Most tests build the bytes with the record helpers
 * and pass them to loadGameFromBytes; those about opening, encodings and line ends go through real
 * files with pointAt and LoadGameFiles. Entries are often filled with sentinel values first, so
 * that a field the load must leave alone can be told from one it wrote. Each test makes its own
 * GameData, so none depends on another having run.
 */
#include "GameFileText.h"
#include "files/GameBytes.h"
#include "files/GameFiles.h"
#include "files/GameLoad.h"
#include "files/LoadMessages.h"
#include "model/Fields.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;

namespace {

// A player record whose surname and fields tell which record of the file it came from.
QByteArray tagged(int number, int tag) {
    // The tag goes into the names and number fields, separate from the record number: tagged(5, 2)
    // is player 5 with forename F2 and surname S2. Two records with the same number can so be told
    // apart after loading.
    return lines(playerValues(QByteArray::number(number), "F" + QByteArray::number(tag),
                              "S" + QByteArray::number(tag), playerFields(tag)));
}

// The counterpart of tagged: it spells out what the load should store for the same arguments, so
// the two must change together. Field i holds tag * 100 + i, which gives 200 to 216 for tag 2.
PlayerRecord expectedTagged(int number, int tag) {
    PlayerRecord record;
    record.number = static_cast<i16>(number);
    record.forename = QStringLiteral("F%1").arg(tag);
    record.surname = QStringLiteral("S%1").arg(tag);
    for (int i = 0; i < 17; ++i)
        record.*kPlayerNumberFields[i] = static_cast<i16>(tag * 100 + i);
    return record;
}

// Old contents for an entry that is about to be loaded over. No tagged record can produce 4321,
// because its fields end in 00 to 16, so a 4321 found afterwards means the load did not write that
// field.
PlayerRecord sentinelPlayer(int number) {
    PlayerRecord record;
    record.number = static_cast<i16>(number);
    record.forename = QStringLiteral("OldFore");
    record.surname = QStringLiteral("OldSur");
    for (i16 PlayerRecord::*field : kPlayerNumberFields)
        record.*field = 4321;
    return record;
}

// The same idea for teams. Squad slots hold 1234 instead of 4321, and the rows of teamStopRules
// use 7, so a slot shows whether it was read.
TeamRecord sentinelTeam(int number) {
    TeamRecord team;
    team.number = static_cast<i16>(number);
    team.name = QStringLiteral("OldName");
    team.abbreviation = QStringLiteral("OLD");
    team.homeCountry = 9;
    team.reputation = team.wealth = team.support = 4321;
    team.squad.fill(1234);
    return team;
}

// What loading leaves in the entry after the last team once it has met the end marker: default
// values, but with the entry's own number filled in.
TeamRecord blankTeam(int number) {
    TeamRecord team;
    team.number = static_cast<i16>(number);
    return team;
}

// Compares the player entries from 0, the team entries from 1, and both counters. File paths are
// left out on purpose of the comparison, so games pointed at different folders can still be equal.
bool sameRecords(const GameData& a, const GameData& b) {
    for (int n = 0; n <= PlayerTable::kHighestNumber; ++n) {
        if (!(*a.players.find(n) == *b.players.find(n)))
            return false;
    }
    for (int t = 1; t <= TeamTable::kSize; ++t) {
        if (!(*a.teams.find(t) == *b.teams.find(t)))
            return false;
    }
    return a.highestPlayerNumber == b.highestPlayerNumber && a.teamCounter == b.teamCounter;
}

// The report keeps a record's number as text. The conversion suits only numbers that are known to
// be plain integers, since toInt gives 0 for anything else.
QList<int> numbersOf(const QList<LoadReport::Record>& records) {
    QList<int> numbers;
    for (const LoadReport::Record& record : records)
        numbers.append(record.number.toInt());
    return numbers;
}

QList<qsizetype> linesOf(const QList<LoadReport::Record>& records) {
    QList<qsizetype> result;
    for (const LoadReport::Record& record : records)
        result.append(record.line);
    return result;
}

} // namespace

class GameFilesLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsRecordsAndCounters();
    // Qt Test pairs a function ending in _data with the test of the same name and runs the test
    // once for each row, so both names must be changed together.
    void playerStopRules_data();
    void playerStopRules();
    void playerRecordCutShort_data();
    void playerRecordCutShort();
    void teamStopRules_data();
    void teamStopRules();
    void numberOutsideSixteenBitsKeepsTheField();
    void playersOutsideTheTable_data();
    void playersOutsideTheTable();
    void numberReadTwiceIsReplacedAndReported();
    void teamsBeyondTheFiveHundredth_data();
    void teamsBeyondTheFiveHundredth();
    void highestNumberIsTheHighestRead();
    void textLines_data();
    void textLines();
    void emptyTextLineKeepsTheField();
    void lineEndingsFromFixture();
    void secondLoadKeepsEntriesNotMentioned();
    void unopenableFileLoadsNothing_data();
    void unopenableFileLoadsNothing();
    void textFilesOfOtherEncodings_data();
    void textFilesOfOtherEncodings();
    void byteOrderMarkOnlyAtTheStart();
    void oversizeFileIsRefusedUnread_data();
    void oversizeFileIsRefusedUnread();
};

void GameFilesLoad::loadsRecordsAndCounters() {
    auto data = std::make_unique<GameData>();
    const QByteArray players = tagged(1, 1) + tagged(2, 2) + playersEnd();
    // Line 8 holds numbers that are not the positions: they are not used.
    const QByteArray teams = teamRecord("Lions", 3, 77, {2, 1}) +
                             teamRecord("Tigers", 10, -4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 1999}) +
                             teamsEnd();
    // Entry 3 lies just past the two teams in the file. The old name must be gone afterwards,
    // which shows that the load clears that entry and does not merely skip it.
    data->teams.find(3)->name = QStringLiteral("stale");
    const LoadReport report = loadGameFromBytes(*data, players, teams);

    QVERIFY(report.players.endMarkerFound);
    QVERIFY(report.teams.endMarkerFound);
    QVERIFY(report.playersNotStored.isEmpty() && report.teamsNotStored.isEmpty());
    QVERIFY(report.playersReadTwice.isEmpty());
    QCOMPARE(*data->players.find(1), expectedTagged(1, 1));
    QCOMPARE(*data->players.find(2), expectedTagged(2, 2));
    // The end marker reads as player number 0, yet nothing may be stored in entry 0.
    QCOMPARE(*data->players.find(0), PlayerRecord{});
    QCOMPARE(data->highestPlayerNumber, i16{2});
    // The counter is the number of teams read plus 2: two teams give 4. The blank entry after them
    // is therefore number teamCounter - 1, here 3.
    QCOMPARE(data->teamCounter, i16{4});

    const TeamRecord& lions = *data->teams.find(1);
    QCOMPARE(lions.name, QStringLiteral("Lions"));
    // teamRecord makes the abbreviation from the first three letters of the name, and the three
    // ratings from the country: 3 gives 31, 32 and 33.
    QCOMPARE(lions.abbreviation, QStringLiteral("Lio"));
    QCOMPARE(lions.homeCountry, i16{3});
    QCOMPARE(lions.reputation, i16{31});
    QCOMPARE(lions.wealth, i16{32});
    QCOMPARE(lions.support, i16{33});
    // The file said 77 for this team. The number stored is the position in the file, so the first
    // record is team 1.
    QCOMPARE(lions.number, i16{1});
    QCOMPARE(lions.squad[0], i16{2});
    QCOMPARE(lions.squad[1], i16{1});
    // teamRecord fills a short squad list up with zeros, so unnamed slots are read as 0 and not
    // left as they were.
    QCOMPARE(lions.squad[2], i16{0});
    QCOMPARE(data->teams.find(2)->number, i16{2});
    QCOMPARE(data->teams.find(2)->squad[19], i16{1999});
    // The entry after the last team is blank and carries its own number.
    QCOMPARE(*data->teams.find(3), blankTeam(3));
}

void GameFilesLoad::playerStopRules_data() {
    QTest::addColumn<QByteArray>("players");
    QTest::addColumn<QList<int>>("storedTags"); // tag of the record stored in entry n, 0 = none
    QTest::addColumn<int>("highest");
    QTest::addColumn<bool>("endMarker");
    QTest::addColumn<bool>("stoppedAtRepeat");
    QTest::addColumn<int>("unreadLine"); // the first line with text that was not read, 0 for none
    // The table starts with HighestPlayerNumber 77, entries 1 to 4 blank.
    QTest::newRow("end marker stops") << tagged(1, 1) + tagged(2, 2) + playersEnd() + tagged(3, 3)
                                      << QList<int>{1, 2, 0, 0} << 2 << true << false << 64;
    QTest::newRow("no end marker")
        << tagged(1, 1) + tagged(2, 2) << QList<int>{1, 2, 0, 0} << 2 << false << false << 0;
    QTest::newRow("repeated number stores the second and stops")
        << tagged(1, 1) + tagged(2, 2) + tagged(2, 5) + tagged(3, 3) + playersEnd()
        << QList<int>{1, 5, 0, 0} << 2 << false << true << 64;
    QTest::newRow("record numbered 0 ends like the marker")
        << tagged(1, 1) + tagged(0, 9) + tagged(3, 3) << QList<int>{1, 0, 0, 0} << 1 << true
        << false << 22;
    // A number line that cannot be read as a number counts as 0, so it ends the file in the same
    // way.
    QTest::newRow("junk number line ends like the marker")
        << tagged(1, 1) + lines(playerValues("abc", "X", "Y", playerFields(9))) + tagged(3, 3)
        << QList<int>{1, 0, 0, 0} << 1 << true << false << 22;
    QTest::newRow("single empty line ends") << tagged(1, 1) + "\r\n" + tagged(2, 2)
                                            << QList<int>{1, 0, 0, 0} << 1 << true << false << 23;
    // The replacement touches the number line alone, as it is the one followed by a line starting
    // with a hash. Numbers are rounded before they are tested, so 0.4 is 0 and ends the file.
    QTest::newRow("0.4 rounds to the marker")
        << tagged(1, 1) + tagged(0, 9).replace("0\r\n#", "0.4\r\n#") << QList<int>{1, 0, 0, 0} << 1
        << true << false << 22;
    QTest::newRow("1.5 rounds to 2") << tagged(1, 1) + tagged(2, 2).replace("2\r\n#", "1.5\r\n#")
                                     << QList<int>{1, 2, 0, 0} << 2 << false << false << 0;
    // With no record read, the highest number keeps its earlier 77 and is not reset to 0. The
    // empty file below behaves the same, except that no marker was seen.
    QTest::newRow("only the end marker")
        << playersEnd() << QList<int>{0, 0, 0, 0} << 77 << true << false << 0;
    QTest::newRow("empty file") << QByteArray() << QList<int>{0, 0, 0, 0} << 77 << false << false
                                << 0;
    // The number line alone makes the marker; the other lines of a full marker record may be
    // missing.
    QTest::newRow("marker without line ends")
        << tagged(1, 1) + QByteArray("\r\n") << QList<int>{1, 0, 0, 0} << 1 << true << false << 0;
}

void GameFilesLoad::playerStopRules() {
    QFETCH(QByteArray, players);
    QFETCH(QList<int>, storedTags);
    QFETCH(int, highest);
    QFETCH(bool, endMarker);
    QFETCH(bool, stoppedAtRepeat);
    QFETCH(int, unreadLine);
    auto data = std::make_unique<GameData>();
    // A value that no row's records produce, so the rows without any record show that it was left
    // alone.
    data->highestPlayerNumber = 77;
    const LoadReport report = loadGameFromBytes(*data, players, teamsEnd());
    // Entry n is checked against the tag in position n - 1. Tag 0 stands for an entry that must
    // still be blank.
    for (int n = 1; n <= storedTags.size(); ++n) {
        const int tag = storedTags[n - 1];
        QCOMPARE(*data->players.find(n), tag ? expectedTagged(n, tag) : PlayerRecord{});
    }
    QCOMPARE(data->highestPlayerNumber, i16(highest));
    QCOMPARE(report.players.endMarkerFound, endMarker);
    QCOMPARE(report.players.stoppedAtRepeat, stoppedAtRepeat);
    QCOMPARE(report.players.unreadTextLine, qsizetype(unreadLine));
    QCOMPARE(*data->players.find(0), PlayerRecord{});
}

// Covers each length from the number line alone up to one line less than a whole record.
void GameFilesLoad::playerRecordCutShort_data() {
    QTest::addColumn<int>("linesPresent");
    for (int present = 1; present < kPlayerRecordLines; ++present)
        QTest::addRow("%d lines", present) << present;
}

// A record the file breaks off in is stored as far as it goes: fields whose lines are present are
// replaced, the others keep their old values. Player 5 comes first as a whole record, to show that
// the cut affects only the last one.
void GameFilesLoad::playerRecordCutShort() {
    QFETCH(int, linesPresent);
    auto data = std::make_unique<GameData>();
    *data->players.find(5) = sentinelPlayer(5);
    *data->players.find(6) = sentinelPlayer(6);
    const QList<QByteArray> record6 = playerValues("6", "New", "Name", playerFields(1));
    const QByteArray players = tagged(5, 2) + lines(record6.first(linesPresent));
    const LoadReport report = loadGameFromBytes(*data, players, teamsEnd());

    PlayerRecord expected = sentinelPlayer(6);
    if (linesPresent >= 3)
        expected.forename = QStringLiteral("New");
    if (linesPresent >= 4)
        expected.surname = QStringLiteral("Name");
    for (int i = 0; i + 4 < linesPresent; ++i)
        expected.*kPlayerNumberFields[i] = static_cast<i16>(100 + i);
    QCOMPARE(*data->players.find(6), expected);
    QCOMPARE(*data->players.find(5), expectedTagged(5, 2));
    QCOMPARE(data->highestPlayerNumber, i16{6}); // counted like a complete record
    QVERIFY(!report.players.endMarkerFound);
}

void GameFilesLoad::teamStopRules_data() {
    QTest::addColumn<QByteArray>("teams");
    QTest::addColumn<int>("teamCounter");
    QTest::addColumn<int>("slotsReadOfTeamTwo"); // -1: team 2 keeps its old contents
    QTest::addColumn<bool>("endMarker");
    QTest::addColumn<bool>("teamThreeBlank");
    QTest::addColumn<int>("unreadLine"); // the first line with text that was not read, 0 for none
    const QByteArray lions = teamRecord("Lions", 1, 1, {1});
    const QList<QByteArray> tigers = teamValues("Tigers", "TIG", 2, 2, QList<int>(20, 7));
    QTest::newRow("end marker") << lions + lines(tigers) + teamsEnd() << 4 << 20 << true << true
                                << 0;
    QTest::newRow("records after the end marker are not read")
        << lions + teamsEnd() + lines(tigers) << 3 << -1 << true << false << 51;
    QTest::newRow("starts with the end marker") << teamsEnd() << 2 << -1 << true << false << 0;
    // An empty file gives the same counter as a lone end marker, 2, but no marker was found and so
    // no entry is blanked.
    QTest::newRow("empty file") << QByteArray() << 2 << -1 << false << false << 0;
    QTest::newRow("no end marker") << lions + lines(tigers) << 4 << 20 << false << false << 0;
    QTest::newRow("end marker of 10 empty lines")
        << lions + QByteArray("\r\n").repeated(10) << 3 << -1 << true << false << 0;
    // The marker needs its tenth line to be recognised. With nine the file just ends, and since
    // those lines hold no text, no unread line is reported.
    QTest::newRow("end marker of 9 empty lines is not whole")
        << lions + QByteArray("\r\n").repeated(9) << 3 << -1 << false << false << 0;
    QTest::newRow("line 10 empty ends even with a name")
        << lions + lines(tigers.first(9)) + "\r\n" + lines(tigers.sliced(10)) << 3 << -1 << true
        << false << 31;
    QTest::newRow("line 10 not zero still a team")
        << lions + lines(tigers.first(9)) + "5\r\n" + lines(tigers.sliced(10)) + teamsEnd() << 4
        << 20 << true << true << 0;
    for (int present : {1, 9})
        QTest::addRow("cut at line %d: ignored", present)
            << lions + lines(tigers.first(present)) << 3 << -1 << false << false << 31;
    // Ten lines are enough for a team. It is counted even with no squad slot present, and slots
    // that are missing keep their old contents.
    for (int slots : {0, 1, 19})
        QTest::addRow("cut after %d squad slots: counted", slots)
            << lions + lines(tigers.first(10 + slots)) << 4 << slots << false << false << 0;
}

void GameFilesLoad::teamStopRules() {
    QFETCH(QByteArray, teams);
    QFETCH(int, teamCounter);
    QFETCH(int, slotsReadOfTeamTwo);
    QFETCH(bool, endMarker);
    QFETCH(bool, teamThreeBlank);
    QFETCH(int, unreadLine);
    auto data = std::make_unique<GameData>();
    // Four sentinel teams, so that a write past the blank entry would also be seen: entry 4 must
    // be untouched in each row.
    for (int t = 1; t <= 4; ++t)
        *data->teams.find(t) = sentinelTeam(t);
    const LoadReport report = loadGameFromBytes(*data, playersEnd(), teams);

    QCOMPARE(data->teamCounter, i16(teamCounter));
    QCOMPARE(report.teams.endMarkerFound, endMarker);
    QCOMPARE(report.teams.unreadTextLine, qsizetype(unreadLine));
    const TeamRecord& two = *data->teams.find(2);
    if (slotsReadOfTeamTwo < 0) {
        // Untouched, or the blank entry after the last team read.
        QVERIFY(two == sentinelTeam(2) || two == blankTeam(2));
    } else {
        QCOMPARE(two.name, QStringLiteral("Tigers"));
        QCOMPARE(two.abbreviation, QStringLiteral("TIG"));
        QCOMPARE(two.support, i16{23});
        // Slots up to the cut hold the 7 of the file, the later ones the sentinel 1234. For a cut
        // after 1 slot, slot 0 is 7 and slots 1 to 19 are 1234.
        for (int slot = 0; slot < kSquadSlots; ++slot)
            QCOMPARE(two.squad[slot], i16(slot < slotsReadOfTeamTwo ? 7 : 1234));
    }
    QCOMPARE(*data->teams.find(3), teamThreeBlank ? blankTeam(3) : sentinelTeam(3));
    QCOMPARE(*data->teams.find(4), sentinelTeam(4));
    // The blank entry right after the teams read, when the file was closed by its end marker.
    const int after = teamCounter - 1;
    // Teams read plus 1 is the entry to be blank: a counter of 3 means one team, so entry 2. It is
    // blanked only when the end marker was found; a file that simply stops leaves the next entry
    // alone.
    if (endMarker)
        QCOMPARE(*data->teams.find(after), blankTeam(after));
}

// A number that does not fit 16 bits is neither cut down nor clamped; the field keeps what it held
// before. Both limits, 32767 and -32768, still fit and are stored.
void GameFilesLoad::numberOutsideSixteenBitsKeepsTheField() {
    auto data = std::make_unique<GameData>();
    *data->players.find(1) = sentinelPlayer(1);
    *data->teams.find(1) = sentinelTeam(1);
    QList<QByteArray> fields = playerFields(1);
    fields[0] = "40000";        // birthDate1
    fields[1] = "32767";        // birthDate2
    fields[2] = "-32768";       // birthDate3
    fields[7] = "-32769";       // batSkill
    fields[16] = "99999999999"; // reserved
    QList<QByteArray> team = teamValues("Lions", "LIO", 1, 1, {5, 6});
    team[4] = "70000";   // reputation
    // Rounding comes before the range check: 32767.5 becomes 32768, which is one too many, so
    // wealth keeps 4321.
    team[5] = "32767.5"; // wealth
    team[11] = "32768";  // second squad slot
    loadGameFromBytes(*data, lines(playerValues("1", "A", "B", fields)) + playersEnd(),
                      lines(team) + teamsEnd());

    const PlayerRecord& player = *data->players.find(1);
    QCOMPARE(player.birthDate1, i16{4321});
    QCOMPARE(player.birthDate2, i16{32767});
    QCOMPARE(player.birthDate3, i16{-32768});
    QCOMPARE(player.batSkill, i16{4321});
    QCOMPARE(player.reserved, i16{4321});
    QCOMPARE(player.nationality, i16{103}); // the lines after an out-of-range one are read on
    const TeamRecord& lions = *data->teams.find(1);
    QCOMPARE(lions.reputation, i16{4321});
    QCOMPARE(lions.wealth, i16{4321});
    QCOMPARE(lions.support, i16{13});
    QCOMPARE(lions.squad[0], i16{5});
    // Only the slot with the number out of range is skipped. Its neighbours are still read from
    // their own lines, so the later slots do not shift.
    QCOMPARE(lions.squad[1], i16{1234});
    QCOMPARE(lions.squad[2], i16{0});
}

// The table runs from 0 to 2000, so -1 and 2001 lie just outside it. 70000 does not even fit 16
// bits, and must be reported all the same.
void GameFilesLoad::playersOutsideTheTable_data() {
    QTest::addColumn<QByteArray>("outsider");
    QTest::addColumn<bool>("last"); // the outsider is the last record before the end marker
    for (const char* number : {"-1", "-32768", "2001", "32767", "70000"}) {
        QTest::addRow("%s between", number) << QByteArray(number) << false;
        QTest::addRow("%s last", number) << QByteArray(number) << true;
    }
}

// A record whose number has no entry is read past and reported, without ending the file and
// without raising the highest player number.
void GameFilesLoad::playersOutsideTheTable() {
    QFETCH(QByteArray, outsider);
    QFETCH(bool, last);
    auto data = std::make_unique<GameData>();
    const QByteArray outside = lines(playerValues(outsider, "Out", "Sider", playerFields(9)));
    // Twice in a row: a repeated number outside the table does not stop the reading either.
    const QByteArray players = last
                                   ? tagged(1, 1) + tagged(3, 3) + outside + outside + playersEnd()
                                   : tagged(1, 1) + outside + outside + tagged(3, 3) + playersEnd();
    const LoadReport report = loadGameFromBytes(*data, players, teamsEnd());

    QCOMPARE(*data->players.find(1), expectedTagged(1, 1));
    QCOMPARE(*data->players.find(3), expectedTagged(3, 3));
    QCOMPARE(data->highestPlayerNumber, i16{3});
    QVERIFY(report.players.endMarkerFound);
    QCOMPARE(report.playersNotStored.size(), 2);
    // Compared as text, so the report must show 70000 as the file has it and not a value wrapped
    // to 16 bits.
    QCOMPARE(report.playersNotStored[0].number, QString::fromLatin1(outsider));
    const qsizetype firstLine = last ? 2 * kPlayerRecordLines + 1 : kPlayerRecordLines + 1;
    QCOMPARE(linesOf(report.playersNotStored),
             (QList<qsizetype>{firstLine, firstLine + kPlayerRecordLines}));
    // Goes through the whole table, to catch a record stored under some other number than its own.
    for (int n = 0; n <= PlayerTable::kHighestNumber; ++n) {
        if (n != 1 && n != 3)
            QVERIFY2(data->players.find(n)->surname.isEmpty(), qPrintable(QString::number(n)));
    }
}

// A repeat with other records in between does not stop the reading, unlike one directly after the
// first. The later record wins, and the report names the line where it starts, 43. Player 2000
// also checks the last entry of the table.
void GameFilesLoad::numberReadTwiceIsReplacedAndReported() {
    auto data = std::make_unique<GameData>();
    const QByteArray players =
        tagged(1, 1) + tagged(2, 2) + tagged(1, 7) + tagged(3, 3) + tagged(2000, 8) + playersEnd();
    const LoadReport report = loadGameFromBytes(*data, players, teamsEnd());
    QCOMPARE(*data->players.find(1), expectedTagged(1, 7));
    QCOMPARE(*data->players.find(2), expectedTagged(2, 2));
    QCOMPARE(*data->players.find(3), expectedTagged(3, 3));
    QCOMPARE(*data->players.find(2000), expectedTagged(2000, 8));
    QCOMPARE(data->highestPlayerNumber, i16{2000});
    QVERIFY(!report.players.stoppedAtRepeat);
    QCOMPARE(numbersOf(report.playersReadTwice), QList<int>{1});
    QCOMPARE(linesOf(report.playersReadTwice), QList<qsizetype>{2 * kPlayerRecordLines + 1});
}

// The counter stops at 502, which is the 500 entries plus 2. Teams beyond them are reported by
// their position in the file, and they do not raise it.
void GameFilesLoad::teamsBeyondTheFiveHundredth_data() {
    QTest::addColumn<int>("teamsInFile");
    QTest::addColumn<int>("teamCounter");
    QTest::addColumn<QList<int>>("notStored");
    QTest::newRow("499") << 499 << 501 << QList<int>{};
    QTest::newRow("500") << 500 << 502 << QList<int>{};
    QTest::newRow("502") << 502 << 502 << QList<int>{501, 502};
}

void GameFilesLoad::teamsBeyondTheFiveHundredth() {
    QFETCH(int, teamsInFile);
    QFETCH(int, teamCounter);
    QFETCH(QList<int>, notStored);
    auto data = std::make_unique<GameData>();
    QByteArray teams;
    for (int t = 1; t <= teamsInFile; ++t)
        teams += teamRecord("T" + QByteArray::number(t), t % 10 + 1, t, {t});
    teams += teamsEnd();
    const LoadReport report = loadGameFromBytes(*data, playersEnd(), teams);
    QCOMPARE(data->teamCounter, i16(teamCounter));
    QCOMPARE(data->loadedTeamCount(), std::min(teamsInFile, 500));
    QCOMPARE(numbersOf(report.teamsNotStored), notStored);
    if (!notStored.isEmpty())
        QCOMPARE(report.teamsNotStored.first().line, qsizetype(500 * kTeamRecordLines + 1));
    QVERIFY(report.teams.endMarkerFound);
    QCOMPARE(data->teams.find(499)->name, QStringLiteral("T499"));
    if (teamsInFile >= 500) {
        QCOMPARE(data->teams.find(500)->name, QStringLiteral("T500"));
        QCOMPARE(data->teams.find(500)->squad[0], i16{500});
    } else {
        // With 499 teams there is still an entry after the last one, and it is blanked. With 500
        // there is none, so nothing may be cleared.
        QCOMPARE(*data->teams.find(500), blankTeam(500));
    }
}

// The highest number is worked out anew from the records of this load, neither kept from the last
// one nor taken from the last record: 5, 3, 4 gives 5, and the earlier 1500 is gone.
void GameFilesLoad::highestNumberIsTheHighestRead() {
    auto data = std::make_unique<GameData>();
    data->highestPlayerNumber = 1500; // from an earlier load
    const QByteArray players = tagged(5, 5) + tagged(3, 3) + tagged(4, 4) + playersEnd();
    loadGameFromBytes(*data, players, teamsEnd());
    QCOMPARE(data->highestPlayerNumber, i16{5});
    QCOMPARE(*data->players.find(3), expectedTagged(3, 3));
    QCOMPARE(*data->players.find(4), expectedTagged(4, 4));
    QCOMPARE(*data->players.find(5), expectedTagged(5, 5));
}

// The last character of a text line is dropped, and then a forename loses the spaces at both ends.
// Surnames, team names and abbreviations are kept as they are.
void GameFilesLoad::textLines_data() {
    QTest::addColumn<QByteArray>("forenameLine");
    QTest::addColumn<QByteArray>("surnameLine");
    QTest::addColumn<QByteArray>("teamNameLine");
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("teamName");
    QTest::newRow("plain") << QByteArray("Ann#") << QByteArray("Smith#") << QByteArray("Lions#")
                           << "Ann"
                           << "Smith"
                           << "Lions";
    QTest::newRow("marker only is empty")
        << QByteArray("#") << QByteArray("#") << QByteArray("#") << ""
        << ""
        << "";
    // Only one hash is the closing character, so a name may itself end in one.
    QTest::newRow("hash at the end")
        << QByteArray("Ann##") << QByteArray("Smith##") << QByteArray("Lions##") << "Ann#"
        << "Smith#"
        << "Lions#";
    QTest::newRow("hash inside") << QByteArray("A#n#") << QByteArray("S#m#") << QByteArray("L#s#")
                                 << "A#n"
                                 << "S#m"
                                 << "L#s";
    // The closing character is not checked to be a hash. A line without it loses its last letter:
    // Anne becomes Ann.
    QTest::newRow("last character dropped whatever it is")
        << QByteArray("Anne") << QByteArray("Smith") << QByteArray("Lions") << "Ann"
        << "Smit"
        << "Lion";
    QTest::newRow("spaces: forename trimmed, others kept")
        << QByteArray("  Ann  #") << QByteArray("  Smith  #") << QByteArray("  Lions  #") << "Ann"
        << "  Smith  "
        << "  Lions  ";
    QTest::newRow("forename of spaces only")
        << QByteArray("   #") << QByteArray(" #") << QByteArray(" #") << ""
        << " "
        << " ";
    QTest::newRow("forename keeps tabs")
        << QByteArray("\tAnn\t#") << QByteArray("S#") << QByteArray("L#") << "\tAnn\t"
        << "S"
        << "L";
    // The bytes are read as Windows-1252, where 0x80 is the euro sign and 0x9F a Y with diaeresis.
    // In Latin-1 both would be control characters.
    QTest::newRow("code page") << QByteArray("J\xf6rg#") << QByteArray("\x80\x9f\xff#")
                               << QByteArray("Ren\xe9#") << QString::fromUtf8("Jörg")
                               << QString::fromUtf8("€Ÿÿ") << QString::fromUtf8("René");
}

void GameFilesLoad::textLines() {
    QFETCH(QByteArray, forenameLine);
    QFETCH(QByteArray, surnameLine);
    QFETCH(QByteArray, teamNameLine);
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, teamName);
    auto data = std::make_unique<GameData>();
    QList<QByteArray> player = playerValues("1", "", "", playerFields(1));
    // The raw lines replace those built by playerValues and teamValues, so that a row decides the
    // closing character itself.
    player[2] = forenameLine;
    player[3] = surnameLine;
    QList<QByteArray> team = teamValues("", "", 1, 1);
    team[1] = teamNameLine;
    team[2] = surnameLine;
    loadGameFromBytes(*data, lines(player) + playersEnd(), lines(team) + teamsEnd());
    QCOMPARE(data->players.find(1)->forename, forename);
    QCOMPARE(data->players.find(1)->surname, surname);
    QCOMPARE(data->teams.find(1)->name, teamName);
    // The abbreviation is given the surname's line and must come out the same, as both follow the
    // same rule.
    QCOMPARE(data->teams.find(1)->abbreviation, surname);
}

// An empty line differs from a line with only the hash: the hash stores an empty name, the empty
// line leaves the old name in place. The fields after it are still read, as batSkill 107 shows.
void GameFilesLoad::emptyTextLineKeepsTheField() {
    auto data = std::make_unique<GameData>();
    *data->players.find(1) = sentinelPlayer(1);
    data->players.find(1)->forename =
        QStringLiteral("  Typed "); // an edit, never trimmed by a load
    *data->teams.find(1) = sentinelTeam(1);
    QList<QByteArray> player = playerValues("1", "", "", playerFields(1));
    player[2] = player[3] = "";
    QList<QByteArray> team = teamValues("", "", 1, 1);
    team[1] = team[2] = "";
    loadGameFromBytes(*data, lines(player) + playersEnd(), lines(team) + teamsEnd());
    QCOMPARE(data->players.find(1)->forename, QStringLiteral("  Typed "));
    QCOMPARE(data->players.find(1)->surname, QStringLiteral("OldSur"));
    QCOMPARE(data->players.find(1)->batSkill, i16{107});
    QCOMPARE(data->teams.find(1)->name, QStringLiteral("OldName"));
    QCOMPARE(data->teams.find(1)->abbreviation, QStringLiteral("OLD"));
    QCOMPARE(data->teams.find(1)->homeCountry, i16{1});
}

void GameFilesLoad::lineEndingsFromFixture() {
    // The same small game three times: CR LF, bare LF, and a mixture.
    std::unique_ptr<GameData> games[3];
    const char* folders[3] = {"crlf", "lf", "mixed"};
    for (int i = 0; i < 3; ++i) {
        games[i] = std::make_unique<GameData>();
        pointAt(*games[i],
                QStringLiteral(QUILBO_TEST_DATA_DIR "/line-ends/") + QLatin1String(folders[i]));
        const LoadReport report = LoadGameFiles(*games[i]);
        QVERIFY2(report.bothFilesOpened(), folders[i]);
        QVERIFY(report.players.endMarkerFound && report.teams.endMarkerFound);
    }
    // The CR LF game is checked by value, and the other two are then compared with it as a whole.
    // Without the value checks, three equally wrong loads would pass.
    const GameData& game = *games[0];
    QCOMPARE(game.highestPlayerNumber, i16{2});
    QCOMPARE(game.teamCounter, i16{3});
    QCOMPARE(game.players.find(1)->forename, QStringLiteral("Ann"));
    QCOMPARE(game.players.find(2)->surname, QStringLiteral("Jones#"));
    QCOMPARE(game.players.find(2)->reserved, i16{-3});
    QCOMPARE(game.teams.find(1)->name, QStringLiteral("Lions"));
    QCOMPARE(game.teams.find(1)->squad[1], i16{2});
    QVERIFY(sameRecords(*games[0], *games[1]));
    QVERIFY(sameRecords(*games[0], *games[2]));
}

// Loading writes into the tables as they are and does not clear them first. Entries the second
// file does not mention keep the first file's records, though the counters describe only the
// second.
void GameFilesLoad::secondLoadKeepsEntriesNotMentioned() {
    auto data = std::make_unique<GameData>();
    QByteArray players;
    for (int n = 1; n <= 5; ++n)
        players += tagged(n, n);
    QByteArray teams;
    for (int t = 1; t <= 4; ++t)
        teams += teamRecord("First" + QByteArray::number(t), t, t, {t});
    loadGameFromBytes(*data, players + playersEnd(), teams + teamsEnd());
    QCOMPARE(data->highestPlayerNumber, i16{5});
    QCOMPARE(data->teamCounter, i16{6});

    loadGameFromBytes(*data, tagged(1, 11) + tagged(2, 12) + playersEnd(),
                      teamRecord("Second", 7, 1, {2}) + teamsEnd());
    QCOMPARE(data->highestPlayerNumber, i16{2});
    QCOMPARE(data->teamCounter, i16{3});
    QCOMPARE(*data->players.find(1), expectedTagged(1, 11));
    QCOMPARE(*data->players.find(2), expectedTagged(2, 12));
    for (int n = 3; n <= 5; ++n)
        QCOMPARE(*data->players.find(n), expectedTagged(n, n));
    QCOMPARE(data->teams.find(1)->name, QStringLiteral("Second"));
    // One team gives counter 3, so entry 2 is blanked, while the first load's teams 3 and 4 stay
    // behind it.
    QCOMPARE(*data->teams.find(2), blankTeam(2));
    QCOMPARE(data->teams.find(3)->name, QStringLiteral("First3"));
    QCOMPARE(data->teams.find(4)->squad[0], i16{4});
}

// In the rows with a folder the name exists but cannot be opened as a file, which must be treated
// like a missing file.
void GameFilesLoad::unopenableFileLoadsNothing_data() {
    QTest::addColumn<QString>("brokenFile"); // "players.dat", "teams.dat" or the whole "folder"
    QTest::addColumn<bool>("asFolder");      // the file's name is taken by a folder
    QTest::newRow("players.dat missing") << "players.dat" << false;
    QTest::newRow("teams.dat missing") << "teams.dat" << false;
    QTest::newRow("players.dat is a folder") << "players.dat" << true;
    QTest::newRow("teams.dat is a folder") << "teams.dat" << true;
    QTest::newRow("folder missing") << "folder" << false;
}

// Both files must open before either is stored. With one broken, the good one is still reported as
// opened, but its records must not reach the tables, or the game would mix new players with old
// teams or the reverse.
void GameFilesLoad::unopenableFileLoadsNothing() {
    QFETCH(QString, brokenFile);
    QFETCH(bool, asFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : {QStringLiteral("players.dat"), QStringLiteral("teams.dat")}) {
        const QString path = dir.filePath(name);
        // The broken file is the one not written. In the folder row neither name matches, so both
        // files are written, but the game is then pointed at a subfolder that does not exist.
        if (name != brokenFile)
            QVERIFY(writeAll(path, name == QLatin1String("players.dat")
                                       ? tagged(1, 9) + playersEnd()
                                       : teamRecord("New", 1, 1) + teamsEnd()));
        else if (asFolder)
            QVERIFY(QDir(dir.path()).mkdir(name));
    }
    auto data = std::make_unique<GameData>();
    *data->players.find(1) = sentinelPlayer(1);
    *data->teams.find(1) = sentinelTeam(1);
    data->highestPlayerNumber = 1;
    data->teamCounter = 3;
    // Copied before the load, and compared with the game at the end. The folder set on the next
    // line plays no part, because sameRecords looks at records and counters only.
    auto before = std::make_unique<GameData>(*data);
    pointAt(*data, brokenFile == QLatin1String("folder") ? dir.filePath(QStringLiteral("gone"))
                                                         : dir.path());

    const LoadReport report = LoadGameFiles(*data);
    QVERIFY(!report.bothFilesOpened());
    const bool playersBroken =
        brokenFile == QLatin1String("players.dat") || brokenFile == QLatin1String("folder");
    const bool teamsBroken =
        brokenFile == QLatin1String("teams.dat") || brokenFile == QLatin1String("folder");
    QCOMPARE(report.players.opened, !playersBroken);
    QCOMPARE(report.teams.opened, !teamsBroken);
    QCOMPARE(report.players.openError.isEmpty(), !playersBroken);
    QCOMPARE(report.teams.openError.isEmpty(), !teamsBroken);
    QVERIFY(sameRecords(*data, *before));
}

// Files as text editors leave them: a UTF-8 byte-order mark is skipped; a file with bare carriage
// returns or in UTF-16 is not read, and the report says so, so that a save cannot drop it unasked.
void GameFilesLoad::textFilesOfOtherEncodings_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("unreadPlayersLine");
    QTest::newRow("UTF-8 byte-order mark") << "bom" << 2 << 0;
    QTest::newRow("bare carriage returns") << "cr-only" << 0 << 1;
    QTest::newRow("UTF-16 with its byte-order mark") << "utf-16" << 0 << 1;
}

void GameFilesLoad::textFilesOfOtherEncodings() {
    QFETCH(QString, folder);
    QFETCH(int, highest);
    QFETCH(int, unreadPlayersLine);
    auto data = std::make_unique<GameData>();
    pointAt(*data, QStringLiteral(QUILBO_TEST_DATA_DIR "/hostile/") + folder);
    const LoadReport report = LoadGameFiles(*data);
    QVERIFY(report.bothFilesOpened());
    QCOMPARE(data->highestPlayerNumber, i16(highest));
    QCOMPARE(report.players.unreadTextLine, qsizetype(unreadPlayersLine));
    // The warning must appear exactly when players were left out. The teams file is read
    // completely in each row, so it must add no unread line of its own.
    QCOMPARE(report.leftSomethingOut(), unreadPlayersLine > 0);
    QCOMPARE(report.teams.unreadTextLine, qsizetype(0));
    QCOMPARE(data->teams.find(1)->name, QStringLiteral("Lions"));
    QCOMPARE(data->teams.find(1)->squad[1], i16{2});
    if (highest > 0) {
        QCOMPARE(data->players.find(1)->forename, QStringLiteral("Ann"));
        QCOMPARE(data->players.find(2)->reserved, i16{36});
        // Saved, the mark is gone and the rest is the game's own form.
        QCOMPARE(playersFileBytes(*data).bytes, readAll(data->playersFilePath).sliced(3));
    }
}

void GameFilesLoad::byteOrderMarkOnlyAtTheStart() {
    auto data = std::make_unique<GameData>();
    const QByteArray mark = "\xEF\xBB\xBF";
    const LoadReport report =
        loadGameFromBytes(*data, tagged(1, 1) + mark + tagged(2, 2) + playersEnd(), teamsEnd());
    QCOMPARE(*data->players.find(1), expectedTagged(1, 1));
    QCOMPARE(data->highestPlayerNumber, i16{1});
    QCOMPARE(report.players.unreadTextLine, qsizetype(kPlayerRecordLines + 1));
}

// The smallest size that must be refused is one byte over the limit; the other row is far beyond
// it.
void GameFilesLoad::oversizeFileIsRefusedUnread_data() {
    QTest::addColumn<QString>("bigFile");
    QTest::addColumn<qint64>("size");
    QTest::newRow("players.dat one byte over") << "players.dat" << kGameFileSizeLimit + 1;
    QTest::newRow("teams.dat of 2 GB") << "teams.dat" << qint64(2) * 1024 * 1024 * 1024;
}

// The file is sparse: the disk holds none of it, and reading it whole would take its size in
// memory.
void GameFilesLoad::oversizeFileIsRefusedUnread() {
    QFETCH(QString, bigFile);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath(QStringLiteral("players.dat")), tagged(1, 9) + playersEnd()));
    QVERIFY(
        writeAll(dir.filePath(QStringLiteral("teams.dat")), teamRecord("New", 1, 1) + teamsEnd()));
    QFile big(dir.filePath(bigFile));
    // Opened for reading and writing, the file keeps the valid records already in it, and resize
    // only lengthens it. The refusal can therefore come from the size alone.
    QVERIFY(big.open(QIODevice::ReadWrite) && big.resize(size));
    big.close();
    auto data = std::make_unique<GameData>();
    pointAt(*data, dir.path());
    const LoadReport report = LoadGameFiles(*data);
    QVERIFY(!report.bothFilesOpened());
    const LoadReport::File& refused = bigFile == kPlayersFileName ? report.players : report.teams;
    QVERIFY(!refused.opened);
    // The file exists and must not be reported as missing, since that would lead to a different
    // message. The last check of this test looks for the same mistake in the text.
    QVERIFY(!refused.missing);
    // Holds for both rows: when teams.dat is the one refused, the good players.dat must not be
    // stored either.
    QCOMPARE(data->highestPlayerNumber, i16{0});
    QVERIFY(data->players.find(1)->surname.isEmpty());
    const QString message = gameNotReadMessage(report);
    QVERIFY2(message.startsWith(bigFile + QStringLiteral(" could not be read: it is ")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(" %1 bytes (").arg(size)), qPrintable(message));
    // True only for the 2 GB row, as the other size is exactly the limit plus 1. 2147483648 bytes
    // are divided by 1024 three times, which gives 2.0.
    if (size > kGameFileSizeLimit + 1)
        QVERIFY2(message.contains(QStringLiteral("(2.0 GB)")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Nothing was read")), qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("not found")));
}

// Supplies main for a program of its own, without an application object. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_APPLESS_MAIN(GameFilesLoad)
#include "tst_game_files_load.moc"

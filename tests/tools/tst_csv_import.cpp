// quilbo-data import: CSV in export's form read back into a game, run in the test's process.
#include "FixtureCopy.h"
#include "ToolRun.h"
#include "exchange/CsvImport.h"
#include "exchange/FieldValues.h"
#include "files/Windows1252.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quilbo;
using namespace quilbo::datatool;
using namespace quilbo::test;

namespace {

// Three players and two teams: names with commas, quotes and accents, codes 13 and 29 that both
// read "Namibia".
QString cleanGame() {
    // Tests that expect the import to write into the game copy this folder to a directory of their
    // own first; the others only load it or expect a refusal.
    return fixtureCopy(QStringLiteral("clean"));
}

// A game of the odd cases, saved as the editor saves: every byte from 0x80 to 0xFF in names, a
// name with "#", one with a comma and quotes, one with a carriage return, names that a
// spreadsheet takes for formulas, names that start with an apostrophe, a gap, codes outside the
// lists, a club that is no team, numbers at the ends of 16 bits, a blank team and a squad with gaps
// and numbers of no player.
std::unique_ptr<GameData> oddGame() {
    auto data = std::make_unique<GameData>();
    // Fills the record that the table already has for the number and returns its address, so that
    // a caller can go on to change single fields. Nationality and club start at 1, which leaves
    // the odd value as the only unusual thing about a player.
    const auto player = [&data](int number, const QString& forename, const QString& surname) {
        PlayerRecord& record = *data->players.find(number);
        record.number = static_cast<i16>(number);
        record.forename = forename;
        record.surname = surname;
        record.nationality = 1;
        record.club = 1;
        return &record;
    };
    // Eight players with 16 bytes each cover the 128 values: chunk 0 holds 0x80 to 0x8F, chunk 7
    // starts at 0x80 + 7 * 16 = 0xF0 and ends at 0xFF.
    for (int chunk = 0; chunk < 8; ++chunk) {
        QByteArray bytes;
        for (int i = 0; i < 16; ++i)
            bytes += char(0x80 + chunk * 16 + i);
        player(chunk + 1, QStringLiteral("B%1").arg(chunk), decodeWindows1252(bytes));
    }
    // In the game's files a "#" ends a text, as the "Neu#" in rowsOfNewNumbersCreateRecords shows,
    // so a name that holds one could be cut short there.
    player(9, QStringLiteral("#"), QStringLiteral("Hash#"));
    player(10, QStringLiteral("Ann, \"Jr\""), QStringLiteral("O\"Brien, \"Sr\""));
    // A carriage return can end a CSV line, so this name survives only if export quotes it and
    // import leaves quoted line ends alone.
    player(11, QStringLiteral("Line"), QStringLiteral("Carriage\rReturn"));
    player(12, QStringLiteral("=SUM(A1)"), QStringLiteral("+44 -1 @x\t"));
    // Import takes one leading apostrophe off a text cell. Export therefore has to put one more
    // before these names: written as it is, a lone apostrophe would come back as an empty name.
    player(16, QStringLiteral("'"), QStringLiteral("''Apostrophes"));
    // 13 is a gap: a blank record, as a save writes a number that holds no player.
    PlayerRecord* codes = player(14, QStringLiteral("Odd"), QStringLiteral("Codes"));
    // These codes have no text in the lists, so export can give no text for them. The number has
    // to carry the value through the CSV alone.
    codes->nationality = 40;
    codes->batHand = 2;
    codes->bowlType = 0;
    codes->fieldingPosition = -3;
    codes->club = 9;
    // The two ends of a signed 16-bit number; a conversion that is one too narrow at either end
    // would lose them.
    codes->reserved = -32768;
    codes->birthDate3 = 32767;
    player(15, QStringLiteral("Last"), QString());
    // The helper above fills records but not the count, so the highest number in use is set by
    // hand. It has to reach 16, the last player made.
    data->highestPlayerNumber = 16;

    // The values follow the order of the record's fields. Squad slots not listed become 0; among
    // those given, 0 is a gap and -4 and 2001 lie outside the player numbers 1 to 2000.
    TeamRecord& first = *data->teams.find(1);
    first = {QStringLiteral("Lions, \"North\""),
             QStringLiteral("#"),
             11,
             1,
             {1, 0, 3, -4, 2001},
             -32768,
             32767,
             0};
    data->teams.find(2)->number = 2; // a blank team between two others
    TeamRecord& third = *data->teams.find(3);
    // Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D, and A0 is a no-break space that
    // trimming could remove. All of them have to come back as the same bytes.
    third = {decodeWindows1252("\x81\x8D\x8F\x90\x9D\xA0\xFF"), QString(), 1, 3, {9, 10}, 1, 2, 3};
    // The counter stands two above the highest team: 3 gives 5 here, as team 5 gives 7 in
    // rowsOfNewNumbersCreateRecords.
    data->teamCounter = 5;
    return data;
}

// Empty bytes stand for a file that was not given, so the import gets a null pointer for it. A
// file that is given but empty cannot be tried this way; badInputWritesNothing does that through
// the command.
ImportResult importInto(GameData& data, const QByteArray& players, const QByteArray& teams = {}) {
    const CsvFile playersFile{QStringLiteral("players.csv"), players};
    const CsvFile teamsFile{QStringLiteral("teams.csv"), teams};
    return importCsv(data, players.isEmpty() ? nullptr : &playersFile,
                     teams.isEmpty() ? nullptr : &teamsFile);
}

// "3:surname" is the surname of player 3, "team 2:name" the name of team 2.
QString valueAt(const GameData& data, const QString& place) {
    // The place is split at its first colon. For a team, mid(5) skips "team " to reach the number.
    // The field found for the key is used without a check, so a row has to name a field that
    // exists; squad slots are read in cellsAreRead instead.
    const QString where = place.section(u':', 0, 0);
    const QString key = place.section(u':', 1);
    const FieldValue value =
        where.startsWith(QLatin1String("team "))
            ? valueOf(*data.teams.find(where.mid(5).toInt()), *comparedTeamField(key))
            : valueOf(*data.players.find(where.toInt()), *comparedPlayerField(key));
    // A field holds either text or a 16-bit number. Both become text here, so that the expected
    // values can stand in one list of strings.
    return std::holds_alternative<QString>(value) ? std::get<QString>(value)
                                                  : QString::number(std::get<i16>(value));
}

// Gives the bytes that a save would write, without touching the disk. Comparing them catches a
// change in any field that the file stores.
QByteArray savedPlayers(const GameData& data) {
    return playersFileBytes(data).bytes;
}
QByteArray savedTeams(const GameData& data) {
    return teamsFileBytes(data).bytes;
}

} // namespace

// The tests work on two levels. Some call importCsv on a game in memory through importInto, which
// shows single values and errors; the others run the whole command on a directory of their own,
// which adds exit codes, printed lines and the files written.
class CsvImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportThenImportGivesTheFilesBack_data();
    void exportThenImportGivesTheFilesBack();
    void onlyTheGivenColumnsChange();
    void cellsAreRead_data();
    void cellsAreRead();
    void rowsOfNewNumbersCreateRecords();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void manyErrorsAreListedUpToALimit();
    void findingsOfTheResultAreWarnings();
    void importWritesAsResaveDoes();
    void helpOfEachNewCommand_data();
    void helpOfEachNewCommand();
};

// The names select how the test prepares its game; one that the chain of comparisons there does
// not know would fall through to the "faults" case.
void CsvImport::exportThenImportGivesTheFilesBack_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("bundled sample") << "sample";
    QTest::newRow("full size: 2000 players, 500 teams") << "full";
    QTest::newRow("odd bytes in names, gaps, codes outside the lists") << "odd";
    QTest::newRow("every fault that check finds") << "faults";
}

// Exports a game once and imports the CSV twice, over a copy and into another directory. Both have
// to give the original files byte for byte, so neither export nor import may lose or tidy a value.
void CsvImport::exportThenImportGivesTheFilesBack() {
    QFETCH(QString, game);
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("original"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    for (const QString& folder : {original, copy, elsewhere})
        QVERIFY(QDir().mkpath(folder));
    // The comparison is by bytes, so each game has to start in the form that a save writes. The
    // faults fixture goes through resave for that reason; otherwise differences of layout alone
    // would fail the test.
    if (game == QLatin1String("sample"))
        QVERIFY(copyGame(QStringLiteral(QUILBO_SAMPLE_DIR), original));
    else if (game == QLatin1String("full"))
        QVERIFY(saveGameTo(original, *fullSizeGame()));
    else if (game == QLatin1String("odd"))
        QVERIFY(saveGameTo(original, *oddGame()));
    else // the fixture's files as the editor saves them
        QVERIFY(
            runTool({"resave", fixtureCopy(QStringLiteral("faults")), "--to", original}).exitCode ==
            0);
    const GameFiles files = gameFilesIn(original);

    const QString players = dir.filePath(QStringLiteral("players.csv"));
    const QString teams = dir.filePath(QStringLiteral("teams.csv"));
    QCOMPARE(runTool({"export", original, "--players", players, "--teams", teams}).exitCode, 0);
    // The copy takes the import in place, so the original stays as it was for the second import
    // and for the last comparison.
    QVERIFY(copyGame(original, copy));
    const ToolRun inPlace = runTool({"import", copy, "--players", players, "--teams", teams});
    // Exit code 1 counts as success here, because the odd and faulty games still give warnings
    // after an import that changed nothing.
    QVERIFY2(inPlace.exitCode == 0 || inPlace.exitCode == 1, inPlace.err.constData());
    QVERIFY(inPlace.out.contains("Imported: 0 players changed, 0 created; 0 teams changed, 0 "
                                 "created."));
    // Over the game itself, as resave writes it: the files it replaced kept as a backup.
    GameFiles withBackup = files;
    withBackup.entries.append(QStringLiteral("backups"));
    // The listing is compared in order, so the added name has to be sorted into its place.
    withBackup.entries.sort();
    QCOMPARE(gameFilesIn(copy), withBackup);

    const ToolRun toElsewhere =
        runTool({"import", original, "--players", players, "--teams", teams, "--to", elsewhere});
    QVERIFY2(toElsewhere.exitCode == 0 || toElsewhere.exitCode == 1, toElsewhere.err.constData());
    // No "backups" entry is expected here: the directory was empty, so the import replaced no
    // file.
    QCOMPARE(gameFilesIn(elsewhere), files);
    QCOMPARE(gameFilesIn(original), files);
}

void CsvImport::onlyTheGivenColumnsChange() {
    // The game is loaded twice, so that one object stays untouched as the reference while the
    // other takes the imports.
    const std::unique_ptr<GameData> before = loadGameFrom(cleanGame());
    const std::unique_ptr<GameData> data = loadGameFrom(cleanGame());

    // Rows that hold nothing but a number name a record and change nothing. Rows may also come in
    // any order, here 3 before 1.
    QVERIFY(importInto(*data, "number\r\n3\r\n1\r\n", "number\r\n2\r\n").ok());
    QCOMPARE(savedPlayers(*data), savedPlayers(*before));
    QCOMPARE(savedTeams(*data), savedTeams(*before));

    // Columns are found by their names and not by position: the teams' file has wealth before
    // number.
    const ImportResult result =
        importInto(*data, "number,batSkill\r\n2,33\r\n3,30\r\n", "wealth,number\r\n-5,2\r\n");
    QVERIFY(result.ok());
    QCOMPARE(result.counts.playersChanged, 1); // player 3 had 30 already
    QCOMPARE(result.counts.teamsChanged, 1);
    // The expected record is a full copy with a single field altered, so the comparison also
    // proves that each other field kept its value.
    PlayerRecord expected = *before->players.find(2);
    expected.batSkill = 33;
    QCOMPARE(*data->players.find(2), expected);
    QCOMPARE(*data->players.find(1), *before->players.find(1));
    QCOMPARE(*data->players.find(3), *before->players.find(3));
    TeamRecord expectedTeam = *before->teams.find(2);
    expectedTeam.wealth = -5;
    QCOMPARE(*data->teams.find(2), expectedTeam);
    QCOMPARE(*data->teams.find(1), *before->teams.find(1));
}

void CsvImport::cellsAreRead_data() {
    QTest::addColumn<QByteArray>("players");
    QTest::addColumn<QByteArray>("teams");
    QTest::addColumn<QStringList>("expected"); // "place=value", see valueAt
    // With semicolons between the cells a comma is ordinary text, so "Smith, Jr." needs no quotes
    // while "a;b" does. The byte-order mark must not become part of the first column's name.
    QTest::newRow("semicolons, a byte-order mark, CR LF")
        << QByteArray("\xEF\xBB\xBFnumber;surname;batSkill\r\n1;Smith, Jr.;45\r\n2;\"a;b\";7\r\n")
        << QByteArray() << QStringList{"1:surname=Smith, Jr.", "1:batSkill=45", "2:surname=a;b"};
    QTest::newRow("LF line ends, no line end at the end")
        << QByteArray("number,surname\n1,Lee\n2,Ng") << QByteArray()
        << QStringList{"1:surname=Lee", "2:surname=Ng"};
    QTest::newRow("CR line ends") << QByteArray("number,surname\r1,Lee\r2,Ng\r") << QByteArray()
                                  << QStringList{"1:surname=Lee", "2:surname=Ng"};
    // Inside quotes a doubled quotation mark stands for one: the second cell of the row reads
    // a,b;"c" in the end.
    QTest::newRow("quoted separators, quotes and a carriage return")
        << QByteArray("number,surname,forename\r\n1,\"a,b;\"\"c\"\"\",\"x\ry\"\r\n") << QByteArray()
        << QStringList{"1:surname=a,b;\"c\"", "1:forename=x\ry"};
    // The row "," has two empty cells. It is passed over, although an empty cell in a number
    // column is an error when the row holds something else.
    QTest::newRow("blank lines and a row of empty cells are left out")
        << QByteArray("number,batSkill\r\n\r\n1,45\r\n,\r\n\r\n") << QByteArray()
        << QStringList{"1:batSkill=45"};
    // -7.00 is accepted because its fraction is zero; badInputWritesNothing has 4.25 refused.
    QTest::newRow("blanks around numbers, signs, a whole number with a fraction")
        << QByteArray("number,batSkill,reserved\r\n 1 ,+45, -7.00\r\n") << QByteArray()
        << QStringList{"1:batSkill=45", "1:reserved=-7"};
    QTest::newRow("text cells are not trimmed") << QByteArray("number,surname\r\n1, Lee \r\n")
                                                << QByteArray() << QStringList{"1:surname= Lee "};
    // Only the first apostrophe goes: ''Tis becomes 'Tis, and a cell with a lone apostrophe
    // becomes an empty name. A +44 without one is taken as it stands.
    QTest::newRow("one leading apostrophe is taken off")
        << QByteArray("number,forename,surname\r\n1,'=SUM(A1),''Tis\r\n2,',+44\r\n") << QByteArray()
        << QStringList{"1:forename==SUM(A1)", "1:surname='Tis", "2:forename=", "2:surname=+44"};
    QTest::newRow("a code by its text alone")
        << QByteArray("number,nationalityText,batHandText\r\n1,England,Right Handed\r\n")
        << QByteArray("number,homeCountryText\r\n1,Bangladesh\r\n")
        << QStringList{"1:nationality=2", "1:batHand=0", "team 1:homeCountry=10"};
    // "Namibia" stands for both 13 and 29, so the text alone cannot decide. Player 3 keeps 29;
    // writing 13 there would change a record that the user had not edited.
    QTest::newRow("a text that two codes share keeps the code the record holds")
        << QByteArray("number,nationalityText\r\n3,Namibia\r\n2,Namibia\r\n1,Namibia\r\n")
        << QByteArray() << QStringList{"3:nationality=29", "2:nationality=13", "1:nationality=13"};
    // Code 40 has no text, so the empty cell beside it has to count as agreement. Otherwise the
    // export of such a player could not be imported again.
    QTest::newRow("code and text that agree, an empty text beside a code without entry")
        << QByteArray("number,bowlType,bowlTypeText,nationality,nationalityText\r\n1,7,None,40,"
                      "\r\n")
        << QByteArray() << QStringList{"1:bowlType=7", "1:nationality=40"};
    QTest::newRow("a text with an apostrophe before it")
        << QByteArray("number,nationalityText\r\n1,'England\r\n") << QByteArray()
        << QStringList{"1:nationality=2"};
    // Both files come in together, and team 2 is renamed by one of them. Player 1 gives the new
    // name and player 2 the old one, and both are accepted; an empty name passes beside club 7.
    QTest::newRow("club names as the import leaves them, or as they were")
        << QByteArray("number,club,clubName\r\n1,2,Tigers Renamed\r\n2,2,\"The \"\"Tigers\"\"\"\r\n"
                      "3,7,\r\n")
        << QByteArray("number,name\r\n2,Tigers Renamed\r\n")
        << QStringList{"1:club=2", "2:club=2", "3:club=7", "team 2:name=Tigers Renamed"};
    // Squad numbers are taken as given, even -4 and 2001, which are no player numbers.
    QTest::newRow("squad slots") << QByteArray()
                                 << QByteArray("number,squad1,squad20\r\n2,-4,2001\r\n")
                                 << QStringList{"team 2:squad1=-4", "team 2:squad20=2001"};
}

void CsvImport::cellsAreRead() {
    QFETCH(QByteArray, players);
    QFETCH(QByteArray, teams);
    QFETCH(QStringList, expected);
    const std::unique_ptr<GameData> data = loadGameFrom(cleanGame());
    const ImportResult result = importInto(*data, players, teams);
    // value(0) gives a default error when the list is empty, so building the message cannot read
    // past its end.
    QVERIFY2(result.ok(), qPrintable(importErrorLine(result.errors.value(0))));
    for (const QString& check : expected) {
        const QString place = check.section(u'=', 0, 0);
        // Without an end, section returns all that follows the first "=", including later ones:
        // "1:forename==SUM(A1)" gives the value "=SUM(A1)".
        const QString value = check.section(u'=', 1);
        if (place.contains(QLatin1String(":squad"))) {
            // Slots count from 1 in the column names and from 0 in the array, so squad20 is read
            // from index 19. The team's number is taken as a single digit, so a row here can only
            // name teams 1 to 9.
            const int slot = place.section(QStringLiteral(":squad"), 1).toInt();
            QCOMPARE(data->teams.find(place.mid(5, 1).toInt())->squad[slot - 1], value.toInt());
            continue;
        }
        QCOMPARE(valueAt(*data, place), value);
    }
}

void CsvImport::rowsOfNewNumbersCreateRecords() {
    QTemporaryDir dir;
    QVERIFY(copyGame(cleanGame(), dir.path()));
    const QString players = dir.filePath(QStringLiteral("new-players.csv"));
    const QString teams = dir.filePath(QStringLiteral("new-teams.csv"));
    // The new player names club 5 and the new team holds player 6. Each refers to a record that
    // the other file creates in the same import.
    QVERIFY(writeAll(players, "number,forename,surname,club\r\n6,Neu,Sechs,5\r\n"));
    QVERIFY(writeAll(teams, "number,name,squad1\r\n5,Fifth,6\r\n"));
    const ToolRun run = runTool({"import", dir.path(), "--players", players, "--teams", teams});
    // The columns not given start blank, which check tells, as it tells the gap before them.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.contains("Imported: 0 players changed, 1 created; 0 teams changed, 1 "
                             "created."));
    QVERIFY(run.out.contains("warning: players.dat: player 5: the number holds no player"));
    QVERIFY(run.out.contains("warning: players.dat: player 6 (Neu Sechs): Field skill is 0"));

    const std::unique_ptr<GameData> data = loadGameFrom(dir.path());
    QCOMPARE(data->highestPlayerNumber, 6);
    QCOMPARE(data->teamCounter, 7);
    const PlayerRecord& created = *data->players.find(6);
    QCOMPARE(created.surname, QStringLiteral("Sechs"));
    QCOMPARE(created.club, 5);
    QCOMPARE(created.batSkill, 0);
    QCOMPARE(data->teams.find(5)->name, QStringLiteral("Fifth"));
    QCOMPARE(data->teams.find(5)->squad[0], 6);
    // The records between are blank, as a save writes numbers that hold nothing.
    const QByteArray playersFile = readAll(dir.filePath(QStringLiteral("players.dat")));
    // A blank record is its number, three empty texts written as a lone "#" and 17 zeros, each on
    // its own line. The search starts with a line end before the 4, so that a number such as 14
    // cannot match.
    const QByteArray blankPlayer = "\r\n#\r\n#\r\n#\r\n" + QByteArray("0\r\n").repeated(17);
    QVERIFY(playersFile.contains("\r\n4" + blankPlayer + "5" + blankPlayer + "6\r\n#\r\nNeu#"));
    for (int team = 3; team <= 4; ++team) {
        // A default record with just its number set is the expected content of teams 3 and 4,
        // which fill the gap up to team 5.
        TeamRecord blank;
        blank.number = static_cast<i16>(team);
        QCOMPARE(*data->teams.find(team), blank);
    }
}

// Each row has one fault, so that the command gives exactly one error line and the total. The
// messages give the column as a number and as a spreadsheet's letter, with the column's name where
// the header is known.
void CsvImport::badInputWritesNothing_data() {
    QTest::addColumn<bool>("inTeams");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error"); // the error line after the file's name
    QTest::newRow("unknown column")
        << false << QByteArray("number,batskill\r\n1,3\r\n")
        << "line 1, column 2 (B): unknown column \"batskill\"; did you mean \"batSkill\"?";
    QTest::newRow("a column of the other file")
        << false << QByteArray("number,name\r\n1,x\r\n")
        << "line 1, column 2 (B): unknown column \"name\"; it is a column of the teams' file "
           "(--teams)";
    QTest::newRow("a column twice") << false << QByteArray("number,batSkill,batSkill\r\n1,2,3\r\n")
                                    << "line 1, column 3 (C): the column \"batSkill\" is given "
                                       "twice";
    QTest::newRow("no number column")
        << false << QByteArray("surname\r\nLee\r\n")
        << "line 1: the header has no column \"number\"; each row names its player by number";
    QTest::newRow("not a number") << false << QByteArray("number,batSkill\r\n1,4x\r\n")
                                  << "line 2, column 2 (B, batSkill): \"4x\" is not a number";
    QTest::newRow("not a whole number")
        << false << QByteArray("number,batSkill\r\n1,4.25\r\n")
        << "line 2, column 2 (B, batSkill): \"4.25\" is not a whole number";
    QTest::newRow("an empty number cell")
        << false << QByteArray("number,batSkill\r\n1,\r\n")
        << "line 2, column 2 (B, batSkill): the cell is empty; the column holds numbers";
    // 32768 is one past the largest signed 16-bit number; stored without this check it would turn
    // into -32768.
    QTest::newRow("a number outside 16 bits")
        << false << QByteArray("number,reserved\r\n1,32768\r\n")
        << "line 2, column 2 (B, reserved): \"32768\" is outside the numbers the game's files "
           "hold (-32768 to 32767)";
    QTest::newRow("a player number outside the table")
        << false << QByteArray("number,batSkill\r\n2001,4\r\n")
        << "line 2, column 1 (A, number): 2001 is no player number: the game numbers them 1 to "
           "2000";
    // The number is in the second column here, so the message has to follow the column's place and
    // not assume the first.
    QTest::newRow("a team number outside the table")
        << true << QByteArray("name,number\r\nX,0\r\n")
        << "line 2, column 2 (B, number): 0 is no team number: the game numbers them 1 to 500";
    QTest::newRow("a row given twice")
        << false << QByteArray("number,batSkill\r\n2,4\r\n3,5\r\n2,6\r\n")
        << "line 4, column 1 (A, number): player 2 has a row already, on line 2";
    QTest::newRow("an unknown code text")
        << false << QByteArray("number,batPositionText\r\n1,Keeper\r\n")
        << "line 2, column 2 (B, batPositionText): \"Keeper\" is no batting position of the "
           "game's list (Opener, Top Order, Middle Order, All Rounder, Late order, Tail Ender)";
    // Either cell could be the one that was edited, so the import does not choose between them.
    QTest::newRow("a code and its text that disagree")
        << false << QByteArray("number,nationality,nationalityText\r\n1,2,Australia\r\n")
        << "line 2, column 3 (C, nationalityText): \"Australia\" does not agree with the code 2 "
           "in column 2 (nationality), which stands for \"England\"; change both, or leave one of "
           "the two columns out";
    QTest::newRow("a club name that is not the club's")
        << false << QByteArray("number,club,clubName\r\n1,2,\"Lions, North\"\r\n")
        << "line 2, column 3 (C, clubName): \"Lions, North\" does not agree with the club 2 in "
           "column 2, which is \"The \\\"Tigers\\\"\"; a player moves with the column \"club\", "
           "and clubName may be left out";
    // The bytes C5 81 are one character in UTF-8, U+0141, which Windows-1252 does not have.
    QTest::newRow("a name the game's files cannot hold")
        << true << QByteArray("number,name\r\n1,\xC5\x81\x6F\x64\x7A\r\n")
        << "line 2, column 2 (B, name): the text holds \"\xC5\x81\" (U+0141), a character the "
           "game's files cannot hold";
    // Only a mark at the very start of the file is skipped; inside a cell it is text. It cannot be
    // seen, so the message writes it as an escape.
    QTest::newRow("a name that starts with a byte-order mark")
        << false << QByteArray("number,surname\r\n1,\xEF\xBB\xBFLee\r\n")
        << "line 2, column 2 (B, surname): the text holds \"\\uFEFF\" (U+FEFF), a character the "
           "game's files cannot hold";
    // A line feed inside quotes is read as part of the cell and then refused, whereas cellsAreRead
    // has a lone carriage return accepted.
    QTest::newRow("a name with a line feed")
        << false << QByteArray("number,surname\r\n1,\"a\r\nb\"\r\n")
        << "line 2, column 2 (B, surname): the text holds a line break, and a name is one line "
           "of the game's files";
    QTest::newRow("lines counted past a quoted line break")
        << false << QByteArray("number,surname,batSkill\r\n1,\"a\rb\",1\r\n2,x,y\r\n")
        << "line 4, column 3 (C, batSkill): \"y\" is not a number";
    QTest::newRow("a row with a cell too few") << false << QByteArray("number,batSkill\r\n1\r\n")
                                               << "line 2: the row has 1 cell, the header 2";
    // The missing mark is noticed only further on, but the message points to where the field
    // starts, which is the place to look.
    QTest::newRow("a quotation mark that is not closed")
        << false << QByteArray("number,surname\r\n1,\"Lee\r\n2,Ng\r\n")
        << "line 2, column 2 (B): the quoted field that starts here has no closing quotation "
           "mark";
    QTest::newRow("text after a closing quotation mark")
        << false << QByteArray("number,surname\r\n1,\"Lee\"x\r\n")
        << "line 2, column 2 (B): text follows the closing quotation mark of a quoted field; a "
           "quotation mark inside a quoted field is written twice";
    QTest::newRow("not UTF-8") << false << QByteArray("number,surname\r\n1,Jos\xE9\r\n")
                               << "line 2, column 2 (B): the text is not UTF-8; save the file as "
                                  "CSV in UTF-8";
    // The size is given because the text holds zero bytes; without it the QByteArray would end at
    // the first of them.
    QTest::newRow("UTF-16") << false << QByteArray("\xFF\xFEn\0u\0", 6)
                            << "line 1: the file is UTF-16 text; save it as CSV in UTF-8 instead";
    // A byte-order mark and a line end are bytes but no header, so the file still counts as empty.
    QTest::newRow("an empty file") << true << QByteArray("\xEF\xBB\xBF\r\n")
                                   << "line 1: the file is empty; it needs a header row of "
                                      "column names, as export writes it";
}

void CsvImport::badInputWritesNothing() {
    QFETCH(bool, inTeams);
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(copyGame(cleanGame(), dir.path()));
    const GameFiles before = gameFilesIn(dir.path());
    // The other file is sound and would change the game.
    const QString bad = QDir::toNativeSeparators(dir.filePath(QStringLiteral("bad.csv")));
    const QString sound = dir.filePath(QStringLiteral("sound.csv"));
    QVERIFY(writeAll(bad, csv));
    // The sound file changes a value for certain. If it were imported although the other file has
    // an error, the comparisons at the end would show it.
    QVERIFY(writeAll(sound, inTeams ? "number,batSkill\r\n1,1\r\n" : "number,wealth\r\n1,1\r\n"));
    const QString players = inTeams ? sound : bad;
    const QString teams = inTeams ? bad : sound;

    const ToolRun run = runTool({"import", dir.path(), "--players", players, "--teams", teams});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errLines(),
             (QStringList{bad + QStringLiteral(": ") + error,
                          "quilbo-data: nothing imported and no file written: 1 error in the CSV "
                          "(listed above)"}));
    QVERIFY(run.out.isEmpty());
    const GameFiles after = gameFilesIn(dir.path());
    // Both CSV files lie in the game's directory, so the listing cannot be compared with the one
    // taken before. Spelled out, it also shows that no backup folder was made.
    QCOMPARE(after.entries, (QStringList{"bad.csv", "players.dat", "sound.csv", "teams.dat"}));
    QCOMPARE(after.players, before.players);
    QCOMPARE(after.teams, before.teams);
}

void CsvImport::manyErrorsAreListedUpToALimit() {
    QByteArray csv = "number,batSkill\r\n";
    // Row numbers above the players of this game are no fault, as they would create records. The
    // only error in each row is therefore its "x".
    for (int row = 1; row <= 25; ++row)
        csv += QByteArray::number(row) + ",x\r\n";
    const std::unique_ptr<GameData> data = loadGameFrom(cleanGame());
    const QByteArray saved = savedPlayers(*data);
    // importCsv returns all 25 errors; the limit applies only to what the command prints. The game
    // in memory stays as it was, too.
    QCOMPARE(importInto(*data, csv).errors.size(), 25);
    QCOMPARE(savedPlayers(*data), saved);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.csv"));
    QVERIFY(writeAll(file, csv));
    const QStringList lines = runTool({"import", cleanGame(), "--players", file}).errLines();
    QCOMPARE(lines.size(), 22);
    QVERIFY(lines[19].endsWith(QStringLiteral("line 21, column 2 (B, batSkill): \"x\" is not a "
                                              "number")));
    QCOMPARE(lines[20], QStringLiteral("... and 5 more errors"));
    QVERIFY(lines[21].contains(QStringLiteral("25 errors in the CSV")));
}

void CsvImport::findingsOfTheResultAreWarnings() {
    QTemporaryDir dir;
    QVERIFY(copyGame(cleanGame(), dir.path()));
    const QString players = dir.filePath(QStringLiteral("p.csv"));
    // One row gives two findings: 61 is one above the range, and the club moves to 2 while the
    // squad of team 1 still holds the player. The import does not adjust the squad to match.
    QVERIFY(writeAll(players, "number,batSkill,club\r\n1,61,2\r\n"));
    const ToolRun run = runTool({"import", dir.path(), "--players", players});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outLines().mid(0, 3),
             (QStringList{"warning: players.dat: player 1 (José Smith, Jr.): is held by the "
                          "squad of team 1 (Lions, North), but club names team 2 (The \"Tigers\")",
                          "warning: players.dat: player 1 (José Smith, Jr.): Bat skill is 61, "
                          "outside the game's range 0 - 60",
                          "Imported: 1 players changed, 0 created; 0 teams changed, 0 created."}));
    // The value was written in spite of the warnings, without being brought into range.
    QCOMPARE(loadGameFrom(dir.path())->players.find(1)->batSkill, 61);
}

void CsvImport::importWritesAsResaveDoes() {
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game"));
    const QString destination = dir.filePath(QStringLiteral("destination"));
    QVERIFY(QDir().mkpath(game) && QDir().mkpath(destination));
    QVERIFY(copyGame(fixtureCopy(QStringLiteral("load")), game));
    const GameFiles before = gameFilesIn(game);
    const QString players = dir.filePath(QStringLiteral("p.csv"));
    QVERIFY(writeAll(players, "number,batSkill\r\n1,44\r\n"));

    // The load left records out: over the game's own files only with --force.
    const ToolRun refused = runTool({"import", game, "--players", players});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("quilbo-data: not imported: the files hold records or text "
                                  "that loading left out"),
             refused.err.constData());
    QCOMPARE(gameFilesIn(game), before);

    // Writing elsewhere needs no --force even though the load left records out, because the
    // original files remain.
    const ToolRun elsewhere = runTool({"import", game, "--players", players, "--to", destination});
    QCOMPARE(elsewhere.exitCode, 1);
    QCOMPARE(elsewhere.outLines().last(),
             QStringLiteral("Wrote %1/players.dat and %1/teams.dat.")
                 .arg(QDir::toNativeSeparators(QDir::cleanPath(destination))));
    QCOMPARE(gameFilesIn(game), before);
    QCOMPARE(loadGameFrom(destination)->players.find(1)->batSkill, 44);

    // With --force the game itself is written over. The next comparison shows that its players'
    // file is the same as the one written elsewhere.
    QCOMPARE(runTool({"import", game, "--players", players, "--force"}).exitCode, 1);
    QCOMPARE(gameFilesIn(game).players, gameFilesIn(destination).players);

    const ToolRun missing = runTool(
        {"import", game, "--players", players, "--to", dir.filePath(QStringLiteral("missing"))});
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.contains("is not an existing directory"));
    // Without --players or --teams there is nothing to import, and the command ends with an error
    // instead of writing the game again.
    QCOMPARE(runTool({"import", game}).exitCode, 2);
}

void CsvImport::helpOfEachNewCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");
    QTest::newRow("import")
        << "import"
        << "Usage: quilbo-data import DIR [--players FILE] [--teams FILE] [--to DEST]";
    QTest::newRow("diff") << "diff"
                          << "Usage: quilbo-data diff A B [--json] [--patch FILE]";
    QTest::newRow("apply") << "apply"
                           << "Usage: quilbo-data apply DIR PATCH [--to DEST] [--skip-conflicts]";
}

void CsvImport::helpOfEachNewCommand() {
    QFETCH(QString, command);
    QFETCH(QString, usage);
    const ToolRun run = runTool({command, "--help"});
    QCOMPARE(run.exitCode, 0);
    // Only the start is compared, so a usage line may go on with further options. The whole output
    // is the message when it does not match.
    QVERIFY2(run.out.startsWith(usage.toUtf8()), run.out.constData());
    QVERIFY(run.out.contains("Output: "));
    QVERIFY(run.out.contains("Exit status: 0 "));
    // The blanks around the name make sure that the general help lists it as an entry of its own
    // and does not merely use the word in a sentence.
    QVERIFY(runTool({"--help"}).out.contains("  " + command.toUtf8() + ' '));
}

QTEST_GUILESS_MAIN(CsvImport)
#include "tst_csv_import.moc"

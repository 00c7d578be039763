// Batch scripts on a small game built in memory: what each script changes, where each bad script
// fails and why, and the seed of the random numbers.
#include "exchange/BatchGame.h"
#include "exchange/BatchScript.h"
#include "exchange/GameDiff.h"

#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::datatool;

namespace {

// Runs batch scripts on the game of batchGame() without a window and compares the outcome as text.
// Most scripts pass through run(), which parses and executes in one call; errorTexts() and
// changeLines() then turn errors and changes into strings that the tables of expected results can
// hold. Those tables are built by the functions ending in _data, and the test of the same name
// runs once for each row. The seed matters just to scripts that use random, so it defaults to 1.
BatchRun run(const GameData& game, const QString& script, quint64 seed = 1) {
    return runBatchScript(parseBatchScript(script), game, seed);
}

// "LINE:COLUMN: reason" of each error.
QStringList errorTexts(const QList<BatchError>& errors) {
    QStringList texts;
    // The message is filled in last on purpose: arg() replaces the lowest marker left in the
    // string, so a percent sign with a digit inside the message would be taken for a marker if
    // another arg() followed.
    for (const BatchError& error : errors)
        texts.append(
            QStringLiteral("%1:%2: %3").arg(error.line).arg(error.column).arg(error.message));
    return texts;
}

// A failed run has no result to compare with the game, so it gives an empty list. Otherwise the
// lines are made from both games, which is why a renamed record appears under its new name beside
// its old value.
QStringList changeLines(const GameData& game, const BatchRun& done) {
    return done.result ? diffLines(done.changes, game, *done.result) : QStringList();
}

// Part of the message for an unknown field. The order counts as much as the names, as the message
// is compared letter for letter.
const QString kPlayerFieldList = QStringLiteral(
    "number, forename, surname, birthDate1, birthDate2, birthDate3, nationality, club, "
    "batPosition, batHand, batSkill, batAggression, bowlType, bowlHand, bowlSkill, bowlEconomy, "
    "fieldSkill, fieldingPosition, potential, reserved");

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data is not a test itself but fills the table
// for the slot without the ending. Renaming one of a pair means renaming the other.
class BatchScriptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptsAndTheirChanges_data();
    void scriptsAndTheirChanges();
    void blockCounts();
    void badScripts_data();
    void badScripts();
    void everyErrorOfAScriptIsTold();
    void anErrorInALaterBlockChangesNothing();
    void randomNumbersFollowTheSeed();
    void scriptFiles_data();
    void scriptFiles();
};

void BatchScriptTest::scriptsAndTheirChanges_data() {
    // QFETCH finds these columns by name and type, so both have to agree with the test function
    // that reads them.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("= on one number") << "players where number = 4\n    batSkill = 50"
                                     << QStringList{"player 4 (Dan Dean): batSkill 40 -> 50"};
    // 45 + 20 = 65 is cut to 60, and 40 + 20 = 60 needs no cut. Cal Cole has 59 but is no England
    // player and stays as he was.
    QTest::newRow("and, within range at the top")
        << "# England batsmen of 40 or more\n"
           "players where nationality = England and batSkill >= 40\n"
           "    batSkill += 20 within range\n"
        << QStringList{"player 1 (Ann Able): batSkill 45 -> 60",
                       "player 4 (Dan Dean): batSkill 40 -> 60"};
    // The same sum as in the row before, now left at 65: the range of a statistic is applied when
    // the script asks for it and not otherwise.
    QTest::newRow("without within range the sum goes past the range")
        << "players where number = 1\nbatSkill += 20"
        << QStringList{"player 1 (Ann Able): batSkill 45 -> 65"};
    // 1 - 10 = -9 is raised to 0, while 15 - 10 = 5 lies inside the range and is kept.
    QTest::newRow("-= within range at the bottom")
        << "players where number in (5, 6)\n    batSkill -= 10 within range"
        << QStringList{"player 5 (Eve Évans): batSkill 1 -> 0",
                       "player 6 (Fay Fox): batSkill 15 -> 5"};
    // The clause works with a plain = as well: 99 comes down to 20, the top of the range of
    // potential.
    QTest::newRow("= within range clamps a constant")
        << "players where number = 2\n  potential = 99 within range"
        << QStringList{"player 2 (Ben Baker): potential 8 -> 20"};
    // 45 * 1.1 = 49.5 and 15 * 1.1 = 16.5, exactly: halves go to the even neighbour.
    QTest::newRow("*= rounds a half to even")
        << "players where number in (1, 6)\n    batSkill *= 1.1"
        << QStringList{"player 1 (Ann Able): batSkill 45 -> 50",
                       "player 6 (Fay Fox): batSkill 15 -> 16"};
    // 45 / 2 = 22.5 goes down to 22 and 39 / 2 = 19.5 goes up to 20. Rounding halves upwards would
    // give 23 for the first.
    QTest::newRow("/= rounds a half to even")
        << "players where number in (1, 2)\n    batSkill /= 2"
        << QStringList{"player 1 (Ann Able): batSkill 45 -> 22",
                       "player 2 (Ben Baker): batSkill 39 -> 20"};
    // Dividing by 0.5 doubles: 59 / 0.5 = 118. Without within range the result may lie above 60.
    QTest::newRow("/= by a decimal") << "players where number = 3\n    batSkill /= 0.5"
                                     << QStringList{"player 3 (Cal Cole): batSkill 59 -> 118"};
    // Zeros in front of a number and at the end of its decimals are left out of the limit on
    // digits, so these read as 4 and 0.5. The 0.5 is then a half between 0 and 1 and goes to the
    // even 0.
    QTest::newRow("zeros that change nothing do not count")
        << "players where number = 0004.000000000000000000\n    batSkill = 000.500000000000"
        << QStringList{"player 4 (Dan Dean): batSkill 40 -> 0"};
    // A very small factor that is still accepted; one with more decimals is refused in
    // badScripts(). 40 times it is far below a half, so the result is 0.
    QTest::newRow("twelve digits") << "players where number = 4\n    batSkill *= 0.00000000001"
                                   << QStringList{"player 4 (Dan Dean): batSkill 40 -> 0"};
    // 44 - 1.5 = 42.5, which lies between 42 and 43 and goes to the even 42.
    QTest::newRow("-= a decimal, half to even")
        << "players where number = 4\n    bowlSkill -= 1.5"
        << QStringList{"player 4 (Dan Dean): bowlSkill 44 -> 42"};
    QTest::newRow("= a decimal rounds") << "players where number = 4\n    potential = 12.5"
                                        << QStringList{"player 4 (Dan Dean): potential 10 -> 12"};
    // Codes 13 and 29 both read Namibia, and Ben Baker has one while Cal Cole has the other.
    // Looking up the first match alone would miss Cal Cole.
    QTest::newRow("a code text shared by two codes matches both")
        << "players where nationality = Namibia\n    potential = 1"
        << QStringList{"player 2 (Ben Baker): potential 8 -> 1",
                       "player 3 (Cal Cole): potential 15 -> 1"};
    // The way to tell the two Namibias apart: by number, 29 leaves out Ben Baker with 13.
    QTest::newRow("a code number matches that code only")
        << "players where nationality = 29\n    potential = 1"
        << QStringList{"player 3 (Cal Cole): potential 15 -> 1"};
    // The negation covers both codes. Of the three Lions players, 13 and 29 drop out and Ann Able
    // with 2 remains; excluding just the first code would let Cal Cole through.
    QTest::newRow("!= a shared code text matches neither")
        << "players where nationality != Namibia and club = 1\n    potential = 1"
        << QStringList{"player 1 (Ann Able): potential 12 -> 1"};
    // A list may mix its forms: LB is 9 (Ann Able), OB is 8 (Cal Cole) and the plain 1 is Dan
    // Dean's code.
    QTest::newRow("in with texts, quoted texts and numbers")
        << "players where bowlType in (LB, \"OB\", 1)\n    potential = 0"
        << QStringList{"player 1 (Ann Able): potential 12 -> 0",
                       "player 3 (Cal Cole): potential 15 -> 0",
                       "player 4 (Dan Dean): potential 10 -> 0"};
    QTest::newRow("a code set by its text")
        << "players where number = 6\n    nationality = \"South Africa\""
        << QStringList{"player 6 (Fay Fox): nationality 1 (Australia) -> 6 (South Africa)"};
    // Cal Cole already holds 29, one of the two Namibias, so his code stays and no change is
    // listed. Fay Fox holds 1, no Namibia, and gets the first of them, 13.
    QTest::newRow("a shared code text keeps the code held, else takes the first")
        << "players where number in (3, 6)\n    nationality = Namibia"
        << QStringList{"player 6 (Fay Fox): nationality 1 (Australia) -> 13 (Namibia)"};
    QTest::newRow("a code set by its number")
        << "players where number = 6\n    bowlType = 7"
        << QStringList{"player 6 (Fay Fox): bowlType 3 (MF) -> 7 (None)"};
    // EVANS finds Évans although case and accent differ, and ay is found inside Fay.
    QTest::newRow("contains folds case and accents")
        << "players where surname contains \"EVANS\" or forename contains \"ay\"\n"
           "    potential = 5"
        << QStringList{"player 5 (Eve Évans): potential 20 -> 5",
                       "player 6 (Fay Fox): potential 0 -> 5"};
    // In contrast to contains, = respects case: dean does not match Dan Dean, so Cal Cole is the
    // one change.
    QTest::newRow("a text compared exactly")
        << "players where surname = \"Cole\" or surname = \"dean\"\n    potential = 5"
        << QStringList{"player 3 (Cal Cole): potential 15 -> 5"};
    // Two quotation marks inside a text stand for one. The list of changes writes them
    // differently, with a backslash before each, and its label shows the new surname unescaped.
    QTest::newRow("a text set, with a doubled quotation mark")
        << "players where number = 6\n    surname = \"Fox \"\"Jr\"\"\""
        << QStringList{"player 6 (Fay Fox \"Jr\"): surname \"Fox\" -> \"Fox \\\"Jr\\\"\""};
    // A bare word on the right is read as a field. The label already says Baker Baker because it
    // is taken from the changed game.
    QTest::newRow("a text from another field")
        << "players where number = 2\n    forename = surname"
        << QStringList{"player 2 (Baker Baker): forename \"Ben\" -> \"Baker\""};
    QTest::newRow("a number from another field")
        << "players where number = 2\n    bowlSkill = batSkill"
        << QStringList{"player 2 (Ben Baker): bowlSkill 25 -> 39"};
    QTest::newRow("and binds tighter than or")
        << "players where number = 1 or number = 2 and batSkill > 40\n    potential = 0"
        << QStringList{"player 1 (Ann Able): potential 12 -> 0"};
    // Ben Baker with 39 passes and Ann Able with 45 does not. Without the parentheses and would
    // bind first, and number = 1 alone would let Ann Able in.
    QTest::newRow("parentheses")
        << "players where (number = 1 or number = 2) and batSkill < 40\n    potential = 0"
        << QStringList{"player 2 (Ben Baker): potential 8 -> 0"};
    // Reads as (not number = 6) and batSkill < 20, which leaves Eve Évans with 1. If not reached
    // over the whole line, everyone but Fay Fox would match.
    QTest::newRow("not binds tightest")
        << "players where not number = 6 and batSkill < 20\n    potential = 9"
        << QStringList{"player 5 (Eve Évans): potential 20 -> 9"};
    // Numbers 1 to 5 meet the first comparison inside the parentheses, so the not leaves Fay Fox.
    QTest::newRow("not before parentheses")
        << "players where not (number < 6 or club = 1)\n    potential = 9"
        << QStringList{"player 6 (Fay Fox): potential 0 -> 9"};
    QTest::newRow("club by a team's name")
        << "players where club = \"Tigers\"\n    potential = 1"
        << QStringList{"player 4 (Dan Dean): potential 10 -> 1",
                       "player 5 (Eve Évans): potential 20 -> 1"};
    QTest::newRow("club 0 is no club") << "players where club = 0\n    potential = 1"
                                       << QStringList{"player 6 (Fay Fox): potential 0 -> 1"};
    QTest::newRow("teams") << "teams where wealth < 20\n    wealth = 20"
                           << QStringList{"team 1 (Lions): wealth 15 -> 20",
                                          "team 3 (Bears): wealth 5 -> 20"};
    // Tigers and Bears are both of England; tig is found in Tigers whatever the case, so Bears is
    // left. Two fields changed in one record give two lines.
    QTest::newRow("a team's code and text fields")
        << "teams where homeCountry = England and not name contains \"tig\"\n"
           "    abbreviation = \"BRS\"\n    homeCountry = India"
        << QStringList{"team 3 (Bears): abbreviation \"BEA\" -> \"BRS\"",
                       "team 3 (Bears): homeCountry 2 (England) -> 3 (India)"};
    // The first block brings Ann Able down to 10, and that is why the second finds her below 12.
    // On the untouched game, with 45, she would be missed.
    QTest::newRow("blocks see the blocks before them")
        << "players where number = 1\n    batSkill = 10\n"
           "players where batSkill < 12\n    potential = 0\n"
        << QStringList{"player 1 (Ann Able): batSkill 45 -> 10",
                       "player 1 (Ann Able): potential 12 -> 0",
                       "player 5 (Eve Évans): potential 20 -> 0"};
    // Pumas exists just because the first block made it. The player's line comes before the team's
    // although the team was changed first: the list follows the records, not the script.
    QTest::newRow("a team renamed by one block is named so in the next")
        << "teams where number = 2\n    name = \"Pumas\"\n"
           "players where club = \"Pumas\" and batSkill > 10\n    potential = 0\n"
        << QStringList{"player 4 (Dan Dean): potential 10 -> 0",
                       "team 2 (Pumas): name \"Tigers\" -> \"Pumas\""};
    // bowlSkill copies the 30 set one line earlier, not the 40 from before or the 31 from after.
    // batSkill is listed once, from its first value to its last, without the 30 in between.
    QTest::newRow("each edit sees the lines before it")
        << "players where number = 4\n    batSkill = 30\n    bowlSkill = batSkill\n"
           "    batSkill += 1\n"
        << QStringList{"player 4 (Dan Dean): batSkill 40 -> 31",
                       "player 4 (Dan Dean): bowlSkill 44 -> 30"};
    // Windows line endings, a comment behind a header or an edit, and an edit at the left margin
    // are all accepted: indentation carries no meaning.
    QTest::newRow("comments, blank lines, CR LF, no indentation")
        << "# header\r\n\r\nplayers where number = 6 # Fay\r\nbatSkill = 16 # up one\r\n\r\n"
        << QStringList{"player 6 (Fay Fox): batSkill 15 -> 16"};
    QTest::newRow("every player, without where")
        << "players\n    fieldSkill = 21"
        << QStringList{"player 1 (Ann Able): fieldSkill 20 -> 21",
                       "player 2 (Ben Baker): fieldSkill 20 -> 21",
                       "player 3 (Cal Cole): fieldSkill 20 -> 21",
                       "player 4 (Dan Dean): fieldSkill 20 -> 21",
                       "player 5 (Eve Évans): fieldSkill 20 -> 21",
                       "player 6 (Fay Fox): fieldSkill 20 -> 21"};
    // Tigers match, but their wealth is 40 already. Changes are differences between the two games,
    // so an edit without effect is not listed.
    QTest::newRow("values already held change nothing")
        << "teams where number = 2\n    wealth = 40" << QStringList{};
    QTest::newRow("negative numbers") << "players where batSkill > -1 and number = 5\n"
                                         "    birthDate1 = -3"
                                      << QStringList{"player 5 (Eve Évans): birthDate1 1 -> -3"};
}

void BatchScriptTest::scriptsAndTheirChanges() {
    QFETCH(QString, script);
    QFETCH(QStringList, changes);
    // Built anew for each row, so no row can see what an earlier script did.
    const std::unique_ptr<GameData> game = test::batchGame();
    const GameData before = *game;
    const BatchRun done = run(*game, script);
    // Comparing lists instead of asking for success prints the unexpected messages when a row
    // fails.
    QCOMPARE(errorTexts(done.errors), QStringList());
    QCOMPARE(changeLines(*game, done), changes);
    // The game itself is left as it was: the changes are in the copy.
    QCOMPARE(game->players.find(1)->batSkill, before.players.find(1)->batSkill);
    QCOMPARE(game->teams.find(2)->name, before.teams.find(2)->name);
}

void BatchScriptTest::blockCounts() {
    const std::unique_ptr<GameData> game = test::batchGame();
    // Three blocks with three outcomes: the first changes its three players, the second matches no
    // team, and the third matches all three teams but sets the support of 30 they already have.
    const BatchRun done = run(*game, QStringLiteral("players where club = 1\n  potential += 1\n"
                                                    "# nothing to do\n"
                                                    "teams where wealth > 100\n  wealth = 100\n"
                                                    "teams\n  support = 30\n"));
    QVERIFY(done.ok());
    QCOMPARE(done.blocks.size(), std::size_t(3));
    QCOMPARE(done.blocks[0].block.line, 1);
    QCOMPARE(done.blocks[0].block.header, QStringLiteral("players where club = 1"));
    QCOMPARE(done.blocks[0].matched, 3);
    QCOMPARE(done.blocks[1].block.line, 4);
    QCOMPARE(done.blocks[1].block.record, RecordKind::Team);
    QCOMPARE(done.blocks[1].matched, 0);
    // Every team of teams.dat, whether or not the edit changes it.
    QCOMPARE(done.blocks[2].matched, 3);
    // All three come from the first block, where potential goes from 12 to 13, 8 to 9 and 15 to
    // 16. A match without a change adds nothing here.
    QCOMPARE(done.changes.changes.size(), std::size_t(3));
    QCOMPARE(done.changedRecordCount(), 3);
}

void BatchScriptTest::badScripts_data() {
    QTest::addColumn<QString>("script");
    // Written as line, column and message, both numbers counting from 1. A script must contain
    // exactly one mistake, as badScripts() compares all its errors with this one text.
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown field") << "players\n  batskil = 3"
                                   << "2:3: unknown field \"batskil\" of players; the fields of "
                                      "players are " +
                                          kPlayerFieldList;
    QTest::newRow("a field of the other kind")
        << "teams where batSkill > 3\n  wealth = 1"
        << "1:13: batSkill is a field of players, and this block is of teams, whose fields are "
           "name, abbreviation, homeCountry, number, reputation, wealth, support";
    QTest::newRow("a code's text column")
        << "players where nationalityText = \"England\"\n  potential = 1"
        << "1:15: nationalityText is the text of nationality: use nationality with the text, as "
           "in nationality = \"England\"";
    QTest::newRow("the squad") << "teams\n  squad3 = 4"
                               << "2:3: the squad cannot be used in a batch: squads change "
                                  "through the squad commands and the tables";
    // The list in the message shows a shared text once, so Namibia stands in it a single time
    // though two codes have it. The spellings have to stay as they are, because the text is
    // compared letter for letter.
    QTest::newRow("unknown code text")
        << "players where nationality = Englnd\n  potential = 1"
        << "1:29: \"Englnd\" is no nationality of the game's list (Australia, England, India, New "
           "Zealand, Pakistan, South Africa, Sri Lanka, West Indies, Zimbabwe, Bangladesh, Kenya, "
           "Holland, Namibia, Canada, Scotland, Ireland, Argentina, Bermuda, Denmark, Fiji, E&C "
           "Africa, France, Germany, Gibraltar, Hong Kong, Isrel, Italy, Malaysia, Nepal, Papau "
           "New Guinea, Singapore, Uganda, USA, West Africa, Afghanistan, Bahrain, Brunei, China)";
    QTest::newRow("unknown code text set")
        << "players\n  bowlType = \"Leg break\""
        << "2:14: \"Leg break\" is no bowling type of the game's list (F, FM, MF, M, SLA, SLC, "
           "None, OB, LB)";
    QTest::newRow("unknown team name") << "players where club = \"Pumas\"\n  potential = 1"
                                       << "1:22: no team of the game is named \"Pumas\"";
    // Tigers is a team of the game and still refused: the name of a team needs quotation marks,
    // unlike a code text such as England.
    QTest::newRow("a team's name unquoted")
        << "players where club = Tigers\n  potential = 1"
        << "1:22: a team's name is written in quotation marks, as in club = \"Tigers\"";
    QTest::newRow("not a number in a condition")
        << "players where batSkill >= forty\n  potential = 1"
        << "1:27: \"forty\" is not a number";
    // Quotation marks make a text, even around a digit, and arithmetic does not convert it.
    QTest::newRow("not a number in an edit") << "players\n  batSkill += \"3\""
                                             << "2:15: \"3\" is not a number";
    // The digits and the letter are read as one word, so the message shows 12a and points at its
    // start, not at the a.
    QTest::newRow("digits and letters") << "players\n  batSkill = 12a"
                                        << "2:14: \"12a\" is not a number";
    // In an edit a bare word could have been a field, as in bowlSkill = batSkill, so the message
    // names both possibilities. In a condition, above, it speaks of a number alone.
    QTest::newRow("neither a number nor a field") << "players\n  batSkill = fourty"
                                                  << "2:14: \"fourty\" is neither a number nor a "
                                                     "field of players";
    QTest::newRow("too many digits") << "players\n  batSkill *= 1.0000000000001"
                                     << "2:15: 1.0000000000001 has more than 12 digits";
    // Zeros behind the decimal point count when a digit other than zero follows them, since they
    // are part of the value.
    QTest::newRow("a fraction of too many digits")
        << "players\n  batSkill *= 0.0000000000001"
        << "2:15: 0.0000000000001 has more than 12 digits";
    // Errors about an operator that does not suit its field point at the operator: two spaces,
    // seven letters and a space put += at column 11.
    QTest::newRow("+= on a text") << "players\n  surname += 3"
                                  << "2:11: += does arithmetic on numbers; surname is a text";
    QTest::newRow("*= on a code")
        << "players\n  nationality *= 2"
        << "2:15: *= does arithmetic on numbers; nationality is a code: set it with =";
    QTest::newRow("contains on a number")
        << "players where batSkill contains \"4\"\n  potential = 1"
        << "1:24: contains looks for a text in a text field; batSkill is a number";
    QTest::newRow("< on a text")
        << "players where surname < \"M\"\n  potential = 1"
        << "1:23: < compares numbers; surname is a text: compare it with =, !=, in or contains";
    // Order comparisons are allowed on a code when its number is given; the refusal is for the
    // text.
    QTest::newRow("< with a code's text")
        << "players where nationality < England\n  potential = 1"
        << "1:27: < compares numbers; give nationality by its number";
    QTest::newRow("a text unquoted") << "players\n  surname = Smith"
                                     << "2:13: surname is a text, written in quotation marks, "
                                        "as in surname = \"Smith\"";
    QTest::newRow("a text from a number field")
        << "players\n  surname = batSkill"
        << "2:13: surname is a text and batSkill is a number; a field takes the value of a field "
           "of its kind";
    // The file format decides which letters a text may have: É is accepted elsewhere in these
    // tests, Ł is not.
    QTest::newRow("a name the files cannot hold")
        << "players where number = 1\n  surname = \"Łukasz\""
        << "2:13: the text holds \"Ł\" (U+0141), a character the game's files cannot hold";
    QTest::newRow("within range without a range")
        << "teams\n  wealth = 5 within range"
        << "2:14: wealth has no range in the game; within range goes with the statistics "
           "(batSkill, batAggression, bowlSkill, bowlEconomy, fieldSkill, potential)";
    // The missing word is reported just past the end of the line, at column 23 after 22
    // characters. Other errors about an incomplete line are placed the same way.
    QTest::newRow("within without range") << "players\n  batSkill += 1 within"
                                          << "2:23: expected range after within";
    QTest::newRow("number cannot be set") << "players\n  number = 3"
                                          << "2:3: number cannot be set: a record keeps its "
                                             "number";
    // Membership is stored twice, in the player's club and in the team's squad. Setting the club
    // alone would leave the two in disagreement.
    QTest::newRow("club cannot be set")
        << "players where club = 0\n  club = 2"
        << "2:3: club cannot be set: a player changes club through the squad commands and the "
           "tables";
    // Points at the second number, the one that makes the span run backwards. 20 starts at column
    // 22, the two dots at 24 and 10 at 26.
    QTest::newRow("random the wrong way round")
        << "players\n  potential = random 20..10"
        << "2:26: random 20..10 goes from the lower number to the higher";
    // The number has to end before the two dots, so 1.5..3 splits into 1.5 and 3 instead of
    // failing as one malformed number.
    QTest::newRow("random of decimals") << "players\n  potential = random 1.5..3"
                                        << "2:22: random takes whole numbers, not 1.5";
    QTest::newRow("random without ..") << "players\n  potential = random 1 3"
                                       << "2:24: expected .. between the two numbers of random, "
                                          "as in random 10..20";
    QTest::newRow("random of a text") << "players\n  surname = random 1..3"
                                      << "2:13: random gives numbers; surname is a text";
    QTest::newRow("random beyond 16 bits") << "players\n  potential = random 0..40000"
                                           << "2:25: 40000 does not fit 16 bits (-32768 to 32767)";
    QTest::newRow("division by zero") << "players\n  batSkill /= 0.0"
                                      << "2:15: division by zero";
    // 40 * 1000 = 40000 is above 32767. This cannot be seen in the script alone, so it is found
    // while running, and the message names the record that caused it.
    QTest::newRow("result outside 16 bits")
        << "players where number = 4\n  batSkill *= 1000"
        << "2:12: batSkill would be 40000 for player 4 (Dan Dean), which does not fit 16 bits "
           "(-32768 to 32767)";
    // Ann Able, Cal Cole and Dan Dean match and all overflow. The first is described with her
    // value and the other two are counted, so one edit gives one error however many records it
    // fails on.
    QTest::newRow("result outside 16 bits on several records")
        << "players where batSkill >= 40\n  batSkill *= 1000"
        << "2:12: batSkill would be 45000 for player 1 (Ann Able), which does not fit 16 bits "
           "(-32768 to 32767); so would it for 2 more players";
    // Reported at the opening mark, column 25, not at the end of the line, and the text does not
    // run on into the next line.
    QTest::newRow("no closing quotation mark") << "players where surname = \"Able\n  potential = 1"
                                               << "1:25: the text has no closing quotation mark";
    QTest::newRow("unexpected character") << "players\n  batSkill = 3;"
                                          << "2:15: unexpected character \";\"";
    QTest::newRow("something after the edit")
        << "players\n  batSkill = 3 potential = 4"
        << "2:16: unexpected \"potential\" after the edit; an edit is one field on a line";
    QTest::newRow("an edit before any block")
        << "  batSkill = 3\nplayers\n  potential = 1"
        << "1:3: an edit needs a block before it: start the script with a line players or teams";
    // Keywords are case-sensitive. The edit under the refused header is not reported as well, so a
    // misspelt header costs one message and not one per line.
    QTest::newRow("a keyword in capitals") << "Players where batSkill > 3\n  potential = 1"
                                           << "1:1: a block starts with players or teams, in "
                                              "lower case";
    // A comment is no edit, so the block is empty; the error is placed on its header.
    QTest::newRow("a block without edits") << "players where number = 1\n# nothing\n"
                                           << "1:1: the block has no edits: write them on the "
                                              "lines after it";
    QTest::newRow("an empty script") << "# only a comment\n\n"
                                     << "1:1: the script has no blocks: start one with a line "
                                        "players or teams";
    QTest::newRow("where without a condition") << "players where\n  potential = 1"
                                               << "1:14: where needs a condition after it";
    QTest::newRow("something else after players")
        << "players with batSkill > 3\n  potential = 1"
        << "1:9: expected where or the end of the line after players, not \"with\"";
    // The header has 39 characters, so the missing parenthesis is reported at column 40, where it
    // could have been written.
    QTest::newRow("a parenthesis not closed")
        << "players where (number = 1 or number = 2\n  potential = 1"
        << "1:40: expected ) or a word that joins comparisons, not the end of the line";
    QTest::newRow("a comparison without operator")
        << "players where batSkill 40\n  potential = 1"
        << "1:24: expected =, !=, <, <=, >, >=, in or contains after batSkill, not \"40\"";
    QTest::newRow("two comparisons without a word between")
        << "players where number = 1 number = 2\n  potential = 1"
        << "1:26: expected and, or or the end of the line, not \"number\"";
    QTest::newRow("a list not closed") << "players where number in (1, 2\n  potential = 1"
                                       << "1:30: expected , or ) in the list, not the end of the "
                                          "line";
    QTest::newRow("a keyword as a field") << "players where and = 3\n  potential = 1"
                                          << "1:15: expected a field, not the word and";
    // One comparison more than allowed. With its joining word each takes 14 characters, and 14
    // more stand before the first, so number 1001 starts at 14 + 1000 * 14 + 1 = 14015.
    QTest::newRow("too many comparisons")
        << "players where " + QStringList(1001, QStringLiteral("number = 1")).join(" or ") +
               "\n  potential = 1"
        << "1:14015: the condition holds more than 1000 comparisons; a list of values goes in "
           "one: FIELD in (...)";
    // The parentheses start at column 15, and the 65th, the first beyond the limit of 64, is at 15
    // + 64 = 79. It is reported there, without reading on to the comparison.
    QTest::newRow("parentheses nested too deep")
        << "players where " + QString(70, u'(') + "number = 1" + QString(70, u')') +
               "\n  potential = 1"
        << "1:79: the condition nests more than 64 parentheses and nots";
}

void BatchScriptTest::badScripts() {
    QFETCH(QString, script);
    QFETCH(QString, error);
    const std::unique_ptr<GameData> game = test::batchGame();
    const BatchRun done = run(*game, script);
    // Joined without a separator, so one error reads as itself while a second would run into it
    // and fail the row.
    QCOMPARE(errorTexts(done.errors).join(QString()), error);
    // On an error there is neither a changed game nor a list of changes, so a caller has nothing
    // it could apply by mistake.
    QVERIFY(!done.result);
    QVERIFY(done.changes.isEmpty());
}

void BatchScriptTest::everyErrorOfAScriptIsTold() {
    const BatchProgram program = parseBatchScript(
        QStringLiteral("players where batSkil > 3\n  potential = 1\n  potential += \"x\"\n"
                       "teams\n  wealth = 5\n  name = 3\n"));
    QCOMPARE(errorTexts(program.errors()),
             (QStringList{"1:15: unknown field \"batSkil\" of players; the fields of players are " +
                              kPlayerFieldList,
                          "3:16: \"x\" is not a number",
                          "6:10: name is a text, written in quotation marks, as in name = "
                          "\"Smith\""}));
    // A file name holding "%2" is shown as it is.
    QCOMPARE(batchErrorLine(QStringLiteral("100%2.quilbo-batch"), program.errors().last()),
             QStringLiteral("100%2.quilbo-batch:6:10: name is a text, written in quotation "
                            "marks, as in name = \"Smith\""));
}

void BatchScriptTest::anErrorInALaterBlockChangesNothing() {
    const std::unique_ptr<GameData> game = test::batchGame();
    // A percent sign with a digit in the data tests how the message is put together: filling in
    // values one after another could take it for a marker.
    game->players.find(1)->surname = QStringLiteral("Able %4"); // shown as it is
    // The second block starts from the 5 that the first one set, and 5 * 10000 = 50000 does not
    // fit. From the original 45 the message would say 450000.
    const BatchRun done = run(*game, QStringLiteral("players\n  batSkill = 5\n"
                                                    "players where number = 1\n"
                                                    "  batSkill *= 10000\n"));
    QCOMPARE(errorTexts(done.errors),
             QStringList{"4:12: batSkill would be 50000 for player 1 (Ann Able %4), which does "
                         "not fit 16 bits (-32768 to 32767)"});
    // The first block had worked, but its changes are given up with the rest: a script takes
    // effect as a whole or not at all.
    QVERIFY(!done.result);
    // The counts of matched records are dropped too, including those of the first block.
    QVERIFY(done.blocks.empty());
}

void BatchScriptTest::randomNumbersFollowTheSeed() {
    const std::unique_ptr<GameData> game = test::batchGame();
    // Parsed once and run with several seeds below, which works because the seed belongs to the
    // run and not to the program.
    const BatchProgram program =
        parseBatchScript(QStringLiteral("players where number != 3\n  potential = random 10..20\n"
                                        "  birthDate1 = random -2..2\n"));
    // This is known from the parsed script alone, before a run.
    QVERIFY(program.drawsRandomNumbers());
    QVERIFY(!parseBatchScript(QStringLiteral("players\n  potential = 3")).drawsRandomNumbers());

    // Gives twelve numbers for a seed, two per player in record order: potential at the even
    // places and birthDate1 at the odd ones. The loop below relies on this layout. Each call
    // starts from the same unchanged game.
    const auto values = [&](quint64 seed) {
        const BatchRun done = runBatchScript(program, *game, seed);
        QList<int> drawn;
        for (int number = 1; number <= 6; ++number) {
            drawn.append(done.result->players.find(number)->potential);
            drawn.append(done.result->players.find(number)->birthDate1);
        }
        return drawn;
    };
    const QList<int> first = values(20261218);
    // The same seed gives the same numbers on a second run, so no state is carried over from one
    // run to the next.
    QCOMPARE(values(20261218), first);
    QVERIFY(values(20261219) != first);
    for (int i = 0; i < first.size(); i += 2) {
        // i / 2 + 1 turns a place in the list back into a player's number; i = 4 gives 3, Cal
        // Cole, whom the script leaves out. He keeps the 15 and 1 of batchGame().
        if (i / 2 + 1 == 3) { // not matched: as it was
            QCOMPARE(first[i], 15);
            QCOMPARE(first[i + 1], 1);
            continue;
        }
        // Both ends of the span can be drawn: 10..20 has 11 possible values, and -2..2 has 5, zero
        // and negative numbers among them.
        QVERIFY2(first[i] >= 10 && first[i] <= 20, qPrintable(QString::number(first[i])));
        QVERIFY2(first[i + 1] >= -2 && first[i + 1] <= 2,
                 qPrintable(QString::number(first[i + 1])));
    }
    // The same numbers on every machine: mt19937_64 seeded with 42, each output mapped to the
    // span by its remainder (outputs below 2^64 mod span drawn again), in record-number order,
    // then line order.
    const BatchRun golden = runBatchScript(program, *game, 42);
    QList<int> drawn;
    // Player 3 is skipped, as the script does not match him and he has no drawn values.
    for (int number : {1, 2, 4, 5, 6})
        drawn << golden.result->players.find(number)->potential
              << golden.result->players.find(number)->birthDate1;
    // Pairs for the players 1, 2, 4, 5 and 6. The first pair, 12 and 2, stands for remainder 2 in
    // a span of 11 from 10 and remainder 4 in a span of 5 from -2. A change of generator, mapping
    // or drawing order shows up here, and it would alter what a seed noted by a user gives.
    QCOMPARE(drawn, (QList<int>{12, 2, 19, 0, 15, 1, 17, 2, 11, 0}));
}

void BatchScriptTest::scriptFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Empty for bytes that decode. In a row with an error it is the text that is empty, so a file
    // is taken whole or not at all.
    QTest::addColumn<QString>("error");
    QTest::newRow("UTF-8") << QByteArray("players where surname = \"\xC3\x89vans\"\n")
                           << QString::fromUtf8("players where surname = \"Évans\"\n") << "";
    // The three bytes EF BB BF that some editors put first are dropped; left in, they would stand
    // before the first keyword.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFteams\n") << "teams\n"
                                     << "";
    QTest::newRow("Windows-1252") << QByteArray("teams\r\n  name = \"\xC9vans\"\r\n") << ""
                                  << "2:11: the line is not UTF-8 text; save the script as UTF-8";
    QTest::newRow("cut short at the end") << QByteArray("teams\n\xC3") << ""
                                          << "2:1: the line is not UTF-8 text; save the script "
                                             "as UTF-8";
}

void BatchScriptTest::scriptFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const BatchScriptText decoded = decodeBatchScript(bytes);
    QCOMPARE(decoded.text, text);
    // The error is optional and is read just when there is one; its absence becomes an empty
    // string, so one comparison serves both kinds of row.
    QCOMPARE(decoded.error ? errorTexts({*decoded.error}).join(QString()) : QString(), error);
}

// Runs with a core application and no GUI, so these tests need no display.
QTEST_GUILESS_MAIN(BatchScriptTest)
#include "tst_batch_script.moc"

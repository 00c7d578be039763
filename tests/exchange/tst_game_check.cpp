// The checks and the CSV fields of quilbo-data, called directly on games built in memory.
#include "exchange/CsvExport.h"
#include "exchange/FieldValues.h"
#include "exchange/GameCheck.h"
#include "model/SquadOperations.h"

#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::datatool;

namespace {

// Team 1 "Lions" holding players 1 to `players`, each sound and with club 1.
std::unique_ptr<GameData> soundGame(int players) {
    // The records found below are used without a null check, and the squad is filled without a
    // bounds check, so `players` must not exceed the number of squad slots. The tests here pass 1,
    // 4 or 20, and 20 fills the squad.
    auto data = std::make_unique<GameData>();
    TeamRecord& team = *data->teams.find(1);
    team.name = QStringLiteral("Lions");
    team.abbreviation = QStringLiteral("LIO");
    team.homeCountry = 1;
    team.number = 1;
    for (int n = 1; n <= players; ++n) {
        PlayerRecord& player = *data->players.find(n);
        player.number = static_cast<i16>(n);
        player.forename = QStringLiteral("Ann");
        player.surname = QStringLiteral("Able %1").arg(n);
        // The nationality codes start at 1, so leaving this at 0 would itself give a finding.
        player.nationality = 1;
        player.club = 1;
        player.batPosition = 1;
        player.batSkill = 30;
        player.batAggression = 10;
        player.bowlType = 1;
        player.bowlSkill = 30;
        player.bowlEconomy = 10;
        // The range of field skill starts at 10 rather than 0, so it needs a real value even in a
        // game where nothing else matters.
        player.fieldSkill = 20;
        player.fieldingPosition = 1;
        player.potential = 10;
        // Players count from 1 and slots from 0: player 4 sits in squad[3].
        team.squad[n - 1] = static_cast<i16>(n);
    }
    data->highestPlayerNumber = static_cast<i16>(players);
    // The counter goes with the teams in use: 3 with team 1 alone, and soundMendsOfFindings raises
    // it to 4 when it adds team 2.
    data->teamCounter = 3;
    return data;
}

// Turns a field name from the test table into a pointer to the member, so that one test body can
// set whichever field a row names. A name missing from the list gives nullptr, which the caller
// must check before using it.
i16 PlayerRecord::*playerField(const QString& name) {
    static const QList<std::pair<QString, i16 PlayerRecord::*>> fields = {
        {"batSkill", &PlayerRecord::batSkill},
        {"batAggression", &PlayerRecord::batAggression},
        {"bowlSkill", &PlayerRecord::bowlSkill},
        {"bowlEconomy", &PlayerRecord::bowlEconomy},
        {"fieldSkill", &PlayerRecord::fieldSkill},
        {"potential", &PlayerRecord::potential},
        {"nationality", &PlayerRecord::nationality},
        {"batPosition", &PlayerRecord::batPosition},
        {"batHand", &PlayerRecord::batHand},
        {"bowlType", &PlayerRecord::bowlType},
        {"bowlHand", &PlayerRecord::bowlHand},
        {"fieldingPosition", &PlayerRecord::fieldingPosition},
    };
    for (const auto& [fieldName, field] : fields) {
        if (fieldName == name)
            return field;
    }
    return nullptr;
}

// Keeps the order of the findings and drops those of other kinds, so a test can look at one check
// while the same game also sets off others.
QStringList messagesOfKind(const QList<Finding>& findings, const QString& kind) {
    QStringList messages;
    for (const Finding& finding : findings) {
        if (finding.kind == kind)
            messages.append(finding.message);
    }
    return messages;
}

} // namespace

// The record tests build a fresh sound game, spoil a small part of it and compare what
// recordFindings reports. The mend tests pass those findings on to soundMends, and one of them
// goes further to mendedPlayers. The CSV tests need no game: they compare a text with the field or
// cell made from it.
class GameCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void soundGameHasNoFinding();
    void statisticsAndCodesAtTheirLimits_data();
    void statisticsAndCodesAtTheirLimits();
    void emptySlotsBeforeFilledOnes_data();
    void emptySlotsBeforeFilledOnes();
    void soundMendsOfFindings_data();
    void soundMendsOfFindings();
    void mendsOfAGameChangedSinceTheCheck();
    void csvFieldQuoting_data();
    void csvFieldQuoting();
    void spreadsheetFormulasAreDisarmed_data();
    void spreadsheetFormulasAreDisarmed();
};

void GameCheck::soundGameHasNoFinding() {
    // With 20 players the squad is full. The other record tests rely on this result, since it
    // shows that a finding comes from the value they spoil and not from the game they start with.
    const auto data = soundGame(20);
    QCOMPARE(recordFindings(*data), QList<Finding>());
}

void GameCheck::statisticsAndCodesAtTheirLimits_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message"); // empty: the value is allowed
    // The messages are compared as whole texts, so a change of wording in the check must be made
    // here too.
    const QString range = QStringLiteral("%1 is %2, outside the game's range %3");
    const QString code = QStringLiteral("%1 code %2 has no entry in its list (codes %3)");

    // Both ends of a range belong to it: 0 and 60 pass, -1 and 61 are reported.
    QTest::newRow("bat skill below") << "batSkill" << -1 << range.arg("Bat skill", "-1", "0 - 60");
    QTest::newRow("bat skill lowest") << "batSkill" << 0 << "";
    QTest::newRow("bat skill highest") << "batSkill" << 60 << "";
    QTest::newRow("bat skill above") << "batSkill" << 61 << range.arg("Bat skill", "61", "0 - 60");
    QTest::newRow("bat aggression highest") << "batAggression" << 20 << "";
    QTest::newRow("bat aggression above")
        << "batAggression" << 21 << range.arg("Bat aggression", "21", "0 - 20");
    QTest::newRow("bowl skill highest") << "bowlSkill" << 60 << "";
    QTest::newRow("bowl skill above")
        << "bowlSkill" << 61 << range.arg("Bowl skill", "61", "0 - 60");
    QTest::newRow("bowl economy lowest") << "bowlEconomy" << 0 << "";
    QTest::newRow("bowl economy above")
        << "bowlEconomy" << 21 << range.arg("Bowl economy", "21", "0 - 20");
    // The one range in this table with a lower end above 0, so 9 is reported although it would be
    // fine for the other statistics.
    QTest::newRow("field skill below")
        << "fieldSkill" << 9 << range.arg("Field skill", "9", "10 - 40");
    QTest::newRow("field skill lowest") << "fieldSkill" << 10 << "";
    QTest::newRow("field skill highest") << "fieldSkill" << 40 << "";
    QTest::newRow("field skill above")
        << "fieldSkill" << 41 << range.arg("Field skill", "41", "10 - 40");
    QTest::newRow("potential highest") << "potential" << 20 << "";
    QTest::newRow("potential above") << "potential" << 21 << range.arg("Potential", "21", "0 - 20");

    QTest::newRow("nationality 0") << "nationality" << 0 << code.arg("Nationality", "0", "1 to 39");
    QTest::newRow("nationality last") << "nationality" << 39 << "";
    QTest::newRow("nationality 40")
        << "nationality" << 40 << code.arg("Nationality", "40", "1 to 39");
    QTest::newRow("bat position last") << "batPosition" << 6 << "";
    QTest::newRow("bat position 7")
        << "batPosition" << 7 << code.arg("Batting position", "7", "1 to 6");
    // The lists of hands start at code 0, unlike the other lists here, so the first code below
    // them is -1.
    QTest::newRow("bat hand -1") << "batHand" << -1 << code.arg("Batting hand", "-1", "0 to 1");
    QTest::newRow("bat hand left") << "batHand" << 1 << "";
    QTest::newRow("bat hand 2") << "batHand" << 2 << code.arg("Batting hand", "2", "0 to 1");
    // None has a code of its own within the list, 7 of 1 to 9, so it must pass like the types
    // around it.
    QTest::newRow("bowl type None") << "bowlType" << 7 << "";
    QTest::newRow("bowl type last") << "bowlType" << 9 << "";
    QTest::newRow("bowl type 10") << "bowlType" << 10 << code.arg("Bowling type", "10", "1 to 9");
    QTest::newRow("bowl hand 2") << "bowlHand" << 2 << code.arg("Bowling hand", "2", "0 to 1");
    QTest::newRow("fielding position 0")
        << "fieldingPosition" << 0 << code.arg("Fielding position", "0", "1 to 4");
    QTest::newRow("fielding position last") << "fieldingPosition" << 4 << "";
    QTest::newRow("fielding position 5")
        << "fieldingPosition" << 5 << code.arg("Fielding position", "5", "1 to 4");
}

void GameCheck::statisticsAndCodesAtTheirLimits() {
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, message);
    const auto data = soundGame(1);
    i16 PlayerRecord::*member = playerField(field);
    // Stops at a field name that playerField doesn't know, before the null member pointer is used
    // below.
    QVERIFY(member);
    data->players.find(1)->*member = static_cast<i16>(value);

    const QList<Finding> findings = recordFindings(*data);
    if (message.isEmpty()) {
        QCOMPARE(findings, QList<Finding>());
        return;
    }
    // Exactly one finding: a bad value must not be reported twice or set off another check. The
    // count also has to be right before first() is called.
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().message, message);
    QCOMPARE(findings.first().file, QStringLiteral("players.dat"));
    QCOMPARE(findings.first().number, 1);
    // The name is forename and surname joined by a space, here "Ann" and "Able 1".
    QCOMPARE(findings.first().name, QStringLiteral("Ann Able 1"));
}

void GameCheck::emptySlotsBeforeFilledOnes_data() {
    QTest::addColumn<QList<int>>("squad");
    QTest::addColumn<QString>("message"); // empty: no gap
    // Slots in the message count from 1. The first number is the first empty slot and the second
    // the next filled one after it, so 1, 0, 0, 0, 2 gives slots 2 and 5 in a single message, not
    // one for each empty slot.
    const QString gap = QStringLiteral("squad slot %1 is empty but slot %2 after it is filled; the "
                                       "members belong in the first slots");
    QList<int> full;
    for (int n = 1; n <= 20; ++n)
        full.append(n);
    // 19 empty slots and then player 1, which puts him in slot 20, the last one.
    QList<int> onlyLast(19, 0);
    onlyLast.append(1);

    QTest::newRow("members in the first slots") << QList<int>{1, 2, 3} << "";
    QTest::newRow("full squad") << full << "";
    QTest::newRow("empty squad") << QList<int>{} << "";
    QTest::newRow("first slot empty") << QList<int>{0, 1} << gap.arg(1).arg(2);
    QTest::newRow("several empty slots") << QList<int>{1, 0, 0, 0, 2} << gap.arg(2).arg(5);
    QTest::newRow("only the last slot filled") << onlyLast << gap.arg(1).arg(20);
}

void GameCheck::emptySlotsBeforeFilledOnes() {
    QFETCH(QList<int>, squad);
    QFETCH(QString, message);
    const auto data = soundGame(20);
    Squad& slots = data->teams.find(1)->squad;
    // Clears the players that soundGame put in. A row shorter than the squad therefore leaves the
    // remaining slots empty, and 0 stands for an empty slot.
    slots.fill(0);
    for (qsizetype slot = 0; slot < squad.size(); ++slot)
        slots[std::size_t(slot)] = static_cast<i16>(squad[slot]);

    // Players taken out of the squad still have club 1, which can give findings of its own, so
    // only the gaps are compared.
    const QStringList gaps = messagesOfKind(recordFindings(*data), QStringLiteral("squad-gap"));
    QCOMPARE(gaps, message.isEmpty() ? QStringList() : QStringList{message});
}

// What each finding's mend sets, "field value" per finding in order; "-" for none.
void GameCheck::soundMendsOfFindings_data() {
    // A fault is a field key and the value to set for player 2. "out" in front first takes him out
    // of the Lions' squad, and "both" also puts him in the Tigers' squad.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("mends");
    // Lions (1) hold players 1 to 4, Tigers (2) hold no one; each player's club is 1.
    QTest::newRow("statistic above") << "batSkill 61" << QStringList{"batSkill 60"};
    // The mend is the nearest end of the range however far off the value is: -300 becomes 0, just
    // as 61 becomes 60 for bat skill.
    QTest::newRow("statistic far below") << "potential -300" << QStringList{"potential 0"};
    QTest::newRow("field skill below") << "fieldSkill 9" << QStringList{"fieldSkill 10"};
    QTest::newRow("field skill above") << "fieldSkill 41" << QStringList{"fieldSkill 40"};
    // The squad decides over the club field: Lions hold player 2, so his club becomes 1 whether it
    // was 0 or 2.
    QTest::newRow("club 0, one squad holds him") << "club 0" << QStringList{"club 1"};
    QTest::newRow("club of another team, one squad holds him") << "club 2" << QStringList{"club 1"};
    QTest::newRow("club, no squad holds him") << "out club 2" << QStringList{"club 0"};
    QTest::newRow("club no team, no squad holds him") << "out club 9" << QStringList{"club 0"};
    // Held by Lions and Tigers, club Tigers: which squad is right is the modder's to say.
    QTest::newRow("two squads hold him") << "both club 2" << QStringList{"-", "-"};
    // A code isn't moved to the nearest entry as a statistic is: 40 gets no mend although the list
    // ends at 39.
    QTest::newRow("a code without entry") << "nationality 40" << QStringList{"-"};
}

void GameCheck::soundMendsOfFindings() {
    QFETCH(QString, fault);
    QFETCH(QStringList, mends);
    const auto data = soundGame(4);
    // Tigers are filled in as a second team so that club 2 names a real team. Club 9 in the table
    // does not.
    data->teams.find(2)->name = QStringLiteral("Tigers");
    data->teams.find(2)->homeCountry = 2;
    data->teams.find(2)->number = 2;
    data->teamCounter = 4;
    QStringList words = fault.split(u' ');
    // Index 1 is the slot of player 2. Players 3 and 4 move up, since a hole left there would add
    // a squad-gap finding and so another entry to the list.
    if (words.first() == QLatin1String("out"))
        removeSlotClosingGap(data->teams.find(1)->squad, 1);
    // He keeps his slot with the Lions as well, so two squads now hold him.
    if (words.first() == QLatin1String("both"))
        data->teams.find(2)->squad[0] = 2;
    // Without the prefix, words[0] is the field key and words[1] the value, as in the other rows.
    if (words.first() == QLatin1String("out") || words.first() == QLatin1String("both"))
        words.removeFirst();
    const PlayerField* field = comparedPlayerField(words[0]);
    QVERIFY(field);
    data->players.find(2)->*field->number = static_cast<i16>(words[1].toInt());

    const QList<Finding> findings = recordFindings(*data);
    QStringList found;
    // soundMends answers with one entry per finding in the same order, and an entry without a
    // value means that no mend is certain. The number of entries thus also checks the number of
    // findings.
    for (const std::optional<Mend>& mend : soundMends(*data, findings)) {
        found.append(
            mend ? QStringLiteral("%1 %2").arg(QLatin1String(mend->field->key)).arg(mend->value)
                 : QStringLiteral("-"));
        // Only player 2 was changed, so a mend for anyone else would be wrong even if its field
        // and value matched.
        QVERIFY(!mend || mend->player == 2);
    }
    QCOMPARE(found, mends);
}

void GameCheck::mendsOfAGameChangedSinceTheCheck() {
    const auto data = soundGame(4);
    data->players.find(1)->batSkill = 70;
    data->players.find(1)->fieldSkill = 50;
    data->players.find(3)->potential = 25;
    // Taken before the change by hand below, so the third finding is out of date when soundMends
    // gets it along with the changed game.
    const QList<Finding> findings = recordFindings(*data);
    QCOMPARE(findings.size(), 3);
    // Mended by hand since: no mend left for it.
    data->players.find(3)->potential = 5;
    const std::vector<std::optional<Mend>> mends = soundMends(*data, findings);
    // The outdated finding keeps its place as an empty entry, so the positions still match the
    // findings: 0 and 1 for player 1, 2 for player 3.
    QVERIFY(mends[0] && mends[1] && !mends[2]);

    // Both of player 1 in one record, the rest of it as it was.
    const std::vector<PlayerRecord> mended = mendedPlayers(*data, {*mends[0], *mends[1]});
    // Two mends of one player must end up in the same record. With a record for each, storing the
    // second would bring back the bad value that the first had put right.
    QCOMPARE(mended.size(), std::size_t(1));
    // Starting from the player's present record makes the comparison cover the fields that no mend
    // touches. The mends then bring 70 down to 60 and 50 down to 40.
    PlayerRecord expected = *data->players.find(1);
    expected.batSkill = 60;
    expected.fieldSkill = 40;
    QCOMPARE(mended.front(), expected);
}

void GameCheck::csvFieldQuoting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Smith"
                           << "Smith";
    QTest::newRow("empty") << ""
                           << "";
    // Blanks at either end are part of the text and don't call for quotation marks. Only a comma,
    // a quotation mark, a line feed or a carriage return does in these rows.
    QTest::newRow("blanks kept unquoted") << " Ann "
                                          << " Ann ";
    QTest::newRow("comma") << "Smith, Jr."
                           << "\"Smith, Jr.\"";
    QTest::newRow("quotation marks") << "The \"Tigers\""
                                     << "\"The \"\"Tigers\"\"\"";
    // One mark becomes four: it is doubled inside the field, and a pair goes around it.
    QTest::newRow("only a quotation mark") << "\""
                                           << "\"\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("letters beyond ASCII") << "Zoë Œlund"
                                          << "Zoë Œlund";
}

void GameCheck::csvFieldQuoting() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

void GameCheck::spreadsheetFormulasAreDisarmed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    // Only an apostrophe is put in front. The quotation marks inside stay single, as doubling them
    // is the work of csvField.
    QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                             << "'=HYPERLINK(\"x\")";
    QTest::newRow("plus") << "+1"
                          << "'+1";
    // A name that merely starts with a minus sign gets the apostrophe too, because the first
    // character alone decides.
    QTest::newRow("minus") << "-Smith"
                           << "'-Smith";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx"
                         << "'\tx";
    QTest::newRow("carriage return") << "\rx"
                                     << "'\rx";
    // So that a reader can always take exactly one apostrophe off.
    QTest::newRow("apostrophe") << "'Neill"
                                << "''Neill";
    QTest::newRow("inside only") << "O'Neill = A-B"
                                 << "O'Neill = A-B";
    // The first character is the blank, so the equals sign after it doesn't count and the text
    // stays as it is.
    QTest::newRow("space before") << " =1"
                                  << " =1";
    QTest::newRow("empty") << ""
                           << "";
}

void GameCheck::spreadsheetFormulasAreDisarmed() {
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(spreadsheetText(text), cell);
}

QTEST_GUILESS_MAIN(GameCheck)
#include "tst_game_check.moc"

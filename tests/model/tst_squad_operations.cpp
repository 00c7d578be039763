/*
 * Checks the operations on a team's squad, a fixed row of slots in which 0 marks an empty one. The
 * first tests work on a single squad: finding a member, removing one, putting one in. The later
 * ones fill a GameData with squads and run the scans over its teams, whose reach is set by
 * teamCounter. Squads may hold gaps and repeated numbers, as files bring them, and the operations
 * have to keep such gaps in place. SquadIndex is held against squadsHolding, so both ways of
 * asking for a player's teams must agree.
 */
#include "model/SquadOperations.h"

#include <QTest>
#include <initializer_list>
#include <memory>
#include <span>

using namespace quilbo;

namespace {

// Fills the slots from the front and leaves the rest 0, so squads written with few numbers compare
// as whole squads. The slot is not checked: pass at most kSquadSlots numbers.
Squad squadOf(std::initializer_list<int> numbers) {
    Squad squad{};
    int slot = 0;
    for (int n : numbers)
        squad[slot++] = static_cast<i16>(n);
    return squad;
}

// Widens the slots to int, so a squad can be compared with the lists in the rows.
QList<int> listOf(const Squad& squad) {
    return QList<int>(squad.begin(), squad.end());
}

} // namespace

// Some slots bear the name of the function they test. Inside the class that name finds the slot,
// so those calls need the quilbo:: prefix.
class SquadOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void queries_data();
    void queries();
    void removeClosingGap_data();
    void removeClosingGap();
    void putIntoFirstEmptySlot_data();
    void putIntoFirstEmptySlot();
    void takeOutOfEverySquad();
    void takeOutOfEverySquadReachesTheLastScannedTeam_data();
    void takeOutOfEverySquadReachesTheLastScannedTeam();
    void zeroIsNeverAMember();
    void squadIndexGivesWhatSquadsHoldingGives();
    void squadTeamOf_data();
    void squadTeamOf();
};

// In the slot and firstEmpty columns -1 means none: the player is no member, or the squad is full.
void SquadOperations::queries_data() {
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("firstEmpty");
    QTest::newRow("empty squad") << QList<int>{} << 5 << 0 << -1 << 0;
    QTest::newRow("first member") << QList<int>{5, 6, 7} << 5 << 3 << 0 << 3;
    QTest::newRow("last member") << QList<int>{5, 6, 7} << 7 << 3 << 2 << 3;
    QTest::newRow("not a member") << QList<int>{5, 6, 7} << 8 << 3 << -1 << 3;
    // Gaps as files bring them: members are found by number, the gap is the first empty slot.
    QTest::newRow("gap from a file") << QList<int>{17, 0, 0, 230} << 230 << 2 << 3 << 1;
    // A repeated number counts once per slot, so the count is 3, and the lowest slot is the one
    // found.
    QTest::newRow("twice: first slot") << QList<int>{4, 9, 4} << 4 << 3 << 0 << 3;
    QList<int> full;
    for (int i = 1; i <= kSquadSlots; ++i)
        full.append(100 + i);
    // The members are 101 to 120, so player 120 sits in the last slot, 19, and no empty slot is
    // left.
    QTest::newRow("full squad") << full << 120 << 20 << 19 << -1;
}

void SquadOperations::queries() {
    QFETCH(QList<int>, members);
    QFETCH(int, player);
    QFETCH(int, count);
    QFETCH(int, slot);
    QFETCH(int, firstEmpty);
    Squad squad{};
    for (int i = 0; i < members.size(); ++i)
        squad[i] = static_cast<i16>(members[i]);
    QCOMPARE(memberCount(squad), count);
    QCOMPARE(slotOf(squad, player), slot);
    // Membership has to agree with the slot search, so it is derived from the row's slot instead
    // of having a column.
    QCOMPARE(holds(squad, player), slot >= 0);
    QCOMPARE(firstEmptySlot(squad), firstEmpty);
}

void SquadOperations::removeClosingGap_data() {
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("middle") << QList<int>{1, 2, 3, 4} << 1 << QList<int>{1, 3, 4};
    QTest::newRow("first") << QList<int>{1, 2, 3} << 0 << QList<int>{2, 3};
    QTest::newRow("last member") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 2};
    // Just the removed slot closes. The two gaps behind it stay, each one slot further forward.
    QTest::newRow("keeps file gaps behind")
        << QList<int>{17, 0, 0, 230} << 0 << QList<int>{0, 0, 230};
    // The name counts slots from 1, the column from 0. Nothing stands behind slot 19, so the
    // removal has to empty it.
    QTest::newRow("slot 20 of a full squad")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20} << 19
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // All later members move up by one, and the last slot has to become 0 or player 20 would stand
    // there twice.
    QTest::newRow("slot 1 of a full squad")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20} << 0
        << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    QTest::newRow("slot -1 ignored") << QList<int>{1, 2} << -1 << QList<int>{1, 2};
    // Here 20 is the index itself, one past the last slot.
    QTest::newRow("slot 20 ignored") << QList<int>{1, 2} << 20 << QList<int>{1, 2};
}

void SquadOperations::removeClosingGap() {
    QFETCH(QList<int>, members);
    QFETCH(int, slot);
    QFETCH(QList<int>, expected);
    Squad squad{};
    for (int i = 0; i < members.size(); ++i)
        squad[i] = static_cast<i16>(members[i]);
    removeSlotClosingGap(squad, slot);
    // Padding with zeros makes the comparison cover the slots behind the members too.
    while (expected.size() < kSquadSlots)
        expected.append(0);
    QCOMPARE(listOf(squad), expected);
}

void SquadOperations::putIntoFirstEmptySlot_data() {
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<bool>("put");
    QTest::addColumn<int>("slot");
    QTest::newRow("empty squad") << QList<int>{} << true << 0;
    QTest::newRow("after members") << QList<int>{3, 4} << true << 2;
    QTest::newRow("into a file gap") << QList<int>{17, 0, 0, 230} << true << 1;
    QTest::newRow("nineteen members")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19} << true
        << 19;
    // The slot column is not used when the put is refused; the squad then has to stay as it was.
    QTest::newRow("full squad refused")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}
        << false << -1;
}

void SquadOperations::putIntoFirstEmptySlot() {
    QFETCH(QList<int>, members);
    QFETCH(bool, put);
    QFETCH(int, slot);
    Squad squad{};
    for (int i = 0; i < members.size(); ++i)
        squad[i] = static_cast<i16>(members[i]);
    const Squad before = squad;
    QCOMPARE(quilbo::putIntoFirstEmptySlot(squad, 999), put);
    // The expected squad is the old one with one slot changed, so a put that moved other members
    // would show.
    Squad expected = before;
    if (put)
        expected[slot] = 999;
    QCOMPARE(listOf(squad), listOf(expected));
}

void SquadOperations::takeOutOfEverySquad() {
    auto data = std::make_unique<GameData>();
    data->teamCounter = 6; // four teams loaded
    data->teams.find(1)->squad = squadOf({10, 11, 12});
    data->teams.find(2)->squad = squadOf({20, 12, 0, 21, 12}); // twice, and a gap from a file
    data->teams.find(3)->squad = squadOf({30, 31});
    data->teams.find(4)->squad = squadOf({12});

    // Teams come in ascending order, and team 2 appears once although it holds the player twice.
    QCOMPARE(squadsHolding(*data, 12), (QList<int>{1, 2, 4}));
    // The result is the highest team that held the player, or 0. Here 4 is also the number of
    // slots cleared (1 + 2 + 1); the test of the last scanned team tells the two apart, expecting
    // 12 for a single slot.
    QCOMPARE(quilbo::takeOutOfEverySquad(*data, 12), 4);
    QCOMPARE(data->teams.find(1)->squad, squadOf({10, 11}));
    // Both entries go, in slots 1 and 4, while the file's gap between 20 and 21 stays.
    QCOMPARE(data->teams.find(2)->squad, squadOf({20, 0, 21}));
    QCOMPARE(data->teams.find(3)->squad, squadOf({30, 31}));
    QCOMPARE(data->teams.find(4)->squad, squadOf({}));
    QVERIFY(squadsHolding(*data, 12).isEmpty());

    // A player in no squad changes nothing.
    QCOMPARE(quilbo::takeOutOfEverySquad(*data, 77), 0);
    QCOMPARE(data->teams.find(3)->squad, squadOf({30, 31}));
}

void SquadOperations::takeOutOfEverySquadReachesTheLastScannedTeam_data() {
    QTest::addColumn<int>("teamCounter");
    QTest::addColumn<int>("holdingTeam");
    QTest::addColumn<int>("lastHolder");
    // Scans run over teams 1 to teamCounter, never past the table's 500 teams.
    QTest::newRow("team counter itself") << 12 << 12 << 12;
    QTest::newRow("one past the counter") << 12 << 13 << 0;
    // The counter stands two above the loaded teams, so it can exceed the table; 502 has to be cut
    // to 500.
    QTest::newRow("500 teams loaded, team 500") << 502 << 500 << 500;
    QTest::newRow("499 teams loaded, team 500") << 501 << 500 << 500;
}

void SquadOperations::takeOutOfEverySquadReachesTheLastScannedTeam() {
    QFETCH(int, teamCounter);
    QFETCH(int, holdingTeam);
    QFETCH(int, lastHolder);
    auto data = std::make_unique<GameData>();
    data->teamCounter = static_cast<i16>(teamCounter);
    data->teams.find(holdingTeam)->squad = squadOf({5, 6});
    QCOMPARE(squadsHolding(*data, 6), lastHolder ? QList<int>{lastHolder} : QList<int>{});
    QCOMPARE(quilbo::takeOutOfEverySquad(*data, 6), lastHolder);
    // A team beyond the scan keeps the player.
    QCOMPARE(data->teams.find(holdingTeam)->squad, lastHolder ? squadOf({5}) : squadOf({5, 6}));
}

void SquadOperations::zeroIsNeverAMember() {
    auto data = std::make_unique<GameData>();
    data->teamCounter = 4;
    data->teams.find(1)->squad = squadOf({17, 0, 0, 230});
    // Slots 1 and 2 do contain 0, so a plain search would find it; 0 has to be ruled out as a
    // player.
    QCOMPARE(slotOf(data->teams.find(1)->squad, 0), -1);
    QVERIFY(!holds(data->teams.find(1)->squad, 0));
    QCOMPARE(quilbo::takeOutOfEverySquad(*data, 0), 0);
    // Taking out 0 as if it were a player would close the gaps and move 230 forward.
    QCOMPARE(data->teams.find(1)->squad, squadOf({17, 0, 0, 230}));
}

void SquadOperations::squadIndexGivesWhatSquadsHoldingGives() {
    auto data = std::make_unique<GameData>();
    data->teamCounter = 6; // teams 1 to 6 scanned
    data->teams.find(1)->squad = squadOf({10, 11, 12});
    data->teams.find(2)->squad = squadOf({20, 12, 0, 21, 12}); // twice, and a gap from a file
    data->teams.find(4)->squad = squadOf({12, -4, 2500});      // no player numbers
    data->teams.find(6)->squad = squadOf({2000, 10});
    data->teams.find(7)->squad = squadOf({10, 11}); // past the last scanned team

    const SquadIndex index(*data);
    // Copies the span into a list for comparing and printing. The span owns nothing, so the index
    // has to outlive it.
    const auto teamsOf = [&index](int player) {
        const std::span<const int> teams = index.teamsHolding(player);
        return QList<int>(teams.begin(), teams.end());
    };
    QCOMPARE(teamsOf(12), (QList<int>{1, 2, 4}));
    // Team 7 holds player 10 as well, but lies past the counter of 6.
    QCOMPARE(teamsOf(10), (QList<int>{1, 6}));
    QCOMPARE(teamsOf(2000), QList<int>{6});
    QVERIFY(teamsOf(30).isEmpty());
    // Numbers that cannot be a player's give an empty answer, even -4 and 2500, which team 4's
    // squad contains.
    for (int number : {0, -4, 2500})
        QVERIFY(teamsOf(number).isEmpty());
    // Runs through the whole number range, so a player filed under a wrong neighbour would show.
    for (int number = 0; number <= PlayerTable::kHighestNumber; ++number)
        QCOMPARE(teamsOf(number), squadsHolding(*data, number));
}

void SquadOperations::squadTeamOf_data() {
    QTest::addColumn<int>("club");
    QTest::addColumn<QList<int>>("holders");
    QTest::addColumn<int>("team");
    QTest::newRow("his club's squad holds him") << 2 << QList<int>{2} << 2;
    QTest::newRow("his club's and later squads") << 2 << QList<int>{2, 5} << 2;
    // Club 9 is not among the holders, so the last holder, 5, is taken; the club wins only where
    // its own squad holds him.
    QTest::newRow("not his club's: the last") << 9 << QList<int>{3, 5} << 5;
    QTest::newRow("no club, one squad") << 0 << QList<int>{4} << 4;
    // Without a holder the answer is 0, even though he has a club.
    QTest::newRow("no squad") << 3 << QList<int>{} << 0;
}

void SquadOperations::squadTeamOf() {
    QFETCH(int, club);
    QFETCH(QList<int>, holders);
    QFETCH(int, team);
    QCOMPARE(quilbo::squadTeamOf(club, holders), team);
}

QTEST_APPLESS_MAIN(SquadOperations)
#include "tst_squad_operations.moc"

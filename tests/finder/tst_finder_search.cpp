/*
 * Checks the finder's search without a window, from picking a club's players to the sorted hits. A
 * search passes pointers to player records through the club, nationality, batting, bowling and
 * result lists, each filled from the one before, and then sorts the result. Kept players stand
 * packed at the front, and one shared blank record fills the places after them. The tests call
 * single stages, single sort routines or the whole runSearch. Two reference sorts,
 * std::stable_sort and a hand-written one, confirm that equal keys keep their order. Progress
 * callbacks and club lookups are checked as well.
 */
#include "finder/FinderList.h"
#include "finder/FinderSearch.h"
#include "finder/FinderSort.h"
#include "model/GameData.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace quilbo;
using namespace quilbo::finder;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Fills one table record and returns it, so callers can set further fields on the result. The
// highest number is raised when needed but not lowered, so players can be added in any order; a
// test that wants the table to end earlier must set it afterwards. The number must lie in the
// table, since the looked-up pointer is dereferenced unchecked.
PlayerRecord& addPlayer(GameData& data, int number, const QString& surname, int nationality = 1,
                        int batPosition = 1, int bowlType = 1, int fieldingPosition = 1) {
    PlayerRecord& player = *data.players.find(number);
    player.number = static_cast<i16>(number);
    player.forename = QStringLiteral("F%1").arg(number);
    player.surname = surname;
    player.nationality = static_cast<i16>(nationality);
    player.batPosition = static_cast<i16>(batPosition);
    player.bowlType = static_cast<i16>(bowlType);
    player.fieldingPosition = static_cast<i16>(fieldingPosition);
    data.highestPlayerNumber = std::max(data.highestPlayerNumber, player.number);
    return player;
}

QList<int> numbersOf(const QList<FinderHit>& hits) {
    QList<int> numbers;
    for (const FinderHit& hit : hits)
        numbers.append(hit.number);
    return numbers;
}

// Reads raw positions, blank ones included, so a trailing 0 in an expected list shows that the
// packed part ends there.
QList<int> numbersOf(const FinderList& list, int count) {
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(list[i]->number);
    return numbers;
}

// A list whose live part is the given records, the rest blank.
FinderList listOf(const std::vector<PlayerRecord>& records) {
    // The list stores addresses of the caller's records, so the vector must outlive the list and
    // must not grow in the meantime. It may not hold more than kFinderListSize records either.
    FinderList list;
    list.fill(&blankPlayer());
    for (std::size_t i = 0; i < records.size(); ++i)
        list[i] = &records[i];
    return list;
}

using Routine = void (*)(FinderList&, i16, i16, const SortProgress&);

struct Order {
    const char* name;
    // A function pointer carries no default arguments, so a call through it must pass the progress
    // argument too, if only as {}.
    Routine routine;
    i16 PlayerRecord::*field; // nullptr: surname
};
// A row's index is the order number given to SortFinderList and, as the last value, to
// SearchChoices. The rows must therefore stay in this sequence: 1, for instance, is bat skill in
// both.
const Order kOrders[] = {
    {"name", SortByName, nullptr},
    {"bat skill", SortByBatSkill, &PlayerRecord::batSkill},
    {"bat aggression", SortByBatAggression, &PlayerRecord::batAggression},
    {"bowl skill", SortByBowlSkill, &PlayerRecord::bowlSkill},
    {"bowl economy", SortByBowlEconomy, &PlayerRecord::bowlEconomy},
    {"field skill", SortByFieldSkill, &PlayerRecord::fieldSkill},
    {"potential", SortByPotential, &PlayerRecord::potential},
};

} // namespace

class FinderSearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clubStageCopiesTableOrSquad();
    void searchFindsPlayers_data();
    void searchFindsPlayers();
    void stagesPackAndCopyThrough();
    void sortOrdersMatchStableSort_data();
    void sortOrdersMatchStableSort();
    void sortExamples_data();
    void sortExamples();
    void sortPutsEmptySurnameFirst();
    void sortRoutineKeepsOutsideOfRange();
    void sortProgressShowsAndHidesBar_data();
    void sortProgressShowsAndHidesBar();
    void clubsAndPresentClubStopAtLastTeam();
    void searchListsEveryMatch_data();
    void searchListsEveryMatch();
    void sortKeepsOrderOfShakerSort_data();
    void sortKeepsOrderOfShakerSort();
};

void FinderSearchTest::clubStageCopiesTableOrSquad() {
    auto data = std::make_unique<GameData>();
    addPlayer(*data, 1, "One");
    addPlayer(*data, 7, "Seven");
    addPlayer(*data, 2000, "Last");
    TeamRecord& team = *data->teams.find(3);
    // Slots with 7 and 1 name players; 0, 2500 and -4 do not. The club list keeps slot order, so 7
    // comes before 1, unlike in the whole table.
    team.squad = {7, 0, 2500, -4, 1};

    FinderList club;
    // Club 0 stands for all clubs and takes the whole table. Comparing club[0] with the address in
    // the table shows that the list points at the records and does not copy them.
    fillClubStage(*data, 0, club);
    QCOMPARE(numbersOf(club, 4), (QList<int>{1, 7, 2000, 0}));
    QCOMPARE(club[0], data->players.find(1));
    QCOMPARE(liveCount(club), 3);

    fillClubStage(*data, 3, club);
    // Empty slots and numbers outside the table are skipped, never looked up.
    QCOMPARE(club[0], data->players.find(7));
    QCOMPARE(club[1], data->players.find(1));
    for (int i = 2; i < kFinderListSize; ++i)
        QCOMPARE(club[i], &blankPlayer());

    // A club number past the teams gives an empty list, and the two players left from the previous
    // call must be gone too.
    fillClubStage(*data, 501, club);
    QCOMPARE(liveCount(club), 0);
}

void FinderSearchTest::searchFindsPlayers_data() {
    // Choices are, in order, club, nationality, batting, bowling, fielding and sort order; values
    // left out act like 0. A 0 lets everyone through in the first five, but means name order in
    // the last.
    QTest::addColumn<SearchChoices>("choices");
    QTest::addColumn<QList<int>>("expected");

    // Players (number: nationality, bat, bowl, field); number 4 holds nobody; the names sort in
    // number order but for 9, which sorts first.
    //  1: 3 1 2 1    2: 3 2 2 4    3: 1 1 5 1    5: 3 1 2 1    6: 29 4 7 2
    //  7: 13 1 2 1   8: 3 1 2 3    9: 3 6 9 4
    // Team 2's squad: 8, 0, 1, 6, 5.
    QTest::newRow("all entries list every player, past the number without one")
        << SearchChoices{} << QList<int>{9, 1, 2, 3, 5, 6, 7, 8};
    QTest::newRow("a nationality also finds players after the gap")
        << SearchChoices{0, 3, 0, 0, 0, 0} << QList<int>{9, 1, 2, 5, 8};
    QTest::newRow("second Namibia finds only its own code")
        << SearchChoices{0, 29, 0, 0, 0, 0} << QList<int>{6};
    QTest::newRow("first Namibia finds only its own code")
        << SearchChoices{0, 13, 0, 0, 0, 0} << QList<int>{7};
    QTest::newRow("a club lists its members past an empty slot")
        << SearchChoices{2} << QList<int>{1, 5, 6, 8};
    QTest::newRow("a club and a nationality")
        << SearchChoices{2, 3, 0, 0, 0, 0} << QList<int>{1, 5, 8};
    QTest::newRow("batting and fielding")
        << SearchChoices{0, 0, 1, 0, 1, 0} << QList<int>{1, 3, 5, 7};
    QTest::newRow("bowling after a batting copy-through")
        << SearchChoices{0, 0, 0, 2, 0, 0} << QList<int>{1, 2, 5, 7, 8};
    QTest::newRow("every filter") << SearchChoices{0, 3, 1, 2, 3, 0} << QList<int>{8};
    QTest::newRow("a filter that matches nothing")
        << SearchChoices{0, 0, 0, 8, 0, 0} << QList<int>{};
    // Bat skills are 50 for player 5, 30 for 1 and 9, 20 for 2 and 10 for 8. The tie leaves 1
    // before 9, as in the table, although A9 sorts before B1 by name.
    QTest::newRow("sorted by the chosen order")
        << SearchChoices{0, 3, 0, 0, 0, 1} << QList<int>{5, 1, 9, 2, 8};
}

void FinderSearchTest::searchFindsPlayers() {
    QFETCH(SearchChoices, choices);
    QFETCH(QList<int>, expected);

    auto data = std::make_unique<GameData>();
    addPlayer(*data, 1, "B1", 3, 1, 2, 1).batSkill = 30;
    addPlayer(*data, 2, "B2", 3, 2, 2, 4).batSkill = 20;
    addPlayer(*data, 3, "B3", 1, 1, 5, 1);
    addPlayer(*data, 5, "B5", 3, 1, 2, 1).batSkill = 50;
    addPlayer(*data, 6, "B6", 29, 4, 7, 2);
    addPlayer(*data, 7, "B7", 13, 1, 2, 1);
    addPlayer(*data, 8, "B8", 3, 1, 2, 3).batSkill = 10;
    addPlayer(*data, 9, "A9", 3, 6, 9, 4).batSkill = 30;
    data->teams.find(2)->squad = {8, 0, 1, 6, 5};

    FinderLists lists;
    runSearch(*data, choices, lists);
    QCOMPARE(numbersOf(hitsOf(lists.result)), expected);

    // A second search with the same choices gives the same list, not a doubled one.
    runSearch(*data, choices, lists);
    QCOMPARE(numbersOf(hitsOf(lists.result)), expected);
}

void FinderSearchTest::stagesPackAndCopyThrough() {
    auto data = std::make_unique<GameData>();
    addPlayer(*data, 1, "A", 3, 1, 2);
    addPlayer(*data, 3, "C", 3, 2, 2); // 2 holds nobody
    addPlayer(*data, 4, "D", 5, 2, 2);
    addPlayer(*data, 6, "F", 3, 2, 4);

    FinderLists lists;
    // The stages must run in this order, because each filter reads the list that the stage before
    // it wrote.
    fillClubStage(*data, 0, lists.club);
    FilterByNationality(lists, 0);
    QVERIFY(lists.nationality == lists.club); // blank positions copied through as well

    FilterByNationality(lists, 3);
    QCOMPARE(numbersOf(lists.nationality, 4), (QList<int>{1, 3, 6, 0}));
    // FilterByRoles fills batting, bowling and result in turn. Batting position 2 keeps players 3
    // and 6, and the two zeros pass that list on unchanged, which is why all three lists agree.
    FilterByRoles(lists, 2, 0, 0);
    QCOMPARE(numbersOf(lists.batting, 3), (QList<int>{3, 6, 0}));
    QVERIFY(lists.bowling == lists.batting);
    QVERIFY(lists.result == lists.batting);
    for (int i = 2; i < kFinderListSize; ++i)
        QCOMPARE(lists.result[i], &blankPlayer());

    // Batting starts again from the nationality list, so player 1, dropped by the previous call,
    // is back before bowling type 4 leaves 6 alone.
    FilterByRoles(lists, 0, 4, 0);
    QVERIFY(lists.batting == lists.nationality);
    QCOMPARE(numbersOf(lists.bowling, 2), (QList<int>{6, 0}));

    // A player with an empty surname passing the filters is live like any other.
    data->players.find(3)->surname.clear();
    // The club list needs no refilling: its entries point into the player table, so the changed
    // record is already in it.
    FilterByNationality(lists, 3);
    FilterByRoles(lists, 0, 0, 0);
    QCOMPARE(liveCount(lists.result), 3);
}

void FinderSearchTest::sortOrdersMatchStableSort_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("keyRange");
    for (int order = 0; order < 7; ++order) {
        // The first pair spells out its type, and the bare ones after it take the same. Seven
        // orders and six pairs make 42 rows. Sizes 0 and 1 leave nothing to compare, while few
        // keys over many records force ties.
        for (const auto& [size, keyRange] :
             {std::pair{0, 5}, {1, 5}, {2, 2}, {60, 4}, {400, 30}, {2000, 61}}) {
            QTest::addRow("%s, %d records, %d keys", kOrders[order].name, size, keyRange)
                << order << size << keyRange;
        }
    }
}

void FinderSearchTest::sortOrdersMatchStableSort() {
    QFETCH(int, order);
    QFETCH(int, size);
    QFETCH(int, keyRange);
    const Order& sortOrder = kOrders[order];

    // The fixed seed makes a failing row repeatable: order 1 with 60 records starts from 7979 on
    // each run.
    QRandomGenerator random(quint32(order * 7919 + size));
    const QString letters = QStringLiteral("aAbBzZ");
    std::vector<PlayerRecord> records(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        PlayerRecord& record = records[static_cast<std::size_t>(i)];
        record.number = static_cast<i16>(i + 1);
        // Short names from a few letters give ties, prefixes and case pairs.
        const int length = 1 + random.bounded(std::min(3, 1 + keyRange / 10));
        for (int c = 0; c < length; ++c)
            record.surname += letters[random.bounded(int(letters.size()))];
        // The subtraction brings in negative keys: a range of 30 gives values from -10 to 19.
        for (i16 PlayerRecord::*field :
             {&PlayerRecord::batSkill, &PlayerRecord::batAggression, &PlayerRecord::bowlSkill,
              &PlayerRecord::bowlEconomy, &PlayerRecord::fieldSkill, &PlayerRecord::potential})
            record.*field = static_cast<i16>(random.bounded(keyRange) - keyRange / 3);
    }

    std::vector<const PlayerRecord*> expected;
    for (const PlayerRecord& record : records)
        expected.push_back(&record);
    // Both comparisons are strict, so neither of two equal keys goes before the other and
    // std::stable_sort leaves them in their first order. Surnames rise by character code, which
    // puts Z before a; the numeric fields fall from high to low.
    std::stable_sort(expected.begin(), expected.end(),
                     [&sortOrder](const PlayerRecord* x, const PlayerRecord* y) {
                         if (!sortOrder.field)
                             return QString::compare(x->surname, y->surname, Qt::CaseSensitive) < 0;
                         return x->*sortOrder.field > y->*sortOrder.field;
                     });

    FinderList list = listOf(records);
    SortFinderList(list, order);
    // Addresses are compared, not keys, so two records with equal keys in swapped places make the
    // test fail.
    for (int i = 0; i < size; ++i)
        QCOMPARE(list[i], expected[static_cast<std::size_t>(i)]);
    for (int i = size; i < kFinderListSize; ++i)
        QCOMPARE(list[i], &blankPlayer());

    // The routine itself, called as SortFinderList calls it, agrees.
    FinderList direct = listOf(records);
    // The bounds are slots counted from 1, both inclusive, so an empty list is passed as the range
    // 1 to 0.
    sortOrder.routine(direct, 1, static_cast<i16>(size), {});
    QVERIFY(direct == list);
}

void FinderSearchTest::sortExamples_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("surnames");
    QTest::addColumn<QList<int>>("batSkills");
    QTest::addColumn<QList<int>>("expectedNumbers");

    // Records are numbered from 1 in the order given. Capitals come before small letters and a
    // name before its own extensions, which gives Smith (4), Smithers (3), Zeta (2) and adams (1).
    QTest::newRow("names by character code")
        << 0 << QStringList{"adams", "Zeta", "Smithers", "Smith"} << QList<int>{0, 0, 0, 0}
        << QList<int>{4, 3, 2, 1};
    QTest::newRow("equal names keep their order")
        << 0 << QStringList{"Lee", "Ali", "Lee", "Ali"} << QList<int>{0, 0, 0, 0}
        << QList<int>{2, 4, 1, 3};
    // The accented capital has code 201 and Z has 90, so it lands after Zola and not beside Eric.
    QTest::newRow("accented letters after plain ones")
        << 0 << QStringList{"\u00c9ric", "Zola", "Eric"} << QList<int>{0, 0, 0}
        << QList<int>{3, 2, 1};
    QTest::newRow("bat skill descending, equal skills in their order")
        << 1 << QStringList{"a", "b", "c", "d"} << QList<int>{5, 60, 0, 60}
        << QList<int>{2, 4, 1, 3};
    // -32768 is the lowest 16-bit value and its negation does not fit in 16 bits, so this row
    // would catch a descending sort made by negating keys in that width.
    QTest::newRow("negative values last")
        << 1 << QStringList{"a", "b", "c"} << QList<int>{-3, 0, -32768} << QList<int>{2, 1, 3};
    QTest::newRow("already in order stays")
        << 1 << QStringList{"a", "b", "c"} << QList<int>{9, 9, 1} << QList<int>{1, 2, 3};
    // -1 is the index Qt reports when nothing is selected; the sort must then leave the list as it
    // is.
    QTest::newRow("no sort order selected keeps the filter order")
        << -1 << QStringList{"c", "a", "b"} << QList<int>{0, 0, 0} << QList<int>{1, 2, 3};
}

void FinderSearchTest::sortExamples() {
    QFETCH(int, order);
    QFETCH(QStringList, surnames);
    QFETCH(QList<int>, batSkills);
    QFETCH(QList<int>, expectedNumbers);

    std::vector<PlayerRecord> records(static_cast<std::size_t>(surnames.size()));
    for (int i = 0; i < surnames.size(); ++i) {
        records[static_cast<std::size_t>(i)].number = static_cast<i16>(i + 1);
        records[static_cast<std::size_t>(i)].surname = surnames[i];
        records[static_cast<std::size_t>(i)].batSkill = static_cast<i16>(batSkills[i]);
    }
    FinderList list = listOf(records);
    SortFinderList(list, order);
    QCOMPARE(numbersOf(list, int(records.size())), expectedNumbers);
}

void FinderSearchTest::sortPutsEmptySurnameFirst() {
    std::vector<PlayerRecord> records(5);
    const QStringList names{"d", "c", "", "b", "a"};
    for (int i = 0; i < 5; ++i) {
        records[static_cast<std::size_t>(i)].number = static_cast<i16>(i + 1);
        records[static_cast<std::size_t>(i)].surname = names[i];
    }
    FinderList list = listOf(records);
    SortFinderList(list, 0);
    // An empty string comes before every other, so record 3 moves from the middle to the front.
    // All five hits must still be there: an empty surname neither ends the list nor hides the
    // player.
    QCOMPARE(numbersOf(list, 5), (QList<int>{3, 5, 4, 2, 1}));
    QCOMPARE(hitsOf(list).first(), (FinderHit{QStringLiteral("(no surname)"), 3}));
    QCOMPARE(hitsOf(list).size(), 5);
}

void FinderSearchTest::sortRoutineKeepsOutsideOfRange() {
    std::vector<PlayerRecord> records(5);
    for (int i = 0; i < 5; ++i) {
        records[static_cast<std::size_t>(i)].number = static_cast<i16>(i + 1);
        records[static_cast<std::size_t>(i)].surname = QStringLiteral("x");
        records[static_cast<std::size_t>(i)].potential = static_cast<i16>(i);
    }
    FinderList list = listOf(records);
    // Slots 2 to 4 hold potentials 1, 2 and 3, which become 3, 2, 1, that is records 4, 3, 2.
    // Record 5 has the highest potential, 4, and would come first if the range were ignored.
    SortByPotential(list, 2, 4);
    QCOMPARE(numbersOf(list, 5), (QList<int>{1, 4, 3, 2, 5}));
}

void FinderSearchTest::sortProgressShowsAndHidesBar_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("expectedWidths");
    QTest::newRow("empty list") << 0 << false << 0;
    QTest::newRow("one entry") << 1 << false << 0;
    QTest::newRow("already sorted") << 4 << false << 1;
    QTest::newRow("reversed") << 8 << true << 1;
}

void FinderSearchTest::sortProgressShowsAndHidesBar() {
    QFETCH(int, size);
    QFETCH(bool, reversed);
    QFETCH(int, expectedWidths);

    std::vector<PlayerRecord> records(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        records[static_cast<std::size_t>(i)].number = static_cast<i16>(i + 1);
        // Each name is one letter with its own code: a to d for the four sorted entries, z down to
        // s for the eight reversed ones.
        records[static_cast<std::size_t>(i)].surname = QString(QChar(reversed ? 'z' - i : 'a' + i));
    }
    QList<bool> visibility;
    QList<float> widths;
    bool visibleDuringWidths = true;
    const SortProgress progress{[&](bool visible) { visibility.append(visible); },
                                [&](float twips) {
                                    widths.append(twips);
                                    // last() needs an entry, so a visibility call must come before
                                    // the first width. A single width sent while the bar is hidden
                                    // turns the flag false for good.
                                    visibleDuringWidths &= visibility.last();
                                }};
    FinderList list = listOf(records);
    SortFinderList(list, 0, progress);

    // Two shows and two hides are expected in every row, the empty list included. The width comes
    // once for 4 and 8 entries, however many records had to move, and not at all for 0 or 1.
    QCOMPARE(visibility, (QList<bool>{true, true, false, false}));
    QCOMPARE(widths.size(), expectedWidths);
    QVERIFY(visibleDuringWidths);
    for (float width : widths)
        QCOMPARE(width, 2500.0F); // the finished sort shows the full bar
}

void FinderSearchTest::clubsAndPresentClubStopAtLastTeam() {
    auto data = std::make_unique<GameData>();
    for (int t = 1; t <= 500; ++t)
        data->teams.find(t)->name = QStringLiteral("Team %1").arg(t);
    // The counter stands two above the number of teams loaded: 502 means 500 teams, and the 5 set
    // further down means 3.
    data->teamCounter = 502; // 500 teams loaded
    // Player 42 is in two squads, which shows which one counts: the answer expected below is Team
    // 500, the later of the two.
    data->teams.find(500)->squad[19] = 42;
    data->teams.find(12)->squad[0] = 42;

    const QList<ClubEntry> clubs = finderClubEntries(*data);
    QCOMPARE(clubs.size(), 500);
    QCOMPARE(clubs.first().teamNumber, 1);
    QCOMPARE(clubs.last().name, QStringLiteral("Team 500"));

    QCOMPARE(presentClubText(*data, 42), QStringLiteral("Team 500"));
    QCOMPARE(presentClubText(*data, 43), QStringLiteral("None"));
    // Empty squad slots hold 0, so number 0 must not be matched with the first free slot.
    QCOMPARE(presentClubText(*data, 0), QStringLiteral("None"));

    // A club field naming a team does not make the player a member.
    data->teamCounter = 5;
    data->teams.find(3)->name.clear();
    data->players.find(42)->club = 12;
    data->teams.find(12)->squad[0] = 0;
    // Team 500 still has 42 in its squad, but a counter of 5 ends the teams at 3, so that entry no
    // longer counts.
    QCOMPARE(presentClubText(*data, 42), QStringLiteral("None"));
    const QList<ClubEntry> fewClubs = finderClubEntries(*data);
    QCOMPARE(fewClubs.size(), 3);
    QCOMPARE(fewClubs[2].name, QString()); // a team with an empty name is offered as well
}

void FinderSearchTest::searchListsEveryMatch_data() {
    QTest::addColumn<SearchChoices>("choices");
    QTest::addColumn<QList<int>>("expected");

    // Players (number: surname, nationality, bat, bowl, field): 1 Moss 3 1 2 1, 3 "" 3 2 2 1,
    // 5 Abel 1 1 5 2, 6 abel 3 1 2 1, 7 "" 3 1 2 3, 8 Moss 3 2 2 1, 10 Zed 1 1 2 1. Numbers 2 and
    // 9 were never filled, 4 was loaded as a blank record, 11 lies above the highest number
    // loaded. Team 2's squad: 8, 0, 4, 2, 3, 2500, 1, 0, 11, 10, -3, 6.
    QTest::newRow("all clubs by name") << SearchChoices{} << QList<int>{3, 7, 5, 1, 8, 10, 6};
    // Equal keys keep the order they had before the sort. With all clubs that is number order, so
    // 3 and 8, both at 55, stay 3, 8; in team 2 slot order decides, and 8 comes before 3.
    QTest::newRow("all clubs by bat skill")
        << SearchChoices{0, 0, 0, 0, 0, 1} << QList<int>{3, 8, 1, 5, 10, 6, 7};
    QTest::newRow("all clubs by bat aggression, all equal")
        << SearchChoices{0, 0, 0, 0, 0, 2} << QList<int>{1, 3, 5, 6, 7, 8, 10};
    QTest::newRow("all clubs by bowl skill")
        << SearchChoices{0, 0, 0, 0, 0, 3} << QList<int>{10, 8, 7, 6, 5, 3, 1};
    QTest::newRow("all clubs by bowl economy")
        << SearchChoices{0, 0, 0, 0, 0, 4} << QList<int>{5, 6, 8, 1, 3, 7, 10};
    QTest::newRow("all clubs by field skill, extreme values")
        << SearchChoices{0, 0, 0, 0, 0, 5} << QList<int>{6, 10, 3, 7, 1, 8, 5};
    QTest::newRow("all clubs by potential")
        << SearchChoices{0, 0, 0, 0, 0, 6} << QList<int>{1, 5, 7, 3, 10, 8, 6};
    QTest::newRow("a club by name") << SearchChoices{2} << QList<int>{3, 8, 1, 10, 6};
    QTest::newRow("a club by bat skill, equal skills in slot order")
        << SearchChoices{2, 0, 0, 0, 0, 1} << QList<int>{8, 3, 1, 10, 6};
    QTest::newRow("a nationality by name")
        << SearchChoices{0, 3, 0, 0, 0, 0} << QList<int>{3, 7, 1, 8, 6};
    QTest::newRow("a club and a nationality by bat skill")
        << SearchChoices{2, 3, 0, 0, 0, 1} << QList<int>{8, 3, 1, 6};
    QTest::newRow("a batting position") << SearchChoices{0, 0, 2, 0, 0, 0} << QList<int>{3, 8};
    QTest::newRow("bowling and fielding by potential")
        << SearchChoices{0, 0, 0, 2, 1, 6} << QList<int>{1, 3, 10, 8, 6};
}

void FinderSearchTest::searchListsEveryMatch() {
    QFETCH(SearchChoices, choices);
    QFETCH(QList<int>, expected);

    auto data = std::make_unique<GameData>();
    struct Keys {
        int number;
        const char* surname;
        int nationality, batPosition, bowlType, fieldingPosition;
        i16 batSkill, batAggression, bowlEconomy, fieldSkill, potential;
    };
    const Keys players[] = {
        {1, "Moss", 3, 1, 2, 1, 40, 0, 5, -1, 60},     {3, "", 3, 2, 2, 1, 55, 0, 5, 0, 59},
        {5, "Abel", 1, 1, 5, 2, 40, 0, 9, -32768, 60}, {6, "abel", 3, 1, 2, 1, 0, 0, 9, 32767, 1},
        {7, "", 3, 1, 2, 3, -5, 0, 5, 0, 60},          {8, "Moss", 3, 2, 2, 1, 55, 0, 9, -1, 2},
        {10, "Zed", 1, 1, 2, 1, 12, 0, 1, 1, 59},      {11, "Ghost", 3, 1, 2, 1, 60, 60, 9, 60, 60},
    };
    for (const Keys& keys : players) {
        PlayerRecord& player =
            addPlayer(*data, keys.number, QString::fromLatin1(keys.surname), keys.nationality,
                      keys.batPosition, keys.bowlType, keys.fieldingPosition);
        player.batSkill = keys.batSkill;
        player.batAggression = keys.batAggression;
        // With the player number as bowl skill, the descending order must be the table order
        // reversed.
        player.bowlSkill = static_cast<i16>(keys.number);
        player.bowlEconomy = keys.bowlEconomy;
        player.fieldSkill = keys.fieldSkill;
        player.potential = keys.potential;
    }
    data->players.find(7)->forename = QStringLiteral("Only");
    // Record 3 ends up with neither surname nor forename and must still be listed, while 4 has a
    // number but is otherwise blank and must not be. Neither the names nor the number can
    // therefore decide whether a record holds a player.
    data->players.find(3)->forename.clear();
    *data->players.find(4) = PlayerRecord{};
    data->players.find(4)->number = 4;
    // Adding player 11 raised this to 11. Setting it back after the loop puts Ghost outside the
    // loaded range, although the record is filled and team 2 lists its number.
    data->highestPlayerNumber = 10;
    const Squad squad = {8, 0, 4, 2, 3, 2500, 1, 0, 11, 10, -3, 6};
    data->teams.find(2)->squad = squad;

    FinderLists lists;
    runSearch(*data, choices, lists);
    QCOMPARE(numbersOf(hitsOf(lists.result)), expected);
    // The players kept stand packed: no entry without a player between them.
    QCOMPARE(liveCount(lists.result), int(expected.size()));
    for (int i = liveCount(lists.result); i < kFinderListSize; ++i)
        QCOMPARE(lists.result[i], &blankPlayer());
    for (const FinderHit& hit : hitsOf(lists.result))
        QCOMPARE(hit.text, data->players.find(hit.number)->surname.isEmpty()
                               ? QStringLiteral("(no surname)")
                               : data->players.find(hit.number)->surname);
}

namespace {

// The finder's former sort, kept as the reference for its order: a bidirectional bubble sort
// that carries an out-of-place record along, each pass narrowing the range to its last drop.
// `records` holds slots 1 to hi at indices 0 to hi - 1.
template <class GoesBefore>
void shakerSort(std::vector<const PlayerRecord*>& records, int lo, int hi, GoesBefore goesBefore) {
    // Slots count from 1, as in the finder's sort routines, while the vector counts from 0. The
    // result is a reference, so at(i) can also be assigned to.
    auto at = [&records](int slot) -> const PlayerRecord*& {
        return records[static_cast<std::size_t>(slot - 1)];
    };
    // Take keys 5, 60, 0, 60, larger first. The forward pass gives 60, 5, 60, 0 with its last drop
    // in slot 4, so hi becomes 3. The backward pass carries the 60 in slot 3 to slot 2, giving 60,
    // 60, 5, 0, and lo becomes 3, which ends the loop. Records pass each other only when one
    // strictly goes before the other, so ties keep their order.
    while (lo < hi) {
        // If the pass finds nothing out of place, drop stays at lo - 1 and hi falls below lo,
        // which ends both the backward loop and the outer one.
        int drop = lo - 1;
        for (int i = lo + 1; i <= hi; ++i) {
            if (!goesBefore(at(i), at(i - 1)))
                continue;
            // The carried record is held out while those that go before it move one slot towards
            // lo, and is then written once. The for loop's own step skips the record that stopped
            // the run, which has just been compared with the carried one.
            const PlayerRecord* carried = at(i - 1);
            do {
                at(i - 1) = at(i);
                ++i;
            } while (i <= hi && goesBefore(at(i), carried));
            at(i - 1) = carried;
            drop = i - 1;
        }
        // No record in front of the last drop belongs behind it, and those after it were already
        // in order, so the slots from drop on are final.
        hi = drop - 1;

        drop = hi + 1;
        // The mirror image: a record that belongs further forward is carried towards lo, and those
        // it passes move one slot back. A pass without a drop leaves drop at hi + 1, so lo ends up
        // past hi and the sort is done.
        for (int i = hi - 1; i >= lo; --i) {
            if (!goesBefore(at(i + 1), at(i)))
                continue;
            const PlayerRecord* carried = at(i + 1);
            do {
                at(i + 1) = at(i);
                --i;
            } while (i >= lo && goesBefore(carried, at(i)));
            at(i + 1) = carried;
            drop = i + 1;
        }
        lo = drop + 1;
    }
}

} // namespace

void FinderSearchTest::sortKeepsOrderOfShakerSort_data() {
    QTest::addColumn<int>("order");
    for (int order = 0; order < 7; ++order)
        QTest::newRow(kOrders[order].name) << order;
}

void FinderSearchTest::sortKeepsOrderOfShakerSort() {
    QFETCH(int, order);
    const Order& sortOrder = kOrders[order];
    // Strict in both branches: for equal keys it is false either way round, which shakerSort
    // relies on to leave ties alone.
    const auto goesBefore = [&sortOrder](const PlayerRecord* x, const PlayerRecord* y) {
        if (!sortOrder.field) // surnames by the codes of their characters, one by one
            return std::lexicographical_compare(
                x->surname.cbegin(), x->surname.cend(), y->surname.cbegin(), y->surname.cend(),
                [](QChar a, QChar b) { return a.unicode() < b.unicode(); });
        return x->*sortOrder.field > y->*sortOrder.field;
    };

    // Few distinct keys give many ties: surnames of up to three characters from a small set that
    // holds case pairs and letters past ASCII, empty ones included.
    const QString letters = QStringLiteral("aAbZ\u00e9\u0152");
    QRandomGenerator random(quint32(4099 + order));
    for (int round = 0; round < 60; ++round) {
        // Round 0 fills the whole list, leaving no blank tail. Rounds 1 to 29 use 0 to 11 records
        // and the later ones 0 to 399, so empty lists can occur too.
        const int size = round == 0 ? kFinderListSize : random.bounded(round < 30 ? 12 : 400);
        // Even rounds draw from at most 4 keys, so ties abound; odd rounds draw from up to 70.
        // With 4 keys the numeric fields run from -2 to 1.
        const int keyRange = 1 + random.bounded(round % 2 == 0 ? 4 : 70);
        std::vector<PlayerRecord> records(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            PlayerRecord& record = records[static_cast<std::size_t>(i)];
            record.number = static_cast<i16>(i + 1);
            // The length is drawn once, when the loop starts, and may be 0, which leaves the
            // surname empty.
            for (int length = random.bounded(4); length > 0; --length)
                record.surname += letters[random.bounded(int(letters.size()))];
            for (i16 PlayerRecord::*field :
                 {&PlayerRecord::batSkill, &PlayerRecord::batAggression, &PlayerRecord::bowlSkill,
                  &PlayerRecord::bowlEconomy, &PlayerRecord::fieldSkill, &PlayerRecord::potential})
                record.*field = static_cast<i16>(random.bounded(keyRange) - keyRange / 2);
        }
        std::vector<const PlayerRecord*> expected;
        for (const PlayerRecord& record : records)
            expected.push_back(&record);
        // The reference sorts pointers to the same records that the list will hold, so the results
        // can be compared by address.
        shakerSort(expected, 1, size, goesBefore);

        FinderList list = listOf(records);
        SortFinderList(list, order);
        for (int i = 0; i < size; ++i)
            QCOMPARE(list[i], expected[static_cast<std::size_t>(i)]);
    }
}

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(FinderSearchTest)
#include "tst_finder_search.moc"

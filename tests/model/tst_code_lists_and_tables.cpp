/*
 * Checks the code lists and the player and team tables of GameData with Qt Test. A method whose
 * name ends in _data fills a table of rows, and the method of the same name without that ending
 * then runs once for each row, fetching its columns by name. The lists are shared constants that
 * the tests only read through pointers, while the table and counter tests build a fresh GameData
 * for each row. The expected values fix the limits of each list and table, so a change of size or
 * of first code has to be made here as well.
 */
#include "model/CodeLists.h"
#include "model/GameData.h"

#include <QTest>
#include <memory>

using namespace quilbo;

class CodeListsAndTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listSizesAndFirstCodes_data();
    void listSizesAndFirstCodes();
    void textOfCode_data();
    void textOfCode();
    void positionsAndCodesAreInverse();
    void countryGroupsDifferFromHomeCountriesOnlyAtEight();
    void playerLookup_data();
    void playerLookup();
    void teamLookup_data();
    void teamLookup();
    void scannedAndLoadedTeamCounts_data();
    void scannedAndLoadedTeamCounts();
};

// Makes the pointer type known to Qt's meta-type system, so that it can be a column of test data.
// The rows then refer to the lists themselves and not to copies.
Q_DECLARE_METATYPE(const CodeList*)

void CodeListsAndTables::listSizesAndFirstCodes_data() {
    QTest::addColumn<const CodeList*>("list");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firstCode");
    QTest::newRow("countries") << &CountryList << 39 << 1;
    QTest::newRow("home countries") << &HomeCountryList << 10 << 1;
    QTest::newRow("country groups") << &CountryGroupList << 10 << 1;
    QTest::newRow("bat positions") << &BatPositionList << 6 << 1;
    // The only list here that starts at code 0, so for hands 0 is a real entry, while in the other
    // lists it lies just before the first one.
    QTest::newRow("hands") << &HandList << 2 << 0;
    QTest::newRow("bowl types") << &BowlTypeList << 9 << 1;
    QTest::newRow("fielding positions") << &FieldingPositionList << 4 << 1;
}

void CodeListsAndTables::listSizesAndFirstCodes() {
    QFETCH(const CodeList*, list);
    QFETCH(int, size);
    QFETCH(int, firstCode);
    QCOMPARE(list->size(), size);
    QCOMPARE(list->texts().size(), size);
    QCOMPARE(list->codeAt(0), firstCode);
    // Codes run without gaps from the first one: the 39 countries start at 1, so position 38 holds
    // code 39.
    QCOMPARE(list->codeAt(size - 1), firstCode + size - 1);
    // The codes just outside both ends have no position. For the countries these are 0 and 40, for
    // the hands -1 and 2.
    QCOMPARE(list->positionOf(firstCode - 1), -1);
    QCOMPARE(list->positionOf(firstCode + size), -1);
    QVERIFY(!list->hasCode(firstCode + size));
}

void CodeListsAndTables::textOfCode_data() {
    QTest::addColumn<const CodeList*>("list");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Texts are compared character by character, so new wording in a list needs the same change in
    // these rows.
    QTest::newRow("country 1") << &CountryList << 1 << "Australia";
    QTest::newRow("country 13 Namibia") << &CountryList << 13 << "Namibia";
    QTest::newRow("country 29 Namibia") << &CountryList << 29 << "Namibia";
    QTest::newRow("country 26") << &CountryList << 26 << "Isrel";
    QTest::newRow("country 31") << &CountryList << 31 << "Papau New Guinea";
    QTest::newRow("country 39") << &CountryList << 39 << "China";
    // An empty text in a row means that the list has no such code; textOfCode derives the expected
    // result of hasCode from it.
    QTest::newRow("country 0 no entry") << &CountryList << 0 << "";
    QTest::newRow("country 40 no entry") << &CountryList << 40 << "";
    QTest::newRow("country -1 no entry") << &CountryList << -1 << "";
    QTest::newRow("home 8") << &HomeCountryList << 8 << "West Indies";
    QTest::newRow("home 10") << &HomeCountryList << 10 << "Bangladesh";
    QTest::newRow("home 0 no entry") << &HomeCountryList << 0 << "";
    QTest::newRow("group 8") << &CountryGroupList << 8 << "West Indies and Mics.";
    QTest::newRow("bat 5") << &BatPositionList << 5 << "Late order";
    QTest::newRow("bat 6") << &BatPositionList << 6 << "Tail Ender";
    QTest::newRow("hand 0") << &HandList << 0 << "Right Handed";
    QTest::newRow("hand 1") << &HandList << 1 << "Left Handed";
    QTest::newRow("hand 2 no entry") << &HandList << 2 << "";
    QTest::newRow("hand -1 no entry") << &HandList << -1 << "";
    QTest::newRow("bowl 6") << &BowlTypeList << 6 << "SLC";
    // "None" is an ordinary entry with a code of its own, so hasCode must be true for 7.
    QTest::newRow("bowl 7 None") << &BowlTypeList << 7 << "None";
    QTest::newRow("bowl 8") << &BowlTypeList << 8 << "OB";
    QTest::newRow("bowl 9") << &BowlTypeList << 9 << "LB";
    QTest::newRow("field 1") << &FieldingPositionList << 1 << "WK";
    QTest::newRow("field 4") << &FieldingPositionList << 4 << "Boundary";
    QTest::newRow("field 5 no entry") << &FieldingPositionList << 5 << "";
    // The two ends of the signed 16-bit range must give an empty text too, not a read outside the
    // list.
    QTest::newRow("field 32767 no entry") << &FieldingPositionList << 32767 << "";
    QTest::newRow("field -32768 no entry") << &FieldingPositionList << -32768 << "";
}

void CodeListsAndTables::textOfCode() {
    QFETCH(const CodeList*, list);
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(list->textOf(code), text);
    QCOMPARE(list->hasCode(code), !text.isEmpty());
    // A code without an entry has position -1, which at() must not be given, so only rows with a
    // text look it up.
    if (!text.isEmpty())
        QCOMPARE(list->texts().at(list->positionOf(code)), text);
}

void CodeListsAndTables::positionsAndCodesAreInverse() {
    // The two Namibia entries are told apart by position, never by text.
    QCOMPARE(CountryList.positionOf(13), 12);
    QCOMPARE(CountryList.positionOf(29), 28);
    QCOMPARE(CountryList.codeAt(12), 13);
    QCOMPARE(CountryList.codeAt(28), 29);
    QCOMPARE(HandList.positionOf(0), 0);
    QCOMPARE(HandList.codeAt(1), 1);
    for (const CodeList* list :
         {&CountryList, &HomeCountryList, &CountryGroupList, &BatPositionList, &HandList,
          &BowlTypeList, &FieldingPositionList}) {
        // Goes from position to code and back. Country position 28 gives code 29 and must return
        // to 28, although position 12 has the same text.
        for (int position = 0; position < list->size(); ++position)
            QCOMPARE(list->positionOf(list->codeAt(position)), position);
    }
}

void CodeListsAndTables::countryGroupsDifferFromHomeCountriesOnlyAtEight() {
    for (int code = 1; code <= 10; ++code) {
        // Code 8 is left out because the group reads "West Indies and Mics." and the home country
        // "West Indies"; the check after the loop demands that difference.
        if (code != 8)
            QCOMPARE(CountryGroupList.textOf(code), HomeCountryList.textOf(code));
        // Runs for code 8 as well: the ten home countries have the same codes and texts as the
        // first ten countries.
        QCOMPARE(HomeCountryList.textOf(code), CountryList.textOf(code));
    }
    QVERIFY(CountryGroupList.textOf(8) != HomeCountryList.textOf(8));
}

void CodeListsAndTables::playerLookup_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("found");
    // The player table has an entry 0, so valid numbers run from 0 to 2000, which makes 2001
    // entries.
    QTest::newRow("0 (the blank entry)") << 0 << true;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2001") << 2001 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("32767") << 32767 << false;
    QTest::newRow("-32768") << -32768 << false;
    QTest::newRow("70000") << 70000 << false;
}

void CodeListsAndTables::playerLookup() {
    QFETCH(int, number);
    QFETCH(bool, found);
    // A new game for each row, so that a surname written by one row cannot be seen by the next.
    auto data = std::make_unique<GameData>();
    const GameData& constData = *data;
    // The const and the non-const find are separate calls and must agree on which numbers exist.
    QCOMPARE(data->players.find(number) != nullptr, found);
    QCOMPARE(constData.players.find(number) != nullptr, found);
    if (found) {
        // Entry n is player n's own place, distinct from its neighbours.
        data->players.find(number)->surname = QStringLiteral("here");
        QCOMPARE(constData.players.find(number)->surname, QStringLiteral("here"));
        // Number 0 has no neighbour below, and find(-1) would be null, so it is skipped. For 1 the
        // neighbour is the blank entry 0.
        if (number > 0)
            QVERIFY(data->players.find(number - 1)->surname.isEmpty());
    }
}

void CodeListsAndTables::teamLookup_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("found");
    // Unlike players, teams have no entry 0: valid numbers run from 1 to 500.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("500") << 500 << true;
    QTest::newRow("501") << 501 << false;
    QTest::newRow("502") << 502 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("-32768") << -32768 << false;
}

void CodeListsAndTables::teamLookup() {
    QFETCH(int, number);
    QFETCH(bool, found);
    auto data = std::make_unique<GameData>();
    QCOMPARE(data->teams.find(number) != nullptr, found);
    if (found) {
        data->teams.find(number)->name = QStringLiteral("here");
        QCOMPARE(std::as_const(*data).teams.find(number)->name, QStringLiteral("here"));
        // Team 1 is skipped because find(0) is null and must not be dereferenced.
        if (number > 1)
            QVERIFY(data->teams.find(number - 1)->name.isEmpty());
    }
}

void CodeListsAndTables::scannedAndLoadedTeamCounts_data() {
    QTest::addColumn<int>("teamCounter");
    QTest::addColumn<int>("lastScanned");
    QTest::addColumn<int>("loaded");
    QTest::newRow("before any load") << 0 << 0 << 0;
    QTest::newRow("no teams") << 2 << 2 << 0;
    QTest::newRow("120 teams") << 122 << 122 << 120;
    QTest::newRow("498 teams") << 500 << 500 << 498;
    // The counter runs two ahead of the teams loaded, and the last scanned team stops at the end
    // of the table: 501 gives 499 loaded but 500 scanned. Both results stop at 0 for small or
    // negative counters.
    QTest::newRow("499 teams") << 501 << 500 << 499;
    QTest::newRow("500 teams") << 502 << 500 << 500;
    QTest::newRow("negative counter") << -5 << 0 << 0;
}

void CodeListsAndTables::scannedAndLoadedTeamCounts() {
    QFETCH(int, teamCounter);
    QFETCH(int, lastScanned);
    QFETCH(int, loaded);
    auto data = std::make_unique<GameData>();
    data->teamCounter = static_cast<i16>(teamCounter);
    QCOMPARE(data->lastScannedTeam(), lastScanned);
    QCOMPARE(data->loadedTeamCount(), loaded);
}

// Runs the tests without an application object, since nothing here needs an event loop. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(CodeListsAndTables)
#include "tst_code_lists_and_tables.moc"

// The rows a table shows: each column's filter and the search box, what each filter text selects
// and why a text cannot be read, and the sort by any column with the earlier sorts as the order
// of ties.
#include "TableGame.h"
#include "tables/RecordFilterProxy.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTest>
#include <memory>

using namespace quilbo;
using tables::PlayerTableModel;
using tables::RecordFilterProxy;

// Qt Test calls init and cleanup around each data row, so every row starts from a freshly filled
// game with no filter or sort set. A test sets filters or sorts on the proxy in rows, then
// compares the player numbers in shown() with an expected list. That comparison covers order as
// well as membership, so the filter tests also rely on unsorted rows standing in number order.
class TableFiltersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Game> game;
    // Each of these objects is built on the one before it: the model on the game's editor, the
    // proxy on the model, the tester on the proxy.
    std::unique_ptr<PlayerTableModel> players;
    std::unique_ptr<RecordFilterProxy> rows;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // The temporary byte array from toLatin1 lives until the end of the full expression, so the
    // pointer stays valid during the call. Keeping that pointer in a variable for later use would
    // leave it dangling.
    int column(const QString& key) { return test::columnOf(*players, key.toLatin1().constData()); }
    QList<int> shown() { return test::numbersOf(rows->shownNumbers()); }

private Q_SLOTS:
    // Fixes the default locale before the first test, so whatever is read or formatted through a
    // default QLocale does not depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void init() {
        game = std::make_unique<test::Game>();
        // The game is filled before the model and proxy exist, so they start on complete tables
        // and later edits are the ones a test makes itself.
        test::fillTableGame(*game->data);
        players = std::make_unique<PlayerTableModel>(*game->editor);
        rows = std::make_unique<RecordFilterProxy>(*players);
        // Checks the proxy's consistency whenever it signals a change, and reports a breach as a
        // failure of the running test. A filter or sort can therefore fail here even when its
        // final list is right.
        tester = std::make_unique<QAbstractItemModelTester>(
            rows.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Takes the objects down in the reverse of their building order, so none outlives the one it
    // refers to.
    void cleanup() {
        tester.reset();
        rows.reset();
        players.reset();
        game.reset();
    }

    // Bat skills: 1 -3, 2 30, 3 30, 4 45, 5 45, 6 60, 8 60, 9 5, 10 30.
    void aFilterSelects_data() {
        QTest::addColumn<QString>("key"); // empty for the search box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("selected");
        const QList<int> all{1, 2, 3, 4, 5, 6, 8, 9, 10};
        // Blanks alone count as no filter. Player 7 is missing from the full list because the
        // table has no such row.
        QTest::newRow("nothing typed") << "batSkill"
                                       << "  " << all;
        QTest::newRow("greater") << "batSkill"
                                 << ">40" << QList<int>{4, 5, 6, 8};
        QTest::newRow("greater or equal") << "batSkill"
                                          << ">=45" << QList<int>{4, 5, 6, 8};
        QTest::newRow("less or equal") << "batSkill"
                                       << "<=20" << QList<int>{1, 9};
        QTest::newRow("less, negative") << "batSkill"
                                        << "< 0" << QList<int>{1};
        // Both ends belong to the range: the three players at 30 are in, while player 9 with 5 is
        // out.
        QTest::newRow("a range") << "batSkill"
                                 << "10-30" << QList<int>{2, 3, 10};
        QTest::newRow("a range with blanks") << "batSkill"
                                             << "30 - 45" << QList<int>{2, 3, 4, 5, 10};
        // The first minus is a sign and the second separates the ends, so this reads as -5 to 5
        // and takes -3 and 5.
        QTest::newRow("a range from a negative") << "batSkill"
                                                 << "-5-5" << QList<int>{1, 9};
        // The ends are put in order first, so 45-30 selects the same rows as 30-45.
        QTest::newRow("a range backwards") << "batSkill"
                                           << "45-30" << QList<int>{2, 3, 4, 5, 10};
        QTest::newRow("equal") << "batSkill"
                               << "=60" << QList<int>{6, 8};
        QTest::newRow("a plain number") << "batSkill"
                                        << "60" << QList<int>{6, 8};
        QTest::newRow("not equal") << "batSkill"
                                   << "!=30" << QList<int>{1, 4, 5, 6, 8, 9};
        // The limit may have a fraction although the skills are whole numbers: 45 passes 44.5.
        QTest::newRow("a decimal") << "batSkill"
                                   << ">44.5" << QList<int>{4, 5, 6, 8};
        QTest::newRow("the record's number") << "number"
                                             << ">8" << QList<int>{9, 10};
        QTest::newRow("a part of a name") << "surname"
                                          << "smith" << QList<int>{8, 9};
        QTest::newRow("accents folded") << "forename"
                                        << "jorg" << QList<int>{4};
        QTest::newRow("accents folded, capitals") << "forename"
                                                  << "RENE" << QList<int>{5};
        // With = the whole text must match. Player 9, whom the part "smith" also finds, drops out.
        QTest::newRow("an exact name") << "surname"
                                       << "=\"Smith\"" << QList<int>{8};
        QTest::newRow("an exact name without marks") << "surname"
                                                     << "=Smith" << QList<int>{8};
        QTest::newRow("exact counts case") << "surname"
                                           << "=\"smith\"" << QList<int>{};
        // Quotes around nothing ask for an empty text, which is how a row without a forename is
        // found.
        QTest::newRow("an exact empty name") << "forename"
                                             << "=\"\"" << QList<int>{2};
        // Players 1 and 10 are the two left out; the empty forename of player 2 differs from Ann
        // and so passes.
        QTest::newRow("not exactly") << "forename"
                                     << "!=\"Ann\"" << QList<int>{2, 3, 4, 5, 6, 8, 9};
        // Leaving out a part ignores case too: player 8, Smith, has just a capital S and is still
        // dropped.
        QTest::newRow("lacking a part") << "surname"
                                        << "!s" << QList<int>{1, 4, 5, 10};
        // The filter compares the text shown for a code, not the code, so two codes that read
        // alike are selected together.
        QTest::newRow("a code's text") << "nationality"
                                       << "Namibia" << QList<int>{1, 5};
        QTest::newRow("a part of a code's text") << "nationality"
                                                 << "eng" << QList<int>{4, 6};
        QTest::newRow("no code's text") << "nationality"
                                        << "=\"\"" << QList<int>{3};
        QTest::newRow("a hand") << "batHand"
                                << "left" << QList<int>{1};
        QTest::newRow("a club's name") << "club"
                                       << "lions" << QList<int>{4, 6};
        QTest::newRow("no club") << "club"
                                 << "=\"\"" << QList<int>{5};
        QTest::newRow("the club's name of a stale club") << "club"
                                                         << "perth" << QList<int>{8, 9, 10};
        QTest::newRow("search, a name") << ""
                                        << "ann" << QList<int>{1, 10};
        QTest::newRow("search, a code's text") << ""
                                               << "india" << QList<int>{9};
        QTest::newRow("search, a club") << ""
                                        << "swans" << QList<int>{1, 2, 3};
        // One column whose whole text matches is enough to select the row.
        QTest::newRow("search, exactly in some column") << ""
                                                        << "=Lions" << QList<int>{4, 6};
        // With ! a row stays if none of its searched columns holds the text. Here each row has an
        // "a" somewhere, so nothing is left.
        QTest::newRow("search, lacking everywhere") << ""
                                                    << "!a" << QList<int>{};
        QTest::newRow("search, lacking a part everywhere")
            << ""
            << "!swans" << QList<int>{4, 5, 6, 8, 9, 10};
        // Players 6 and 8 have a bat skill of 60, yet the search box does not find them by it.
        QTest::newRow("search, numbers are not searched") << ""
                                                          << "60" << QList<int>{};
    }
    void aFilterSelects() {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QList<int>, selected);
        // An empty key sends the text to the search box, and column() is then not called. Both
        // setters return the problem as text, empty when the filter was read.
        const QString problem =
            key.isEmpty() ? rows->setSearchText(typed) : rows->setColumnFilter(column(key), typed);
        QCOMPARE(problem, QString());
        QCOMPARE(shown(), selected);
    }

    // A filter that cannot be read says why and lets every row through.
    void aFilterCannotBeRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        const QString hint = QStringLiteral(
            "A number filter is a number, or one of >40, >=40, <20, <=20, =5, !=0 or a range such "
            "as 10-30");
        QTest::newRow("letters") << "abc"
                                 << "\"abc\" is not a number filter. " + hint;
        // After an operator the message quotes just what follows it, here nothing, so the quotes
        // stand empty.
        QTest::newRow("an operator without a number") << ">"
                                                      << "\"\" after > is not a number. " + hint;
        // The operator is taken as >= and not as > followed by "=4x", which is why the message
        // quotes "4x".
        QTest::newRow("an operator and letters") << ">=4x"
                                                 << "\"4x\" after >= is not a number. " + hint;
        QTest::newRow("a range of letters") << "a-b"
                                            << "\"a-b\" is not a number filter. " + hint;
        QTest::newRow("a range without an end") << "10-"
                                                << "\"10-\" is not a number filter. " + hint;
    }
    void aFilterCannotBeRead() {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        QCOMPARE(rows->setColumnFilter(column(QStringLiteral("batSkill")), typed), problem);
        QCOMPARE(shown().size(), players->rowCount());
        // The unreadable bat skill filter is still in place here, so the next count shows that two
        // unreadable filters together hide nothing either.
        QCOMPARE(rows->setColumnFilter(column(QStringLiteral("surname")), QStringLiteral("!")),
                 QStringLiteral("Type the text to leave out after the !"));
        QCOMPARE(shown().size(), players->rowCount());
    }

    void filtersCombine() {
        QVERIFY(rows->setColumnFilter(column(QStringLiteral("batSkill")), QStringLiteral(">=30"))
                    .isEmpty());
        QVERIFY(rows->setColumnFilter(column(QStringLiteral("nationality")),
                                      QStringLiteral("australia"))
                    .isEmpty());
        // Rows must pass both columns: 30 or more gives 2, 3, 4, 5, 6, 8 and 10, and of these 2, 8
        // and 10 are Australian.
        QCOMPARE(shown(), (QList<int>{2, 8, 10}));
        QVERIFY(rows->setSearchText(QStringLiteral("perth")).isEmpty());
        // The search narrows the column filters further; player 2 belongs to another club and
        // goes.
        QCOMPARE(shown(), (QList<int>{8, 10}));
        // A filter that follows the records: an edit elsewhere takes a row out.
        game->editor->setPlayerNumber(10, playerField(&PlayerRecord::batSkill), 12);
        // Player 10 fell from 30 to 12, below the limit of 30, and left without any filter being
        // set again.
        QCOMPARE(shown(), (QList<int>{8}));
        rows->clearFiltersAndSort();
        // The full count shows that the search text was cleared along with the column filters.
        QCOMPARE(shown().size(), players->rowCount());
    }

    void sortsByAnyColumn_data() {
        QTest::addColumn<QStringList>("keys");  // clicked in this order
        QTest::addColumn<QList<int>>("orders"); // 0 ascending, 1 descending, one per key
        QTest::addColumn<QList<int>>("sorted");
        // By character codes, as the finder: capitals before small letters, a name before its
        // continuations.
        QTest::newRow("surname") << QStringList{"surname"} << QList<int>{0}
                                 << QList<int>{1, 4, 5, 8, 9, 2, 3, 10, 6};
        // Exactly the ascending list reversed, as no two surnames tie.
        QTest::newRow("surname descending")
            << QStringList{"surname"} << QList<int>{1} << QList<int>{6, 10, 3, 2, 9, 8, 5, 4, 1};
        // Numbers as numbers; ties in number order.
        QTest::newRow("bat skill")
            << QStringList{"batSkill"} << QList<int>{0} << QList<int>{1, 9, 2, 3, 10, 4, 5, 6, 8};
        // Descending turns the skills round but not the ties: 6 still comes before 8, and 2, 3, 10
        // keep their order.
        QTest::newRow("bat skill descending, ties in number order")
            << QStringList{"batSkill"} << QList<int>{1} << QList<int>{6, 8, 4, 5, 2, 3, 10, 9, 1};
        // Codes by their text: "" (no entry), Australia, England, India, Namibia (codes 29 and
        // 13 read alike: a tie, in number order).
        QTest::newRow("nationality") << QStringList{"nationality"} << QList<int>{0}
                                     << QList<int>{3, 2, 8, 10, 4, 6, 9, 1, 5};
        // The row without a club comes first, then Lions, Perth and Swans, whatever the clubs' own
        // numbers.
        QTest::newRow("club by its team's name")
            << QStringList{"club"} << QList<int>{0} << QList<int>{5, 4, 6, 8, 9, 10, 1, 2, 3};
        // The earlier sort orders the ties of the later one.
        QTest::newRow("bat skill, then nationality")
            << QStringList{"batSkill", "nationality"} << QList<int>{1, 0}
            << QList<int>{3, 8, 2, 10, 6, 4, 9, 5, 1};
        // The last click decides first. The three players at 30 stand as 10, 3, 2, which is their
        // order by descending surname.
        QTest::newRow("surname descending, then bat skill")
            << QStringList{"surname", "batSkill"} << QList<int>{1, 0}
            << QList<int>{1, 9, 10, 3, 2, 5, 4, 6, 8};
        // The second nationality click replaces the first, so the order is nationality descending,
        // then bat skill descending. Among the Australians 8 leads with 60, and 2 and 10, both at
        // 30, fall back to number order.
        QTest::newRow("a column sorted again goes first")
            << QStringList{"nationality", "batSkill", "nationality"} << QList<int>{0, 1, 1}
            << QList<int>{5, 1, 9, 6, 4, 8, 2, 10, 3};
    }
    void sortsByAnyColumn() {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, orders);
        QFETCH(QList<int>, sorted);
        // The calls must run in click order, since each new sort becomes the leading one and
        // pushes the earlier ones down to settling ties.
        for (qsizetype i = 0; i < keys.size(); ++i)
            rows->sort(column(keys[i]), orders[i] ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(shown(), sorted);
        // Column -1 is Qt's way of asking for no sort; the rows return to number order, with no
        // earlier sort left to show through.
        rows->sort(-1);
        QCOMPARE(shown(), (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
    }

    // The sort and the filter follow edits made elsewhere.
    void theOrderFollowsEdits() {
        rows->sort(column(QStringLiteral("batSkill")), Qt::DescendingOrder);
        rows->setColumnFilter(column(QStringLiteral("batSkill")), QStringLiteral(">=30"));
        QCOMPARE(shown(), (QList<int>{6, 8, 4, 5, 2, 3, 10}));
        game->editor->setPlayerNumber(9, playerField(&PlayerRecord::batSkill), 50);
        game->editor->setPlayerNumber(6, playerField(&PlayerRecord::batSkill), 31);
        // Player 9 rises from 5 to 50, so it passes the filter and lands between 60 and 45. Player
        // 6 drops from 60 to 31, still passes, and moves to just ahead of the three at 30.
        QCOMPARE(shown(), (QList<int>{8, 9, 4, 5, 6, 2, 3, 10}));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TableFiltersTest)
#include "tst_table_filters.moc"

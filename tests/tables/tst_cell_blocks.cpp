// Many cells at once: the tab-separated text of the clipboard, the copy of selected cells, and
// the paste and the fill down, each checked whole before anything is stored, stored as one edit,
// and taken back by its undo to the same bytes of both game files.
#include "TableGame.h"
#include "files/GameBytes.h"
#include "tables/CellBlocks.h"

#include <QLocale>
#include <QTest>
#include <memory>

using namespace quilbo;
using tables::CellGrid;
using tables::CellPlan;
using tables::GridCell;
using tables::PlayerTableModel;
using Cells = std::vector<GridCell>;

// Each test gets a fresh game, filled by fillTableGame, and a player table over its editor. A
// paste or fill is first planned against the grid, which yields either cells to store or a
// refusal, and then handed to storeCells. The tests judge the outcome by the refusal's text, the
// records, and the number of edits the editor announced.
class CellBlocksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Game> game;
    // Works on the game's editor, so it has to be destroyed before the game.
    std::unique_ptr<PlayerTableModel> players;
    // Collected from the editor's editMade signal since init; its size tells how many undo steps a
    // test has made.
    QList<Edit> edits;

    GameData& data() { return *game->data; }
    int column(const char* key) { return test::columnOf(*players, key); }
    // The grid's place of a player's cell.
    GridCell cell(int player, const char* key) {
        // fullGrid numbers rows and columns as the model does, so the model's own row and column
        // serve as the grid place. Player 8 is at row 6, because 7 is a gap.
        return {players->rowOfRecord(player), column(key)};
    }
    CellPlan paste(GridCell from, const QString& text, std::vector<GridCell> selected = {}) {
        // Without a selection, the cell pasted into counts as the selected one, as when a user has
        // clicked a single cell.
        if (selected.empty())
            selected.push_back(from);
        return tables::planPaste(*players, test::fullGrid(*players), from, selected, text);
    }
    // Plans and stores; the refusal's text, empty when stored.
    QString pasteAndStore(GridCell from, const QString& text, std::vector<GridCell> selected = {}) {
        const CellPlan plan = paste(from, text, std::move(selected));
        // A refused plan must not reach storeCells. Storing can still refuse on its own, so that
        // result is turned into text as well.
        if (plan.refusal)
            return plan.refusal->text;
        const auto refusal = players->storeCells(plan.cells, QStringLiteral("Paste"));
        return refusal ? refusal->text : QString();
    }

private Q_SLOTS:
    // Pins the default locale, so that anything depending on it gives the same result whatever the
    // machine's regional settings are.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    // The records are filled in before the table is built, so it starts with the finished game.
    // The edit list is emptied because the test object lives on from one test to the next.
    void init() {
        game = std::make_unique<test::Game>();
        test::fillTableGame(data());
        players = std::make_unique<PlayerTableModel>(*game->editor);
        edits.clear();
        connect(game->editor.get(), &GameEditor::editMade, this,
                [this](const Edit& edit) { edits << edit; });
    }
    // The table goes first, as it was built on the editor that the game owns.
    void cleanup() {
        players.reset();
        game.reset();
    }

    void tabSeparatedTextIsRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("nothing") << "" << QList<QStringList>{};
        QTest::newRow("one value") << "45" << QList<QStringList>{{"45"}};
        // A line end closes the last row and does not open another, so this is one row and not
        // two.
        QTest::newRow("one value and a line end, as a spreadsheet copies a cell")
            << "45\n"
            << QList<QStringList>{{"45"}};
        // Unlike the empty text, which has no rows, a lone line end is one row with one empty
        // cell.
        QTest::newRow("one empty cell") << "\n" << QList<QStringList>{{""}};
        QTest::newRow("rows and columns, CR LF") << "1\t2\r\n3\t4\r\n"
                                                 << QList<QStringList>{{"1", "2"}, {"3", "4"}};
        QTest::newRow("LF and CR line ends")
            << "1\n2\r3" << QList<QStringList>{{"1"}, {"2"}, {"3"}};
        QTest::newRow("empty cells") << "\t\n\tx" << QList<QStringList>{{"", ""}, {"", "x"}};
        // Inside a quoted cell, tab and line break are content, and a doubled mark stands for one
        // mark.
        QTest::newRow("a quoted cell with a tab, a line break and marks")
            << "\"a\tb\nc \"\"d\"\"\"\tx\n"
            << QList<QStringList>{{"a\tb\nc \"d\"", "x"}};
        // Marks quote a cell when they open it and the closing one ends it. Here one mark stands
        // mid-text and the other pair is followed by more text, so all of them stay.
        QTest::newRow("a mark inside a text is the text's")
            << "O\"Neil\t\"quoted\" not" << QList<QStringList>{{"O\"Neil", "\"quoted\" not"}};
        QTest::newRow("an unclosed mark is the text's")
            << "\"open" << QList<QStringList>{{"\"open"}};
    }
    void tabSeparatedTextIsRead() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(tables::readTabSeparated(text), rows);
    }

    void writtenTextIsReadBack() {
        // The cells cover what needs quoting to survive: a tab, a leading mark, a line feed and a
        // carriage return, beside a plain and an empty cell.
        const QList<QStringList> rows{{"plain", "", "a\tb"}, {"\"starts", "line\nbreak", "x\r"}};
        const QString text = tables::writeTabSeparated(rows);
        QCOMPARE(text.count(u'\n'), 2); // one inside the quoted cell, one between the rows
        QCOMPARE(tables::readTabSeparated(text), rows);
        // Plain values are written without marks, and no line end follows the last row.
        QCOMPARE(tables::writeTabSeparated({{"1", "2"}, {"3", "4"}}), QStringLiteral("1\t2\n3\t4"));
    }

    void selectedCellsAreCopiedAsShown() {
        const CellGrid grid = test::fullGrid(*players);
        // Two rows, two columns, one cell between them not selected.
        const std::vector<GridCell> selected{cell(1, "surname"), cell(1, "nationality"),
                                             cell(4, "nationality")};
        // Rows 2 and 3 and the birth date columns hold no selected cell and are dropped. The
        // surname of player 4 lies in a copied row and column without being selected, so it is
        // left empty to keep England under Nationality.
        QCOMPARE(tables::copiedText(*players, grid, selected, false),
                 QStringLiteral("Archer\tNamibia\n\tEngland"));
        QCOMPARE(tables::copiedText(*players, grid, selected, true),
                 QStringLiteral("Surname\tNationality\nArcher\tNamibia\n\tEngland"));
        // What is copied pastes back.
        const QString copied = tables::copiedText(
            *players, grid, Cells{cell(8, "batHand"), cell(8, "club"), cell(8, "batPosition")},
            false);
        QCOMPARE(copied, QStringLiteral("Perth Hawks\tTop Order\tRight Handed"));
        // Set to another code first, so the final check on 2 proves that the paste wrote it.
        data().players.find(5)->batPosition = 6;
        QCOMPARE(pasteAndStore(cell(5, "club"), copied), QString());
        QCOMPARE(data().players.find(5)->club, i16{2});
        QCOMPARE(data().players.find(5)->batPosition, i16{2});
    }

    // The whole block is read first; the first cell that cannot be stored refuses the paste.
    void aPasteIsRefused_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // The 45 for bat skill is valid and comes first; the bad value lands one column to the
        // right. The unchanged records later prove that the 45 was not stored.
        QTest::newRow("not a number")
            << 2 << "batSkill"
            << "45\t4x"
            << "Bat aggression of Sur2 (2) cannot take \"4x\": it is not a number";
        QTest::newRow("a number outside 16 bits, in the second row")
            << 2 << "batSkill"
            << "45\n40000"
            << "Bat skill of Fore3 Sur3 (3) cannot take \"40000\": the game's numbers go from "
               "-32768 to 32767";
        // The first two cells are a valid country and a valid team, so the refusal has to come
        // from the third column.
        QTest::newRow("a code's text of no entry")
            << 4 << "nationality"
            << "England\tPerth Hawks\tLong leg"
            << "Batting position of Jörg Brackinghe (4) cannot take \"Long leg\": the list of "
               "Batting position has no such entry";
        QTest::newRow("a name the files cannot hold")
            << 9 << "forename"
            << "Ivo\tSm\u2603thers"
            << "Surname of Ivo Smithers (9) cannot take \"Sm\u2603thers\": the text holds "
               "\"\u2603\" (U+2603), a character the game's files cannot hold";
        QTest::newRow("the number column")
            << 10 << "number"
            << "11\tAnn"
            << "Number of Ann Zeta (10) cannot change: a record's number is its place in the "
               "game's files";
        QTest::newRow("a team of no such name")
            << 6 << "club"
            << "Tigers"
            << "Club of Zoë adams (6) cannot take \"Tigers\": no team of the game has that name";
        // Player 9 is the last but one row of the table, so only 9 and 10 can take a value.
        QTest::newRow("past the last row")
            << 9 << "batSkill"
            << "1\n2\n3"
            << "The text holds 3 rows, and the table shows only 2 from Ivo Smithers (9) on";
        // Potential is followed by the reserved column alone, which leaves room for two.
        QTest::newRow("past the last column")
            << 1 << "potential"
            << "1\t2\t3"
            << "The text holds 3 columns, and the table shows only 2 from Potential on";
        QTest::newRow("a full squad") << 5 << "club"
                                      << "Full XI"
                                      << "Club of René Freeman (5) cannot take \"Full XI\": its "
                                         "squad holds the maximum of 20 players already";
    }
    void aPasteIsRefused() {
        QFETCH(int, player);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // A full copy of the game, so the comparison afterwards is not limited to the cells aimed
        // at.
        const auto before = std::make_unique<GameData>(data());
        QCOMPARE(pasteAndStore(cell(player, key.toLatin1().constData()), text), refusal);
        QVERIFY(edits.isEmpty());
        QVERIFY(test::sameRecords(data(), *before));
    }

    void aBlockIsPastedAsOneEdit() {
        // Rows 2 to 4, from Nationality: codes by their text, a club move, a hand.
        const QString text = QStringLiteral("India\tPerth Hawks\tOpener\tLeft Handed\n"
                                            "Namibia\tLions\tTail Ender\tRight Handed\n"
                                            "Namibia\t\tAll Rounder\tLeft Handed\r\n");
        QCOMPARE(pasteAndStore(cell(2, "nationality"), text), QString());
        // Twelve cells and the squad changes that follow from them make a single undo step.
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits[0].kind, Edit::Kind::Records);
        const PlayerRecord& two = *data().players.find(2);
        QCOMPARE(two.nationality, i16{3});
        QCOMPARE(two.club, i16{2});
        QCOMPARE(two.batPosition, i16{1});
        QCOMPARE(two.batHand, i16{1});
        // Two codes read Namibia, 13 and 29. Player 3 had neither, so the first in the list is
        // taken.
        QCOMPARE(data().players.find(3)->nationality, i16{13}); // the first Namibia
        QCOMPARE(data().players.find(3)->club, i16{4});         // the first Lions
        // The empty club cell means no club, not "leave unchanged".
        QCOMPARE(data().players.find(4)->club, i16{0});         // out of the Lions' squad
        // Squad 1 was 1, 2, 3. Players 2 and 3 left, and no hole stays before the remaining
        // numbers.
        QCOMPARE(test::squadOf(data(), 1).mid(0, 2), (QList<int>{1, 0}));
        QCOMPARE(test::squadOf(data(), 2).mid(0, 4), (QList<int>{8, 10, 2, 0}));
        // Player 4 left the Lions and player 3 joined in the same paste, so the squad holds 3
        // alone.
        QCOMPARE(test::squadOf(data(), 4).mid(0, 2), (QList<int>{3, 0}));
        // Names as typed; numbers as the sheet reads them.
        QCOMPARE(pasteAndStore(cell(5, "forename"), QStringLiteral("  Renée\tFreeman-Ray\t2.5")),
                 QString());
        // The leading blanks of a name are kept, while the number 2.5 is rounded to the even 2.
        QCOMPARE(data().players.find(5)->forename, QStringLiteral("  Renée"));
        QCOMPARE(data().players.find(5)->birthDate1, i16{2});
        QCOMPARE(edits.size(), 2);
    }

    void oneValueFillsTheSelection() {
        // The cells are neither adjacent nor in one column; a single value goes to each of them,
        // and player 3, between two of them, keeps 30.
        const std::vector<GridCell> selected{cell(2, "batSkill"), cell(4, "batSkill"),
                                             cell(9, "potential")};
        QCOMPARE(pasteAndStore(selected.front(), QStringLiteral("33\n"), selected), QString());
        QCOMPARE(data().players.find(2)->batSkill, i16{33});
        QCOMPARE(data().players.find(4)->batSkill, i16{33});
        QCOMPARE(data().players.find(9)->potential, i16{33});
        QCOMPARE(data().players.find(3)->batSkill, i16{30});
        QCOMPARE(edits.size(), 1);
        // The Namibia that each record reads already stays its own.
        const std::vector<GridCell> namibians{cell(1, "nationality"), cell(5, "nationality"),
                                              cell(2, "nationality")};
        QCOMPARE(pasteAndStore(namibians.front(), QStringLiteral("Namibia"), namibians), QString());
        QCOMPARE(data().players.find(1)->nationality, i16{29});
        QCOMPARE(data().players.find(5)->nationality, i16{13});
        QCOMPARE(data().players.find(2)->nationality, i16{13});
    }

    void fillDownCopiesTheTopCellOfEachColumn() {
        // Bat skill of 2, 3, 4 from 2; nationality of 1 and 4 from 1 (the second Namibia kept as
        // its code); the club of 1 and 5 from 1.
        const std::vector<GridCell> selected{cell(3, "batSkill"),    cell(2, "batSkill"),
                                             cell(4, "batSkill"),    cell(4, "nationality"),
                                             cell(1, "nationality"), cell(5, "club"),
                                             cell(1, "club")};
        const CellPlan plan = tables::planFillDown(*players, test::fullGrid(*players), selected);
        QVERIFY(!plan.refusal);
        // Seven cells less the three sources leave four targets. Player 3 is among them although
        // his bat skill is 30 already.
        QCOMPARE(plan.cells.size(), std::size_t(4));
        QVERIFY(!players->storeCells(plan.cells, QStringLiteral("Fill down")));
        QCOMPARE(edits.size(), 1);
        QCOMPARE(data().players.find(3)->batSkill, i16{30});
        QCOMPARE(data().players.find(4)->batSkill, i16{30});
        // The code itself is copied. Going through the text Namibia would have given 13.
        QCOMPARE(data().players.find(4)->nationality, i16{29});
        QCOMPARE(data().players.find(5)->club, i16{1});
        QCOMPARE(test::squadOf(data(), 1).mid(0, 5), (QList<int>{1, 2, 3, 5, 0}));

        // One row: nothing to fill. The number column: refused.
        QVERIFY(tables::planFillDown(*players, test::fullGrid(*players), Cells{cell(2, "batSkill")})
                    .cells.empty());
        // The refusal names player 3, the cell to be written, and not player 2, the source.
        const CellPlan numbers = tables::planFillDown(*players, test::fullGrid(*players),
                                                      Cells{cell(2, "number"), cell(3, "number")});
        QVERIFY(numbers.refusal);
        QCOMPARE(numbers.refusal->text,
                 QStringLiteral("Number of Fore3 Sur3 (3) cannot change: a record's number is "
                                "its place in the game's files"));
    }

    // Undoing a paste or a fill gives both files back byte for byte.
    void undoGivesTheFilesBack_data() {
        QTest::addColumn<bool>("fill");
        QTest::newRow("paste") << false;
        QTest::newRow("fill down") << true;
    }
    void undoGivesTheFilesBack() {
        QFETCH(bool, fill);
        // Both files are needed: a club is kept in the player's record, and the squads in the
        // teams' records.
        const QByteArray players0 = playersFileBytes(data()).bytes;
        const QByteArray teams0 = teamsFileBytes(data()).bytes;
        // Two empty results would compare equal later and prove nothing.
        QVERIFY(!players0.isEmpty() && !teams0.isEmpty());
        if (fill) {
            // The club column moves player 4 out of the Lions and brings in player 9, whose club
            // named a squad that did not hold him. Undo must restore that mismatch too.
            const CellPlan plan = tables::planFillDown(
                *players, test::fullGrid(*players),
                Cells{cell(1, "club"), cell(4, "club"), cell(9, "club"), cell(1, "surname"),
                      cell(4, "surname"), cell(1, "batSkill"), cell(10, "batSkill")});
            QVERIFY(!plan.refusal);
            QVERIFY(!players->storeCells(plan.cells, QStringLiteral("Fill down")));
        } else {
            // Two rows from Surname to Club for players 4 and 5, giving both a new squad so that
            // the teams' file changes as well.
            QCOMPARE(pasteAndStore(cell(4, "surname"),
                                   QStringLiteral("Perth\t7\t8\t9\tIndia\tPerth Hawks\n"
                                                  "Lions\t1\t2\t3\tEngland\tSydney Swans")),
                     QString());
        }
        QCOMPARE(edits.size(), 1);
        // Shows that the edit reached both files; otherwise the comparison after the undo would
        // pass without any work done.
        QVERIFY(playersFileBytes(data()).bytes != players0);
        QVERIFY(teamsFileBytes(data()).bytes != teams0);
        game->editor->undo(edits.front());
        QCOMPARE(playersFileBytes(data()).bytes, players0);
        QCOMPARE(teamsFileBytes(data()).bytes, teams0);
        // The same edit object serves for redo after its undo.
        game->editor->redo(edits.front());
        QVERIFY(teamsFileBytes(data()).bytes != teams0);
    }
};

// Runs with a core application and no GUI, so the table and the block functions have to work
// without one.
QTEST_GUILESS_MAIN(CellBlocksTest)
#include "tst_cell_blocks.moc"

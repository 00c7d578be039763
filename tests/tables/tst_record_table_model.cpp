// The tables of every player and every team: their rows and cells, what a typed or pasted text
// stores, one cell as one edit, and the rows following every change of the records, watched by
// QAbstractItemModelTester throughout.
#include "TableGame.h"
#include "model/SquadOperations.h"
#include "tables/RecordFilterProxy.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace quilbo;
using tables::CellRefusal;
using tables::PlayerTableModel;
using tables::RecordTableModel;
using tables::TeamTableModel;

// Every test starts from the fillTableGame records with a player table, a team table and a sorted
// proxy over one editor. Changes go in through the tables or straight through the editor, and the
// tests check the cells, the records and the announced edits. A model tester on each of the three
// models turns a wrongly announced row change into a test failure, even in tests that look at
// something else.
class RecordTableModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Game> game;
    std::unique_ptr<PlayerTableModel> players;
    std::unique_ptr<TeamTableModel> teams;
    // Stands in for a view: it has to keep its own order from what the player table announces.
    std::unique_ptr<tables::RecordFilterProxy> sortedPlayers;
    // One for each of the two tables and one for the proxy; they must go before the models they
    // watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // Filled by the editor's editMade signal, in the order the edits were made.
    QList<Edit> edits;

    GameData& data() { return *game->data; }
    GameEditor& editor() { return *game->editor; }
    int playerColumn(const char* key) { return test::columnOf(*players, key); }
    int teamColumn(const char* key) { return test::columnOf(*teams, key); }
    // Takes a player's number, not a row, and reads the cell's display text.
    QString playerText(int number, const char* key) {
        return players->index(players->rowOfRecord(number), playerColumn(key)).data().toString();
    }

private Q_SLOTS:
    // Keeps texts and numbers that depend on the default locale the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // The order matters: records first, then the tables that read them, then the proxy over the
    // player table, and last the testers, which need finished models.
    void init() {
        game = std::make_unique<test::Game>();
        test::fillTableGame(data());
        players = std::make_unique<PlayerTableModel>(editor());
        teams = std::make_unique<TeamTableModel>(editor());
        // The proxy, sorted by surname, sees every change as a view would.
        sortedPlayers = std::make_unique<tables::RecordFilterProxy>(*players);
        // Sorting makes a changed surname move a row in the proxy while the source row stays put.
        sortedPlayers->sort(playerColumn("surname"));
        // In QtTest mode a broken model rule is reported as a failure of the running test.
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 players.get(), teams.get(), sortedPlayers.get()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        edits.clear();
        connect(&editor(), &GameEditor::editMade, this,
                [this](const Edit& edit) { edits << edit; });
    }
    // Takes things down in the reverse order of init, so nothing outlives what it refers to.
    void cleanup() {
        testers.clear();
        sortedPlayers.reset();
        teams.reset();
        players.reset();
        game.reset();
    }

    void rowsAreEveryPlayerAndTeamInNumberOrder() {
        // Player 7 is a gap; numbers past the highest hold no player.
        QCOMPARE(test::rowNumbers(*players), (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
        // In the fixture, team 6 is given just its number, and it gets no row.
        QCOMPARE(test::rowNumbers(*teams), (QList<int>{1, 2, 3, 4, 5}));
        // A gap has no row, and the rows after it close up: player 8 is at row 6, counted from 0.
        QCOMPARE(players->rowOfRecord(7), -1);
        QCOMPARE(players->rowOfRecord(8), 6);
    }

    void columnsFollowTheExportWithTheirLabels() {
        QStringList keys;
        QStringList captions;
        for (int column = 0; column < players->columnCount(); ++column) {
            // The keys are checked apart from the captions, since tests and tooltips find a column
            // by its key while users see the caption.
            keys << QString::fromLatin1(players->column(column).key());
            captions << players->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(keys,
                 (QStringList{"number",      "forename",         "surname",     "birthDate1",
                              "birthDate2",  "birthDate3",       "nationality", "club",
                              "batPosition", "batHand",          "batSkill",    "batAggression",
                              "bowlType",    "bowlHand",         "bowlSkill",   "bowlEconomy",
                              "fieldSkill",  "fieldingPosition", "potential",   "reserved"}));
        QCOMPARE(captions.mid(0, 8),
                 (QStringList{"Number", "Forename", "Surname", "Date of birth 1", "Date of birth 2",
                              "Date of birth 3", "Nationality", "Club"}));
        QCOMPARE(captions.at(10), QStringLiteral("Bat skill"));
        // The last column, reserved, is in the table but marked as not shown at first.
        QVERIFY(!players->column(players->columnCount() - 1).shownAtFirst);
        // The header's tooltip gives the field key behind the caption.
        QCOMPARE(players->headerData(10, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("batSkill"));

        QStringList teamCaptions;
        for (int column = 0; column < teams->columnCount(); ++column)
            teamCaptions << teams->headerData(column, Qt::Horizontal).toString();
        // The last column is a count worked out from the squad and not a stored field of its own.
        QCOMPARE(teamCaptions, (QStringList{"Number", "Team name", "Abbreviation", "Home country",
                                            "Reputation", "Wealth", "Support", "Squad members"}));
    }

    void cellsShowTheirText_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // Player 1 has code 29, the later of the two codes that read Namibia.
        QTest::newRow("the second Namibia") << 1 << "nationality"
                                            << "Namibia"
                                            << "";
        // A code the list does not know leaves the cell empty, and the tooltip tells which code it
        // is.
        QTest::newRow("a code without entry") << 3 << "nationality"
                                              << ""
                                              << "Code 0 has no entry in the list";
        QTest::newRow("a hand from code 1") << 1 << "batHand"
                                            << "Left Handed"
                                            << "";
        QTest::newRow("the club's team") << 1 << "club"
                                         << "Sydney Swans"
                                         << "";
        // Club 0 is a normal value, so unlike an unknown code it has no tooltip.
        QTest::newRow("no club") << 5 << "club"
                                 << ""
                                 << "";
        QTest::newRow("an empty forename") << 2 << "forename"
                                           << ""
                                           << "";
        // The value is shown as it is and not clamped to 0; the tooltip gives the range.
        QTest::newRow("a negative number, out of range")
            << 1 << "batSkill"
            << "-3"
            << "Outside the game's range for Bat skill: 0 - 60";
        QTest::newRow("a number in range") << 2 << "batSkill"
                                           << "30"
                                           << "";
        // The fixture does not set this field, so the text shows what makePlayer put there.
        QTest::newRow("reserved") << 2 << "reserved"
                                  << "77"
                                  << "";
    }
    void cellsShowTheirText() {
        QFETCH(int, player);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        const QModelIndex cell =
            players->index(players->rowOfRecord(player), playerColumn(key.toLatin1().constData()));
        QCOMPARE(cell.data().toString(), text);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), toolTip);
        // The out-of-range mark is expected for the bat skill alone. The code without an entry has
        // a tooltip too, but it is not a number outside a range.
        QCOMPARE(cell.data(RecordTableModel::OutOfRangeRole).toBool(),
                 !toolTip.isEmpty() && key == "batSkill");
        QCOMPARE(cell.data(RecordTableModel::RecordNumberRole).toInt(), player);
    }

    void aStaleClubIsNamedInItsTooltip() {
        data().players.find(9)->club = 400; // a number past the teams loaded
        // The line above writes to the record behind the editor's back. Replacing the game with a
        // copy of itself makes the tables take up the new value.
        editor().replaceGame(GameData(data()));
        const QModelIndex cell = players->index(players->rowOfRecord(9), playerColumn("club"));
        QCOMPARE(cell.data().toString(), QString());
        // The cell looks like "no club", so the tooltip is where the stored number can still be
        // seen.
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Club 400 is no team of the game"));
    }

    void teamsShowTheirMembers() {
        const int members = teamColumn("squad");
        QCOMPARE(teams->index(0, members).data().toString(), QStringLiteral("3"));
        // The slots of Full XI hold 101 to 120, numbers of no player. The count is of filled
        // slots, not of players found.
        QCOMPARE(teams->index(2, members).data().toString(), QStringLiteral("20"));
        QCOMPARE(teams->index(2, teamColumn("homeCountry")).data().toString(),
                 QStringLiteral("England"));
        // Squad size and number are read-only, while a surname can be edited.
        QVERIFY(!(teams->flags(teams->index(0, members)) & Qt::ItemIsEditable));
        QVERIFY(!(players->flags(players->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(players->flags(players->index(0, playerColumn("surname"))) & Qt::ItemIsEditable);
    }

    // What a typed or pasted text stores, as the sheet and the import read it.
    void textsAreRead_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // an int or a text; invalid for a refusal
        QTest::addColumn<QString>("refusal");
        // Wraps the int, so that a row with a number differs from one with an invalid variant,
        // which stands for a refusal.
        const auto number = [](int value) { return QVariant(value); };
        QTest::newRow("a number") << 2 << "batSkill"
                                  << "45" << number(45) << "";
        QTest::newRow("blanks around") << 2 << "batSkill"
                                       << " 7 " << number(7) << "";
        // Together with the next row this settles the rounding: 2.5 gives 2 and 3.5 gives 4.
        // Rounding halves up would give 3 and 4, cutting off 2 and 3.
        QTest::newRow("a half to even") << 2 << "batSkill"
                                        << "2.5" << number(2) << "";
        QTest::newRow("another half to even") << 2 << "batSkill"
                                              << "3.5" << number(4) << "";
        // The game's range does not refuse a number; what does is the 16-bit limit, tried further
        // down with 40000.
        QTest::newRow("out of the game's range, stored") << 2 << "potential"
                                                         << "500" << number(500) << "";
        QTest::newRow("not a number") << 2 << "batSkill"
                                      << "4x" << QVariant()
                                      << "Bat skill of Sur2 (2) cannot take \"4x\": it is not a "
                                         "number";
        // An empty text is not read as 0.
        QTest::newRow("empty") << 2 << "batSkill"
                               << "" << QVariant()
                               << "Bat skill of Sur2 (2) cannot take \"\": it is not a number";
        QTest::newRow("past 16 bits") << 4 << "birthDate3"
                                      << "40000" << QVariant()
                                      << "Date of birth 3 of Jörg Brackinghe (4) cannot take "
                                         "\"40000\": the game's numbers go from -32768 to 32767";
        QTest::newRow("a code by its text") << 2 << "nationality"
                                            << "England" << number(2) << "";
        // Upper and lower case make no difference when an entry is looked up.
        QTest::newRow("a code's text folded") << 2 << "nationality"
                                              << "england" << number(2) << "";
        // The player's present code wins when its text is the one typed, so confirming a cell
        // unchanged does not turn 29 into 13.
        QTest::newRow("Namibia, the player's own second code") << 1 << "nationality"
                                                               << "Namibia" << number(29) << "";
        QTest::newRow("Namibia, the first code for another") << 2 << "nationality"
                                                             << "Namibia" << number(13) << "";
        QTest::newRow("a code of no entry")
            << 2 << "nationality"
            << "Atlantis" << QVariant()
            << "Nationality of Sur2 (2) cannot take \"Atlantis\": the list of Nationality has no "
               "such entry";
        // Code 0 shows as empty, so typing the empty text back keeps it instead of being refused
        // as no entry.
        QTest::newRow("the empty text of a code without entry, kept") << 3 << "nationality"
                                                                      << "" << number(0) << "";
        QTest::newRow("a hand") << 2 << "batHand"
                                << "Left Handed" << number(1) << "";
        QTest::newRow("a club by name") << 5 << "club"
                                        << "Perth Hawks" << number(2) << "";
        QTest::newRow("the first of two teams named alike") << 5 << "club"
                                                            << "Lions" << number(4) << "";
        // Player 6 is in team 5, the second Lions. His own team comes before the first one of that
        // name, as with Namibia.
        QTest::newRow("the player's own team of a shared name") << 6 << "club"
                                                                << "Lions" << number(5) << "";
        QTest::newRow("no club") << 1 << "club"
                                 << "" << number(0) << "";
        QTest::newRow("a club of no team")
            << 1 << "club"
            << "Atlantis XI" << QVariant()
            << "Club of Ann Archer (1) cannot take \"Atlantis XI\": no team of the game has that "
               "name";
        QTest::newRow("a name") << 2 << "forename"
                                << "Ivo" << QVariant(QStringLiteral("Ivo")) << "";
        // A carriage return is kept in a name; a line feed, in the next row, is refused.
        QTest::newRow("a name with a carriage return, as the files hold it")
            << 2 << "forename"
            << "A\rB" << QVariant(QStringLiteral("A\rB")) << "";
        // The refusal shows the line feed as a backslash and an n, so the message itself stays on
        // one line.
        QTest::newRow("a name with a line feed")
            << 2 << "surname"
            << "A\nB" << QVariant()
            << "Surname of Sur2 (2) cannot take \"A\\nB\": the text holds a line break, and a "
               "name is one line of the game's files";
        // The letter Ł has no place in Windows-1252, though é and ö do.
        QTest::newRow("a name outside Windows-1252")
            << 2 << "surname"
            << "Łukasz" << QVariant()
            << "Surname of Sur2 (2) cannot take \"Łukasz\": the text holds \"Ł\" (U+0141), a "
               "character the game's files cannot hold";
        QTest::newRow("the number")
            << 2 << "number"
            << "12" << QVariant()
            << "Number of Sur2 (2) cannot change: a record's number is its place in the game's "
               "files";
    }
    void textsAreRead() {
        QFETCH(int, player);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, refusal);
        CellRefusal why;
        // Takes the player's number where storeText takes a row. It reads the text without
        // storing, so no edit results.
        const std::optional<datatool::FieldValue> value =
            players->readText(player, playerColumn(key.toLatin1().constData()), typed, &why);
        QCOMPARE(value.has_value(), stored.isValid());
        // A refused text has no value to look at, so the row ends with the check of its message.
        if (!value) {
            QCOMPARE(why.text, refusal);
            return;
        }
        // Names come back as a text and all other fields as a 16-bit number; asking for the wrong
        // one would throw.
        if (stored.typeId() == QMetaType::QString)
            QCOMPARE(std::get<QString>(*value), stored.toString());
        else
            QCOMPARE(int(std::get<i16>(*value)), stored.toInt());
    }

    // Each cell is one step, named as the sheet names its step; a refused text changes nothing.
    void oneCellIsOneEdit() {
        const int row = players->rowOfRecord(4);
        // An empty result means stored, hence the negation. The setData calls below return true
        // for the same outcome.
        QVERIFY(!players->storeText(row, playerColumn("batSkill"), QStringLiteral("52")));
        QVERIFY(players->setData(players->index(row, playerColumn("surname")),
                                 QStringLiteral("Brack")));
        const QModelIndex nationality = players->index(row, playerColumn("nationality"));
        // For a column of codes, setData takes the position in the list, as a drop-down gives it,
        // and the table stores the code found there.
        QVERIFY(players->setData(nationality, CountryList.positionOf(29)));
        QCOMPARE(edits.size(), 3);
        // Made before the surname changed, so it still carries the old one.
        QCOMPARE(edits[0].description, QStringLiteral("Bat skill of Jörg Brackinghe"));
        QCOMPARE(edits[0].kind, Edit::Kind::PlayerField);
        QCOMPARE(data().players.find(4)->batSkill, i16{52});
        QCOMPARE(data().players.find(4)->surname, QStringLiteral("Brack"));
        QCOMPARE(data().players.find(4)->nationality, i16{29});

        // Taken after the three good edits, to show that the refused ones below leave the records
        // as they are.
        const auto before = std::make_unique<GameData>(data());
        QCOMPARE(players->storeText(row, playerColumn("batSkill"), QStringLiteral("x"))->reason,
                 CellRefusal::Reason::Unreadable);
        // The number and squad columns refuse through setData too, and not just by their flags.
        QVERIFY(!players->setData(players->index(row, 0), QStringLiteral("12")));
        QVERIFY(!teams->setData(teams->index(0, teamColumn("squad")), QStringLiteral("4")));
        QCOMPARE(edits.size(), 3);
        QVERIFY(test::sameRecords(data(), *before));

        QVERIFY(!teams->storeText(teams->rowOfRecord(4), teamColumn("name"),
                                  QStringLiteral("Leopards")));
        // The step is named after the team as it was before the edit, though the record already
        // reads Leopards.
        QCOMPARE(edits.last().description, QStringLiteral("Team name of Lions"));
        QCOMPARE(data().teams.find(4)->name, QStringLiteral("Leopards"));
    }

    // A club is given as Add Existing Player gives it, with its refusals.
    void aClubMovesThePlayerIntoTheSquad() {
        const int club = playerColumn("club");
        // From Sydney Swans into Perth Hawks: both squads and the club change, as one step.
        QVERIFY(!players->storeText(players->rowOfRecord(2), club, QStringLiteral("Perth Hawks")));
        QCOMPARE(edits.size(), 1);
        // Squad 1 was 1, 2, 3: player 3 moves up into the free slot, and player 2 goes to the end
        // of squad 2.
        QCOMPARE(test::squadOf(data(), 1).mid(0, 3), (QList<int>{1, 3, 0}));
        QCOMPARE(test::squadOf(data(), 2).mid(0, 4), (QList<int>{8, 10, 2, 0}));
        QCOMPARE(data().players.find(2)->club, i16{2});

        // Into a full squad: refused, nothing changes.
        const std::optional<CellRefusal> full =
            players->storeText(players->rowOfRecord(5), club, QStringLiteral("Full XI"));
        QVERIFY(full);
        // The reason lets callers tell this case from an unreadable text without comparing
        // messages.
        QCOMPARE(full->reason, CellRefusal::Reason::SquadFull);
        QCOMPARE(full->text,
                 QStringLiteral("Club of René Freeman (5) cannot take \"Full XI\": its squad holds "
                                "the maximum of 20 players already"));
        // Still the one edit of the move above, so the refusal left no step behind.
        QCOMPARE(edits.size(), 1);
        QCOMPARE(data().players.find(5)->club, i16{0});

        // The squad that holds him already: the club follows it, no squad changes.
        data().players.find(8)->club = 1;
        // Perth Hawks has player 8 in its squad while his club was just set to 1. Adding him again
        // would list him twice, so the club alone changes.
        QVERIFY(!players->storeText(players->rowOfRecord(8), club, QStringLiteral("Perth Hawks")));
        QCOMPARE(data().players.find(8)->club, i16{2});
        QCOMPARE(test::squadOf(data(), 2).mid(0, 4), (QList<int>{8, 10, 2, 0}));

        // No club: out of every squad.
        QVERIFY(!players->storeText(players->rowOfRecord(10), club, QString()));
        QCOMPARE(data().players.find(10)->club, i16{0});
        // Player 2 moves up into the slot that player 10 left.
        QCOMPARE(test::squadOf(data(), 2).mid(0, 3), (QList<int>{8, 2, 0}));
        // The three stored clubs, of players 2, 8 and 10; the refusal is not counted.
        QCOMPARE(edits.size(), 3);
    }

    void clubChoicesAreTheTeams() {
        // The first choice stands for club 0, and the teams follow by number. Both Lions are
        // listed, so a position is needed to tell them apart.
        QCOMPARE(
            players->choices(playerColumn("club")),
            (QStringList{"(no club)", "Sydney Swans", "Perth Hawks", "Full XI", "Lions", "Lions"}));
        // Position 5 is the second Lions, which the name alone could not show.
        QCOMPARE(players->choiceOf(6, playerColumn("club")), 5);
        // Code 0 is not in the list of countries, so no choice is the current one.
        QCOMPARE(players->choiceOf(3, playerColumn("nationality")), -1);
        // The edit role gives the position in the list, 28, and not the stored code 29.
        QCOMPARE(players->index(players->rowOfRecord(1), playerColumn("nationality"))
                     .data(Qt::EditRole)
                     .toInt(),
                 28);
    }

    // Edits made anywhere show in the rows they touched; rows come and go with the records.
    void rowsFollowEditsElsewhere() {
        QSignalSpy changed(players.get(), &QAbstractItemModel::dataChanged);
        editor().setPlayerNumber(5, playerField(&PlayerRecord::batSkill), 12);
        // One changed field is announced once, so views need not redraw unrelated rows.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toModelIndex().row(), players->rowOfRecord(5));
        QCOMPARE(playerText(5, "batSkill"), QStringLiteral("12"));

        // A team renamed: the club column of every row may show it.
        changed.clear();
        editor().setTeamText(1, teamField(&TeamRecord::name), QStringLiteral("Swans"));
        QCOMPARE(playerText(1, "club"), QStringLiteral("Swans"));
        // The signal's first two arguments are the top left and bottom right cells. One signal
        // must start in the club column and reach the last row, since a renamed team may show in
        // any row.
        QVERIFY(std::any_of(changed.begin(), changed.end(), [this](const QList<QVariant>& signal) {
            return signal[0].toModelIndex().column() == playerColumn("club") &&
                   signal[1].toModelIndex().row() == players->rowCount() - 1;
        }));

        // A new player comes in as a row; its undo takes the row away.
        PlayerRecord values = test::makePlayer(0, QStringLiteral("New"), QStringLiteral("Comer"));
        // The record comes with number 0 and the editor assigns one. It takes 11, after the
        // highest number 10, and leaves the gap at 7 alone.
        const GameEditor::Result created = editor().createPlayer(2, values);
        QVERIFY(created);
        QCOMPARE(test::rowNumbers(*players).last(), 11);
        QCOMPARE(playerText(11, "club"), QStringLiteral("Perth Hawks"));
        // Perth Hawks had two members, so the new player counts in the team table as well.
        QCOMPARE(teams->index(1, teamColumn("squad")).data().toString(), QStringLiteral("3"));
        // Must take back both the player and the slot in the squad, as they were made in one edit.
        editor().undo(created.edit);
        QCOMPARE(test::rowNumbers(*players), (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));

        // A gap filled, a player blanked: the rows follow.
        RecordChanges changes;
        changes.players.push_back(test::makePlayer(7, QStringLiteral("Gap"), QStringLiteral("No")));
        // A record with nothing but its number removes that player from the rows.
        PlayerRecord blank;
        blank.number = 3;
        changes.players.push_back(blank);
        // Both changes arrive together, so the table has to insert a row for 7 and drop the one
        // for 3 from a single edit.
        editor().changeRecords(changes, QStringLiteral("test"));
        QCOMPARE(test::rowNumbers(*players), (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));

        // Another game in place of this one.
        auto other = makeSmallerGame();
        // The new game has fewer players and teams than the old one, so rows left over from before
        // would show up here.
        editor().replaceGame(std::move(*other));
        QCOMPARE(test::rowNumbers(*players), (QList<int>{2, 3, 5}));
        QCOMPARE(test::rowNumbers(*teams), (QList<int>{1}));
        QCOMPARE(playerText(2, "surname"), QStringLiteral("Other2"));
        // The proxy has to drop its old mapping as well and show the three new players.
        QCOMPARE(sortedPlayers->rowCount(), 3);
    }

    // A paste keeps the rows' identity: the proxy's current row stays with its record.
    void persistentRowsStayWithTheirRecords() {
        // Points into the bat skill column, not the one being edited, to show that the whole row
        // moves together.
        const QPersistentModelIndex smith = sortedPlayers->mapFromSource(
            players->index(players->rowOfRecord(8), playerColumn("batSkill")));
        editor().setPlayerText(8, playerField(&PlayerRecord::surname), QStringLiteral("Aaron"));
        QVERIFY(smith.isValid());
        // As Smith the row stood far down; Aaron sorts ahead of adams and Archer.
        QCOMPARE(smith.row(), 0); // sorted by surname, now first
        QCOMPARE(smith.data(RecordTableModel::RecordNumberRole).toInt(), 8);
    }

private:
    // Kept out of the private slots, as Qt Test would run it as a test there.
    static std::unique_ptr<GameData> makeSmallerGame() {
        auto other = std::make_unique<GameData>();
        // Leaves gaps at 1 and 4, so the new rows cannot match the numbers by chance.
        for (int number : {2, 3, 5})
            *other->players.find(number) =
                test::makePlayer(number, QStringLiteral("Fore%1").arg(number),
                                 QStringLiteral("Other%1").arg(number));
        other->highestPlayerNumber = 5;
        test::putTeam(*other, 1, QStringLiteral("Only"), 1, {2});
        other->teamCounter = 3;
        return other;
    }
};

// A core application is enough here: the tables, the proxy and the testers are used without any
// view.
QTEST_GUILESS_MAIN(RecordTableModelTest)
#include "tst_record_table_model.moc"

// Tools > All Players and All Teams in the editor as its program wires it, driven by the keyboard:
// the window as it opens, edits in place as steps of the one undo history, fill, copy and paste,
// the filter boxes and the search, the sorts, the jumps to the main window, edits made elsewhere,
// the export of the rows shown, and the layout kept between openings.
#include "exchange/CsvImport.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "tables/FilterHeader.h"
#include "tables/RecordFilterProxy.h"
#include "tables/RecordTableWindow.h"
#include "tables/TableGame.h"
#include "ui/ControlTable.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>

using namespace quilbo;
using tables::AllPlayersWindow;
using tables::AllTeamsWindow;
using tables::RecordTableWindow;

class AllTablesTest : public QObject, private test::ProgramFixture {
    Q_OBJECT

    RecordTableWindow* tableWindow = nullptr;
    QTableView* table = nullptr;

    // Opens All Players (or All Teams) with its key from the main window.
    bool open(bool teams = false) {
        if (!test::activate(window.get()))
            return false;
        QTest::keyClick(window.get(), Qt::Key_T,
                        teams ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        tableWindow = teams ? static_cast<RecordTableWindow*>(window->findChild<AllTeamsWindow*>())
                            : window->findChild<AllPlayersWindow*>();
        if (!tableWindow)
            return false;
        table = &tableWindow->table();
        return QTest::qWaitFor([this] { return tableWindow->isActiveWindow(); });
    }
    int column(const char* key) { return test::columnOf(tableWindow->records(), key); }
    // The record and the column of the current cell.
    std::pair<int, int> current() {
        const QModelIndex index = table->currentIndex();
        return {index.data(tables::RecordTableModel::RecordNumberRole).toInt(), index.column()};
    }
    QString cellText(int row, const char* key) {
        return table->model()->index(row, column(key)).data().toString();
    }
    // Moves the current cell with the keys: to the top left, then down and right.
    void goTo(int row, const char* key) {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(table, Qt::Key_Down);
        const int visual = table->horizontalHeader()->visualIndex(column(key));
        for (int i = 0; i < visual; ++i)
            QTest::keyClick(table, Qt::Key_Right);
        QCOMPARE(table->currentIndex().column(), column(key));
    }
    // Types into whatever has the focus, one key at a time, as the user does.
    static void typeKeys(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // An editor's Enter stores its cell once the events queued by the key have run.
    static void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }
    QString status() { return tableWindow->findChild<QLabel*>(QStringLiteral("status"))->text(); }
    QAction* rowCommand(const char* name) {
        for (QAction* action : tableWindow->rowMenu().actions()) {
            if (action->objectName() == QLatin1String(name))
                return action;
        }
        qFatal("no command %s", name);
    }
    QLineEdit* filterBox(const char* key) { return tableWindow->header().box(column(key)); }
    QLineEdit* sheetBox(const char* name) {
        return ui::control<QLineEdit>(window->clientArea(), name);
    }

private Q_SLOTS:
    void initTestCase() { prepareApplication(); }
    void init() {
        QVERIFY(startProgram());
        GameData made;
        test::fillTableGame(made);
        QVERIFY(showGame(std::move(made)));
        QVERIFY(open());
    }
    void cleanup() {
        tableWindow = nullptr;
        table = nullptr;
        stopProgram();
    }

    void opensWithTheFocusOnTheFirstCell() {
        QVERIFY(!tableWindow->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(tableWindow->windowTitle(), QStringLiteral("All Players"));
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(current(), std::pair(1, 0));
        QCOMPARE(status(), QStringLiteral("9 of 9 players"));
        QVERIFY(table->horizontalHeader()->isSectionHidden(column("reserved")));
        QVERIFY(!table->horizontalHeader()->isSectionHidden(column("potential")));
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()),
                 (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
        QCOMPARE(test::unreadableCaptions(tableWindow), QStringList());

        // Opened again while open: the same window, as it was.
        goTo(3, "surname");
        QVERIFY(test::activate(window.get()));
        window->menus().allPlayers->trigger();
        QCOMPARE(window->findChildren<AllPlayersWindow*>().size(), 1);
        QCOMPARE(current(), std::pair(4, column("surname")));

        QVERIFY(open(true));
        QCOMPARE(tableWindow->windowTitle(), QStringLiteral("All Teams"));
        QCOMPARE(status(), QStringLiteral("5 of 5 teams"));
        QCOMPARE(current(), std::pair(1, 0));
        QCOMPARE(cellText(2, "squad"), QStringLiteral("20"));
    }

    // Typing starts an edit; each cell is one step of the editor's history, which Ctrl+Z and
    // Ctrl+Y of this window take back and make again. The main window shows it at once.
    void typingEditsACell() {
        QUndoStack& history = window->history().stack();
        goTo(0, "batSkill");
        typeKeys(QStringLiteral("52"));
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(data().players.find(1)->batSkill, i16{52});
        QCOMPARE(cellText(0, "batSkill"), QStringLiteral("52"));
        QCOMPARE(sheetBox("Text1(1)")->text(), QStringLiteral("52")); // player 1 on the sheet
        QCOMPARE(history.count(), 1);
        QCOMPARE(QApplication::focusWidget(), table);

        // F2 edits what the cell holds; the next cell is a step of its own.
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_F2);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("10"));
        QTest::keyClick(box, Qt::Key_End);
        typeKeys(QStringLiteral("5"));
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(data().players.find(1)->batAggression, i16{105});
        QCOMPARE(history.count(), 2);

        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(data().players.find(1)->batAggression, i16{10});
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(data().players.find(1)->batSkill, i16{-3});
        QCOMPARE(cellText(0, "batSkill"), QStringLiteral("-3"));
        QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(data().players.find(1)->batSkill, i16{52});
        QCOMPARE(QApplication::focusWidget(), table);
    }

    // What the sheet refuses is refused here: a number box waits for a number, a name box beeps
    // at what the files cannot hold; Escape leaves the cell as it was.
    void refusedTextLeavesTheCell() {
        test::BeepCounter beeps;
        goTo(1, "batSkill");
        typeKeys(QStringLiteral("4x"));
        pressOnFocus(Qt::Key_Return);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(beeps.count, 1);
        pressOnFocus(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(data().players.find(2)->batSkill, i16{30});

        goTo(1, "surname");
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        test::typeCharacters(QApplication::focusWidget(), QStringLiteral("\u0141"));
        QCOMPARE(beeps.count, 2);
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(data().players.find(2)->surname, QStringLiteral("Sur2"));
        QCOMPARE(window->history().stack().count(), 0);
        // The number is never edited.
        goTo(1, "number");
        QTest::keyClick(table, Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), table);
    }

    // Codes are chosen in their list, the club among the teams, with Add Existing Player's
    // refusal of a full squad.
    void codesAndClubsAreChosenInALists() {
        goTo(1, "nationality");
        QTest::keyClick(table, Qt::Key_F2);
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("Australia"));
        QCOMPARE(list->count(), CountryList.size());
        QTest::keyClick(list, Qt::Key_Down); // England
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(data().players.find(2)->nationality, i16{2});

        test::ScriptedMessageBoxes boxes;
        goTo(4, "club");
        QTest::keyClick(table, Qt::Key_F2);
        list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("(no club)"));
        for (int i = 0; i < 3; ++i) // Sydney Swans, Perth Hawks, Full XI
            QTest::keyClick(list, Qt::Key_Down);
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Maximum Players"));
        QCOMPARE(data().players.find(5)->club, i16{0});
        QCOMPARE(window->history().stack().count(), 1);

        QTest::keyClick(table, Qt::Key_F2);
        list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down); // Perth Hawks
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(data().players.find(5)->club, i16{2});
        QCOMPARE(test::squadOf(data(), 2).mid(0, 4), (QList<int>{8, 10, 5, 0}));
        QCOMPARE(cellText(4, "club"), QStringLiteral("Perth Hawks"));
        QCOMPARE(window->history().stack().count(), 2);
    }

    void fillCopyAndPasteWithTheKeys() {
        QUndoStack& history = window->history().stack();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Fill down: bat skill of rows 2 to 4 from row 2.
        goTo(1, "batSkill");
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(data().players.find(3)->batSkill, i16{30});
        QCOMPARE(data().players.find(4)->batSkill, i16{30});
        QCOMPARE(history.count(), 1);

        // Copy, with and without the headers.
        goTo(0, "forename");
        QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("Ann\tArcher\n\tSur2"));
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("Forename\tSurname\nAnn\tArcher\n\tSur2"));

        // Paste a spreadsheet's block at the current cell: one step.
        clipboard->setText(QStringLiteral("41\t12\r\n42\t13\r\n"));
        goTo(7, "batSkill");
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(data().players.find(9)->batSkill, i16{41});
        QCOMPARE(data().players.find(10)->batAggression, i16{13});
        QCOMPARE(history.count(), 2);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(data().players.find(9)->batSkill, i16{5});
        QCOMPARE(data().players.find(10)->batAggression, i16{10});

        // A block that does not fit: one box that names the cell, and nothing changes.
        test::ScriptedMessageBoxes boxes;
        clipboard->setText(QStringLiteral("41\t12\n42\tmany"));
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Paste"));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Bat aggression of Ann Zeta (10) cannot take \"many\": it is not a "
                                "number.\n\nNothing has changed."));
        QCOMPARE(data().players.find(9)->batSkill, i16{5});
        QCOMPARE(history.index(), 1);
        QCOMPARE(history.count(), 2);
    }

    // Each column's box and the search box filter as the user types; a filter that cannot be
    // read is marked on its box, never in a message box.
    void filtersFollowTheTyping() {
        QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
        auto* search = tableWindow->findChild<QLineEdit*>(QStringLiteral("search"));
        QCOMPARE(QApplication::focusWidget(), search);
        typeKeys(QStringLiteral("ann"));
        QCOMPARE(status(), QStringLiteral("2 of 9 players"));
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()), (QList<int>{1, 10}));

        // Tab goes on to the filter boxes, in the columns' order.
        pressOnFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), filterBox("number"));
        for (int i = 0; i < 10; ++i)
            pressOnFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), filterBox("batSkill"));
        typeKeys(QStringLiteral(">0"));
        QCOMPARE(status(), QStringLiteral("1 of 9 players"));
        typeKeys(QStringLiteral("x"));
        QLineEdit* box = filterBox("batSkill");
        QVERIFY(box->property("unreadable").toBool());
        QVERIFY(box->toolTip().startsWith(QStringLiteral("\"0x\" after > is not a number.")));
        QCOMPARE(status(), QStringLiteral("2 of 9 players"));
        pressOnFocus(Qt::Key_Backspace);
        QVERIFY(!box->property("unreadable").toBool());
        QCOMPARE(box->toolTip(), QString());

        // Enter goes back to the rows; they keep the filter while the records change elsewhere.
        pressOnFocus(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(current().first, 10);
        game->editor->setPlayerNumber(10, playerField(&PlayerRecord::batSkill), 35);
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()), (QList<int>{10}));
        QCOMPARE(cellText(0, "batSkill"), QStringLiteral("35"));
        game->editor->setPlayerNumber(1, playerField(&PlayerRecord::batSkill), 5);
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()), (QList<int>{1, 10}));
        QCOMPARE(current().first, 10);
    }

    // A header click sorts, a second descends; the row menu does the same from the keyboard.
    void sortsByTheHeaderAndTheKeyboard() {
        QHeaderView* header = table->horizontalHeader();
        const int batSkill = column("batSkill");
        table->scrollTo(table->model()->index(0, batSkill));
        const QPoint middle(header->sectionViewportPosition(batSkill) +
                                header->sectionSize(batSkill) / 2,
                            header->viewport()->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()),
                 (QList<int>{1, 9, 2, 3, 10, 4, 5, 6, 8}));
        QCOMPARE(current().first, 1); // the current row stays with its record
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()),
                 (QList<int>{6, 8, 4, 5, 2, 3, 10, 9, 1}));

        // The menu key opens the row menu; its access key sorts by the current cell's column.
        goTo(0, "surname");
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                  table->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(table, &menuKey);
        QTRY_VERIFY(tableWindow->rowMenu().isVisible());
        QTest::keyClick(&tableWindow->rowMenu(), Qt::Key_A);
        QTRY_VERIFY(!tableWindow->rowMenu().isVisible());
        // By surname, the bat skill's descending order for ties (none here but the order holds).
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()),
                 (QList<int>{1, 4, 5, 8, 9, 2, 3, 10, 6}));
        QCOMPARE(header->sortIndicatorSection(), column("surname"));
        rowCommand("numberOrder")->trigger();
        QCOMPARE(test::numbersOf(tableWindow->shownNumbers()),
                 (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
    }

    // Enter, a double-click on the number or the row menu shows the record in the main window.
    void showsTheRecordInTheMainWindow() {
        goTo(3, "surname");
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(4));
        QCOMPARE(window->currentTeamNumber(), 4);
        QCOMPARE(sheetBox("Text1(7)")->text(), QStringLiteral("Brackinghe"));

        test::doubleClickEntry(table, 6); // the number of player 8
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(8));
        QCOMPARE(window->currentTeamNumber(), 2);

        goTo(4, "batSkill");
        rowCommand("showInMainWindow")->trigger();
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(5)); // in no squad

        QVERIFY(open(true));
        goTo(4, "name");
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(window->shownTeamNumber(), std::optional<int>(5));
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(6)); // its first member
    }

    // The rows shown, filtered and sorted, become a block of Batch Edit.
    void batchEditsTheRowsShown() {
        filterBox("club")->setText(QStringLiteral("swans"));
        rowCommand("batchEditRowsShown")->trigger();
        auto* batch = window->findChild<QDialog*>(QStringLiteral("batchEditWindow"));
        QVERIFY(batch);
        QVERIFY(batch->isVisible());
        QCOMPARE(batch->findChild<QPlainTextEdit*>()->toPlainText(),
                 QStringLiteral("# the 3 players shown in the table\n"
                                "players where number in (1, 2, 3)\n    "));
    }

    // What changes elsewhere shows at once, the current row kept: the sheet, a new player,
    // another game.
    void showsWhatChangesElsewhere() {
        goTo(1, "surname");
        window->showPlayer(2);
        QLineEdit* surname = sheetBox("Text1(7)");
        test::typeOver(surname, QStringLiteral("Surrey"));
        window->writeBackEdits();
        QCOMPARE(cellText(1, "surname"), QStringLiteral("Surrey"));
        QCOMPARE(current(), std::pair(2, column("surname")));

        PlayerRecord values = test::makePlayer(0, QStringLiteral("New"), QStringLiteral("Comer"));
        QVERIFY(game->editor->createPlayer(1, values));
        QCOMPARE(status(), QStringLiteral("10 of 10 players"));
        QCOMPARE(cellText(9, "club"), QStringLiteral("Sydney Swans"));

        GameData other;
        test::fillTableGame(other);
        other.players.find(2)->surname = QStringLiteral("Another");
        game->editor->replaceGame(std::move(other));
        QCOMPARE(status(), QStringLiteral("9 of 9 players"));
        QCOMPARE(cellText(1, "surname"), QStringLiteral("Another"));
        QCOMPARE(current(), std::pair(2, column("surname")));
    }

    // Export Rows writes the rows shown, in their order, with the columns shown, as quilbo-data
    // export does; import reads it back.
    void exportsTheRowsShown() {
        filterBox("batSkill")->setText(QStringLiteral(">=30"));
        goTo(0, "surname");
        rowCommand("sortDescending")->trigger();
        tableWindow->header().setSectionHidden(column("number"), true);
        for (const char* key : {"birthDate1", "birthDate2", "birthDate3", "bowlType", "bowlHand",
                                "bowlSkill", "bowlEconomy", "fieldSkill", "fieldingPosition",
                                "potential", "batPosition", "batHand", "batAggression"})
            tableWindow->header().setSectionHidden(column(key), true);

        test::ScriptedFileDialogs dialogs;
        const QString path = directory->filePath(QStringLiteral("rows.csv"));
        dialogs.answers << path;
        // The button's access key clicks it a moment later, as it shows the click.
        QTest::keyClick(tableWindow, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].purpose, ui::FileDialogRequest::Purpose::Save);
        const QByteArray written = test::contentsOf(path);
        QCOMPARE(written,
                 QByteArray("number,forename,surname,nationality,nationalityText,club,clubName,"
                            "batSkill\r\n"
                            "6,Zoë,adams,2,England,5,Lions,60\r\n"
                            "10,Ann,Zeta,1,Australia,2,Perth Hawks,30\r\n"
                            "3,Fore3,Sur3,0,,1,Sydney Swans,30\r\n"
                            "2,,Sur2,1,Australia,1,Sydney Swans,30\r\n"
                            "8,Marlow,Smith,1,Australia,2,Perth Hawks,60\r\n"
                            "5,René,Freeman,13,Namibia,0,,45\r\n"
                            "4,Jörg,Brackinghe,2,England,4,Lions,45\r\n"));
        QCOMPARE(status(), QStringLiteral("7 players written to rows.csv"));

        GameData imported(data());
        const datatool::CsvFile file{QStringLiteral("rows.csv"), written};
        QVERIFY(datatool::importCsv(imported, &file, nullptr).ok());
        QVERIFY(test::sameRecords(imported, data()));
    }

    // Widths, order and the columns shown are kept, and the window's size, for the next opening.
    void keepsItsLayout() {
        QHeaderView* header = table->horizontalHeader();
        header->resizeSection(column("surname"), 211);
        header->moveSection(header->visualIndex(column("batSkill")), 1);
        header->setSectionHidden(column("reserved"), false);
        header->setSectionHidden(column("birthDate2"), true);
        tableWindow->resize(900, 480);
        tableWindow->close();

        AllPlayersWindow again(*game->editor, *userSettings, [](int) {});
        again.showOpened();
        QHeaderView* kept = again.table().horizontalHeader();
        QCOMPARE(kept->sectionSize(column("surname")), 211);
        QCOMPARE(kept->logicalIndex(1), column("batSkill"));
        QVERIFY(!kept->isSectionHidden(column("reserved")));
        QVERIFY(kept->isSectionHidden(column("birthDate2")));
        QCOMPARE(again.size(), QSize(900, 480));
        // The filter boxes follow the columns: the second box is the bat skill's.
        QCOMPARE(again.header().boxesInOrder().at(1), again.header().box(column("batSkill")));
    }

    // The table, its headers and every filter box have names that a screen reader says.
    void everythingHasAName() {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("All Players"));
        QCOMPARE(
            table->model()->headerData(column("batSkill"), Qt::Horizontal, Qt::AccessibleTextRole),
            QVariant(QStringLiteral("Bat skill")));
        for (QLineEdit* box : tableWindow->header().boxes())
            QVERIFY2(box->accessibleName().startsWith(QStringLiteral("Filter ")),
                     qPrintable(box->objectName()));
        QCOMPARE(filterBox("batSkill")->accessibleName(), QStringLiteral("Filter Bat skill"));
        face = QAccessible::queryAccessibleInterface(
            tableWindow->findChild<QLineEdit*>(QStringLiteral("search")));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Search:"));
    }
};

QUILBO_GUI_TEST_MAIN(AllTablesTest)
#include "tst_all_tables.moc"

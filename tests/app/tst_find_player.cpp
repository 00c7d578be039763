// Edit > Find Player in the editor as its program wires it: hits as each key is typed, the
// highlight moved from the search box, the jump to the player in the main window, and the main
// window at work while the window is open.
#include "app/EditorWindows.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/SmallGame.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

// The small game, and: player 40 Jörg Brackinghe in Kingston's squad (team 6, group "West Indies
// and Mics."), player 41 René Freeman in no squad, player 42 Zoë Brackley in Perth Hawks' squad
// while his club is Sydney Swans.
void fillGame(GameData& data) {
    // The small game goes in first because the lines after it dereference what find() returns for
    // players 40 to 42, so those records must already exist.
    test::fillSmallGame(data);
    *data.players.find(40) =
        test::makePlayer(40, QStringLiteral("Jörg"), QStringLiteral("Brackinghe"));
    *data.players.find(41) =
        test::makePlayer(41, QStringLiteral("René"), QStringLiteral("Freeman"));
    *data.players.find(42) =
        test::makePlayer(42, QStringLiteral("Zoë"), QStringLiteral("Brackley"));
    // Single fields are set after the whole records, since assigning a record replaces everything
    // in it, the club included.
    data.players.find(40)->club = 6;
    data.players.find(41)->club = 0;
    data.players.find(41)->batSkill = 44;
    // Club and squad disagree on purpose: player 42 has club 1 but stands in the squad of team 2,
    // so a lookup by club gives a different answer from a lookup by squad.
    data.players.find(42)->club = 1;
    // Place 1 is the second place of the squad, counted from 0; the jump test expects this
    // position to be selected.
    data.teams.find(6)->squad[1] = 40;
    data.teams.find(2)->squad[1] = 42;
}

} // namespace

// Each test gets a newly started program from init(). The fixture base supplies the window, the
// game and the start and stop calls; this class adds pointers to the parts of the search window.
class FindPlayerTest : public QObject, private test::ProgramFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareApplication(); }

    // Team 1 and player 1 shown; Find Player opened with Ctrl+F.
    void init() {
        QVERIFY(startProgram());
        GameData made;
        fillGame(made);
        // The game is moved into the fixture, so `made` must not be used after this line.
        QVERIFY(showGame(std::move(made)));

        // The key goes to the main window, as a user would press it, and the search window is then
        // looked up among the main window's children by object name.
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        finder = window->findChild<QDialog*>(QStringLiteral("findPlayerWindow"));

        // This must come before the wait below, which dereferences the pointer. A failure here
        // leaves init(), and Qt Test then skips the test function.
        QVERIFY(finder);
        // Activation comes later; qWaitForWindowActive() takes a window over an active one as
        // active already.
        QTRY_VERIFY(finder->isActiveWindow());
        searchBox = finder->findChild<QLineEdit*>(QStringLiteral("searchText"));
        hitList = finder->findChild<QTableView*>(QStringLiteral("hits"));
        status = finder->findChild<QLabel*>(QStringLiteral("status"));
        QVERIFY(searchBox && hitList && status);
    }
    // The widget pointers are left as they are; init() looks them up again before the next test
    // uses them.
    void cleanup() { stopProgram(); }

    void opensBesideTheMainWindowAndStaysOne() {
        QVERIFY(finder->isVisible());
        QVERIFY(!finder->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(finder->parentWidget(), window.get());
        QCOMPARE(finder->windowTitle(), QStringLiteral("Find Player"));
        QCOMPARE(QApplication::focusWidget(), searchBox);
        QCOMPARE(status->text(), QStringLiteral("Type part of a name to find the player."));
        QCOMPARE(hitList->model()->rowCount(), 0);

        // Ctrl+F again, from the main window: the same window, its text selected.
        test::typeCharacters(searchBox, QStringLiteral("brack"));
        // The main window has to be active first, or the later check that the search window is
        // active would pass without the menu action having done anything.
        QVERIFY(test::activate(window.get()));
        window->menus().findPlayer->trigger();
        // findChildren() counts hidden windows too, so a second window made and not shown would
        // also fail here.
        QCOMPARE(window->findChildren<QDialog*>(QStringLiteral("findPlayerWindow")).size(), 1);
        QTRY_VERIFY(finder->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), searchBox);
        QCOMPARE(searchBox->selectedText(), QStringLiteral("brack"));
        // Typing replaces the selected text. Without the selection the box would hold
        // "brackarcher" and the hit for Ann Archer would not appear.
        test::typeCharacters(searchBox, QStringLiteral("archer"));
        QCOMPARE(hitTexts(0), (QStringList{"Archer, Ann", "Sydney Swans", "1"}));
    }

    // The typed text builds up across the calls: "b", "brack", "brackl", then "bracklx". Each step
    // checks the list and the status line together.
    void hitsFollowEachKey() {
        test::typeCharacters(searchBox, QStringLiteral("b"));
        QCOMPARE(hitList->model()->rowCount(), 2);
        QCOMPARE(status->text(), QStringLiteral("2 players"));
        test::typeCharacters(searchBox, QStringLiteral("rack"));
        // The columns are name, squad and player number. Brackinghe comes before Brackley because
        // "i" sorts before "l".
        QCOMPARE(hitTexts(0), (QStringList{"Brackinghe, Jörg", "Kingston", "40"}));
        QCOMPARE(hitTexts(1), (QStringList{"Brackley, Zoë", "Perth Hawks", "42"}));
        // The first hit is highlighted without an arrow key, which is what lets Enter work
        // straight after typing.
        QCOMPARE(highlightedRow(), 0);
        test::typeCharacters(searchBox, QStringLiteral("l"));
        QCOMPARE(hitList->model()->rowCount(), 1);
        // Zoë moves from row 1 to row 0 as Jörg drops out, and the highlight has to be on her new
        // row.
        QCOMPARE(hitTexts(0).first(), QStringLiteral("Brackley, Zoë"));
        QCOMPARE(status->text(), QStringLiteral("1 player"));
        QCOMPARE(highlightedRow(), 0);
        test::typeCharacters(searchBox, QStringLiteral("x"));
        QCOMPARE(hitList->model()->rowCount(), 0);
        QCOMPARE(status->text(), QStringLiteral("No player matches"));

        // Capitals and a missing accent still match: "RENE" finds René.
        test::typeOver(searchBox, QStringLiteral("RENE"));
        QCOMPARE(hitTexts(0), (QStringList{"Freeman, René", "no squad", "41"}));
        // An empty box lists nobody, not the whole game.
        test::typeOver(searchBox, QString());
        QCOMPARE(hitList->model()->rowCount(), 0);
    }

    void upAndDownFromTheSearchBox() {
        test::typeCharacters(searchBox, QStringLiteral("sur"));
        // Sur2, Sur3, Sur4, Sur5, Sur6, Sur17 and Sur230, by their surnames as text.
        QCOMPARE(hitList->model()->rowCount(), 7);
        // Surnames sort as text, not by number: Sur17, Sur2, Sur230, Sur3 and so on. Two presses
        // of Down from row 0 therefore land on Sur230.
        QCOMPARE(hitTexts(0).first(), QStringLiteral("Sur17, Fore17"));
        QTest::keyClick(searchBox, Qt::Key_Down);
        QTest::keyClick(searchBox, Qt::Key_Down);
        QCOMPARE(highlightedRow(), 2);
        QCOMPARE(hitTexts(2).first(), QStringLiteral("Sur230, Fore230"));
        QTest::keyClick(searchBox, Qt::Key_Up);
        QCOMPARE(highlightedRow(), 1);
        QTest::keyClick(searchBox, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(highlightedRow(), 6);
        QTest::keyClick(searchBox, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(highlightedRow(), 0);
        // Seven hits end at row 6, and Page Down from the top stops there instead of running past
        // the end.
        QTest::keyClick(searchBox, Qt::Key_PageDown);
        QCOMPARE(highlightedRow(), 6);
        // The keys stay with the box: its text and the focus are as they were.
        QCOMPARE(searchBox->text(), QStringLiteral("sur"));
        QCOMPARE(QApplication::focusWidget(), searchBox);
        // Home alone moves the box's cursor, not the highlight.
        QTest::keyClick(searchBox, Qt::Key_Home);
        // The highlight was left on row 6 by Page Down, so a Home key that reached the list would
        // show up as row 0.
        QCOMPARE(searchBox->cursorPosition(), 0);
        QCOMPARE(highlightedRow(), 6);
    }

    // The strings are read by showHit(), which takes anything other than "box" or "list" as a
    // double-click.
    void jumpsToASquadMember_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter in the search box") << "box";
        QTest::newRow("Enter in the list") << "list";
        QTest::newRow("double-click") << "double-click";
    }
    void jumpsToASquadMember() {
        QFETCH(QString, how);
        test::typeCharacters(searchBox, QStringLiteral("jorg"));
        QCOMPARE(hitList->model()->rowCount(), 1);
        showHit(how, 0);

        // As a click in Kingston's squad shows him.
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo1")->currentText(),
                 QStringLiteral("West Indies and Mics."));
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->currentText(),
                 QStringLiteral("Kingston"));
        // The program starts on team 1, so both numbers must have changed: the team that is
        // selected and the team whose details are shown.
        QCOMPARE(window->currentTeamNumber(), 6);
        QCOMPARE(window->shownTeamNumber(), std::optional<int>(6));
        // This is the place fillGame() gave him, squad[1], and not a row in the list of hits.
        QCOMPARE(window->selectedMemberPosition(), 1);
        QCOMPARE(window->selectedMemberPlayerNumber(), 40);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(40));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(15)")->text(),
                 QStringLiteral("Jörg"));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(7)")->text(),
                 QStringLiteral("Brackinghe"));
        QCOMPARE(ui::control<QLabel>(window->clientArea(), "Label3")->text(), QStringLiteral("40"));
        // The window stays open for the next search.
        QVERIFY(finder->isVisible());
        QCOMPARE(searchBox->text(), QStringLiteral("jorg"));
    }

    // Shown with the squad that holds him, not his club's.
    void jumpsToTheSquadThatHoldsHim() {
        test::typeCharacters(searchBox, QStringLiteral("zoe"));
        QTest::keyClick(searchBox, Qt::Key_Return);
        // His club, team 1, is already on show from init(). A jump that went by the club would
        // leave the number at 1, so 2 proves that the squad decided.
        QCOMPARE(window->currentTeamNumber(), 2);
        QCOMPARE(window->selectedMemberPlayerNumber(), 42);
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(7)")->text(),
                 QStringLiteral("Brackley"));
    }

    void jumpsToAPlayerInNoSquad() {
        // Moving off the starting team first makes the later checks meaningful: a panel reset to
        // team 1 would be noticed.
        window->selectGroup(1); // England: the first Lions, player 4 shown
        QCOMPARE(window->currentTeamNumber(), 4);
        test::typeCharacters(searchBox, QStringLiteral("freem"));
        QTest::keyClick(searchBox, Qt::Key_Return);

        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(41));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(7)")->text(),
                 QStringLiteral("Freeman"));
        // 44 is the batting skill fillGame() gave player 41, so the sheet shows his figures as
        // well as his name.
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(1)")->text(),
                 QStringLiteral("44"));
        // With no squad place to point at, the member list must have no selection; -1 stands for
        // that.
        QCOMPARE(window->selectedMemberPosition(), -1);
        // The team panel as it was.
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo1")->currentIndex(), 1);
        QCOMPARE(window->currentTeamNumber(), 4);
        QCOMPARE(window->shownTeamNumber(), std::optional<int>(4));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(8)")->text(),
                 QStringLiteral("Lions"));
        QCOMPARE(ui::control<QListWidget>(window->clientArea(), "List1")->count(), 1);
    }

    void mainWindowWorksWhileItIsOpen() {
        test::typeCharacters(searchBox, QStringLiteral("archer"));
        QVERIFY(test::activate(window.get()));
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("45"));
        // Typed text reaches the game data through this call, so it must come before the data is
        // read.
        window->writeBackEdits();
        QCOMPARE(game->data->players.find(1)->batSkill, i16(45));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        // -3 is the skill the small game gives player 1. Undo has to bring it back in the data
        // itself, with the search window still open.
        QCOMPARE(game->data->players.find(1)->batSkill, i16(-3));
        QVERIFY(finder->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A name edited on the sheet while the window is open is found as it is now.
    void findsANameEditedOnTheSheet() {
        test::typeCharacters(searchBox, QStringLiteral("brackinghe"));
        // Enter shows player 40 on the sheet, so the surname typed next is his.
        QTest::keyClick(searchBox, Qt::Key_Return);
        QVERIFY(test::activate(window.get()));
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(7)"),
                       QStringLiteral("Ashdown"));
        window->writeBackEdits();

        // Coming back to the window shows the hits afresh.
        QVERIFY(test::activate(finder));
        // Nothing was typed in between: activating the window is enough to run the search again,
        // and the old surname no longer matches.
        QCOMPARE(hitList->model()->rowCount(), 0);
        QCOMPARE(status->text(), QStringLiteral("No player matches"));
        test::typeOver(searchBox, QStringLiteral("jorg"));
        QCOMPARE(hitTexts(0), (QStringList{"Ashdown, Jörg", "Kingston", "40"}));
    }

    void escapeAndCloseHideIt_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Close") << false;
    }
    void escapeAndCloseHideIt() {
        QFETCH(bool, escape);
        if (escape)
            QTest::keyClick(searchBox, Qt::Key_Escape);
        else
            QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("close")),
                              Qt::LeftButton);
        // The pointer is used after closing, so the window must be hidden and not deleted when it
        // closes.
        QVERIFY(!finder->isVisible());
        QVERIFY(window->isVisible());
    }

private:
    // Collects the displayed text of each column in one row. An invalid index yields empty
    // strings, so a missing row fails the caller's comparison.
    QStringList hitTexts(int row) const {
        QStringList texts;
        for (int column = 0; column < hitList->model()->columnCount(); ++column)
            texts.append(hitList->model()->index(row, column).data().toString());
        return texts;
    }
    int highlightedRow() const {
        // Gives a row when exactly one row is selected and the current index is on it, otherwise
        // -1. With row 2 selected but row 1 current the result is -1, so a highlight that has come
        // apart from the keyboard position is caught.
        const QModelIndexList selected = hitList->selectionModel()->selectedRows();
        if (selected.size() != 1 || selected.first() != hitList->currentIndex().siblingAtColumn(0))
            return -1;
        return selected.first().row();
    }
    void showHit(const QString& how, int row) {
        if (how == QLatin1String("box")) {
            QTest::keyClick(searchBox, Qt::Key_Return);
            return;
        }
        if (how == QLatin1String("list")) {
            // visualRect() gives viewport coordinates, which is why the click goes to the viewport
            // and not to the table itself. The click also moves the focus to the list before
            // Return is sent.
            const QRect place = hitList->visualRect(hitList->model()->index(row, 0));
            QTest::mouseClick(hitList->viewport(), Qt::LeftButton, {}, place.center());
            QCOMPARE(QApplication::focusWidget(), hitList);
            QTest::keyClick(hitList, Qt::Key_Return);
            return;
        }
        test::doubleClickEntry(hitList, row);
    }

    // None of these are owned here. The search window is a child of the main window, and the other
    // three are found inside it.
    QDialog* finder = nullptr;
    QLineEdit* searchBox = nullptr;
    QTableView* hitList = nullptr;
    QLabel* status = nullptr;
};

QUILBO_GUI_TEST_MAIN(FindPlayerTest)
#include "tst_find_player.moc"

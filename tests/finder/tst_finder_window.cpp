#include "FinderFixture.h"
#include "finder/PlayerFinderWindow.h"
#include "support/Driver.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::finder;
using namespace quilbo::test;

Q_DECLARE_METATYPE(QList<int>)

namespace {

QString textOf(const QWidget* window, const char* name) {
    return child<QLineEdit>(window, name)->text();
}
// Picks the entry of a filter, club or sort box as the user does, through its popup.
bool choose(const QWidget* window, const char* box, int position) {
    // Positions count from 0, and entry 0 of a filter is its "All ..." entry. In the club box,
    // position 3 is therefore team 3.
    return pickInDropDown(child<QComboBox>(window, box), position);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once for each
// row.
class FinderWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the windows whose pixel places are compared below are
    // built with the application's style already set.
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void windowSize();
    void controlPlaces_data();
    void controlPlaces();
    void detailColumnsLineUp_data();
    void detailColumnsLineUp();
    void captions();
    void tabOrder_data();
    void tabOrder();
    void detailsAreShownButTakeNoInput();
    void opensInItsMode_data();
    void opensInItsMode();
    void choiceBoxesOfferFiltersAndClubs();
    void searchListsSurnames_data();
    void searchListsSurnames();
    void clickedHitShowsPlayer();
    void focusAloneChoosesNoHit();
    void enterNeitherSearchesNorDropsTheChoice_data();
    void enterNeitherSearchesNorDropsTheChoice();
    void searchShowsTheTopOfTheList();
    void codeWithoutEntryLeavesBoxAsItWas();
    void addRefusals_data();
    void addRefusals();
    void addFromAnotherClub();
    void addPlayerInNoSquad_data();
    void addPlayerInNoSquad();
    void addFillsFirstEmptySlotOfSquadWithGaps();
    void addTwentiethMemberThenRefuse();
    void newSearchKeepsChosenPlayer();
    void replaceRefusals_data();
    void replaceRefusals();
    void replaceWithPlayerFromAnotherClub();
    void replaceWithPlayerInNoSquad();
    void replaceInSquadWithGaps();
    void lowerButtonClosesWithoutChange_data();
    void lowerButtonClosesWithoutChange();
};

void FinderWindowTest::windowSize() {
    Finder finder;
    QCOMPARE(finder.window->objectName(), QStringLiteral("playeradd"));
    // One pixel is 15 twips here: 9540 / 15 = 636 and 5955 / 15 = 397.
    QCOMPARE(finder.window->size(), QSize(636, 397)); // 9540 x 5955 twips
}

// Each rectangle gives x, y, width and height in pixels, relative to the widget's parent.
void FinderWindowTest::controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("nationality filter") << "Combo3(1)" << QRect(12, 20, 137, 21);
    QTest::newRow("fielding filter") << "Combo4(7)" << QRect(468, 20, 137, 21);
    QTest::newRow("club filter") << "Combo2" << QRect(12, 52, 137, 21);
    QTest::newRow("sort order") << "Combo4(8)" << QRect(104, 88, 201, 21);
    QTest::newRow("Search") << "Command3" << QRect(320, 88, 109, 21);
    QTest::newRow("progress bar") << "Shape2" << QRect(444, 92, 167, 13);
    QTest::newRow("results") << "List1" << QRect(8, 124, 153, 251);
    // This label lies wholly inside the home country box of the next row: it spans x 280 to 389
    // and y 196 to 213, the box x 276 to 389 and y 192 to 213. Moving one without the other could
    // bring the number into view.
    QTest::newRow("chosen player's number") << "Label3" << QRect(280, 196, 109, 17);
    QTest::newRow("home country") << "Combo3(0)" << QRect(276, 192, 113, 21);
    QTest::newRow("potential") << "Text1(6)" << QRect(500, 296, 113, 17);
    // The Add and Replace buttons share one rectangle. That works because only one of them is
    // visible in a given mode, as opensInItsMode checks.
    QTest::newRow("Add This Player") << "Command1" << QRect(200, 360, 133, 25);
    QTest::newRow("Replace with this player") << "Command4" << QRect(200, 360, 133, 25);
    QTest::newRow("Finished") << "Command2" << QRect(412, 360, 133, 25);
}

void FinderWindowTest::controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Finder finder;
    QCOMPARE(child<QWidget>(finder.window.get(), name.toLatin1().constData())->geometry(), place);
}

// Each row names the widgets of one column that must share a left edge. The captions end 3 pixels
// before their details begin: 180 + 93 = 273 against 276, and 404 + 93 = 497 against 500.
void FinderWindowTest::detailColumnsLineUp_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width"); // 0: the widths differ
    QTest::newRow("left captions")
        << QStringList{"Label2(1)", "Label2(13)", "Label2(22)", "Label2(0)", "Label2(15)",
                       "Label2(2)", "Label2(3)",  "Label2(4)",  "Label2(5)"}
        << 180 << 93;
    // The widths differ because this column mixes boxes of several sizes. Text1(0), for one, holds
    // just the first of the three parts of the birth date.
    QTest::newRow("left details") << QStringList{"Text1(15)", "Text1(0)",  "Combo3(0)", "Text1(8)",
                                                 "Combo4(0)", "Combo4(1)", "Text1(1)",  "Text1(2)"}
                                  << 276 << 0;
    QTest::newRow("right captions")
        << QStringList{"Label2(6)",  "Label2(7)",  "Label2(8)", "Label2(9)",
                       "Label2(10)", "Label2(11)", "Label2(12)"}
        << 404 << 93;
    QTest::newRow("right details") << QStringList{"Combo4(2)", "Combo4(3)", "Text1(3)", "Text1(4)",
                                                  "Text1(5)",  "Combo4(4)", "Text1(6)"}
                                   << 500 << 113;
}

void FinderWindowTest::detailColumnsLineUp() {
    QFETCH(QStringList, names);
    QFETCH(int, left);
    QFETCH(int, width);
    Finder finder;
    for (const QString& name : names) {
        const QWidget* widget = child<QWidget>(finder.window.get(), name.toLatin1().constData());
        // The widget's name is passed as the message, since a failure in the loop would otherwise
        // not tell which widget is out of line.
        QVERIFY2(widget->x() == left, qPrintable(name));
        QVERIFY2(width == 0 || widget->width() == width, qPrintable(name));
    }
}

// Each expected entry is the object name, a space and the caption in quotes, with its blanks kept
// as they are, as in "Search ". Hidden labels and the hidden Replace button belong to the list
// too, so a new caption in the window needs an entry here even if the user never sees it.
void FinderWindowTest::captions() {
    Finder finder;
    QStringList expected{
        "Label2(14) \" Sort by :-\"",
        "Command3 \"Search \"",
        "Label2(1) \"Player Name\"",
        "Label2(13) \"Date of birth\"",
        "Label1 \"/\"",
        "Label4 \"/\"",
        "Label2(22) \"Home Country\"",
        "Label2(0) \"Player number\"",
        "Label3 \"\"",
        "Label2(15) \"Present Club\"",
        "Label2(2) \"Bat position\"",
        "Label2(3) \"Bats\"",
        "Label2(4) \"Bat skill\"",
        "Label2(5) \"Bat aggr.\"",
        "Label2(6) \"Bowl Type\"",
        "Label2(7) \"Bowls\"",
        "Label2(8) \"Bowl Skill\"",
        "Label2(9) \"Bowl Economy\"",
        "Label2(10) \"Field ability\"",
        "Label2(11) \"Fields at\"",
        "Label2(12) \"Potential\"",
        "Command1 \"Add This Player\"",
        "Command4 \"Replace with this player\"",
        "Command2 \"Finished\"",
        // hidden: they name the filter lists for screen readers
        "lblCombo3(1) \"Nationality filter\"",
        "lblCombo4(5) \"Batting position filter\"",
        "lblCombo4(6) \"Bowling type filter\"",
        "lblCombo4(7) \"Fielding position filter\"",
        "lblCombo2 \"Club filter\"",
    };
    // The entries above are grouped for reading, while the comparison goes element by element.
    // Sorting brings them into the order in which captionsOf is expected to return its own.
    expected.sort();
    QCOMPARE(test::captionsOf(finder.window.get()), expected);
    // Joining the reported captions into one string makes a failure print all of them at once.
    QCOMPARE(test::unreadableCaptions(finder.window.get()).join(u';'), QString());
}

void FinderWindowTest::tabOrder_data() {
    QTest::addColumn<FinderMode>("mode");
    QTest::addColumn<QStringList>("order");
    // These eight stops are common to both modes. Only the button after them changes: Command1
    // when adding, Command4 when replacing, followed by Command2 in either case.
    const QStringList choices{"Combo3(1)", "Combo4(5)", "Combo4(6)", "Combo4(7)",
                              "Combo2",    "Combo4(8)", "Command3",  "List1"};
    QTest::newRow("add") << FinderMode::Add << choices + QStringList{"Command1", "Command2"};
    QTest::newRow("replace") << FinderMode::Replace
                             << choices + QStringList{"Command4", "Command2"};
}

// The details take no input, so the keyboard passes them by.
void FinderWindowTest::tabOrder() {
    QFETCH(FinderMode, mode);
    QFETCH(QStringList, order);
    // The arguments after the mode are the number of the team being edited and the position,
    // counted from 0, of the selected entry in its squad list.
    Finder finder(mode, 1, 0);
    QVERIFY(QTest::qWaitForWindowActive(finder.window.get()));
    QCOMPARE(test::tabOrderFrom(child<QWidget>(finder.window.get(), "Combo3(1)")), order);
}

void FinderWindowTest::detailsAreShownButTakeNoInput() {
    Finder finder;
    PlayerFinderWindow* window = finder.window.get();
    // The chosen player's number lies hidden beneath the home country box.
    auto* number = child<QLabel>(window, "Label3");
    QVERIFY(!number->isEnabled());
    QVERIFY(number->text().isEmpty());
    // Qt paints sibling widgets in the order of children(), later ones over earlier ones. A
    // smaller index for the label therefore means that the box covers it.
    const QObjectList& children = window->children();
    QVERIFY(children.indexOf(number) < children.indexOf(child<QComboBox>(window, "Combo3(0)")));
    QVERIFY(!child<QLabel>(window, "Label2(0)")->isVisible());
    QVERIFY(!child<QWidget>(window, "Shape2")->isVisible());
    // The fields are disabled rather than hidden: the user can read them but can neither change
    // them nor reach them with the keyboard.
    for (const char* name :
         {"Text1(15)", "Text1(7)", "Text1(0)", "Text1(13)", "Text1(14)", "Combo3(0)", "Text1(8)",
          "Combo4(0)", "Combo4(1)", "Text1(1)", "Text1(2)", "Combo4(2)", "Combo4(3)", "Text1(3)",
          "Text1(4)", "Text1(5)", "Combo4(4)", "Text1(6)"})
        QVERIFY2(!child<QWidget>(window, name)->isEnabled(), name);
    // Opening the window runs no search, so the list stays empty until the Search button is
    // clicked.
    QCOMPARE(child<QListWidget>(window, "List1")->count(), 0);
}

void FinderWindowTest::opensInItsMode_data() {
    QTest::addColumn<FinderMode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("addVisible");
    QTest::addColumn<QString>("closeCaption");
    QTest::newRow("add") << FinderMode::Add << "Add Player.." << true << "Finished";
    QTest::newRow("replace") << FinderMode::Replace << "Replace player.." << false << "Cancel";
}

void FinderWindowTest::opensInItsMode() {
    QFETCH(FinderMode, mode);
    QFETCH(QString, title);
    QFETCH(bool, addVisible);
    QFETCH(QString, closeCaption);

    Finder finder(mode, 1, 0);
    QWidget* window = finder.window.get();
    QCOMPARE(window->windowTitle(), title);
    // Both buttons exist in both modes, and the mode decides which one is shown. Their captions
    // stay the same, whereas the lower button's caption changes with the mode.
    QCOMPARE(child<QPushButton>(window, "Command1")->isVisible(), addVisible);
    QCOMPARE(child<QPushButton>(window, "Command4")->isVisible(), !addVisible);
    QCOMPARE(child<QPushButton>(window, "Command1")->text(), QStringLiteral("Add This Player"));
    QCOMPARE(child<QPushButton>(window, "Command4")->text(),
             QStringLiteral("Replace with this player"));
    QCOMPARE(child<QPushButton>(window, "Command2")->text(), closeCaption);
    // Entry 0 is the unrestricted choice in the filters and the name order in the sort box. A
    // search straight after opening therefore lists players of all clubs and types by name.
    for (const char* box :
         {"Combo3(1)", "Combo2", "Combo4(5)", "Combo4(6)", "Combo4(7)", "Combo4(8)"})
        QCOMPARE(child<QComboBox>(window, box)->currentIndex(), 0);
}

void FinderWindowTest::choiceBoxesOfferFiltersAndClubs() {
    Finder finder;
    QWidget* window = finder.window.get();
    // The filter counts include the "All ..." entry. This is why the nationality filter has 40
    // entries and the home country box, which lists the same countries without it, has 39.
    const struct {
        const char* box;
        int count;
        const char* first;
        const char* last;
    } boxes[] = {
        {"Combo3(1)", 40, "All Nationalities", "China"},
        {"Combo4(5)", 7, "All Batting Types", "Tail Ender"},
        {"Combo4(6)", 10, "All Bowling Types", "LB"},
        {"Combo4(7)", 5, "All Fielding Types", "Boundary"},
        {"Combo4(8)", 7, "Player Names (A-Z)", "Potential"},
        {"Combo2", 5, "All Clubs", "Dovermoor United"},
        {"Combo3(0)", 39, "Australia", "China"},
        {"Combo4(1)", 2, "Right Handed", "Left Handed"},
    };
    for (const auto& expected : boxes) {
        auto* box = child<QComboBox>(window, expected.box);
        QCOMPARE(box->count(), expected.count);
        QCOMPARE(box->itemText(0), QString::fromLatin1(expected.first));
        QCOMPARE(box->itemText(box->count() - 1), QString::fromLatin1(expected.last));
    }
    // Each club entry carries its team number as item data, and the number equals the entry's
    // position because "All Clubs" takes position 0.
    auto* clubs = child<QComboBox>(window, "Combo2");
    for (int t = 1; t <= 4; ++t)
        QCOMPARE(clubs->itemData(t).toInt(), t);
    // These two entries tie codes to positions: nationality 29 and bowling type 7 are the values
    // clickedHitShowsPlayer gives its player.
    QCOMPARE(child<QComboBox>(window, "Combo3(1)")->itemText(29), QStringLiteral("Namibia"));
    QCOMPARE(child<QComboBox>(window, "Combo4(6)")->itemText(7), QStringLiteral("None"));

    // With 500 teams loaded the counter is 502; the club box stops at the last team.
    for (int t = 1; t <= 500; ++t)
        finder.data->teams.find(t)->name = QStringLiteral("T%1").arg(t);
    finder.data->teamCounter = 502;
    // The new names and the counter are set before the window is rebuilt. The club box then has to
    // be fetched again, since the pointers taken above belong to the window before the rebuild.
    finder.rebuildWindow(FinderMode::Add);
    clubs = child<QComboBox>(finder.window.get(), "Combo2");
    // 500 teams and the "All Clubs" entry make 501. Running up to the counter of 502 would add
    // entries with no team behind them.
    QCOMPARE(clubs->count(), 501);
    QCOMPARE(clubs->itemData(500).toInt(), 500);
}

void FinderWindowTest::searchListsSurnames_data() {
    // The three numbers are positions in the club, nationality and sort boxes, not values from the
    // records.
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("nationality");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QStringList>("expected");
    // Names are ordered by character code, where capitals come before small letters. "Zeller"
    // therefore stands ahead of "adley" and "barnes"; an order that ignored case would put it
    // last.
    QTest::newRow("a club by name") << 3 << 0 << 0 << QStringList{"Zeller", "adley", "barnes"};
    QTest::newRow("a club by bat skill") << 3 << 0 << 1 << QStringList{"barnes", "adley", "Zeller"};
    // Two filters narrow the result together: a player must belong to club 1 and also have
    // nationality 2 to be listed.
    QTest::newRow("a club and a nationality")
        << 1 << 2 << 0 << QStringList{"Ashby", "Dunn", "Garrow", "Jarrow"};
    QTest::newRow("no hits") << 4 << 1 << 0 << QStringList{};
}

void FinderWindowTest::searchListsSurnames() {
    QFETCH(int, club);
    QFETCH(int, nationality);
    QFETCH(int, sortOrder);
    QFETCH(QStringList, expected);

    Finder finder;
    QWidget* window = finder.window.get();
    QVERIFY(choose(window, "Combo2", club));
    QVERIFY(choose(window, "Combo3(1)", nationality));
    QVERIFY(choose(window, "Combo4(8)", sortOrder));
    clickButton(window, "Command3");
    QCOMPARE(hitTexts(window), expected);
    // The progress bar may show during a search but must be gone once it ends. The checks after it
    // make sure that listing hits does not choose one of them.
    QVERIFY(!child<QWidget>(window, "Shape2")->isVisible());
    QVERIFY(child<QLabel>(window, "Label3")->text().isEmpty());
    QVERIFY(textOf(window, "Text1(7)").isEmpty());

    // A second search with the same filters must give the same list, which fails if the hits are
    // appended to the old ones instead of replacing them.
    clickButton(window, "Command3");
    QCOMPARE(hitTexts(window), expected);
}

void FinderWindowTest::clickedHitShowsPlayer() {
    Finder finder;
    QWidget* window = finder.window.get();
    // The nine values that appear as plain numbers all differ from each other, so a field shown in
    // the wrong box makes the test fail. The aggression of -2 also checks that a minus sign
    // survives. The record is changed before the search, so the window has no earlier values to
    // show.
    PlayerRecord& player = *finder.data->players.find(12);
    player.nationality = 29;
    player.batPosition = 3;
    player.batHand = 1;
    player.bowlType = 7;
    player.bowlHand = 0;
    player.fieldingPosition = 4;
    player.birthDate1 = 3;
    player.birthDate2 = 11;
    player.birthDate3 = 1990;
    player.batSkill = 45;
    player.batAggression = -2;
    player.bowlSkill = 12;
    player.bowlEconomy = 7;
    player.fieldSkill = 33;
    player.potential = 15;

    QVERIFY(searchAndClick(window, 12));
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("12"));
    // The index is compared instead of the text because the name Namibia occurs twice in the box.
    // Nationality codes start at 1 and box positions at 0, so code 29 selects entry 28.
    QCOMPARE(child<QComboBox>(window, "Combo3(0)")->currentIndex(), 28); // the second Namibia
    QCOMPARE(child<QComboBox>(window, "Combo4(0)")->currentText(), QStringLiteral("Middle Order"));
    // The codes for the hands start at 0, unlike nationality and bowling type: 1 selects "Left
    // Handed" here, and a bowling hand of 0 selects "Right Handed" below.
    QCOMPARE(child<QComboBox>(window, "Combo4(1)")->currentText(), QStringLiteral("Left Handed"));
    QCOMPARE(child<QComboBox>(window, "Combo4(2)")->currentText(), QStringLiteral("None"));
    QCOMPARE(child<QComboBox>(window, "Combo4(3)")->currentText(), QStringLiteral("Right Handed"));
    QCOMPARE(child<QComboBox>(window, "Combo4(4)")->currentText(), QStringLiteral("Boundary"));
    const std::pair<const char*, const char*> texts[] = {
        {"Text1(0)", "3"},    {"Text1(13)", "11"},  {"Text1(14)", "1990"},
        {"Text1(1)", "45"},   {"Text1(2)", "-2"},   {"Text1(3)", "12"},
        {"Text1(4)", "7"},    {"Text1(5)", "33"},   {"Text1(6)", "15"},
        {"Text1(15)", "F12"}, {"Text1(7)", "Lang"}, {"Text1(8)", "Brookfield Hawks"},
    };
    for (const auto& [name, text] : texts)
        QCOMPARE(textOf(window, name), QString::fromLatin1(text));

    // Present club: the highest-numbered squad holding the player; the club field is not read.
    QVERIFY(clickHit(window, 26));
    QCOMPARE(textOf(window, "Text1(8)"), QStringLiteral("Dovermoor United"));
    QVERIFY(clickHit(window, 31));
    QCOMPARE(textOf(window, "Text1(8)"), QStringLiteral("None"));

    // The keys move the choice as well.
    auto* list = child<QListWidget>(window, "List1");
    // Player 31 must not be the last hit, because the checks below read the entry after his. The
    // item's text is the surname, and its user data is the player number.
    const int row = list->currentRow();
    pressKey(list, Qt::Key_Down);
    QCOMPARE(child<QLabel>(window, "Label3")->text(),
             QString::number(list->item(row + 1)->data(Qt::UserRole).toInt()));
    QCOMPARE(textOf(window, "Text1(7)"), list->item(row + 1)->text());
}

void FinderWindowTest::focusAloneChoosesNoHit() {
    Finder finder;
    QWidget* window = finder.window.get();
    QVERIFY(QTest::qWaitForWindowActive(window));
    clickButton(window, "Command3");
    auto* list = child<QListWidget>(window, "List1");
    // The focus reason matters. When an item view gains focus by the keyboard and has no current
    // item, Qt makes its first item current without selecting it. The window must not take that
    // change for a choice by the user.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(child<QLabel>(window, "Label3")->text().isEmpty());
    QVERIFY(textOf(window, "Text1(7)").isEmpty());

    // A real key press in the same list must still choose a hit, or the window would have met the
    // checks above simply by ignoring the keyboard.
    pressKey(list, Qt::Key_Down);
    QVERIFY(!child<QLabel>(window, "Label3")->text().isEmpty());
    QCOMPARE(textOf(window, "Text1(7)"), list->currentItem()->text());
}

void FinderWindowTest::enterNeitherSearchesNorDropsTheChoice_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    // Key_Return is the main Enter key and Key_Enter the one on the keypad. Qt reports them as
    // different keys, so both are tried.
    QTest::newRow("nationality filter, Enter") << "Combo3(1)" << int(Qt::Key_Return);
    QTest::newRow("club filter, keypad Enter") << "Combo2" << int(Qt::Key_Enter);
    QTest::newRow("sort order, Enter") << "Combo4(8)" << int(Qt::Key_Return);
    QTest::newRow("result list, Enter") << "List1" << int(Qt::Key_Return);
    QTest::newRow("result list, keypad Enter") << "List1" << int(Qt::Key_Enter);
}

// No button is the default: Enter leaves the list and its highlighted hit as they are.
void FinderWindowTest::enterNeitherSearchesNorDropsTheChoice() {
    QFETCH(QString, where);
    QFETCH(int, key);
    Finder finder;
    QWidget* window = finder.window.get();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(searchAndClick(window, 15));
    auto* list = child<QListWidget>(window, "List1");
    const int row = list->currentRow();
    // A search in between would list the changed surname.
    finder.data->players.find(1)->surname = QStringLiteral("Aaron");

    // Created before the action, so that it can record the title, text, icon and buttons of a
    // message box the action opens.
    ScriptedMessageBoxes boxes;
    pressKey(child<QWidget>(window, where.toLatin1().constData()), Qt::Key(key));
    QVERIFY(window->isVisible());
    QVERIFY(boxes.boxes.isEmpty());
    // A repeated search would put "Aaron" ahead of "Ashby", so the old first entry shows that
    // Enter started none.
    QCOMPARE(hitTexts(window).first(), QStringLiteral("Ashby"));
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->row(list->selectedItems().first()), row);
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("15"));
    QCOMPARE(textOf(window, "Text1(7)"), QStringLiteral("Oakes"));
}

// After a search the list shows its first hits, wherever the last one was scrolled to.
void FinderWindowTest::searchShowsTheTopOfTheList() {
    Finder finder;
    QWidget* window = finder.window.get();
    // The scroll position and the item rectangles used below depend on a list that has been laid
    // out on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* list = child<QListWidget>(window, "List1");
    clickButton(window, "Command3");
    // With every filter at its first entry the search finds 31 players, so position 30 in the next
    // step is the last hit.
    QCOMPARE(list->count(), 31);
    clickEntry(list, 30);
    // These two checks make sure the list really is scrolled and its first entry out of sight.
    // Otherwise the checks after the second search would pass without proving anything.
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QVERIFY(!list->viewport()->rect().intersects(list->visualItemRect(list->item(0))));

    clickButton(window, "Command3");
    QCOMPARE(list->count(), 31);
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
}

void FinderWindowTest::codeWithoutEntryLeavesBoxAsItWas() {
    Finder finder;
    QWidget* window = finder.window.get();
    // Each code has no entry in its box. 0 is below the first nationality and bowling type, 7 and
    // 5 exceed the six batting and four fielding types, and 2 and -1 lie on either side of the two
    // hands.
    PlayerRecord& noCodes = *finder.data->players.find(28);
    noCodes.nationality = 0;
    noCodes.batPosition = 7;
    noCodes.batHand = 2;
    noCodes.bowlType = 0;
    noCodes.bowlHand = -1;
    noCodes.fieldingPosition = 5;
    const char* boxes[] = {"Combo3(0)", "Combo4(0)", "Combo4(1)",
                           "Combo4(2)", "Combo4(3)", "Combo4(4)"};

    // As the first hit: the boxes stay empty.
    QVERIFY(searchAndClick(window, 28));
    for (const char* box : boxes)
        QCOMPARE(child<QComboBox>(window, box)->currentIndex(), -1);
    QCOMPARE(textOf(window, "Text1(7)"), QStringLiteral("Crane"));

    // After another hit: they keep that hit's entries while the rest shows the new player.
    QVERIFY(clickHit(window, 12));
    // The positions left by player 12 are noted here and must be unchanged after the click on
    // player 28, whose codes match no entry. The surname and the number must change all the same.
    QList<int> shown;
    for (const char* box : boxes)
        shown.append(child<QComboBox>(window, box)->currentIndex());
    QVERIFY(clickHit(window, 28));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(child<QComboBox>(window, boxes[i])->currentIndex(), shown[i]);
    QCOMPARE(textOf(window, "Text1(7)"), QStringLiteral("Crane"));
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("28"));
}

void FinderWindowTest::addRefusals_data() {
    QTest::addColumn<int>("squadSize");
    QTest::addColumn<int>("chosenPlayer"); // 0: nothing clicked
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString maximum =
        QStringLiteral("You already have the maximum of 20 players in the squad.");
    // With nothing chosen, a full squad still gives the "Maximum Players" message. The size of the
    // squad must therefore be tested before the choice.
    QTest::newRow("full squad, tested first") << 20 << 0 << "Maximum Players" << maximum;
    QTest::newRow("full squad, player chosen") << 20 << 15 << "Maximum Players" << maximum;
    QTest::newRow("nothing chosen") << 10 << 0 << "Add Player"
                                    << "No Player Selected";
    QTest::newRow("already in the squad") << 10 << 4 << "Error"
                                          << "Player already in team";
}

void FinderWindowTest::addRefusals() {
    QFETCH(int, squadSize);
    QFETCH(int, chosenPlayer);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Finder finder;
    // The squad starts with players 1 to 10 in slots 0 to 9. For a size of 20 the loop puts
    // numbers 110 to 119 into slots 10 to 19; for a size of 10 it does nothing.
    for (int slot = 10; slot < squadSize; ++slot)
        finder.data->teams.find(1)->squad[slot] = static_cast<i16>(100 + slot);
    finder.squad.rebuild();
    QWidget* window = finder.window.get();
    if (chosenPlayer != 0)
        QVERIFY(searchAndClick(window, chosenPlayer));
    // The copy is taken after the hit is clicked and just before the button, so the comparison
    // below covers the button alone. A refusal must leave the records as they were and must not
    // refresh the squad list.
    const auto before = std::make_unique<GameData>(*finder.data);

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command1");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, title);
    QCOMPARE(boxes.boxes[0].text, text);
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
    QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(sameRecords(*before, *finder.data));
    QCOMPARE(finder.squad.timesShownAgain, 0);
    QVERIFY(window->isVisible());
}

void FinderWindowTest::addFromAnotherClub() {
    Finder finder;
    QWidget* window = finder.window.get();
    QVERIFY(searchAndClick(window, 15)); // slot 5 of Brookfield Hawks' 14
    QCOMPARE(textOf(window, "Text1(8)"), QStringLiteral("Brookfield Hawks"));

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command1");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Add Player"));
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("F15 Oakes has been added to the Ashford Rovers squad and removed "
                            "from Brookfield Hawks squad."));
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);

    // The player leaves slot index 4 and those behind him move up by one: 16 takes his place, 24
    // moves to index 12, and the freed slot at the end becomes 0. A squad that had no gaps gets
    // none.
    QCOMPARE(squadOf(*finder.data, 2),
             (QList<int>{11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(squadOf(*finder.data, 1),
             (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Squad and club field are two records of the same membership, and both must change. The squad
    // list is then shown again once, with 11 entries and none selected.
    QCOMPARE(finder.data->players.find(15)->club, i16(1));
    QCOMPARE(finder.squad.timesShownAgain, 1);
    QCOMPARE(finder.squad.entries.size(), 11);
    QCOMPARE(finder.squad.selected, -1);

    // The finder stays open with its hit; the list entry clicked again shows the new club.
    QVERIFY(window->isVisible());
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("15"));
    QCOMPARE(textOf(window, "Text1(8)"), QStringLiteral("Brookfield Hawks"));
    QVERIFY(clickHit(window, 15));
    QCOMPARE(textOf(window, "Text1(8)"), QStringLiteral("Ashford Rovers"));

    // Player 15 is now a member, so the same button with the same choice is refused and the squad
    // list keeps its 11 entries.
    clickButton(window, "Command1");
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].title, QStringLiteral("Error"));
    QCOMPARE(boxes.boxes[1].text, QStringLiteral("Player already in team"));
    QCOMPARE(finder.squad.entries.size(), 11);
}

void FinderWindowTest::addPlayerInNoSquad_data() {
    QTest::addColumn<int>("player");
    QTest::newRow("club 0") << 29;
    // Only the squads count when a former club is looked for. Although this player's club field
    // names a team, no removal is reported and that team's squad stays as it is.
    QTest::newRow("club naming a team whose squad does not hold him") << 31;
}

void FinderWindowTest::addPlayerInNoSquad() {
    QFETCH(int, player);
    Finder finder;
    QWidget* window = finder.window.get();
    QVERIFY(searchAndClick(window, player));
    // Copied before the click, because these three squads must come out unchanged. Team t is found
    // at index t - 2.
    const QList<int> otherSquads[] = {squadOf(*finder.data, 2), squadOf(*finder.data, 3),
                                      squadOf(*finder.data, 4)};

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command1");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("F%1 %2 has been added to the Ashford Rovers squad.")
                 .arg(player)
                 .arg(finder.data->players.find(player)->surname));
    QCOMPARE(finder.data->players.find(player)->club, i16(1));
    QCOMPARE(finder.data->teams.find(1)->squad[10], i16(player));
    for (int t = 2; t <= 4; ++t)
        QCOMPARE(squadOf(*finder.data, t), otherSquads[t - 2]);
}

void FinderWindowTest::addFillsFirstEmptySlotOfSquadWithGaps() {
    Finder finder;
    // The slots not listed become 0, which marks an empty slot. The squad is left with two
    // members, 5 in slot 1 and 9 in slot 5.
    finder.data->teams.find(1)->squad = {5, 0, 0, 0, 9}; // gaps as a file may bring them
    finder.squad.rebuild();
    QWidget* window = finder.window.get();

    // The member behind the gaps counts as in the team.
    ScriptedMessageBoxes boxes;
    QVERIFY(searchAndClick(window, 9));
    clickButton(window, "Command1");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Player already in team"));

    QVERIFY(clickHit(window, 29));
    clickButton(window, "Command1");
    // Player 29 goes into slot 2, the first empty one, and player 9 keeps slot 5. Adding fills a
    // gap but does not close the ones that remain.
    QCOMPARE(squadOf(*finder.data, 1).mid(0, 6), (QList<int>{5, 29, 0, 0, 9, 0}));
}

void FinderWindowTest::addTwentiethMemberThenRefuse() {
    Finder finder;
    // Numbers 110 to 118 fill slot indexes 10 to 18. With the ten starting members that makes 19,
    // which leaves only index 19 free.
    for (int slot = 10; slot < 19; ++slot)
        finder.data->teams.find(1)->squad[slot] = static_cast<i16>(100 + slot);
    finder.squad.rebuild();
    QWidget* window = finder.window.get();
    QVERIFY(searchAndClick(window, 29));

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command1");
    QCOMPARE(finder.data->teams.find(1)->squad[19], i16(29));
    QCOMPARE(finder.squad.squadListSize(), 20);
    // The squad now has 20 members, so the next player is refused. The first recorded box reports
    // the successful addition and the second the refusal, and player 30 keeps club 0.
    QVERIFY(clickHit(window, 30));
    clickButton(window, "Command1");
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].title, QStringLiteral("Maximum Players"));
    QCOMPARE(finder.data->players.find(30)->club, i16(0));
}

// The chosen player is remembered apart from the list. Player 30 is not among the new hits, yet he
// stays on display and is the one the button adds, to slot index 10.
void FinderWindowTest::newSearchKeepsChosenPlayer() {
    Finder finder;
    QWidget* window = finder.window.get();
    QVERIFY(searchAndClick(window, 30));
    QVERIFY(choose(window, "Combo2", 3));
    clickButton(window, "Command3");
    QCOMPARE(hitTexts(window), (QStringList{"Zeller", "adley", "barnes"}));
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("30"));
    QCOMPARE(textOf(window, "Text1(7)"), QStringLiteral("Ewing"));

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command1");
    QCOMPARE(finder.data->teams.find(1)->squad[10], i16(30));
}

void FinderWindowTest::replaceRefusals_data() {
    QTest::addColumn<int>("chosenPlayer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The title is "Add Player" in Replace mode as well; both modes use the same wording when
    // nothing is chosen.
    QTest::newRow("nothing chosen") << 0 << "Add Player"
                                    << "No Player Selected";
    QTest::newRow("already in the squad") << 4 << "Error"
                                          << "Player already in team";
    // Entry 6 of the squad list is player 7, the one to be replaced. He counts as a member like
    // the rest, so replacing him with himself is refused.
    QTest::newRow("the member to be replaced") << 7 << "Error"
                                               << "Player already in team";
}

void FinderWindowTest::replaceRefusals() {
    QFETCH(int, chosenPlayer);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Finder finder(FinderMode::Replace, 1, 6);
    QWidget* window = finder.window.get();
    if (chosenPlayer != 0)
        QVERIFY(searchAndClick(window, chosenPlayer));
    const auto before = std::make_unique<GameData>(*finder.data);

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command4");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, title);
    QCOMPARE(boxes.boxes[0].text, text);
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Information);
    QVERIFY(sameRecords(*before, *finder.data));
    QVERIFY(window->isVisible());
}

void FinderWindowTest::replaceWithPlayerFromAnotherClub() {
    Finder finder(FinderMode::Replace, 1, 6); // player 7 in slot 7
    PlayerFinderWindow* window = finder.window.get();
    QVERIFY(searchAndClick(window, 15));

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command4");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Replace Player"));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("F15 Oakes from Brookfield Hawks has replaced F7 "
                                                 "Garrow in the Ashford Rovers squad."));
    // The newcomer takes over the slot of the player he replaces, index 6, instead of going to the
    // first empty one, so the other members keep their places.
    QCOMPARE(squadOf(*finder.data, 1),
             (QList<int>{1, 2, 3, 4, 5, 6, 15, 8, 9, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The player who leaves gets club 0, which stands for no club, and the newcomer gets the
    // number of his new team.
    QCOMPARE(finder.data->players.find(7)->club, i16(0));
    QCOMPARE(finder.data->players.find(15)->club, i16(1));
    // These are slots 4 to 14 of his former team. Everyone behind player 15 has moved up by one,
    // and the last of these slots is empty.
    QCOMPARE(squadOf(*finder.data, 2).mid(3, 11),
             (QList<int>{14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0}));
    QCOMPARE(finder.squad.timesShownAgain, 1);
    QCOMPARE(finder.squad.selected, -1);
    // A successful replacement closes the window with Accepted, whereas a successful addition
    // leaves it open for the next player.
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
}

void FinderWindowTest::replaceWithPlayerInNoSquad() {
    Finder finder(FinderMode::Replace, 3, 0); // player 25 in slot 1
    QWidget* window = finder.window.get();
    QVERIFY(searchAndClick(window, 28));

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command4");
    QCOMPARE(boxes.boxes.size(), 1);
    // The text has no "from ..." part, because player 28 was in no squad and there is no former
    // club to name.
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("F28 Crane has replaced F25 Zeller in the Cindergate Kings squad."));
    QCOMPARE(squadOf(*finder.data, 3).mid(0, 4), (QList<int>{28, 26, 27, 0}));
    QCOMPARE(finder.data->players.find(25)->club, i16(0));
}

void FinderWindowTest::replaceInSquadWithGaps() {
    Finder finder(FinderMode::Replace, 1);
    finder.data->teams.find(1)->squad = {5, 0, 0, 0, 9};
    // The list must be rebuilt before an entry is selected, since position 1 refers to the list
    // with the gaps left out: entry 0 is player 5 and entry 1 is player 9.
    finder.squad.rebuild();
    finder.squad.select(1); // the list's second entry stands for slot 5
    QWidget* window = finder.window.get();
    QVERIFY(searchAndClick(window, 29));

    ScriptedMessageBoxes boxes;
    clickButton(window, "Command4");
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("F29 Dale has replaced F9 Ives in the Ashford Rovers squad."));
    // Player 29 stands in slot 5, where player 9 was, and the gaps remain. Using the list position
    // 1 as a slot index would have hit the empty second slot instead.
    QCOMPARE(squadOf(*finder.data, 1).mid(0, 6), (QList<int>{5, 0, 0, 0, 29, 0}));
    QCOMPARE(finder.data->players.find(29)->club, i16(1));
    QCOMPARE(finder.data->players.find(9)->club, i16(0));
    QCOMPARE(finder.data->players.find(5)->club, i16(1));
}

void FinderWindowTest::lowerButtonClosesWithoutChange_data() {
    QTest::addColumn<FinderMode>("mode");
    QTest::newRow("Finished") << FinderMode::Add;
    QTest::newRow("Cancel") << FinderMode::Replace;
}

void FinderWindowTest::lowerButtonClosesWithoutChange() {
    QFETCH(FinderMode, mode);
    Finder finder(mode, 1, 2);
    PlayerFinderWindow* window = finder.window.get();
    // A hit is chosen first, so the test also shows that closing the window drops a pending choice
    // instead of carrying it out.
    QVERIFY(searchAndClick(window, 15));
    const auto before = std::make_unique<GameData>(*finder.data);
    ScriptedMessageBoxes boxes;
    clickButton(window, "Command2");
    QVERIFY(!window->isVisible());
    // Rejected, as opposed to the Accepted of a replacement, tells the caller that closing the
    // window replaced nobody. This holds for "Finished" as well as for "Cancel".
    QCOMPARE(window->result(), int(QDialog::Rejected));
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(sameRecords(*before, *finder.data));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included here, after the class.
QUILBO_GUI_TEST_MAIN(FinderWindowTest)
#include "tst_finder_window.moc"

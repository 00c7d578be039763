/*
 * Drives the player finder through its window's widgets and checks what the result list, the
 * player fields and the progress bar then show. Where a test needs other records, it changes them
 * before the game is moved into a Finder. A club is chosen in Combo2 before search() runs, and the
 * hits are read back from the list. One test loads the data files of a sample directory in place
 * of the fixture's game.
 */
#include "FinderFixture.h"
#include "files/GameLoad.h"
#include "files/Settings.h"
#include "finder/PlayerFinderWindow.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::finder;
using namespace quilbo::test;

namespace {

// Records the bar's showing and hiding.
class VisibilityLog : public QObject {
public:
    // Registers itself as an event filter, so it records what happens to the widget from here on.
    // Qt drops the registration when the log is destroyed.
    explicit VisibilityLog(QWidget* watched) { watched->installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            events.append(QStringLiteral("show"));
        if (event->type() == QEvent::Hide)
            events.append(QStringLiteral("hide"));
        // The base class returns false, which lets the event go on to the widget; returning true
        // would swallow it.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class FinderResultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void clubListsMembersPastEmptySlots();
    void emptySurnameIsListedAndShown();
    void sampleWithBlankedSurnameListsEveryPlayer();
    void longNameCanBeScrolledTo_data();
    void longNameCanBeScrolledTo();
    void progressBarShowsAndHidesDuringSearch();
};

void FinderResultsTest::clubListsMembersPastEmptySlots() {
    auto game = makeFinderGame();
    // Three members remain, 5, 9 and 2. The zeros between them do not end the squad, and the hits
    // come in name order, not slot order.
    game->teams.find(1)->squad = {5, 0, 0, 40, 9, 0, 2}; // 40 holds no player
    Finder finder(std::move(game));
    child<QComboBox>(finder.window.get(), "Combo2")->setCurrentIndex(1);
    finder.search();
    QCOMPARE(hitTexts(finder.window.get()), (QStringList{"Baxter", "Ellis", "Ives"}));
}

void FinderResultsTest::emptySurnameIsListedAndShown() {
    auto game = makeFinderGame();
    game->players.find(12)->surname.clear();
    Finder finder(std::move(game));
    QWidget* window = finder.window.get();
    child<QComboBox>(window, "Combo2")->setCurrentIndex(2); // Brookfield Hawks: 11 to 24
    finder.search();
    QCOMPARE(hitTexts(window),
             (QStringList{"(no surname)", "Keel", "Morrow", "Nash", "Oakes", "Penn", "Quinn",
                          "Rudd", "Stone", "Thorne", "Upton", "Vance", "Wexley", "Yates"}));

    // The placeholder is list text: after the click Text1(7) is empty, while Label3 shows that the
    // hit still leads to record 12.
    QVERIFY(clickHit(window, 12));
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(window, "Text1(15)")->text(), QStringLiteral("F12"));
    QCOMPARE(child<QLineEdit>(window, "Text1(7)")->text(), QString());
    QCOMPARE(child<QLineEdit>(window, "Text1(8)")->text(), QStringLiteral("Brookfield Hawks"));
}

void FinderResultsTest::sampleWithBlankedSurnameListsEveryPlayer() {
    auto game = std::make_unique<GameData>();
    game->dataDirectory = QStringLiteral(QUILBO_SAMPLE_DIR);
    derivePaths(*game);
    QVERIFY(LoadGameFiles(*game).bothFilesOpened());
    QCOMPARE(game->highestPlayerNumber, i16(1532));
    game->players.find(7)->surname.clear();

    Finder finder(std::move(game));
    QListWidget* list = finder.search();
    QCOMPARE(list->count(), 1532);
    QCOMPARE(list->item(0)->text(), QStringLiteral("(no surname)"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 7);
    // In name order, each number once.
    QSet<int> numbers;
    // Row 0 shows a placeholder instead of the empty name it was sorted by, so the order check
    // starts with rows 1 and 2. The set drops repeats: 1532 rows with 1532 distinct numbers mean
    // that no player is listed twice.
    for (int row = 0; row < list->count(); ++row) {
        numbers.insert(list->item(row)->data(Qt::UserRole).toInt());
        if (row > 1)
            QVERIFY(list->item(row - 1)->text() <= list->item(row)->text());
    }
    QCOMPARE(numbers.size(), 1532);
}

void FinderResultsTest::longNameCanBeScrolledTo_data() {
    QTest::addColumn<QString>("surname");
    QTest::newRow("wide capitals") << QStringLiteral("WMWMWMWMWMWMWMWMWMWMWMWMWMWMWM");
    QTest::newRow("narrow letters") << QStringLiteral("Illingworth-Littlejohn-Fitzwilliam");
    QTest::newRow("letters past Latin-1")
        << QStringLiteral("M\u0152\u0160\u017d\u20ac\u0152\u0160\u017d\u20ac\u0152\u0160\u017d"
                          "\u20ac\u0152\u0160\u017d\u20ac\u0152\u0160\u017d\u20ac");
    QTest::newRow("kerned pairs") << QStringLiteral("AVAVAVAVAVAVAVAVTaTaTaTaTaTaTaYoYoYoYo");
}

void FinderResultsTest::longNameCanBeScrolledTo() {
    QFETCH(QString, surname);
    auto game = makeFinderGame();
    game->players.find(12)->surname = surname; // neither the first nor the last entry
    Finder finder(std::move(game));
    QListWidget* list = finder.search();

    const int nameWidth = list->fontMetrics().horizontalAdvance(surname);
    // With a name that fits the view, the scroll checks below would prove nothing.
    QVERIFY(nameWidth > list->viewport()->width());
    QListWidgetItem* item = list->findItems(surname, Qt::MatchExactly).value(0);
    QVERIFY(item);
    QVERIFY(list->visualItemRect(item).width() >= nameWidth);
    // Scrolled to the right, the end of the name is inside the list.
    list->scrollToItem(item);
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    QVERIFY(list->horizontalScrollBar()->maximum() > 0);
    // At the largest scroll value, the view's right edge lies at that value plus the view's width.
    // A 300 pixel name in a 120 pixel view thus needs a maximum of at least 180.
    QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= nameWidth);

    // A search without that name leaves nothing to scroll sideways.
    child<QComboBox>(finder.window.get(), "Combo2")->setCurrentIndex(3);
    // Refilling the list must also shrink its scroll range; a width kept from the long name would
    // leave the maximum above 0.
    finder.search();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

void FinderResultsTest::progressBarShowsAndHidesDuringSearch() {
    Finder finder(makeFinderGame());
    auto* bar = child<QWidget>(finder.window.get(), "Shape2");
    // Declared after the finder, so the log is destroyed before the bar it watches. Showing a
    // widget that is already visible sends no second Show event, so repeated calls do not lengthen
    // the log.
    VisibilityLog log(bar);
    finder.search();
    QCOMPARE(log.events, (QStringList{"show", "hide"}));
    QVERIFY(!bar->isVisible());
    // The bar keeps its last width while hidden, so the final size can still be read here.
    QCOMPARE(bar->width(), ui::twipsToPixels(2500)); // the finished sort's full width
}

QUILBO_GUI_TEST_MAIN(FinderResultsTest)
#include "tst_finder_results.moc"

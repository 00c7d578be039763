// Tools > All Players over a full game (2000 players, 500 teams), each path from the input to the
// painted result (offscreen unless QT_QPA_PLATFORM says otherwise), repeated and interleaved with
// its peer or floor in the same run:
//   - opening: Tools > All Players to the window's first paint, beside a plain QTableView on a
//     QStandardItemModel holding the same texts behind a QSortFilterProxyModel, made and shown
//     in a dialog of the same size (goal: under 100 ms);
//   - a sort by each column, as a header click sets it, to the painted table, beside the same
//     sort of the peer (goal: under 16 ms and within 1.5x);
//   - a filter keystroke in the surname's box to the painted table, beside the peer's fixed-string
//     filter of the surname column (goal: under 16 ms and within 1.5x);
//   - a paste of 2000 rows by 5 columns, and its undo, to the painted table and main window
//     (goals: under 100 ms and 50 ms);
//   - a cell edit, Enter in the cell's editor to the repainted cell and the main window's sheet,
//     beside the same edit of the peer (goal: under 16 ms);
//   - the memory an open All Players window takes beyond the editor without it (goal: under
//     10 MB).
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "SampleGame.h"
#include "app/EditorWindows.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "tables/FilterHeader.h"
#include "tables/RecordFilterProxy.h"
#include "tables/RecordTableWindow.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

constexpr int kRounds = 15;

double timedMs(const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Counts the paints of every table's rows, in every window.
class TablePaints : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->parent() &&
            qobject_cast<QTableView*>(watched->parent()) &&
            static_cast<QWidget*>(watched) ==
                qobject_cast<QTableView*>(watched->parent())->viewport())
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};
TablePaints* tablePaints = nullptr;

// Runs the events that the action posted until the watched rows have painted: the view's
// delayed layout, then the paint and its flush. Rows that have nothing new to show paint nothing;
// the rounds end then too.
void settle(const int& paints) {
    const int before = paints;
    for (int round = 0; round < 4 && paints == before; ++round)
        QCoreApplication::processEvents();
}
// Everything that is waiting, in every window.
void settle() {
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

// The peer: a plain table of the same texts, sorted and filtered by Qt's own proxy.
struct PeerTable {
    QDialog window;
    QStandardItemModel items;
    QSortFilterProxyModel rows;
    QLineEdit* filter = nullptr;
    QTableView* table = nullptr;

    PeerTable(const tables::RecordTableModel& records, QSize size) {
        items.setColumnCount(records.columnCount());
        items.setRowCount(records.rowCount());
        for (int column = 0; column < records.columnCount(); ++column) {
            items.setHorizontalHeaderItem(column, new QStandardItem(records.caption(column)));
            const bool isText = records.column(column).isText();
            for (int row = 0; row < records.rowCount(); ++row) {
                auto* item = new QStandardItem;
                const int number = records.recordNumber(row);
                // Numbers as numbers, so that they sort as numbers.
                if (isText)
                    item->setText(records.shownText(number, column));
                else
                    item->setData(records.numberOf(number, column), Qt::DisplayRole);
                items.setItem(row, column, item);
            }
        }
        rows.setSourceModel(&items);
        rows.setFilterCaseSensitivity(Qt::CaseInsensitive);
        filter = new QLineEdit(&window);
        table = new QTableView(&window);
        table->setModel(&rows);
        table->setSortingEnabled(true);
        table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(filter);
        layout->addWidget(table);
        window.resize(size);
        QObject::connect(filter, &QLineEdit::textChanged, &rows,
                         &QSortFilterProxyModel::setFilterFixedString);
    }
};

struct Row {
    const char* what;
    Figures measured;
    Figures peer;
    const char* peerName;
};

void printRows(const std::vector<Row>& rows) {
    std::printf("%-52s %9s %9s   %-34s %9s %9s %7s\n", "path", "min (ms)", "median", "peer", "min",
                "median", "ratio");
    for (const Row& row : rows) {
        const double ratio = row.peer.minimum > 0 ? row.measured.minimum / row.peer.minimum : 0;
        std::printf("%-52s %9.3f %9.3f   %-34s %9.3f %9.3f %6.2fx\n", row.what,
                    row.measured.minimum, row.measured.median, row.peerName, row.peer.minimum,
                    row.peer.median, ratio);
    }
}

// Sends the key to the widget as the keyboard would, with its text.
void press(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &up);
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    TablePaints paints;
    tablePaints = &paints;
    app.installEventFilter(&paints);
    QTemporaryDir folder;
    SettingsFile settingsFile(folder.filePath(QStringLiteral("program")),
                              folder.filePath(QStringLiteral("config")));
    QSettings userSettings(folder.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);

    auto data = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    GameEditor editor(*data);
    mainwindow::MainWindow mainWindow(editor);
    app::EditorWindows windows(editor, settingsFile, userSettings, mainWindow);
    mainWindow.showFirstGroupAfterReload();
    mainWindow.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    mainWindow.show();
    settle();

    // Opening: the first time the window is made; each later round makes it afresh as well.
    std::vector<double> openings;
    std::vector<double> peerOpenings;
    std::size_t heapWithout = 0;
    std::size_t heapWith = 0;
    std::size_t residentWithout = 0; // at the first opening, which also touches Qt's table code
    std::size_t residentWith = 0;
    QSize windowSize;
    const auto openAllPlayers = [&] {
        return timedMs([&] {
            mainWindow.menus().allPlayers->trigger();
            settle(tablePaints->paints);
        });
    };
    std::unique_ptr<tables::RecordTableModel> sizing =
        std::make_unique<tables::PlayerTableModel>(editor);
    for (int round = 0; round < kRounds; ++round) {
        delete mainWindow.findChild<tables::AllPlayersWindow*>();
        settle();
        malloc_trim(0);
        heapWithout = heapInUse();
        if (round == 0)
            residentWithout = residentBytes();
        openings.push_back(openAllPlayers());
        heapWith = heapInUse();
        if (round == 0)
            residentWith = residentBytes();
        auto* opened = mainWindow.findChild<tables::AllPlayersWindow*>();
        windowSize = opened->size();
        peerOpenings.push_back(timedMs([&] {
            auto peer = std::make_unique<PeerTable>(*sizing, windowSize);
            peer->window.show();
            settle(tablePaints->paints);
        }));
    }
    sizing.reset();
    auto* window = mainWindow.findChild<tables::AllPlayersWindow*>();
    QTableView& table = window->table();
    PaintCounter tablePainted(table.viewport());
    PeerTable peer(window->records(), windowSize);
    peer.window.show();
    settle();
    PaintCounter peerPainted(peer.table->viewport());
    int unpainted = 0;     // sorts that painted nothing
    int unchangedKeys = 0; // keystrokes that left the rows shown as they were, ours
    int peerUnchangedKeys = 0;

    // Sorts: every column ascending then descending, in turn with the peer.
    std::vector<double> sorts;
    std::vector<double> peerSorts;
    const int columnCount = window->records().columnCount();
    for (int round = 0; round < kRounds; ++round) {
        for (int column = 0; column < columnCount; ++column) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                int before = tablePainted.paints;
                sorts.push_back(timedMs([&] {
                    table.horizontalHeader()->setSortIndicator(column, order);
                    settle(tablePainted.paints);
                }));
                unpainted += tablePainted.paints == before;
                before = peerPainted.paints;
                peerSorts.push_back(timedMs([&] {
                    peer.table->horizontalHeader()->setSortIndicator(column, order);
                    settle(peerPainted.paints);
                }));
                unpainted += peerPainted.paints == before;
            }
        }
    }
    table.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    peer.table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    peer.rows.setFilterKeyColumn(2);
    settle();

    // Filter keystrokes: every prefix of twenty surnames, typed afresh into an empty box.
    QStringList typed;
    for (int number = 1; number <= data->highestPlayerNumber; number += 100) {
        const QString surname = data->players.find(number)->surname;
        for (qsizetype length = 1; length <= surname.size(); ++length)
            typed.append(surname.left(length));
    }
    QLineEdit* surnameBox = window->header().box(2);
    std::vector<double> keystrokes;
    std::vector<double> peerKeystrokes;
    std::vector<double> changingKeystrokes; // those that changed the rows shown
    std::vector<double> peerChangingKeystrokes;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString& text : typed) {
            if (text.size() == 1) {
                surnameBox->clear();
                peer.filter->clear();
                settle();
            }
            int before = tablePainted.paints;
            keystrokes.push_back(timedMs([&] {
                surnameBox->setText(text);
                settle(tablePainted.paints);
            }));
            const bool unchanged = tablePainted.paints == before;
            unchangedKeys += unchanged;
            if (!unchanged)
                changingKeystrokes.push_back(keystrokes.back());
            before = peerPainted.paints;
            peerKeystrokes.push_back(timedMs([&] {
                peer.filter->setText(text);
                settle(peerPainted.paints);
            }));
            peerUnchangedKeys += peerPainted.paints == before;
            if (!unchanged)
                peerChangingKeystrokes.push_back(peerKeystrokes.back());
        }
    }
    surnameBox->clear();
    peer.filter->clear();
    settle();

    // Paste of 2000 rows by 5 columns (the five statistics from bat skill on), and its undo.
    QString block;
    for (int row = 0; row < 2000; ++row)
        block += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                     .arg(row % 61)
                     .arg(row % 21)
                     .arg(QStringLiteral("OB"))
                     .arg(row % 2 ? QStringLiteral("Left Handed") : QStringLiteral("Right Handed"))
                     .arg(row % 59);
    std::vector<double> pastes;
    std::vector<double> undos;
    QUndoStack& history = mainWindow.history().stack();
    for (int round = 0; round < kRounds; ++round) {
        QGuiApplication::clipboard()->setText(block);
        table.setFocus();
        table.selectionModel()->setCurrentIndex(table.model()->index(0, 10),
                                                QItemSelectionModel::ClearAndSelect);
        settle();
        const int steps = history.index();
        pastes.push_back(timedMs([&] {
            window->paste();
            settle(tablePainted.paints);
        }));
        if (history.index() != steps + 1)
            std::printf("THE PASTE MADE NO STEP\n");
        undos.push_back(timedMs([&] {
            mainWindow.undo();
            settle(tablePainted.paints);
        }));
    }

    // A cell edit: Enter in the editor of a cell to the repainted cell and the main window's
    // sheet (player 1, shown on the sheet).
    std::vector<double> edits;
    std::vector<double> peerEdits;
    mainWindow.showPlayer(1);
    PaintCounter sheetPainted(ui::control<QLineEdit>(mainWindow.clientArea(), "Text1(1)"));
    for (int round = 0; round < kRounds * 4; ++round) {
        const QString value = QString::number(round % 50 + 1);
        for (QTableView* view : {&table, peer.table}) {
            view->window()->activateWindow();
            view->setFocus();
            view->selectionModel()->setCurrentIndex(view->model()->index(0, 10),
                                                    QItemSelectionModel::ClearAndSelect);
            view->edit(view->currentIndex());
            auto* box = view->viewport()->findChild<QLineEdit*>();
            if (!box) {
                std::printf("NO EDITOR OPENED\n");
                return 1;
            }
            box->setText(value);
            settle();
            const bool ours = view == &table;
            const int& viewPaints = ours ? tablePainted.paints : peerPainted.paints;
            const int viewBefore = viewPaints;
            const int sheetBefore = sheetPainted.paints;
            (ours ? edits : peerEdits).push_back(timedMs([&] {
                press(box, Qt::Key_Return);
                // The commit that Enter queues, then the cell's repaint and the sheet's.
                for (int i = 0; i < 8 && (viewPaints == viewBefore ||
                                          (ours && sheetPainted.paints == sheetBefore));
                     ++i)
                    QCoreApplication::processEvents();
            }));
            unpainted += viewPaints == viewBefore || (ours && sheetPainted.paints == sheetBefore);
        }
    }
    if (data->players.find(1)->batSkill == 0)
        std::printf("THE EDIT STORED NOTHING\n");

    std::printf("All Players over %d players and %d teams, %d rounds%s\n",
                int(window->records().rowCount()), data->loadedTeamCount(), kRounds,
                unpainted ? ", SOME SORTS OR EDITS PAINTED NOTHING" : "");
    std::printf("%d of %d keystrokes left the rows as they were (the peer: %d)\n", unchangedKeys,
                int(keystrokes.size()), peerUnchangedKeys);
    const std::vector<Row> rows{
        {"opening, Tools > All Players to the first paint", figuresOf(openings),
         figuresOf(peerOpenings), "QTableView+QStandardItemModel"},
        {"sort by a column (each, both orders)", figuresOf(sorts), figuresOf(peerSorts),
         "QSortFilterProxyModel sort"},
        {"filter keystroke in the surname box", figuresOf(keystrokes), figuresOf(peerKeystrokes),
         "setFilterFixedString"},
        {"  of them those that changed the rows shown", figuresOf(changingKeystrokes),
         figuresOf(peerChangingKeystrokes), "the same keystrokes of the peer"},
        {"paste of 2000 rows x 5 columns", figuresOf(pastes), {}, ""},
        {"undo of that paste", figuresOf(undos), {}, ""},
        {"cell edit, Enter to the painted cell and sheet", figuresOf(edits), figuresOf(peerEdits),
         "the same edit of the peer"},
    };
    printRows(rows);
    std::printf("memory of the open window beyond the editor without it: %.2f MB of heap; the "
                "first opening %.2f MB resident\n",
                double(heapWith - heapWithout) / (1024.0 * 1024.0),
                double(residentWith - residentWithout) / (1024.0 * 1024.0));
    const auto goal = [](const char* what, double value, double limit) {
        std::printf("goal %s under %.0f ms: %s (median %.3f)\n", what, limit,
                    value < limit ? "met" : "NOT MET", value);
    };
    goal("opening", figuresOf(openings).median, 100);
    goal("sort", figuresOf(sorts).median, 16);
    goal("filter keystroke", figuresOf(keystrokes).median, 16);
    goal("filter keystroke that changed the rows", figuresOf(changingKeystrokes).median, 16);
    goal("paste", figuresOf(pastes).median, 100);
    goal("undo of the paste", figuresOf(undos).median, 50);
    goal("cell edit", figuresOf(edits).median, 16);
    std::printf("sort within 1.5x: ");
    printRatio(figuresOf(sorts), figuresOf(peerSorts), 1.5);
    std::printf("filter within 1.5x: ");
    printRatio(figuresOf(keystrokes), figuresOf(peerKeystrokes), 1.5);
    std::printf("filter, keystrokes that changed the rows, within 1.5x: ");
    printRatio(figuresOf(changingKeystrokes), figuresOf(peerChangingKeystrokes), 1.5);
    return 0;
}

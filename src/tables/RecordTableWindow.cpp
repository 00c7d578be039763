/*
 * Shows every player or every team as an editable table with a search box, a filter box per
 * column, sorting, copy, paste, fill down and CSV export. The window owns the record model and
 * puts a filter proxy between it and the view, so a row of the view is a proxy row and has to be
 * mapped before it means a row of the model. Cell commands first take a grid of the shown rows and
 * columns, plan on that grid, and hand the finished plan to the model as one edit. Column order,
 * widths and visibility live in the header and are written to the settings when the window hides
 * or the program quits.
 */
#include "RecordTableWindow.h"

#include "CellDelegate.h"
#include "FilterHeader.h"
#include "RecordFilterProxy.h"
#include "files/RegularFile.h"
#include "ui/AppStyle.h"
#include "ui/DialogButtons.h"
#include "ui/Feedback.h"
#include "ui/SquadMessages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace quilbo::tables {
namespace {

// The caller lays the button out; the object name is an identifier and is not shown to the user.
QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the table and the boxes, never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A text that is typical of what the column shows, to size it before any row is measured.
QString typicalText(const RecordTableModel& records, int column) {
    const TableColumn& sized = records.column(column);
    switch (sized.kind) {
    case CellKind::Code: {
        const QStringList texts = records.choices(column);
        // The longest text is chosen by its count of characters, not its width in pixels. The
        // column must offer at least one choice, because the result of the search is dereferenced.
        return *std::max_element(
            texts.begin(), texts.end(),
            [](const QString& a, const QString& b) { return a.size() < b.size(); });
    }
    case CellKind::Club:
        return QStringLiteral("Orchardhaven Cricket Club");
    case CellKind::Text:
        // Player columns have no teamField, so the null test comes first. Only the team's full
        // name gets the long sample; its other texts and the players' names get the shorter one.
        return sized.teamField && sized.teamField->text == &TeamRecord::name
                   ? QStringLiteral("Orchardhaven Cricket Club")
                   : QStringLiteral("Brackinghe-Surcroft");
    default:
        // Number columns: a sign and five digits.
        return QStringLiteral("-00000");
    }
}

} // namespace

// The order of the steps matters: the header goes into the table before the model is set, the
// buttons exist before the columns menu is hung on one of them, and the default column sizes are
// set before a kept layout replaces them. The tab order comes after that, since a kept layout may
// have moved or hidden columns.
RecordTableWindow::RecordTableWindow(std::unique_ptr<RecordTableModel> records,
                                     const QString& title, const QString& settingsGroup,
                                     QSettings& settings, std::function<void(int)> showRecord,
                                     QWidget* owner)
    : QDialog(owner), records_(std::move(records)), settingsGroup_(settingsGroup),
      settings_(settings), showRecord_(std::move(showRecord)) {
    setWindowTitle(title);
    setModal(false);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The proxy refers to the model that records_ owns, so it must be gone before records_ is; the
    // destructor sees to that.
    rows_ = new RecordFilterProxy(*records_, this);

    // Named by its label; Ctrl+F goes to it.
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setAccessibleDescription(tr("Searches every text column"));
    search_->setPlaceholderText(tr("Part of a name, a code's text or a club; =\"exact\", !part"));
    ui::addClearButton(*search_);
    auto* searchLabel = new QLabel(tr("Search:"), this);
    searchLabel->setObjectName(QStringLiteral("searchLabel"));
    searchLabel->setBuddy(search_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(title);
    header_ = new FilterHeader(table_);
    header_->setObjectName(QStringLiteral("header"));
    header_->setAccessibleName(tr("Columns of %1").arg(title));
    table_->setHorizontalHeader(header_);
    // No column is sorted until a header is clicked; a third click goes back to number order.
    header_->setSortIndicatorClearable(true);
    // The last column shown takes the width that the others leave.
    header_->setStretchLastSection(true);
    // Set before sorting is enabled, because setSortingEnabled(true) sorts at once by whatever
    // column the indicator names. With -1 the rows start in number order.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setModel(rows_);
    table_->setSortingEnabled(true);
    // A header has no sections until the view has a model, so the boxes are made after setModel().
    header_->makeBoxes();
    // A refusal while typing in a cell is answered with a beep, except for a full squad, which
    // gets a message. Paste and Fill Down report theirs through refuse() instead.
    delegate_ = new CellDelegate(
        *rows_,
        [this](const CellRefusal& refusal) {
            if (refusal.reason == CellRefusal::Reason::SquadFull)
                ui::showSquadFull(this);
            else
                ui::beep();
        },
        table_);
    table_->setItemDelegate(delegate_);
    // Typing on a cell starts an edit, as do a double click and the platform's edit key. A single
    // click on a cell already selected does not.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the table for the boxes and buttons; in a cell being edited it goes to the next.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    QHeaderView* rowHeader = table_->verticalHeader();
    rowHeader->hide();
    // Rows of one height, so that no row is measured to lay out the table.
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // With this policy the view and the header emit customContextMenuRequested, which is connected
    // below to the two menus.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    header_->setContextMenuPolicy(Qt::CustomContextMenu);

    columnsButton_ = makeButton(tr("&Columns"), "columns", this);
    exportButton_ = makeButton(tr("&Export Rows\u2026"), "exportRows", this);
    closeButton_ = makeButton(tr("Close"), "close", this);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(search_, 1);
    top->addSpacing(fontMetrics().averageCharWidth() * 2);
    top->addWidget(status_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(columnsButton_);
    bottom->addWidget(exportButton_);
    bottom->addStretch(1);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);

    // The commands of the cells, on their keys while the table has the focus (a box being edited
    // keeps its own copy and paste) and in the row's menu.
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("rowMenu"));
    // Makes one action serve both as a shortcut and as a menu item. It is added to table_ because
    // a WidgetShortcut works only while a widget holding the action has the focus. An empty key
    // sequence leaves the command to the menu alone, and the items appear in the order of these
    // calls.
    const auto command = [this](const QString& text, const char* name, const QKeySequence& keys,
                                auto run) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        table_->addAction(action);
        rowMenu_->addAction(action);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    command(tr("&Show in Main Window"), "showInMainWindow", {}, [this] { showCurrentRecord(); });
    rowMenu_->addSeparator();
    command(tr("&Copy"), "copy", QKeySequence::Copy, [this] { copyCells(false); });
    command(tr("Copy with &Headers"), "copyWithHeaders",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyCells(true); });
    command(tr("&Paste"), "paste", QKeySequence::Paste, [this] { paste(); });
    command(tr("Fill &Down"), "fillDown", QKeySequence(Qt::CTRL | Qt::Key_D),
            [this] { fillDown(); });
    rowMenu_->addSeparator();
    // The sorts of a header click, for the keyboard: by the current cell's column.
    command(tr("Sort &Ascending"), "sortAscending", {},
            [this] { sortByCurrentColumn(Qt::AscendingOrder); });
    command(tr("Sort D&escending"), "sortDescending", {},
            [this] { sortByCurrentColumn(Qt::DescendingOrder); });
    // Clearing the indicator is enough: the view sorts again when the header's indicator changes,
    // and column -1 means no sorting.
    command(tr("&Number Order"), "numberOrder", {},
            [this] { header_->setSortIndicator(-1, Qt::AscendingOrder); });
    rowMenu_->addSeparator();
    command(tr("E&xport Rows\u2026"), "exportRowsItem", {}, [this] { exportRows(); });
    // Needs header_ and columnsButton_, both made above.
    buildColumnsMenu();
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    // Added to the window and not to the table, so that the key works wherever the focus is in the
    // window.
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });

    // The proxy answers with what is wrong with the text, or with an empty string when it can be
    // read; the box is marked accordingly on every change.
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { markFilterBox(search_, rows_->setSearchText(text)); });
    connect(header_, &FilterHeader::filterEdited, this, &RecordTableWindow::filterColumn);
    connect(header_, &FilterHeader::boxesReordered, this, &RecordTableWindow::updateTabOrder);
    // The boxes do not scroll with the sections by themselves, so they are put back over their
    // columns at each move.
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, header_,
            &FilterHeader::placeBoxes);
    connect(table_, &QAbstractItemView::activated, this, [this] { showCurrentRecord(); });
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& place) {
        rowMenu_->popup(table_->viewport()->mapToGlobal(place));
    });
    connect(header_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& place) { columnsMenu_->popup(header_->mapToGlobal(place)); });
    connect(exportButton_, &QPushButton::clicked, this, &RecordTableWindow::exportRows);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    // The proxy takes its rows away before the records do: both are followed.
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(rows_),
                                      static_cast<QAbstractItemModel*>(records_.get())}) {
        for (const auto signal :
             {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &RecordTableWindow::updateStatus);
        connect(model, &QAbstractItemModel::modelReset, this, &RecordTableWindow::updateStatus);
    }
    // Keeps the count right when the proxy announces a new layout in place of rows inserted or
    // removed.
    connect(rows_, &QAbstractItemModel::layoutChanged, this, &RecordTableWindow::updateStatus);
    // The layout is kept before the program's settings go, also when the window is still open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RecordTableWindow::saveLayout);
    search_->installEventFilter(this);
    for (QLineEdit* box : header_->boxes())
        box->installEventFilter(this);

    // restoreLayout() relies on these sizes: a first opening adds them up for the window's width,
    // and they stay when no usable column layout was kept.
    sizeColumns();
    restoreLayout();
    updateTabOrder();
    updateStatus();
}

// Child objects are deleted by the base class, after the members of this class are gone. As
// records_ is a member, the view and the proxy would then outlive the model they use, so they are
// deleted here by hand. The event filters come off first because header_, which goes with the
// table, is needed to find the boxes.
RecordTableWindow::~RecordTableWindow() {
    // The boxes' events while they go are no more this window's.
    search_->removeEventFilter(this);
    for (QLineEdit* box : header_->boxes())
        box->removeEventFilter(this);
    // The view and the proxy go before the records they show.
    delete table_;
    delete rows_;
}

// A window already open is only brought to the front, with its filters, sort and selection
// untouched. A hidden one starts afresh: no filters, number order, the first row current and the
// focus in the table.
void RecordTableWindow::showOpened() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    for (QLineEdit* box : header_->boxes()) {
        // The signals are blocked so that clearing the boxes does not filter the rows again for
        // each one. The mark of an unreadable filter is therefore taken off by hand, and the proxy
        // is cleared once below.
        const QSignalBlocker quiet(box);
        box->clear();
        markFilterBox(box, {});
    }
    {
        const QSignalBlocker quiet(search_);
        search_->clear();
        markFilterBox(search_, {});
    }
    // The proxy forgets its filters and sort, and the header's arrow is then cleared to agree with
    // it.
    rows_->clearFiltersAndSort();
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    int firstColumn = 0;
    // Walks the columns as they stand on screen, since they can be moved and hidden. If column 0
    // stands first but is hidden and column 3 comes next, firstColumn becomes 3.
    for (int visual = 0; visual < header_->count(); ++visual) {
        if (!header_->isSectionHidden(header_->logicalIndex(visual))) {
            firstColumn = header_->logicalIndex(visual);
            break;
        }
    }
    // With no rows this index is invalid, and no cell becomes current.
    const QModelIndex first = rows_->index(0, firstColumn);
    table_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    table_->scrollToTop();
    // The exchange empties the kept geometry, so it is applied at the first opening only. Later
    // openings leave the window where it was when it was closed.
    if (!geometryToRestore_.isEmpty())
        restoreGeometry(std::exchange(geometryToRestore_, {}));
    show();
    raise();
    activateWindow();
    table_->setFocus(Qt::OtherFocusReason);
    // Also replaces the message that an export may have left in the status label.
    updateStatus();
}

std::vector<int> RecordTableWindow::shownNumbers() const {
    return rows_->shownNumbers();
}

// The items stand in the order of the model's columns, whatever order the header shows, so that an
// item's position is its column number. The handler below depends on this; a separator or another
// item among them would shift the ticks.
void RecordTableWindow::buildColumnsMenu() {
    columnsMenu_ = new QMenu(this);
    columnsMenu_->setObjectName(QStringLiteral("columnsMenu"));
    for (int column = 0; column < records_->columnCount(); ++column) {
        QAction* item = columnsMenu_->addAction(records_->caption(column));
        item->setObjectName(QStringLiteral("column%1").arg(column));
        item->setCheckable(true);
        // Runs when the user toggles an item, not when the ticks are brought up to date below,
        // where signals are blocked. A hidden column loses its place in the tab order as well.
        connect(item, &QAction::toggled, this, [this, column](bool shown) {
            header_->setSectionHidden(column, !shown);
            header_->placeBoxes();
            updateTabOrder();
        });
    }
    // The ticks show the columns as they are; the last column shown cannot go.
    connect(columnsMenu_, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> items = columnsMenu_->actions();
        const int shownCount = int(header_->count() - header_->hiddenSectionCount());
        for (int column = 0; column < items.size(); ++column) {
            const QSignalBlocker quiet(items[column]);
            const bool shown = !header_->isSectionHidden(column);
            items[column]->setChecked(shown);
            // With three columns shown, every item can be toggled. With one shown, its own item is
            // disabled and the hidden ones stay enabled, so the table cannot lose its last column.
            items[column]->setEnabled(!shown || shownCount > 1);
        }
    });
    columnsButton_->setMenu(columnsMenu_);
}

// Gives each column the largest of three widths: what its header asks for, its typical text and
// the narrowest filter box. With an average character of 7 pixels the padding is 21, so a text of
// 90 pixels needs 111; a header hint of 80 and a narrowest width of 59 leave the column at 111.
void RecordTableWindow::sizeColumns() {
    const QFontMetrics metrics = table_->fontMetrics();
    const int padding = 3 * metrics.averageCharWidth();
    // Room for a filter such as ">=40" in the narrowest box.
    const int narrowest = metrics.horizontalAdvance(QStringLiteral(">=000")) + padding;
    for (int column = 0; column < records_->columnCount(); ++column) {
        const int content = metrics.horizontalAdvance(typicalText(*records_, column)) + padding;
        header_->resizeSection(column,
                               std::max({header_->sectionSizeHint(column), content, narrowest}));
        // Only the starting choice: restoreLayout() runs later and may show or hide other columns.
        header_->setSectionHidden(column, !records_->column(column).shownAtFirst);
    }
}

// The first number counts the rows that pass the filters and the second all the records, as in "12
// of 1532 players".
void RecordTableWindow::updateStatus() {
    status_->setText(
        tr("%1 of %2").arg(rows_->rowCount()).arg(records_->recordCount(records_->rowCount())));
}

// Links the search box, the filter boxes in the order the header gives, the table and the buttons,
// pair by pair from the front, which is the order setTabOrder() requires. It has to run again
// whenever columns are moved, shown or hidden.
void RecordTableWindow::updateTabOrder() {
    QList<QWidget*> chain{search_};
    for (QLineEdit* box : header_->boxesInOrder())
        chain.append(box);
    chain.append({table_, columnsButton_, exportButton_, closeButton_});
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void RecordTableWindow::filterColumn(int column, const QString& text) {
    markFilterBox(header_->box(column), rows_->setColumnFilter(column, text));
}

// An empty problem takes the mark off. The text of a problem becomes both the tool tip and the
// accessible description, so that the border is not the only sign of it.
void RecordTableWindow::markFilterBox(QLineEdit* box, const QString& problem) {
    // Called at every keystroke, so a box whose state and message are unchanged is left alone and
    // its style is not computed again. A box never marked has no such property, which reads as
    // false.
    if (box->property("unreadable").toBool() == !problem.isEmpty() && box->toolTip() == problem)
        return;
    box->setProperty("unreadable", !problem.isEmpty());
    box->setStyleSheet(problem.isEmpty() ? QString()
                                         : QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                               .arg(ui::outOfRangeColour().name()));
    box->setToolTip(problem);
    box->setAccessibleDescription(problem);
}

// A snapshot of the table as the user sees it: the model's row for each shown row, in sorted
// order, and the model's column for each shown column, from first to last on screen. With column 2
// hidden and 3 moved before 1, the columns are 0, 3, 1. Positions in it hold only until the next
// filter, sort or move, so each command takes its own.
CellGrid RecordTableWindow::grid() const {
    CellGrid cells;
    const int rowCount = rows_->rowCount();
    cells.rows.reserve(std::size_t(rowCount));
    // Column 0 serves only to map the row; it may be hidden.
    for (int row = 0; row < rowCount; ++row)
        cells.rows.push_back(rows_->mapToSource(rows_->index(row, 0)).row());
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(column))
            cells.columns.push_back(column);
    }
    return cells;
}

// Turns the selection into positions in the given grid. A view row is already a position, since
// grid() takes the rows from 0 up, while a column is looked up. With grid columns 0, 3, 1, a cell
// in column 3 gets place 1, and one in the hidden column 2 gets -1 and is left out. The cells come
// in the selection's own order, which need not be that of the screen.
std::vector<GridCell> RecordTableWindow::selectedCells(const CellGrid& cells) const {
    std::vector<int> placeOfColumn(std::size_t(records_->columnCount()), -1);
    for (std::size_t place = 0; place < cells.columns.size(); ++place)
        placeOfColumn[std::size_t(cells.columns[place])] = int(place);
    std::vector<GridCell> selected;
    QModelIndexList indexes = table_->selectionModel()->selectedIndexes();
    // With nothing selected the current cell stands in, so that the commands still have a cell to
    // work on.
    if (indexes.isEmpty() && table_->currentIndex().isValid())
        indexes.append(table_->currentIndex());
    selected.reserve(std::size_t(indexes.size()));
    for (const QModelIndex& index : indexes) {
        if (const int place = placeOfColumn[std::size_t(index.column())]; place >= 0)
            selected.push_back({index.row(), place});
    }
    return selected;
}

void RecordTableWindow::fillDown() {
    const CellGrid cells = grid();
    // The plan and the selection must use the same grid, as the positions mean nothing in another.
    const CellPlan plan = planFillDown(*records_, cells, selectedCells(cells));
    // A plan with a refusal goes on to carryOut(), even when it has no cells, so that the user is
    // told the reason.
    if (plan.cells.empty() && !plan.refusal) {
        ui::beep(); // one row selected: nothing to fill
        return;
    }
    carryOut(plan, tr("Fill Down"), tr("Fill down %1"));
}

// Copies the shown texts in the order of the screen through the grid; with nothing to copy it
// beeps and leaves the clipboard as it was.
void RecordTableWindow::copyCells(bool withHeaders) {
    const CellGrid cells = grid();
    const std::vector<GridCell> selected = selectedCells(cells);
    if (selected.empty()) {
        ui::beep();
        return;
    }
    QGuiApplication::clipboard()->setText(copiedText(*records_, cells, selected, withHeaders));
}

void RecordTableWindow::paste() {
    const CellGrid cells = grid();
    const std::vector<GridCell> selected = selectedCells(cells);
    const QString text = QGuiApplication::clipboard()->text();
    if (selected.empty() || text.isEmpty()) {
        ui::beep();
        return;
    }
    // From the top left of the selection: the current cell when one cell is selected.
    GridCell from = selected.front();
    // Row and column are taken separately, so the corner need not be a selected cell itself: cells
    // at row 5, column 2 and row 3, column 4 give row 3, column 2.
    for (const GridCell& cell : selected) {
        from.row = std::min(from.row, cell.row);
        from.column = std::min(from.column, cell.column);
    }
    carryOut(planPaste(*records_, cells, from, selected, text), tr("Paste"), tr("Paste into %1"));
}

// The common end of Paste and Fill Down. A refusal found while planning stops before anything is
// stored; one found by storeCells() means that it stored nothing either.
void RecordTableWindow::carryOut(const CellPlan& plan, const QString& title,
                                 const QString& description) {
    if (plan.refusal) {
        refuse(title, *plan.refusal);
        return;
    }
    // The count goes into the description of the edit: 12 cells pasted read "Paste into 12 cells".
    const QString cells =
        plan.cells.size() == 1 ? tr("1 cell") : tr("%1 cells").arg(plan.cells.size());
    if (std::optional<CellRefusal> refusal =
            records_->storeCells(plan.cells, description.arg(cells)))
        refuse(title, *refusal);
}

// Fit only for callers that have stored nothing, since the message says so. The refusal's text
// comes without a full stop, which is added here.
void RecordTableWindow::refuse(const QString& title, const CellRefusal& refusal) {
    ui::showMessageBox({.parent = this,
                        .title = title,
                        .text = tr("%1.\n\nNothing has changed.").arg(refusal.text),
                        .icon = QMessageBox::Warning,
                        .buttons = QMessageBox::Ok,
                        .defaultButton = QMessageBox::Ok});
}

// Writes what the table shows: the rows that pass the filters and the columns not hidden. The
// columns are named by their keys and not by their captions.
void RecordTableWindow::exportRows() {
    const CellGrid cells = grid();
    QStringList keys;
    for (const int column : cells.columns)
        keys.append(QString::fromLatin1(records_->column(column).key()));
    // Taken before the file dialog opens, and used both for the file and for the count in the
    // message afterwards.
    const std::vector<int> numbers = shownNumbers();
    // The base class does not know which records it shows; the first column tells, having a
    // playerField only in the table of players.
    const QString fileName = records_->column(0).playerField ? QStringLiteral("players.csv")
                                                             : QStringLiteral("teams.csv");
    const QString start = records_->game().dataDirectory.isEmpty()
                              ? fileName
                              : QDir(records_->game().dataDirectory).filePath(fileName);
    const QString path = ui::chooseFile({.parent = this,
                                         .purpose = ui::FileDialogRequest::Purpose::Save,
                                         .title = tr("Export Rows"),
                                         .startPath = start,
                                         .nameFilters = {tr("CSV files (*.csv)")},
                                         .defaultSuffix = QStringLiteral("csv")});
    // No file was chosen, so nothing is written and the status stays.
    if (path.isEmpty())
        return;
    // The answer is the reason for a failure, empty when the file was written.
    if (const QString reason = writeFileReplacing(path, records_->csvOf(numbers, keys));
        !reason.isEmpty()) {
        ui::showCritical(this, tr("Export Rows"),
                         tr("The rows could not be written to %1: %2.\n\nNo file was written.")
                             .arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    // Stays until the next updateStatus(), which a filter, a change of rows or a new opening
    // brings about.
    status_->setText(
        tr("%1 written to %2")
            .arg(records_->recordCount(int(numbers.size())), QFileInfo(path).fileName()));
}

// Sorting through the table also moves the header's arrow, so the result is the same as after a
// click on the header.
void RecordTableWindow::sortByCurrentColumn(Qt::SortOrder order) {
    if (const QModelIndex current = table_->currentIndex(); current.isValid())
        table_->sortByColumn(current.column(), order);
}

// The number is asked of the view's index by role, so no mapping to the model is needed. The
// callback may be empty, and calling an empty std::function would throw.
void RecordTableWindow::showCurrentRecord() {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || !showRecord_)
        return;
    showRecord_(current.data(RecordTableModel::RecordNumberRole).toInt());
}

// Closing the dialog hides it, so the layout is kept at each close and not only when the program
// quits.
void RecordTableWindow::hideEvent(QHideEvent* event) {
    saveLayout();
    QDialog::hideEvent(event);
}

// Returning true consumes the key, so that neither the box nor the dialog acts on it as well.
// Other keys and events go on as usual.
bool RecordTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // Down or Enter in the search box or a filter box goes on to the rows found.
    if (event->type() == QEvent::KeyPress &&
        (watched == search_ || header_->boxes().contains(qobject_cast<QLineEdit*>(watched)))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            table_->setFocus(Qt::OtherFocusReason);
            // A filter can take away the row of the current cell; the first row then becomes
            // current, so that the arrow keys have a place to start from.
            if (!table_->currentIndex().isValid())
                table_->setCurrentIndex(rows_->index(0, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The window's geometry and the columns' state are restored independently: either may be missing,
// and then its default stays.
void RecordTableWindow::restoreLayout() {
    settings_.beginGroup(settingsGroup_);
    const QByteArray geometry = settings_.value(QStringLiteral("geometry")).toByteArray();
    const QByteArray columns = settings_.value(QStringLiteral("columns")).toByteArray();
    const int columnCount = settings_.value(QStringLiteral("columnCount")).toInt();
    settings_.endGroup();
    // The place and size kept are taken back as the window opens, after the program has put it
    // beside the main window for a first opening.
    geometryToRestore_ = geometry;
    // Nothing kept yet: the window is made wide enough for the shown columns and 30 rows high,
    // within 90% of the screen's width and 80% of its height. With rows of 24 pixels and 1000
    // pixels of room, the height is the smaller of 720 and 800, so 720.
    if (geometry.isEmpty()) {
        int width = 0;
        for (int column = 0; column < header_->count(); ++column) {
            if (!header_->isSectionHidden(column))
                width += header_->sectionSize(column);
        }
        width += table_->verticalScrollBar()->sizeHint().width() + 4 * layout()->spacing() +
                 layout()->contentsMargins().left() + layout()->contentsMargins().right();
        const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        resize(
            std::min(width, room.width() * 9 / 10),
            std::min(table_->verticalHeader()->defaultSectionSize() * 30, room.height() * 8 / 10));
    }
    // A state kept for another number of columns would put widths and places on the wrong ones, so
    // it is ignored and the sizes of sizeColumns() remain. A missing count reads as 0 and fails
    // the test too.
    if (!columns.isEmpty() && columnCount == records_->columnCount())
        header_->restoreState(columns);
    header_->placeBoxes();
}

// The count of columns is stored beside the header's state for restoreLayout() to compare. The
// group is closed again because the settings object is shared with the rest of the program.
void RecordTableWindow::saveLayout() {
    settings_.beginGroup(settingsGroup_);
    settings_.setValue(QStringLiteral("geometry"), saveGeometry());
    settings_.setValue(QStringLiteral("columns"), header_->saveState());
    settings_.setValue(QStringLiteral("columnCount"), records_->columnCount());
    settings_.endGroup();
}

// The settings group keeps this window's layout apart from that of the teams. Another group name
// would leave layouts already kept unread.
AllPlayersWindow::AllPlayersWindow(GameEditor& editor, QSettings& settings,
                                   std::function<void(int)> showPlayer, QWidget* owner)
    : RecordTableWindow(std::make_unique<PlayerTableModel>(editor), tr("All Players"),
                        QStringLiteral("allPlayers"), settings, std::move(showPlayer), owner) {
    setObjectName(QStringLiteral("allPlayersWindow"));
}

// Differs from the players' window in its model, title and settings group; all behaviour is in the
// base class.
AllTeamsWindow::AllTeamsWindow(GameEditor& editor, QSettings& settings,
                               std::function<void(int)> showTeam, QWidget* owner)
    : RecordTableWindow(std::make_unique<TeamTableModel>(editor), tr("All Teams"),
                        QStringLiteral("allTeams"), settings, std::move(showTeam), owner) {
    setObjectName(QStringLiteral("allTeamsWindow"));
}

} // namespace quilbo::tables

#pragma once

#include "CellBlocks.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSettings;
class QTableView;

namespace quilbo::tables {

class CellDelegate;
class FilterHeader;
class RecordFilterProxy;

// Tools > All Players and All Teams: every record of the game in one table, sorted by a click on
// any header, filtered by a box under each column and by the search box, edited in place, with
// the fill, copy and paste of many cells and the export of the rows shown. Every change goes
// through the GameEditor and so into the one undo history; the table follows every change made
// anywhere. The window's size and its columns' widths, order and visibility are kept in the
// user's settings.
class RecordTableWindow : public QDialog {
    Q_OBJECT
public:
    ~RecordTableWindow() override;

    // Shows the window as it opens: no filter, the rows in number order, the focus on the first
    // cell. When it is open already it is raised as it is.
    void showOpened();

    // The record numbers of the rows shown (filtered and sorted), in their order.
    std::vector<int> shownNumbers() const;
    // The menu of a row, opened by a right-click or the menu key; others may add to it.
    QMenu& rowMenu() const { return *rowMenu_; }

    QTableView& table() const { return *table_; }
    RecordFilterProxy& rows() const { return *rows_; }
    RecordTableModel& records() const { return *records_; }
    FilterHeader& header() const { return *header_; }

    // The commands of the window, as its keys and menus run them.
    void fillDown();
    void copyCells(bool withHeaders);
    void paste();
    void exportRows();
    void showCurrentRecord();
    // The rows sorted by the current cell's column, as a click on its header sorts them.
    void sortByCurrentColumn(Qt::SortOrder order);

protected:
    // `title` as the window's caption, `settingsGroup` where it keeps its layout; `showRecord`
    // shows a record in the main window.
    RecordTableWindow(std::unique_ptr<RecordTableModel> records, const QString& title,
                      const QString& settingsGroup, QSettings& settings,
                      std::function<void(int number)> showRecord, QWidget* owner);

    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildColumnsMenu();
    void sizeColumns();
    void updateStatus();
    void updateTabOrder();
    void filterColumn(int column, const QString& text);
    void markFilterBox(QLineEdit* box, const QString& problem);
    // The table's cells as shown, the selected ones and the current one in it.
    CellGrid grid() const;
    std::vector<GridCell> selectedCells(const CellGrid& grid) const;
    // Stores the plan as one edit (its description names the cells: "Paste into %1"), or says
    // why nothing was stored.
    void carryOut(const CellPlan& plan, const QString& title, const QString& description);
    void refuse(const QString& title, const CellRefusal& refusal);
    void restoreLayout();
    void saveLayout();

    std::unique_ptr<RecordTableModel> records_;
    QString settingsGroup_;
    QSettings& settings_;
    QByteArray geometryToRestore_; // the kept place and size, until the first opening
    std::function<void(int)> showRecord_;
    RecordFilterProxy* rows_ = nullptr;
    QTableView* table_ = nullptr;
    FilterHeader* header_ = nullptr;
    CellDelegate* delegate_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* columnsButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QMenu* columnsMenu_ = nullptr;
    QMenu* rowMenu_ = nullptr;
};

// Tools > All Players: one row per player the finder lists.
class AllPlayersWindow : public RecordTableWindow {
    Q_OBJECT
public:
    AllPlayersWindow(GameEditor& editor, QSettings& settings,
                     std::function<void(int player)> showPlayer, QWidget* owner = nullptr);
};

// Tools > All Teams: one row per team.
class AllTeamsWindow : public RecordTableWindow {
    Q_OBJECT
public:
    AllTeamsWindow(GameEditor& editor, QSettings& settings, std::function<void(int team)> showTeam,
                   QWidget* owner = nullptr);
};

} // namespace quilbo::tables

#pragma once

#include "CellFilter.h"
#include "RecordTableModel.h"

#include <QSortFilterProxyModel>
#include <vector>

namespace quilbo::tables {

// The rows of a RecordTableModel as a table window shows them: filtered by a filter per column
// and the search box, and sorted by the columns chosen, the last chosen first and each before it
// as the order of its ties, then by number. The sort is stable and follows edits.
class RecordFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RecordFilterProxy(RecordTableModel& records, QObject* parent = nullptr);

    RecordTableModel& records() const { return records_; }

    // The filter of a column, as typed; why it cannot be read, empty when it can.
    QString setColumnFilter(int column, const QString& typed);
    // The search over every text column, as typed; why it cannot be read, empty when it can.
    QString setSearchText(const QString& typed);
    // No filter, no search, the rows in number order.
    void clearFiltersAndSort();

    // A header click: this column first, the columns chosen before it as the order of ties.
    // A column below 0 goes back to number order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The record numbers of the rows shown, in their order.
    std::vector<int> shownNumbers() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct SortKey {
        int column;
        Qt::SortOrder order;
    };

    RecordTableModel& records_;
    std::vector<CellFilter> columnFilters_; // by column
    std::vector<int> filteredColumns_;      // the columns whose filter is not empty
    CellFilter search_;
    std::vector<SortKey> sortKeys_; // the column chosen last first
};

} // namespace quilbo::tables

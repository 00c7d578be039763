/*
 * Decides which records a table shows and in what order, on top of Qt's sort and filter proxy. The
 * setters turn typed text into a CellFilter and have the rows filtered again; a row then has to
 * pass the filter of each filtered column and the search. Sorting goes through sortKeys_, which
 * sort() keeps and lessThan() walks. Source rows are turned into record numbers first, since the
 * filters and compare() work on numbers.
 */
#include "RecordFilterProxy.h"

#include <algorithm>

namespace quilbo::tables {

RecordFilterProxy::RecordFilterProxy(RecordTableModel& records, QObject* parent)
    : QSortFilterProxyModel(parent), records_(records),
      columnFilters_(std::size_t(records.columnCount())) {
    setSourceModel(&records);
    setDynamicSortFilter(true);
}

QString RecordFilterProxy::setColumnFilter(int column, const QString& typed) {
    CellFilter filter =
        CellFilter::read(typed, records_.column(column).isText() ? CellFilter::Kind::Texts
                                                                 : CellFilter::Kind::Numbers);
    // Copied out before the move, after which the filter's texts can no longer be relied on.
    const QString problem = filter.problem();
    columnFilters_[std::size_t(column)] = std::move(filter);
    // Collected again on each change, so that filterAcceptsRow() visits just the columns with a
    // filter and not every column for every row.
    filteredColumns_.clear();
    for (std::size_t i = 0; i < columnFilters_.size(); ++i) {
        if (!columnFilters_[i].isEmpty())
            filteredColumns_.push_back(int(i));
    }
    invalidateRowsFilter();
    return problem;
}

QString RecordFilterProxy::setSearchText(const QString& typed) {
    search_ = CellFilter::read(typed, CellFilter::Kind::Texts);
    invalidateRowsFilter();
    return search_.problem();
}

void RecordFilterProxy::clearFiltersAndSort() {
    std::fill(columnFilters_.begin(), columnFilters_.end(), CellFilter());
    filteredColumns_.clear();
    search_ = CellFilter();
    sortKeys_.clear();
    // Column -1 puts the base class back to the order of the source rows.
    QSortFilterProxyModel::sort(-1);
    invalidateRowsFilter();
}

void RecordFilterProxy::sort(int column, Qt::SortOrder order) {
    // A column chosen again moves to the front instead of standing twice: with keys A, B a click
    // on B gives B, A.
    std::erase_if(sortKeys_, [column](const SortKey& key) { return key.column == column; });
    if (column < 0)
        sortKeys_.clear();
    else
        sortKeys_.insert(sortKeys_.begin(), {column, order});
    QSortFilterProxyModel::sort(column, order);
}

std::vector<int> RecordFilterProxy::shownNumbers() const {
    std::vector<int> numbers;
    const int count = rowCount();
    numbers.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row)
        numbers.push_back(records_.recordNumber(mapToSource(index(row, 0)).row()));
    return numbers;
}

bool RecordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
    const int number = records_.recordNumber(sourceRow);
    for (const int column : filteredColumns_) {
        if (!columnFilters_[std::size_t(column)].matches(records_, number, column))
            return false;
    }
    return search_.matchesAnyText(records_, number);
}

bool RecordFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Qt passes indexes of the source model here, so their rows need no mapping.
    int first = records_.recordNumber(left.row());
    int second = records_.recordNumber(right.row());
    // A descending sort asks whether right goes before left: each key keeps its own direction.
    if (sortOrder() == Qt::DescendingOrder)
        std::swap(first, second);
    for (const SortKey& key : sortKeys_) {
        if (const int order = records_.compare(first, second, key.column))
            return key.order == Qt::AscendingOrder ? order < 0 : order > 0;
    }
    // With the swap above undoing the reversal, records equal on all keys stand by ascending
    // number in a descending sort too.
    return first < second;
}

} // namespace quilbo::tables

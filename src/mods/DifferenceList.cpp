/*
 * Shows the rows of a DifferenceModel, sorted and filtered, and reports which record the user asks
 * for. The view works on the filter's rows, so whatever leaves this class is first mapped back to
 * rows of the model.
 */
#include "DifferenceList.h"

#include "ui/ListControls.h"

#include <QKeyEvent>
#include <algorithm>

namespace quilbo::mods {

DifferenceList::DifferenceList(DifferenceModel& model, QWidget* parent)
    : QTreeView(parent), filter_(new DifferenceFilter(this)) {
    // Connected to the model before the reset handler below, so the filter has taken in the new
    // rows when the columns are fitted.
    filter_->setSourceModel(&model);
    setModel(filter_);
    ui::setUpRecordTable(*this, QAbstractItemView::ExtendedSelection);
    setSortingEnabled(true);
    sortByColumn(DifferenceModel::RecordColumn, Qt::AscendingOrder);
    // The records and values fit their columns whenever the games are compared afresh.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        ui::fitColumns(*this,
                       {DifferenceModel::RecordColumn, DifferenceModel::FieldColumn,
                        DifferenceModel::FirstColumn},
                       40);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        Q_EMIT recordAsked(filter_->mapToSource(index).row());
    });
}

QList<int> DifferenceList::selectedModelRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(filter_->mapToSource(index).row());
    // The selection comes in no useful order, and the view may be sorted otherwise: rows 7 and 2
    // come back as 2, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DifferenceList::currentModelRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? filter_->mapToSource(current).row() : -1;
}

void DifferenceList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentModelRow() >= 0) {
        Q_EMIT recordAsked(currentModelRow());
        // The key ends here, so neither the tree view nor the dialog around it acts on Enter as
        // well. Without a current row it takes the usual path.
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace quilbo::mods

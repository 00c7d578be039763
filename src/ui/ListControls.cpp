#include "ListControls.h"

#include <QHeaderView>
#include <QTreeView>
#include <QWheelEvent>

namespace quilbo::ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate
                                                           : command;
}

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Without wheel focus, the wheel neither gives the focus nor changes the value.
    setFocusPolicy(Qt::StrongFocus);
}

void DropDown::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void setUpRecordTable(QTreeView& view, QAbstractItemView::SelectionMode selection) {
    view.setRootIsDecorated(false);
    view.setItemsExpandable(false);
    view.setUniformRowHeights(true);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(selection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.header()->setSectionsMovable(false);
}

void fitColumns(QTreeView& view, std::initializer_list<int> columns, int widestCharacters) {
    const int widest = view.fontMetrics().averageCharWidth() * widestCharacters;
    for (int column : columns) {
        view.resizeColumnToContents(column);
        if (view.columnWidth(column) > widest)
            view.setColumnWidth(column, widest);
    }
}

} // namespace quilbo::ui

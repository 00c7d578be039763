/*
 * Adapts Qt's list box, drop-down and tree view through a few overrides and settings. The
 * drop-down holds back font changes: changeEvent() notes one, and showPopup() or a size hint hands
 * it to QComboBox before relying on it. Once the popup has been opened, changes go straight
 * through.
 */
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
    // Only a command that would deselect is dropped; clicking another entry clears and selects,
    // which passes unchanged.
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate
                                                           : command;
}

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Without wheel focus, the wheel neither gives the focus nor changes the value.
    setFocusPolicy(Qt::StrongFocus);
}

void DropDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !popupShown_) {
        fontChangePending_ = true;
        QWidget::changeEvent(event); // repaints with the new font and tells the layout
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDown::passOnFontChange() const {
    if (!fontChangePending_)
        return;
    // Cleared first, so that a size hint asked for during the call below does not pass the change
    // on again.
    fontChangePending_ = false;
    QEvent fontChange(QEvent::FontChange);
    // The size hints are const, hence the cast. Naming QComboBox skips the override, which would
    // only mark the change as pending again.
    const_cast<DropDown*>(this)->QComboBox::changeEvent(&fontChange);
}

void DropDown::showPopup() {
    passOnFontChange();
    popupShown_ = true;
    QComboBox::showPopup();
}

QSize DropDown::sizeHint() const {
    passOnFontChange();
    return QComboBox::sizeHint();
}

QSize DropDown::minimumSizeHint() const {
    passOnFontChange();
    return QComboBox::minimumSizeHint();
}

void DropDown::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        // An ignored wheel event travels on to the parent widget.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void setUpRecordTable(QTreeView& view, QAbstractItemView::SelectionMode selection) {
    view.setRootIsDecorated(false);
    view.setItemsExpandable(false);
    // Lets the view measure one row instead of all of them.
    view.setUniformRowHeights(true);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(selection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.header()->setSectionsMovable(false);
}

void fitColumns(QTreeView& view, std::initializer_list<int> columns, int widestCharacters) {
    // With an average width of 7 pixels and 20 characters the limit is 140: a column of 200 is cut
    // to 140, one of 90 stays.
    const int widest = view.fontMetrics().averageCharWidth() * widestCharacters;
    for (int column : columns) {
        view.resizeColumnToContents(column);
        if (view.columnWidth(column) > widest)
            view.setColumnWidth(column, widest);
    }
}

} // namespace quilbo::ui

#include "ListControls.h"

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

void DropDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !popupShown_) {
        fontOfPopupPending_ = true;
        QWidget::changeEvent(event); // repaints and lays out with the new font
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDown::showPopup() {
    if (fontOfPopupPending_) {
        fontOfPopupPending_ = false;
        QEvent fontChange(QEvent::FontChange);
        QComboBox::changeEvent(&fontChange);
    }
    popupShown_ = true;
    QComboBox::showPopup();
}

void DropDown::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace quilbo::ui

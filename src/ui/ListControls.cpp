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
        fontChangePending_ = true;
        QWidget::changeEvent(event); // repaints with the new font and tells the layout
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDown::passOnFontChange() const {
    if (!fontChangePending_)
        return;
    fontChangePending_ = false;
    QEvent fontChange(QEvent::FontChange);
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
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace quilbo::ui

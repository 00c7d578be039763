#pragma once

#include <QComboBox>
#include <QListWidget>

namespace quilbo::ui {

// A single-selection list box whose selection the user can move but not remove: a click on the
// blank part of the list, or Ctrl and a click on the selected entry, keeps the entry selected.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

// A drop-down list that takes no typing. While it is closed and without the focus it leaves the
// mouse wheel to the window, so scrolling over a form never changes a value.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    explicit DropDown(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace quilbo::ui

#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <initializer_list>

class QTreeView;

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
    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // QComboBox builds its popup list at each change of font, which the drop-downs of a window
    // all meet as they are first shown (they take the narrow face). The change is passed on when
    // the list first opens, or when a layout first asks for the size, which depends on the font.
    void passOnFontChange() const;
    mutable bool fontChangePending_ = false;
    bool popupShown_ = false;
};

// A table of records in a tree view: flat rows selected whole, the focus drawn across the row,
// nothing edited in place, the columns in their order.
void setUpRecordTable(QTreeView& view, QAbstractItemView::SelectionMode selection);
// Fits the columns to their contents, none wider than `widestCharacters` average characters, so
// that the last column stays in view; a cut value shows whole in its tooltip.
void fitColumns(QTreeView& view, std::initializer_list<int> columns, int widestCharacters);

} // namespace quilbo::ui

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

} // namespace quilbo::ui

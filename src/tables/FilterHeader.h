#pragma once

#include <QHeaderView>
#include <QList>

class QLineEdit;

namespace quilbo::tables {

// A table's column header with a row of filter boxes under the captions, one box under each
// column, following its width, its place and whether it is shown.
class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    // One box per column of the model, named after the column's caption; made again when the
    // model is set.
    void makeBoxes();
    QLineEdit* box(int logicalIndex) const { return boxes_.value(logicalIndex); }
    const QList<QLineEdit*>& boxes() const { return boxes_; }
    // The boxes of the columns shown, in the order the columns are shown.
    QList<QLineEdit*> boxesInOrder() const;

    QSize sizeHint() const override;
    // Puts each box under its column; also after the table has scrolled sideways.
    void placeBoxes();

Q_SIGNALS:
    // A box's text changed.
    void filterEdited(int logicalIndex, const QString& text);
    // The columns shown or their order changed: the keyboard's order of the boxes follows.
    void boxesReordered();

protected:
    void updateGeometries() override;

private:
    int boxHeight() const;

    QList<QLineEdit*> boxes_;
};

} // namespace quilbo::tables

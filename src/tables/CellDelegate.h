#pragma once

#include "RecordTableModel.h"

#include <QStyledItemDelegate>
#include <functional>

namespace quilbo::tables {

class RecordFilterProxy;

// Edits the cells of a table window as the sheet edits the same fields: a number box read as the
// sheet reads it, a name box that refuses what the game's files cannot hold, a drop-down of the
// code list or of the teams. Marks a statistic outside the game's range as the sheet does.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `refused` is told of every edit that could not be stored.
    CellDelegate(RecordFilterProxy& rows, std::function<void(const CellRefusal&)> refused,
                 QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    RecordFilterProxy& rows_;
    std::function<void(const CellRefusal&)> refused_;
};

} // namespace quilbo::tables

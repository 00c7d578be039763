#pragma once

#include "exchange/BatchScript.h"

#include <QAbstractTableModel>
#include <vector>

namespace quilbo::batch {

// The changes of a batch run, one a row: the record, the field, its value before and after.
// Sorting by the Record column sorts by the records' numbers, players before teams.
class BatchChangeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RecordColumn, FieldColumn, OldColumn, NewColumn, ColumnCount };
    // The role that sorts a column as its values mean.
    static constexpr int kSortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    // The changes of the run, the records named as the run left them; none for a failed run.
    void showRun(const datatool::BatchRun& run);
    void clear();

    struct Row {
        datatool::RecordKind record = datatool::RecordKind::Player;
        int number = 0;
        QString label; // "player 12 (Marlow Pencroft)"
        QString field; // the field's key, as the script names it
        QString oldText;
        QString newText;
    };
    const Row& row(int index) const { return rows_[std::size_t(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Row> rows_;
};

} // namespace quilbo::batch

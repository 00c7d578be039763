#pragma once

#include "exchange/GameDiff.h"
#include "exchange/GamePatch.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

namespace quilbo::mods {

// The differences between two games as diff lists them, one a row: the record, the field and
// the value in each game; a squad as the members that only one game holds, and its slots where
// the members do not tell the change; a record that only one game holds.
class DifferenceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RecordColumn, FieldColumn, FirstColumn, SecondColumn, ColumnCount };
    // The record's kind and number, then the row's place in diff's order.
    static constexpr int kSortRole = Qt::UserRole;
    // The row's DiffRow::Kind, as an int.
    static constexpr int kKindRole = Qt::UserRole + 1;

    // The captions of the two value columns: "Here" and "There", "Before" and "Now".
    DifferenceModel(QString firstCaption, QString secondCaption, QObject* parent = nullptr);

    // Compares the games afresh; the model keeps no reference to them.
    void compare(const GameData& first, const GameData& second);

    // The patch that turns the first game into the second, and its rows.
    const datatool::GamePatch& patch() const { return patch_; }
    const QList<datatool::DiffRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString cellText(const datatool::DiffRow& row, int column) const;

    QString firstCaption_;
    QString secondCaption_;
    datatool::GamePatch patch_;
    QList<datatool::DiffRow> rows_;
};

// Which differences a list shows.
class DifferenceFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class Show { All, Changed, OnlyFirst, OnlySecond };

    explicit DifferenceFilter(QObject* parent = nullptr);
    void setShown(Show shown);
    Show shown() const { return shown_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Show shown_ = Show::All;
};

// A patch of the chosen rows' changes alone, with the counters of the whole: what turns the first
// game into the second for those rows. The rows are indexes of the model.
datatool::GamePatch patchOfRows(const DifferenceModel& model, const QList<int>& rows);

} // namespace quilbo::mods

/*
 * Turns two games into a table of their differences, filters that table by kind, and cuts a
 * smaller patch out of the full one. compare stores the patch and the rows derived from it, and
 * the rows refer to entries of the patch by index. The filter reads each row's kind through a role
 * of the model. patchOfRows follows the stored indexes back into the patch, so it needs rows from
 * the model's latest comparison.
 */
#include "DifferenceModel.h"

#include <QStringList>
#include <set>

namespace quilbo::mods {

using datatool::DiffRow;

DifferenceModel::DifferenceModel(QString firstCaption, QString secondCaption, QObject* parent)
    : QAbstractTableModel(parent), firstCaption_(std::move(firstCaption)),
      secondCaption_(std::move(secondCaption)) {}

void DifferenceModel::compare(const GameData& first, const GameData& second) {
    // Patch and rows are replaced within one reset: a row's index is a position in this very
    // patch, and a view must not see one without the other.
    beginResetModel();
    patch_ = datatool::diffGames(first, second);
    rows_ = datatool::diffRows(patch_, first, second);
    endResetModel();
}

int DifferenceModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int DifferenceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString DifferenceModel::cellText(const DiffRow& row, int column) const {
    // Such a row stands for a record that one game lacks, so it has no field and no values to
    // show.
    const bool onlyRecord =
        row.kind == DiffRow::Kind::OnlyInA || row.kind == DiffRow::Kind::OnlyInB;
    switch (column) {
    case RecordColumn:
        return row.label;
    case FieldColumn:
        if (onlyRecord)
            return tr("whole record");
        if (row.kind == DiffRow::Kind::SquadMembers)
            return tr("squad members");
        if (row.kind == DiffRow::Kind::SquadSlots)
            return tr("squad slots");
        return row.field;
    case FirstColumn:
    case SecondColumn: {
        const bool first = column == FirstColumn;
        if (onlyRecord)
            return (row.kind == DiffRow::Kind::OnlyInA) == first ? tr("holds it") : tr("none");
        if (row.kind == DiffRow::Kind::SquadMembers) {
            // Removed members are those that only the first game holds, added ones those that only
            // the second holds.
            const QStringList& members = first ? row.removed : row.added;
            return members.isEmpty() ? tr("none") : members.join(QStringLiteral(", "));
        }
        return first ? row.before : row.after;
    }
    }
    return {};
}

QVariant DifferenceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const DiffRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column());
    case Qt::ToolTipRole:
        // A value the column cuts shows whole.
        if (index.column() == FirstColumn || index.column() == SecondColumn)
            return cellText(row, index.column());
        return datatool::diffLine(row);
    case kSortRole:
        // Players before teams, each by number; within a record, diff's order.
        if (index.column() == RecordColumn)
            return (qlonglong(row.record) << 40) | (qlonglong(row.number) << 20) | index.row();
        // The other columns sort by the text they show.
        return cellText(row, index.column());
    case kKindRole:
        return int(row.kind);
    }
    return {};
}

QVariant DifferenceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case RecordColumn:
        return tr("Record");
    case FieldColumn:
        return tr("Field");
    case FirstColumn:
        return firstCaption_;
    case SecondColumn:
        return secondCaption_;
    }
    return {};
}

DifferenceFilter::DifferenceFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // Without this the proxy would sort by the display text, and the record column would lose its
    // order by number.
    setSortRole(DifferenceModel::kSortRole);
}

void DifferenceFilter::setShown(Show shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    invalidateFilter();
}

bool DifferenceFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // The kind belongs to the whole row, so column 0 serves as well as another.
    const auto kind = static_cast<DiffRow::Kind>(
        sourceModel()->index(sourceRow, 0, sourceParent).data(DifferenceModel::kKindRole).toInt());
    switch (shown_) {
    case Show::All:
        return true;
    case Show::Changed:
        // Squad rows count as changed too: whatever is not a whole record held by one game passes.
        return kind != DiffRow::Kind::OnlyInA && kind != DiffRow::Kind::OnlyInB;
    case Show::OnlyFirst:
        return kind == DiffRow::Kind::OnlyInA;
    case Show::OnlySecond:
        return kind == DiffRow::Kind::OnlyInB;
    }
    return true;
}

datatool::GamePatch patchOfRows(const DifferenceModel& model, const QList<int>& rows) {
    const datatool::GamePatch& whole = model.patch();
    datatool::GamePatch part;
    part.highestPlayerNumberBefore = whole.highestPlayerNumberBefore;
    part.highestPlayerNumberAfter = whole.highestPlayerNumberAfter;
    part.teamCounterBefore = whole.teamCounterBefore;
    part.teamCounterAfter = whole.teamCounterAfter;
    // A squad's two rows are one change; each is taken once, in the patch's order.
    std::set<int> changes;
    // Slot 0 is for players, slot 1 for teams. They are kept apart because the patch has a
    // separate list for each, so index 3 can mean both a player and a team.
    std::set<int> created[2];
    std::set<int> removed[2];
    for (int row : rows) {
        const DiffRow& difference = model.rows().at(row);
        const int kind = difference.record == datatool::RecordKind::Player ? 0 : 1;
        // The patch leads from the first game to the second, so a record only in B is created and
        // one only in A is removed.
        if (difference.kind == DiffRow::Kind::OnlyInB)
            created[kind].insert(difference.index);
        else if (difference.kind == DiffRow::Kind::OnlyInA)
            removed[kind].insert(difference.index);
        else
            changes.insert(difference.index);
    }
    // A set iterates upwards without duplicates: rows with indexes 4, 2 and 2 add change 2, then
    // change 4.
    for (int index : changes)
        part.changes.push_back(whole.changes[std::size_t(index)]);
    for (int index : created[0])
        part.createdPlayers.push_back(whole.createdPlayers[std::size_t(index)]);
    for (int index : created[1])
        part.createdTeams.push_back(whole.createdTeams[std::size_t(index)]);
    for (int index : removed[0])
        part.removedPlayers.push_back(whole.removedPlayers[std::size_t(index)]);
    for (int index : removed[1])
        part.removedTeams.push_back(whole.removedTeams[std::size_t(index)]);
    return part;
}

} // namespace quilbo::mods

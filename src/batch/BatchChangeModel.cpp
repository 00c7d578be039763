/*
 * Turns the result of a batch run into a flat, read-only table. showRun() copies all it needs out
 * of the run into rows of ready-made text, so data() only picks from them and the run need not
 * outlive the call. Each refill or clearing is a model reset, which makes attached views and
 * proxies drop their old indexes.
 */
#include "BatchChangeModel.h"

#include "exchange/FieldValues.h"
#include "exchange/RecordLabels.h"

namespace quilbo::batch {

using datatool::RecordKind;

void BatchChangeModel::showRun(const datatool::BatchRun& run) {
    beginResetModel();
    rows_.clear();
    // Without a result there is nothing to take the records' names from, so the table stays empty.
    if (run.result) {
        const GameData& result = *run.result;
        rows_.reserve(run.changes.changes.size());
        for (const datatool::FieldChange& change : run.changes.changes) {
            const bool player = change.record == RecordKind::Player;
            // One code list serves the old and the new value, as both belong to the same field;
            // the kind of record decides which field table is asked.
            const CodeList* codes = player ? datatool::comparedPlayerField(change.field)->codes
                                           : datatool::comparedTeamField(change.field)->codes;
            rows_.push_back({change.record, change.number,
                             player ? datatool::playerLabel(result, change.number)
                                    : datatool::teamLabel(result, change.number),
                             change.field, datatool::valueText(change.oldValue, codes),
                             datatool::valueText(change.newValue, codes)});
        }
    }
    endResetModel();
}

void BatchChangeModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int BatchChangeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int BatchChangeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BatchChangeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const Row& change = rows_[std::size_t(index.row())];
    // The Record column sorts by number, not by label: player 12 gives 12 and team 3 gives 100003.
    // Players come first as long as their numbers stay below 100000.
    if (role == kSortRole && index.column() == RecordColumn)
        return (change.record == RecordKind::Player ? 0 : 100000) + change.number;
    // The sort role passes here for the other columns too, which therefore sort by the text they
    // show.
    if (role != Qt::DisplayRole && role != kSortRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case RecordColumn:
        return change.label;
    case FieldColumn:
        return change.field;
    case OldColumn:
        return change.oldText;
    case NewColumn:
        return change.newText;
    }
    return {};
}

QVariant BatchChangeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case RecordColumn:
        return tr("Record");
    case FieldColumn:
        return tr("Field");
    case OldColumn:
        return tr("Old");
    case NewColumn:
        return tr("New");
    }
    return {};
}

} // namespace quilbo::batch

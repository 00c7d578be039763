/*
 * Presents patch or merge entries as a flat table and filters them by outcome. Checking a box does
 * not change an entry: setData emits choiceAsked, and the new state appears when setEntries brings
 * entries worked out afresh. The filter learns about an entry through the model's roles alone,
 * kOutcomeRole to pick rows and kSortRole to order them. The same rows serve patches and merges,
 * with wording_ choosing the texts.
 */
#include "PatchPreviewModel.h"

#include "exchange/GameDiff.h"

namespace quilbo::mods {

using datatool::PatchEntry;
using Outcome = PatchEntry::Outcome;

PatchPreviewModel::PatchPreviewModel(PreviewWording wording, QObject* parent)
    : QAbstractTableModel(parent), wording_(wording) {}

void PatchPreviewModel::setEntries(QList<PatchEntry> entries, Namings namings) {
    beginResetModel();
    entries_ = std::move(entries);
    namings_ = namings;
    endResetModel();
}

int PatchPreviewModel::rowCount(const QModelIndex& parent) const {
    // The tree view also asks for the children of a row; without the 0 every row would offer the
    // whole list again beneath it.
    return parent.isValid() ? 0 : int(entries_.size());
}

int PatchPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Taken counts as well, else the box would vanish once checked and the choice could not be undone
// there.
bool PatchPreviewModel::isChoice(const PatchEntry& entry) {
    return entry.takeable &&
           (entry.outcome == Outcome::Conflict || entry.outcome == Outcome::Taken);
}

QString PatchPreviewModel::valueText(const PatchEntry& entry, int column) const {
    // A value is worded by the game paired with its column when there are both a value and a game;
    // otherwise the entry's own text is used, so a null game is allowed.
    const auto shown = [&](const GameData* game, const std::optional<datatool::FieldValue>& value,
                           const QString& text) {
        return value && game ? datatool::shownValue(*game, entry.record(), entry.what, *value)
                             : text;
    };
    switch (column) {
    case ExpectedColumn:
        return shown(namings_.expected, entry.expectedValue, entry.expected);
    case FoundColumn:
        return shown(namings_.found, entry.foundValue, entry.found);
    case IncomingColumn:
        return shown(namings_.incoming, entry.incomingValue, entry.incoming);
    }
    return {};
}

QString PatchPreviewModel::outcomeText(const PatchEntry& entry) const {
    const bool merge = wording_ == PreviewWording::Merge;
    switch (entry.outcome) {
    case Outcome::Applied:
        return merge ? tr("Taken from theirs") : tr("Applies");
    case Outcome::AlreadyApplied:
        return merge ? tr("Already in mine") : tr("Already applied");
    case Outcome::Conflict:
        if (!entry.takeable)
            return merge ? tr("Conflict: keeps mine (theirs cannot be taken)")
                         : tr("Conflict: the game's stays (the patch's cannot be taken)");
        return merge ? tr("Conflict: keeps mine") : tr("Conflict: keeps the game's");
    case Outcome::Taken:
        return merge ? tr("Conflict: takes theirs") : tr("Conflict: takes the patch's");
    }
    return {};
}

QVariant PatchPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const PatchEntry& entry = entries_[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case kSortRole:
        // Packs record(), number() and the row into one integer, so rows sort by record, then
        // number, then their place in the list. Record 2, number 5, row 3 gives 2 * 2^40 + 5 *
        // 2^20 + 3 = 2199028498435. Number and row must each stay below 2^20 = 1048576, or they
        // run into the part above. Other columns sort by their shown text.
        if (role == kSortRole && column == RecordColumn)
            return (qlonglong(entry.record()) << 40) | (qlonglong(entry.number()) << 20) |
                   index.row();
        switch (column) {
        case RecordColumn:
            return entry.label;
        case FieldColumn:
            return entry.what;
        case OutcomeColumn:
            return outcomeText(entry);
        default:
            return valueText(entry, column);
        }
    case Qt::ToolTipRole:
        // A value the column cuts shows whole.
        if (column >= ExpectedColumn && column <= IncomingColumn)
            return valueText(entry, column);
        return datatool::conflictLine(entry);
    case Qt::CheckStateRole:
        // The empty value returned otherwise makes the view draw no box at all, which differs from
        // an unchecked one.
        if (column == OutcomeColumn && isChoice(entry))
            return entry.outcome == Outcome::Taken ? Qt::Checked : Qt::Unchecked;
        return {};
    case kOutcomeRole:
        return int(entry.outcome);
    }
    return {};
}

// Returns true for a choice passed on, though no entry has changed by its own hand. Nothing reads
// entries_ after the signal, as a slot may replace them.
bool PatchPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != OutcomeColumn ||
        index.row() >= entries_.size() || !isChoice(entries_[index.row()]))
        return false;
    // The window works the choice out and gives the model its entries afresh.
    Q_EMIT choiceAsked(entries_[index.row()].key, value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

// Without the checkable flag a click on the box would not reach setData.
Qt::ItemFlags PatchPreviewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == OutcomeColumn && index.row() < entries_.size() &&
        isChoice(entries_[index.row()]))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant PatchPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const bool merge = wording_ == PreviewWording::Merge;
    switch (section) {
    case RecordColumn:
        return tr("Record");
    case FieldColumn:
        return tr("Field");
    case ExpectedColumn:
        return merge ? tr("Base") : tr("Expected");
    case FoundColumn:
        return merge ? tr("Mine") : tr("In the game");
    case IncomingColumn:
        return merge ? tr("Theirs") : tr("The patch's");
    case OutcomeColumn:
        return tr("Outcome");
    }
    return {};
}

OutcomeFilter::OutcomeFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // Otherwise the proxy would sort by the display text, and the record column by its labels.
    setSortRole(PatchPreviewModel::kSortRole);
}

void OutcomeFilter::setShown(Show shown) {
    shown_ = shown;
    invalidateFilter();
}

// Conflicts takes in the settled ones, so a conflict just taken keeps its row under that filter.
// Column 0 will do, since kOutcomeRole is answered alike for every column.
bool OutcomeFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto outcome = static_cast<Outcome>(sourceModel()
                                                  ->index(sourceRow, 0, sourceParent)
                                                  .data(PatchPreviewModel::kOutcomeRole)
                                                  .toInt());
    switch (shown_) {
    case Show::All:
        return true;
    case Show::Conflicts:
        return outcome == Outcome::Conflict || outcome == Outcome::Taken;
    case Show::Changes:
        return outcome == Outcome::Applied;
    case Show::AlreadyApplied:
        return outcome == Outcome::AlreadyApplied;
    }
    return true;
}

} // namespace quilbo::mods

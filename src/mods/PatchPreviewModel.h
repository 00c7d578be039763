#pragma once

#include "exchange/GamePatch.h"
#include "model/GameData.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace quilbo::mods {

// How a preview speaks of its three values: a patch's (expected, found, the patch's value) or a
// merge's (base, mine, theirs).
enum class PreviewWording { Patch, Merge };

// Every change of a patch or a merge as it meets the game in the editor, one a row: the record,
// the field, the three values and the outcome. A conflict that can be settled either way carries
// a check box in the outcome column: checked, it takes the patch's (theirs') value.
class PatchPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        RecordColumn,
        FieldColumn,
        ExpectedColumn,
        FoundColumn,
        IncomingColumn,
        OutcomeColumn,
        ColumnCount
    };
    // The entry's outcome, as an int.
    static constexpr int kOutcomeRole = Qt::UserRole;
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit PatchPreviewModel(PreviewWording wording, QObject* parent = nullptr);

    // The games that name the clubs of the three values (the game itself for all three when the
    // patch's own games are not at hand); they must outlive the entries.
    struct Namings {
        const GameData* expected = nullptr;
        const GameData* found = nullptr;
        const GameData* incoming = nullptr;
    };
    void setEntries(QList<datatool::PatchEntry> entries, Namings namings);
    const QList<datatool::PatchEntry>& entries() const { return entries_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "Applies", "Already applied", "Conflict: keeps the game's"...
    QString outcomeText(const datatool::PatchEntry& entry) const;

Q_SIGNALS:
    // The user checked or cleared a conflict's box.
    void choiceAsked(const datatool::ChangeKey& key, bool takeIncoming);

private:
    QString valueText(const datatool::PatchEntry& entry, int column) const;
    static bool isChoice(const datatool::PatchEntry& entry);

    PreviewWording wording_;
    QList<datatool::PatchEntry> entries_;
    Namings namings_;
};

// The entries of one outcome, or all.
class OutcomeFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class Show { All, Conflicts, Changes, AlreadyApplied };

    explicit OutcomeFilter(QObject* parent = nullptr);
    void setShown(Show shown);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Show shown_ = Show::All;
};

} // namespace quilbo::mods

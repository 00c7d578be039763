/*
 * Shows the changes of a patch or merge in a sorted, filtered list and records which conflicts are
 * settled for the incoming value. Entries go from the model through the filter to the tree view,
 * so an index from the view must be mapped to the source before its row picks an entry. Space, a
 * check box and the two buttons all end in the same set of taken keys and the same signal. None of
 * them alters the list: rows, outcomes and summary change when showResult is given a new result.
 */
#include "PatchPreview.h"

#include "ModGames.h"
#include "ui/ListControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quilbo::mods {

using datatool::ChangeKey;
using datatool::PatchEntry;
using Outcome = PatchEntry::Outcome;

PatchPreview::PatchPreview(PreviewWording wording, QWidget* parent)
    : QWidget(parent), wording_(wording) {
    const bool merge = wording == PreviewWording::Merge;
    model_ = new PatchPreviewModel(wording, this);
    filter_ = new OutcomeFilter(this);
    filter_->setSourceModel(model_);

    shown_ = new QComboBox(this);
    shown_->setObjectName(QStringLiteral("shown"));
    shown_->addItem(tr("All changes"), int(OutcomeFilter::Show::All));
    shown_->addItem(tr("Conflicts"), int(OutcomeFilter::Show::Conflicts));
    shown_->addItem(merge ? tr("Changes taken from theirs") : tr("Changes that apply"),
                    int(OutcomeFilter::Show::Changes));
    shown_->addItem(merge ? tr("Already in mine") : tr("Already applied"),
                    int(OutcomeFilter::Show::AlreadyApplied));
    auto* shownLabel = new QLabel(tr("&Show:"), this);
    shownLabel->setBuddy(shown_);

    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("changes"));
    list_->setAccessibleName(tr("Changes"));
    list_->setModel(filter_);
    ui::setUpRecordTable(*list_, QAbstractItemView::ExtendedSelection);
    list_->setSortingEnabled(true);
    list_->sortByColumn(PatchPreviewModel::RecordColumn, Qt::AscendingOrder);

    takeButton_ = new QPushButton(merge ? tr("Take &Theirs") : tr("Take the &Patch's"), this);
    takeButton_->setObjectName(QStringLiteral("takeIncoming"));
    keepButton_ = new QPushButton(merge ? tr("&Keep Mine") : tr("&Keep the Game's"), this);
    keepButton_->setObjectName(QStringLiteral("keepFound"));
    for (QPushButton* button : {takeButton_, keepButton_})
        button->setAutoDefault(false);
    const QString forSelected =
        tr("Settles the selected conflicts; Space on a conflict does the same for it.");
    takeButton_->setToolTip(forSelected);
    keepButton_->setToolTip(forSelected);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);

    auto* top = new QHBoxLayout;
    top->addWidget(shownLabel);
    top->addWidget(shown_);
    top->addStretch(1);
    top->addWidget(takeButton_);
    top->addWidget(keepButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addWidget(summary_);

    // Connected after the items are added, so the first item becoming current calls nothing; the
    // filter starts with All as well.
    connect(shown_, &QComboBox::currentIndexChanged, this, [this] {
        filter_->setShown(static_cast<OutcomeFilter::Show>(shown_->currentData().toInt()));
    });
    connect(model_, &PatchPreviewModel::choiceAsked, this, &PatchPreview::choose);
    connect(takeButton_, &QPushButton::clicked, this, [this] { chooseSelected(true); });
    connect(keepButton_, &QPushButton::clicked, this, [this] { chooseSelected(false); });
    // The view gets a new selection model with each setModel, so this has to follow the setModel
    // call above.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PatchPreview::updateButtons);
    list_->installEventFilter(this);
}

// Sees the list's key presses before the list does, so a Space handled here never reaches the
// view's own handling. On an entry that offers no choice it returns false and lets the view have
// the key.
bool PatchPreview::eventFilter(QObject* watched, QEvent* event) {
    // Space settles the current row's conflict the other way, wherever the row's focus is.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        const QModelIndex current = list_->currentIndex();
        if (!current.isValid())
            return false;
        const PatchEntry& entry = model_->entries().at(filter_->mapToSource(current).row());
        if (!entry.takeable ||
            (entry.outcome != Outcome::Conflict && entry.outcome != Outcome::Taken))
            return false;
        choose(entry.key, entry.outcome == Outcome::Conflict);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Replaces the rows and then restores the current one, since the model's reset drops the view's
// current index and selection.
void PatchPreview::showResult(const datatool::ApplyResult& result,
                              PatchPreviewModel::Namings namings) {
    // The current row stays where it was, by what it concerns.
    const QModelIndex current = list_->currentIndex();
    // Copied, not referenced: setEntries below replaces the entries this key comes from.
    std::optional<ChangeKey> currentKey;
    if (current.isValid())
        currentKey = model_->entries().at(filter_->mapToSource(current).row()).key;
    model_->setEntries(result.entries, namings);
    for (int row = 0; currentKey && row < model_->rowCount(); ++row) {
        if (model_->entries().at(row).key == *currentKey) {
            // When the filter hides the row, mapFromSource gives an invalid index, no row becomes
            // current, and the fallback below takes the first visible one.
            list_->selectionModel()->setCurrentIndex(filter_->mapFromSource(model_->index(row, 0)),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
            break;
        }
    }
    if (!list_->currentIndex().isValid() && filter_->rowCount() > 0)
        list_->selectionModel()->setCurrentIndex(
            filter_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui::fitColumns(*list_, {PatchPreviewModel::RecordColumn, PatchPreviewModel::FieldColumn}, 40);
    ui::fitColumns(*list_,
                   {PatchPreviewModel::ExpectedColumn, PatchPreviewModel::FoundColumn,
                    PatchPreviewModel::IncomingColumn},
                   22);
    summary_->setText(summaryText(result));
    // The reset clears the selection without selectionChanged, so the buttons cannot rely on that
    // signal here.
    updateButtons();
}

// Asking for what is already recorded returns without a signal, so the result is not worked out
// again for nothing: with the key in the set, true does nothing and false removes it.
void PatchPreview::choose(const ChangeKey& key, bool takeIncoming) {
    if (takeIncoming == (taken_.count(key) > 0))
        return;
    if (takeIncoming)
        taken_.insert(key);
    else
        taken_.erase(key);
    // Comes last, as a slot may call showResult, and the key may be a reference into the entries
    // which that replaces.
    Q_EMIT choicesChanged();
}

// Changes the set for the whole selection first and signals once, so the outcome is worked out
// once and the entries stay in place during the loop.
void PatchPreview::chooseSelected(bool takeIncoming) {
    bool changed = false;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
        const PatchEntry& entry = model_->entries().at(filter_->mapToSource(index).row());
        const bool choice = entry.takeable &&
                            (entry.outcome == Outcome::Conflict || entry.outcome == Outcome::Taken);
        if (!choice)
            continue;
        // The insert or erase stands before || so that it runs even when an earlier row has set
        // changed. With a new conflict and then an already taken one, insert gives true, then
        // false, and changed stays true.
        changed = takeIncoming ? taken_.insert(entry.key).second || changed
                               : taken_.erase(entry.key) > 0 || changed;
    }
    if (changed)
        Q_EMIT choicesChanged();
}

// One fitting row is enough for a button: a selection holding an open, takeable conflict and a
// taken one enables both, and chooseSelected copes with the mixture.
void PatchPreview::updateButtons() {
    bool canTake = false;
    bool canKeep = false;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
        const PatchEntry& entry = model_->entries().at(filter_->mapToSource(index).row());
        canTake = canTake || (entry.takeable && entry.outcome == Outcome::Conflict);
        canKeep = canKeep || entry.outcome == Outcome::Taken;
    }
    takeButton_->setEnabled(canTake);
    keepButton_->setEnabled(canKeep);
}

QString PatchPreview::summaryText(const datatool::ApplyResult& result) const {
    const bool merge = wording_ == PreviewWording::Merge;
    if (result.entries.isEmpty())
        return merge ? tr("Theirs has no change from the base.") : tr("The patch changes nothing.");
    qsizetype applied = 0;
    // Conflicts settled for the incoming value have the outcome Taken and are left out here;
    // conflictsTaken reports them further down.
    for (const PatchEntry& entry : result.entries)
        applied += entry.outcome == Outcome::Applied ? 1 : 0;
    // Each arg() fills the lowest-numbered marker left, so the calls must keep the order of %1 to
    // %4. With 5 entries, 3 of them applied, 1 already applied and 1 conflict, the untranslated
    // patch wording gives "5 changes: 3 apply, 1 already applied, 1 conflict."
    QString text =
        merge ? tr("%1 of theirs: %2 taken, %3 already in mine, %4.")
                    .arg(countText(result.entries.size(), tr("1 change"), tr("%1 changes")))
                    .arg(applied)
                    .arg(result.alreadyApplied.size())
                    .arg(countText(result.conflicts.size(), tr("1 conflict"), tr("%1 conflicts")))
              : tr("%1: %2 apply, %3 already applied, %4.")
                    .arg(countText(result.entries.size(), tr("1 change"), tr("%1 changes")))
                    .arg(applied)
                    .arg(result.alreadyApplied.size())
                    .arg(countText(result.conflicts.size(), tr("1 conflict"), tr("%1 conflicts")));
    if (!result.conflicts.isEmpty())
        text += u' ' + (merge ? tr("%1 of the conflicts take theirs; the others keep mine.")
                              : tr("%1 of the conflicts take the patch's value; the others keep "
                                   "the game's."))
                           .arg(result.conflictsTaken);
    if (!result.renumbered.isEmpty())
        text += u' ' + countText(result.renumbered.size(),
                                 tr("1 created record gets a new number after the game's last "
                                    "ones."),
                                 tr("%1 created records get new numbers after the game's last "
                                    "ones."));
    if (result.wasAlreadyApplied())
        text += u' ' + (merge ? tr("Mine holds every change of theirs already.")
                              : tr("The game holds every change of the patch already."));
    return text;
}

} // namespace quilbo::mods

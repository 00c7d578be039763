/*
 * Shows how the game in the editor differs from a game read from another folder, and copies chosen
 * differences into the editor. compareWith takes over the other game and runs compareAgain, which
 * fills the model; the list shows that model through a filter. Signals from the editor start a
 * timer that leads back to compareAgain. Rows passed between the list and this window are rows of
 * the model, not of the filtered view, so they can index the differences directly.
 */
#include "CompareWindow.h"

#include "ModGames.h"
#include "exchange/GamePatch.h"
#include "ui/Feedback.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quilbo::mods {

using datatool::DiffRow;

CompareWindow::CompareWindow(GameEditor& editor, ui::RecordJumps jumps, QWidget* owner)
    : QDialog(owner), editor_(editor), jumps_(std::move(jumps)) {
    setObjectName(QStringLiteral("compare"));
    setWindowTitle(tr("Compare"));
    setModal(false);
    setSizeGripEnabled(true);

    intro_ = introLabel(QString(), this);

    shown_ = new QComboBox(this);
    shown_->setObjectName(QStringLiteral("shown"));
    // Each entry carries its filter value as item data, so the handler below does not depend on
    // the order of the entries.
    shown_->addItem(tr("All differences"), int(DifferenceFilter::Show::All));
    shown_->addItem(tr("Changed records"), int(DifferenceFilter::Show::Changed));
    shown_->addItem(tr("Records only here"), int(DifferenceFilter::Show::OnlyFirst));
    shown_->addItem(tr("Records only there"), int(DifferenceFilter::Show::OnlySecond));
    auto* shownLabel = new QLabel(tr("&Show:"), this);
    shownLabel->setBuddy(shown_);

    differences_ = new DifferenceModel(tr("Here"), tr("There"), this);
    list_ = new DifferenceList(*differences_, this);
    list_->setObjectName(QStringLiteral("differences"));
    list_->setAccessibleName(tr("Differences"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));

    auto* buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(tr("Take &Theirs"), QDialogButtonBox::ActionRole);
    take_->setObjectName(QStringLiteral("takeTheirs"));
    take_->setToolTip(tr("Gives the selected rows the other game's values"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("close"));
    // No default button: Enter on a row shows its record.
    for (QPushButton* button : {take_, close})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(shownLabel);
    top->addWidget(shown_);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(count_, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro_);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    resizeInCharacters(*this, 130, 26);

    // A zero interval fires once control is back in the event loop. Starting a pending timer
    // restarts it, so ten signals from one edit lead to one comparison after the edit is complete.
    again_ = new QTimer(this);
    again_->setSingleShot(true);
    again_->setInterval(0);
    connect(again_, &QTimer::timeout, this, &CompareWindow::compareAgain);
    connect(&editor, &GameEditor::recordsChanged, again_, qOverload<>(&QTimer::start));
    connect(&editor, &GameEditor::gameReplaced, again_, qOverload<>(&QTimer::start));
    connect(shown_, &QComboBox::currentIndexChanged, this, [this] {
        list_->filter().setShown(
            static_cast<DifferenceFilter::Show>(shown_->currentData().toInt()));
        updateCount();
    });
    connect(list_, &DifferenceList::recordAsked, this, &CompareWindow::showRecordOfRow);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { take_->setEnabled(!list_->selectedModelRows().isEmpty()); });
    connect(take_, &QPushButton::clicked, this, &CompareWindow::takeTheirs);
    // The Close button has the reject role, so it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CompareWindow::~CompareWindow() = default;

std::unique_ptr<GameData> CompareWindow::chooseGame(QWidget* owner, const GameData& here,
                                                    QString& folder) {
    // Written before either check, so after nullptr the caller's folder may be empty (cancelled)
    // or name a game that was not read. The dialog starts in the parent of the data directory: for
    // /games/league/data that is /games/league.
    folder =
        ui::chooseExistingFolder({.parent = owner,
                                  .title = tr("Compare With Game"),
                                  .startFolder = QFileInfo(here.dataDirectory).absolutePath()});
    if (folder.isEmpty())
        return nullptr;
    return openOtherGame(owner, tr("Compare With Game"), folder);
}

void CompareWindow::compareWith(const QString& folder, std::unique_ptr<GameData> there) {
    // Both must be set before compareAgain, which reads the folder for the intro and the game for
    // the differences.
    folder_ = folder;
    there_ = std::move(there);
    compareAgain();
    // compareAgain keeps the row position of the previous comparison, which means nothing for a
    // newly chosen game, so the list starts at its top row.
    list_->selectionModel()->setCurrentIndex(list_->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    show();
    raise();
    activateWindow();
    list_->setFocus(Qt::ActiveWindowFocusReason);
}

void CompareWindow::compareAgain() {
    if (!there_)
        return;
    // This comparison covers whatever a pending timer was started for.
    again_->stop();
    // Another game opened in the editor is compared in its turn.
    intro_->setText(tr("Here: the game in the editor (%1), unsaved changes among them. There: the "
                       "game in %2.")
                        .arg(QDir::toNativeSeparators(editor_.data().dataDirectory),
                             QDir::toNativeSeparators(folder_)));
    // Read before comparing, because the model reset clears the current index. It is a row of the
    // view: if row 9 was current and 6 rows remain, the clamp gives 5; with no current row, -1
    // becomes 0.
    const int current = list_->currentIndex().row();
    // The order matters: the editor's game is A and the other is B, so the patch turns here into
    // there, as takeTheirs needs.
    differences_->compare(editor_.data(), *there_);
    if (list_->model()->rowCount() > 0)
        list_->selectionModel()->setCurrentIndex(
            list_->model()->index(std::clamp(current, 0, list_->model()->rowCount() - 1), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A reset clears the selection without emitting selectionChanged, so the button must be set
    // here too, above all when the list has become empty.
    take_->setEnabled(!list_->selectedModelRows().isEmpty());
    updateCount();
}

void CompareWindow::updateCount() {
    const int all = differences_->rowCount();
    // With 12 differences of which the filter passes 5, the text is "5 of 12 differences shown".
    const int shown = list_->shownCount();
    if (all == 0)
        count_->setText(tr("No differences: the two games hold the same records."));
    else if (shown == all)
        count_->setText(countText(all, tr("1 difference"), tr("%1 differences")));
    else
        count_->setText(tr("%1 of %2 shown")
                            .arg(shown)
                            .arg(countText(all, tr("1 difference"), tr("%1 differences"))));
}

void CompareWindow::takeTheirs() {
    const QList<int> rows = list_->selectedModelRows();
    if (rows.isEmpty() || !there_)
        return;
    // What turns here into there for those rows; it fits here, being made from it.
    auto changed = std::make_unique<GameData>(editor_.data());
    // The patch is applied to a copy, and the editor receives the outcome in one call, under one
    // name for the history.
    datatool::applyPatch(*changed, patchOfRows(*differences_, rows), true);
    editor_.adoptChanges(*changed,
                         tr("Take theirs from %1").arg(QDir::toNativeSeparators(folder_)));
}

void CompareWindow::showRecordOfRow(int row) {
    if (row < 0 || row >= differences_->rows().size())
        return;
    const DiffRow& difference = differences_->rows()[row];
    if (difference.kind == DiffRow::Kind::OnlyInB) {
        // Not in the editor's game: nothing there to show.
        ui::beep();
        return;
    }
    if (difference.record == datatool::RecordKind::Player)
        jumps_.showPlayer(difference.number);
    else
        ui::showTeamOrTellWhy(this, windowTitle(), jumps_, editor_.data(), difference.number);
}

} // namespace quilbo::mods

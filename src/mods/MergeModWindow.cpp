/*
 * Merges another game's changes into the game in the editor, with a preview that is the merge
 * itself. Each new base, other game, numbering option or conflict choice runs preview, which
 * merges the three games afresh and keeps the outcome in result_. Merge then hands that stored
 * outcome to the editor. The entries of bases_ and of the combo box share their indexes, with one
 * extra combo entry at the end for choosing a folder.
 */
#include "MergeModWindow.h"

#include "ModGames.h"
#include "exchange/GameMerge.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace quilbo::mods {

// The editor and the opened game are held by reference and must outlive the window; their game is
// owned.
MergeModWindow::MergeModWindow(GameEditor& editor, const GameData& opened,
                               const QString& theirsFolder, std::unique_ptr<GameData> theirs,
                               QWidget* owner)
    : QDialog(owner), editor_(editor), opened_(opened), theirsFolder_(theirsFolder),
      theirs_(std::move(theirs)) {
    setObjectName(QStringLiteral("mergeMod"));
    setWindowTitle(tr("Merge Mod"));
    setSizeGripEnabled(true);

    QLabel* intro = introLabel(
        tr("Brings the changes that their game made to the base into the game in the editor "
           "(mine). Where both changed a field otherwise, choose whose value to keep. Merge takes "
           "it all as one step, which Undo takes back; nothing is written until you save."),
        this);

    theirsPath_ = new QLineEdit(QDir::toNativeSeparators(theirsFolder), this);
    theirsPath_->setObjectName(QStringLiteral("theirs"));
    theirsPath_->setReadOnly(true);
    auto* browse = new QPushButton(tr("&Browse\u2026"), this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setAutoDefault(false);
    auto* theirsRow = new QHBoxLayout;
    theirsRow->addWidget(theirsPath_, 1);
    theirsRow->addWidget(browse);

    base_ = new QComboBox(this);
    base_->setObjectName(QStringLiteral("base"));
    renumber_ =
        new QCheckBox(tr("Give their created players and teams &new numbers after mine"), this);
    renumber_->setObjectName(QStringLiteral("renumber"));

    auto* form = new QFormLayout;
    auto* theirsLabel = new QLabel(tr("T&heir game:"), this);
    theirsLabel->setBuddy(theirsPath_);
    form->addRow(theirsLabel, theirsRow);
    form->addRow(tr("B&ase:"), base_);
    form->addRow(QString(), renumber_);

    preview_ = new PatchPreview(PreviewWording::Merge, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    merge_ = buttons->addButton(tr("&Merge"), QDialogButtonBox::AcceptRole);
    merge_->setObjectName(QStringLiteral("merge"));
    merge_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);
    resizeInCharacters(*this, 160, 34);

    // The bases must exist before preview, which indexes them at once.
    fillBases();
    // The activated signal comes from the user's choice alone, so the setCurrentIndex calls in
    // this class do not run chooseBase again.
    connect(base_, &QComboBox::activated, this, &MergeModWindow::chooseBase);
    connect(browse, &QPushButton::clicked, this, &MergeModWindow::chooseTheirs);
    connect(renumber_, &QCheckBox::toggled, this, &MergeModWindow::preview);
    connect(preview_, &PatchPreview::choicesChanged, this, &MergeModWindow::preview);
    connect(buttons, &QDialogButtonBox::accepted, this, &MergeModWindow::mergeChanges);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    preview();
    preview_->list()->setFocus();
}

MergeModWindow::~MergeModWindow() = default;

void MergeModWindow::openFromMenu(QWidget* owner, GameEditor& editor, const GameData& opened) {
    const QString title = tr("Merge Mod");
    const QString folder = ui::chooseExistingFolder(
        {.parent = owner,
         .title = tr("Merge Mod: Their Game"),
         .startFolder = QFileInfo(editor.data().dataDirectory).absolutePath()});
    if (folder.isEmpty())
        return;
    std::unique_ptr<GameData> theirs = openOtherGame(owner, title, folder);
    if (!theirs)
        return;
    // The window lives on the stack: exec returns once it is closed, and their game and the bases
    // read meanwhile go with it.
    MergeModWindow window(editor, opened, folder, std::move(theirs), owner);
    window.exec();
}

void MergeModWindow::fillBases() {
    // The latest backup first, as the base by default; the game as it was opened when there is
    // none.
    for (const BackupFolder& backup : listBackups(editor_.data().dataDirectory))
        bases_.push_back({tr("Backup of %1").arg(ui::whenMade(backup)), backup, nullptr, false});
    // This entry is added even when there are no backups, so bases_ is never empty and the
    // fallback in preview has something to find.
    bases_.push_back({tr("The game as it was opened"), std::nullopt, nullptr, true});
    for (const Base& base : bases_)
        base_->addItem(base.text);
    // This entry has no counterpart in bases_, so its index equals the size of bases_. With two
    // backups, 0 and 1 are the backups, 2 is the opened game and 3 is this one.
    base_->addItem(tr("Another folder\u2026"));
    baseIndex_ = 0;
    base_->setCurrentIndex(0);
}

const GameData* MergeModWindow::baseGame(Base& base) {
    if (base.isOpened)
        return &opened_;
    // A backup is read on first use and then kept. A failed read leaves the pointer null, so
    // choosing that backup again tries again.
    if (!base.game && base.backup)
        base.game = openBackupGame(this, windowTitle(), editor_.data().dataDirectory, *base.backup);
    return base.game.get();
}

void MergeModWindow::chooseBase(int index) {
    if (index == int(bases_.size())) {
        const QString folder = ui::chooseExistingFolder(
            {.parent = this, .title = tr("Merge Mod: Base"), .startFolder = theirsFolder_});
        std::unique_ptr<GameData> game =
            folder.isEmpty() ? nullptr : openOtherGame(this, windowTitle(), folder);
        if (!game) {
            // Cancelled or unreadable: the combo box already shows the user's choice, so it goes
            // back to the base still in use.
            base_->setCurrentIndex(baseIndex_);
            return;
        }
        bases_.push_back({QDir::toNativeSeparators(folder), std::nullopt, std::move(game), false});
        // Inserting before the folder entry keeps both lists in step: with three bases the new one
        // takes index 3 and "Another folder" moves to 4.
        base_->insertItem(index, bases_.back().text);
    } else if (!baseGame(bases_[std::size_t(index)])) {
        base_->setCurrentIndex(baseIndex_);
        return;
    }
    baseIndex_ = index;
    // The insertion above pushes the current entry down by one, so the new base has to be selected
    // explicitly.
    base_->setCurrentIndex(index);
    preview();
}

void MergeModWindow::chooseTheirs() {
    const QString folder = ui::chooseExistingFolder(
        {.parent = this, .title = tr("Merge Mod: Their Game"), .startFolder = theirsFolder_});
    if (folder.isEmpty())
        return;
    std::unique_ptr<GameData> theirs = openOtherGame(this, windowTitle(), folder);
    if (!theirs)
        return;
    // Replaced only after the new game was read, so a cancelled or failed choice leaves the
    // earlier one in use.
    theirsFolder_ = folder;
    theirs_ = std::move(theirs);
    theirsPath_->setText(QDir::toNativeSeparators(folder));
    preview();
}

void MergeModWindow::preview() {
    const GameData* base = baseGame(bases_[std::size_t(baseIndex_)]);
    if (!base) {
        // A backup that could not be read: the game as it was opened instead.
        baseIndex_ = int(bases_.size()) - 1;
        while (!bases_[std::size_t(baseIndex_)].isOpened)
            --baseIndex_;
        base_->setCurrentIndex(baseIndex_);
        base = &opened_;
    }
    datatool::MergeOptions options;
    // Mine is the preference for conflicts; the choices made in the preview list are passed
    // separately below.
    options.prefer = datatool::MergePreference::Mine;
    options.renumber = renumber_->isChecked();
    options.theirs = preview_->taken();
    datatool::MergeResult merged = datatool::mergeGames(*base, editor_.data(), *theirs_, options);
    // Only the merged game is moved out; the list of changes in the same result is still used
    // below.
    result_ = std::move(merged.merged);
    preview_->showResult(merged.changes, {base, &editor_.data(), theirs_.get()});
    // With nothing to bring over, Merge stays disabled, so no empty step enters the history.
    merge_->setEnabled(merged.changes.changedAnything());
}

void MergeModWindow::mergeChanges() {
    // result_ comes from the latest preview, so the editor gets what the list showed.
    editor_.adoptChanges(*result_,
                         tr("Merge mod from %1").arg(QDir::toNativeSeparators(theirsFolder_)));
    accept();
}

} // namespace quilbo::mods

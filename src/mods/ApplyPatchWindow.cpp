/*
 * Shows what a patch would do to the game and hands the outcome to the editor. Each preview
 * applies the patch to a new copy of the game, and a changed choice or a toggled checkbox works it
 * out again. Apply gives the editor the copy of the latest preview, so what is taken is what was
 * last shown; until then the editor's game stays as it is.
 */
#include "ApplyPatchWindow.h"

#include "ModGames.h"
#include "ui/Feedback.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quilbo::mods {

ApplyPatchWindow::ApplyPatchWindow(GameEditor& editor, const QString& patchPath,
                                   datatool::GamePatch patch, QWidget* owner)
    : QDialog(owner), editor_(editor), patchName_(QFileInfo(patchPath).fileName()),
      patch_(std::move(patch)) {
    setObjectName(QStringLiteral("applyPatch"));
    setWindowTitle(tr("Apply Patch"));
    setSizeGripEnabled(true);

    QLabel* intro = introLabel(
        tr("The changes of %1 to the game in the editor. Apply takes those that fit and the "
           "conflicts you settle for the patch; Undo takes them all back. Nothing is written "
           "until you save.")
            .arg(QDir::toNativeSeparators(patchPath)),
        this);

    preview_ = new PatchPreview(PreviewWording::Patch, this);
    renumber_ = new QCheckBox(
        tr("Give the created players and teams &new numbers after the game's last ones"), this);
    renumber_->setObjectName(QStringLiteral("renumber"));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    apply_ = buttons_->addButton(tr("&Apply"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName(QStringLiteral("apply"));
    apply_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(preview_, 1);
    layout->addWidget(renumber_);
    layout->addWidget(buttons_);
    resizeInCharacters(*this, 160, 30);

    connect(preview_, &PatchPreview::choicesChanged, this, &ApplyPatchWindow::preview);
    connect(renumber_, &QCheckBox::toggled, this, &ApplyPatchWindow::preview);
    connect(buttons_, &QDialogButtonBox::accepted, this, &ApplyPatchWindow::applyChanges);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must come after the widgets are made, since it reads the checkbox and the preview list and
    // sets the Apply button. It also fills result_, which applyChanges() relies on.
    preview();
    preview_->list()->setFocus();
}

ApplyPatchWindow::~ApplyPatchWindow() = default;

void ApplyPatchWindow::openFromMenu(QWidget* owner, GameEditor& editor) {
    const QString title = tr("Apply Patch");
    const QString path = ui::chooseFile({.parent = owner,
                                         .purpose = ui::FileDialogRequest::Purpose::Open,
                                         .title = title,
                                         .startPath = editor.data().dataDirectory,
                                         .nameFilters = patchFileFilters()});
    if (path.isEmpty())
        return;
    datatool::PatchReading reading = datatool::readPatchFile(path);
    // A patch that failed to read stops here, so the window is only ever opened with one that was
    // read without an error.
    if (!reading.error.isEmpty()) {
        ui::showCritical(owner, title,
                         tr("%1 cannot be applied: %2. Nothing was changed.")
                             .arg(QDir::toNativeSeparators(path), reading.error));
        return;
    }
    ApplyPatchWindow window(editor, path, std::move(reading.patch), owner);
    // Runs until the window is closed, so the window can live on the stack and hold a reference to
    // the editor.
    window.exec();
}

void ApplyPatchWindow::preview() {
    // Starting from the editor's game each time keeps a choice that was withdrawn from leaving its
    // changes in the result.
    result_ = std::make_unique<GameData>(editor_.data());
    datatool::ApplyOptions options;
    options.skipConflicts = true;
    options.renumber = renumber_->isChecked();
    // The choices made so far in the list go into each new run, so settling one conflict keeps the
    // others settled.
    options.taken = preview_->taken();
    const datatool::ApplyResult result = datatool::applyPatch(*result_, patch_, options);
    // The patch's own games are not at hand: its clubs are named as the game names them.
    const GameData* game = &editor_.data();
    preview_->showResult(result, {game, game, game});
    // Apply is open only while the outcome differs from the game; withdrawing the last choice can
    // close it again.
    apply_->setEnabled(result.changedAnything());
}

void ApplyPatchWindow::applyChanges() {
    // The editor compares the copy with its own records and makes one edit of the differences, so
    // a single Undo takes back the whole patch.
    editor_.adoptChanges(*result_, tr("Apply patch %1").arg(patchName_));
    accept();
}

} // namespace quilbo::mods

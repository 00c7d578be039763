/*
 * Compares the game in the editor with an earlier state of it and writes the differences as a
 * patch file. origins_ runs parallel to the combo box, and originIndex_ holds the last origin that
 * could be used, not just the last one clicked. Choosing an origin reads its backup if need be and
 * then calls compare, which refills the difference model; save writes the patch of that model.
 * Both games are held by reference and must outlive the window.
 */
#include "SavePatchWindow.h"

#include "ModGames.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quilbo::mods {

SavePatchWindow::SavePatchWindow(const GameData& current, const GameData& opened, QWidget* owner)
    : QDialog(owner), current_(current), opened_(opened) {
    setObjectName(QStringLiteral("savePatch"));
    setWindowTitle(tr("Save Changes as Patch"));
    setSizeGripEnabled(true);

    QLabel* intro = introLabel(tr("The changes of the game in the editor, unsaved ones among them, "
                                  "saved as a patch that File > Apply Patch and quilbo-data apply "
                                  "take; applied to the game they start from, it gives this game."),
                               this);

    origin_ = new QComboBox(this);
    origin_->setObjectName(QStringLiteral("origin"));
    // No backup and no game of its own: compare falls back to opened_ for this entry.
    origins_.push_back({tr("The game as it was opened"), std::nullopt, nullptr});
    for (const BackupFolder& backup : listBackups(current.dataDirectory))
        origins_.push_back({tr("Backup of %1").arg(ui::whenMade(backup)), backup, nullptr});
    // Same order as origins_, because chooseOrigin uses the box's index in the vector.
    for (const Origin& origin : origins_)
        origin_->addItem(origin.text);
    auto* form = new QFormLayout;
    form->addRow(tr("Changes &from:"), origin_);

    differences_ = new DifferenceModel(tr("Before"), tr("Now"), this);
    list_ = new DifferenceList(*differences_, this);
    list_->setObjectName(QStringLiteral("differences"));
    list_->setAccessibleName(tr("Changes"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    save_ = buttons->addButton(tr("&Save\u2026"), QDialogButtonBox::AcceptRole);
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(list_, 1);
    layout->addWidget(count_);
    layout->addWidget(buttons);
    resizeInCharacters(*this, 120, 28);

    // activated comes from the user's choice alone, so the setCurrentIndex in chooseOrigin does
    // not call it again.
    connect(origin_, &QComboBox::activated, this, &SavePatchWindow::chooseOrigin);
    connect(buttons, &QDialogButtonBox::accepted, this, &SavePatchWindow::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    compare();
    list_->setFocus();
}

SavePatchWindow::~SavePatchWindow() = default;

void SavePatchWindow::openFromMenu(QWidget* owner, const GameData& current,
                                   const GameData& opened) {
    SavePatchWindow window(current, opened, owner);
    window.exec();
}

// A backup that was read is kept in its origin, so choosing it again later reads nothing more.
void SavePatchWindow::chooseOrigin(int index) {
    Origin& origin = origins_[std::size_t(index)];
    if (origin.backup && !origin.game)
        origin.game = openBackupGame(this, windowTitle(), current_.dataDirectory, *origin.backup);
    if (origin.backup && !origin.game) {
        // The failure has been reported already; the box goes back to the origin still listed.
        // Going from item 0 to an unreadable item 2, it shows 0 again and the list is untouched.
        origin_->setCurrentIndex(originIndex_);
        return;
    }
    originIndex_ = index;
    compare();
}

void SavePatchWindow::compare() {
    const Origin& origin = origins_[std::size_t(originIndex_)];
    differences_->compare(origin.game ? *origin.game : opened_, current_);
    const qsizetype count = differences_->rowCount();
    count_->setText(count == 0 ? tr("No changes: the game is as it was then.")
                               : countText(count, tr("1 change"), tr("%1 changes")));
    // Goes by the patch that would be written, not by the row count.
    save_->setEnabled(!differences_->patch().isEmpty());
    if (count > 0)
        list_->setCurrentIndex(list_->model()->index(0, 0));
}

// A cancelled dialog and each failure return before accept(), so the window stays open with its
// list for another try.
void SavePatchWindow::save() {
    const QString title = windowTitle();
    const QString path = ui::chooseFile(
        {.parent = this,
         .purpose = ui::FileDialogRequest::Purpose::Save,
         .title = title,
         .startPath =
             QDir(current_.dataDirectory).filePath(QStringLiteral("changes.") + kPatchFileSuffix),
         .nameFilters = patchFileFilters(),
         .defaultSuffix = kPatchFileSuffix});
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    // Checked before anything is written, since the file dialog starts in the game's own
    // directory.
    if (datatool::namesGameFile(path, {&current_})) {
        ui::showCritical(this, title,
                         tr("%1 is a file of the game; a patch is not written over it. No file "
                            "was changed.")
                             .arg(shown));
        return;
    }
    // An empty text means the file was written.
    const QString error = datatool::writePatchFile(path, differences_->patch());
    if (!error.isEmpty()) {
        ui::showCritical(this, title,
                         tr("%1 could not be written: %2. No file was changed.").arg(shown, error));
        return;
    }
    ui::showInformation(
        this, title,
        tr("Saved %1 to %2.")
            .arg(countText(differences_->rowCount(), tr("1 change"), tr("%1 changes")), shown));
    accept();
}

} // namespace quilbo::mods

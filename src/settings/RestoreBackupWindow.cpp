/*
 * Fills a list from backup summaries taken once at construction, then swaps the chosen backup into
 * the editor. With no backups the constructor stops early with a Close button, and list_ stays
 * null. Otherwise OK and a double click both lead to restoreChosen(), which reads the backup, lets
 * the main window ask about the current game, replaces that game and then has the main window show
 * it. List rows and backups_ share one order, which is how a row finds its summary.
 */
#include "RestoreBackupWindow.h"

#include "files/LoadMessages.h"
#include "ui/DialogButtons.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quilbo::settings {

using ui::whenMade;

RestoreBackupWindow::RestoreBackupWindow(GameEditor& editor, ui::MainWindowReset& mainWindow,
                                         QWidget* owner)
    : QDialog(owner), editor_(editor), mainWindow_(mainWindow),
      backups_(summariseBackups(editor.data().dataDirectory)) {
    setObjectName(QStringLiteral("restoreBackup"));
    setWindowTitle(tr("Restore Backup"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);
    layout->addWidget(intro);
    auto* buttons = new QDialogButtonBox(this);
    const QString directory = QDir::toNativeSeparators(editor.data().dataDirectory);

    // restoreChosen() uses list_ without a null check, so it is connected only on the path below,
    // after list_ has been made.
    if (backups_.isEmpty()) {
        intro->setText(tr("There are no backups of the game in %1 yet. A backup is "
                          "kept each time a save replaces the game's files for the "
                          "first time after the game was opened.")
                           .arg(directory));
        ui::addPlainButton(*buttons, QDialogButtonBox::Close);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        setMinimumWidth(420);
        return;
    }

    intro->setText(tr("Backups of the game in %1, newest first. The chosen one is "
                      "loaded into the editor in place of the game there; nothing is "
                      "written to disk until you save.")
                       .arg(directory));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("backups"));
    list_->setAccessibleName(tr("Backups"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({tr("Saved"), tr("Players"), tr("Teams")});
    for (const BackupSummary& backup : backups_) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, whenMade(backup.folder));
        // A backup whose summary failed still gets a row, since skipping it would shift later rows
        // against backups_. Its team count stays blank and the reason is in the tooltip.
        if (backup.error.isEmpty()) {
            row->setText(1, QLocale().toString(backup.players));
            row->setText(2, QLocale().toString(backup.teams));
        } else {
            row->setText(1, tr("cannot be read"));
            row->setToolTip(1, backup.error);
        }
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(0, QDir::toNativeSeparators(backup.folder.path));
    }
    // A tree's header stretches its last column by default; with that off, the date column takes
    // the spare width and the two counts stay as narrow as their contents.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column : {1, 2})
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // With the first row current, OK has a backup to act on as soon as the window opens.
    list_->setCurrentItem(list_->topLevelItem(0));
    layout->addWidget(list_);

    ui::addPlainButton(*buttons, QDialogButtonBox::Ok)->setDefault(true);
    ui::addPlainButton(*buttons, QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &RestoreBackupWindow::restoreChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter reaches the default button; a double click restores too.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &RestoreBackupWindow::restoreChosen);
    layout->addWidget(buttons);
    resize(460, 320);
    list_->setFocus();
}

void RestoreBackupWindow::openFromMenu(QWidget* owner, GameEditor& editor,
                                       ui::MainWindowReset& mainWindow) {
    RestoreBackupWindow window(editor, mainWindow, owner);
    window.exec();
}

// A return before replaceGame() keeps both the game in use and this window, so the user can pick
// another backup.
void RestoreBackupWindow::restoreChosen() {
    // Gives -1 when no row is current.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0)
        return;
    const BackupSummary& chosen = backups_[row];
    // Read before the question: a save answered Yes may prune the oldest backups.
    std::unique_ptr<GameData> restored = openBackup(editor_.data().dataDirectory, chosen.folder);
    if (!restored->loadReport.bothFilesOpened()) {
        ui::showCritical(
            this, tr("Error"),
            tr("The backup of %1 could not be read. %2 The game in use "
               "was kept.")
                .arg(whenMade(chosen.folder), gameNotReadMessage(restored->loadReport)));
        return;
    }
    // Asked only once the backup is known to be readable, so nobody has to decide about unsaved
    // changes for a restore that cannot happen.
    if (!mainWindow_.mayOpenAnotherGame())
        return;
    // This moves the game out of `restored`, so the load report is read from the editor
    // afterwards. The main window is told only after the swap, because it has to show the new
    // game.
    editor_.replaceGame(std::move(*restored));
    mainWindow_.backupRestored();
    mainWindow_.showFirstGroupAfterReload();
    ui::showLoadWarning(this, loadWarning(editor_.data().loadReport));
    accept();
}

} // namespace quilbo::settings

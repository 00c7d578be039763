/*
 * Runs the dialog in which the user picks the folder of a game, either at start-up or from the
 * menu. openDirectory_ is the state that the rest follows: choosing a drive, opening a listed
 * folder and browsing all lead to openDirectory, which refills both lists and the status line. OK
 * judges the folder by the file names on show; at start-up it then records the folder for the
 * caller to fetch, and from the menu it has openAnotherGame swap the game. The start-up guide's
 * buttons go through the same functions.
 */
#include "OptionsWindow.h"

#include "DirectoryLists.h"
#include "FirstStartGuide.h"
#include "GameOpening.h"
#include "OptionsControls.h"
#include "files/LoadMessages.h"
#include "files/ProgramFiles.h"
#include "ui/Feedback.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <memory>

namespace quilbo::settings {
namespace {

// Each line of the directory list carries its full path and its depth as item data, because its
// text is only a folder name and cannot be opened by itself.
constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
// In pixels: a folder at depth 3 is moved 24 to the right.
constexpr int kIndentPerLevel = 8;

const char* const kErrorTitle = QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Error");
const char* const kExitNote =
    QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "QUILBO ed will exit.");
const char* const kDriveUnreadable =
    QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Error reading Drive");
const char* const kBrowseTitle =
    QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Choose Game Folder");

// Indents each folder of the directory list by its depth below the root.
class DirectoryEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the left edge moves, so the entry still ends where the row does. The option is const,
    // hence the copy.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    // Widened by the same indent that paint uses; without it the width reported for deep entries
    // would be too small for their text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex& index) {
        return index.data(kDepthRole).toInt() * kIndentPerLevel;
    }
};

} // namespace

OptionsWindow::OptionsWindow(Mode mode, GameEditor* editor, const SettingsFile& settings,
                             ui::MainWindowReset* mainWindow, QWidget* owner)
    : QDialog(owner), mode_(mode), editor_(editor), settings_(settings), mainWindow_(mainWindow) {
    // Only the menu's path uses the editor and the main window, so at start-up both may be null.
    Q_ASSERT(mode == Mode::StartUp || (editor && mainWindow));
    setObjectName(QStringLiteral("opt1"));
    setWindowTitle(tr("Options"));
    setFixedSize(ui::twipsSize(kOptionsWindowWidth, kOptionsWindowHeight));
    ui::buildControls(this, kOptionsWindowControls, staticMetaObject.className());
    findControls();

    ui::control<QLabel>(this, "Label2(1)")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.status->setWordWrap(true);
    ui::setTabOrder(this, kOptionsWindowTabOrder);
    ui::applyLabels(this, {}, kOptionsWindowNames, staticMetaObject.className());

    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted.
    controls_.directories->setItemDelegate(new DirectoryEntryDelegate(controls_.directories));
    controls_.directories->installEventFilter(this);

    // activated is sent only for a choice by the user, so setting the drive from code does not
    // come back through chooseDrive.
    connect(controls_.drives, &QComboBox::activated, this, &OptionsWindow::chooseDrive);
    connect(controls_.directories, &QListWidget::itemDoubleClicked, this,
            &OptionsWindow::openDirectoryEntry);
    connect(controls_.startUpOk, &QPushButton::clicked, this, &OptionsWindow::acceptAtStartUp);
    connect(controls_.menuOk, &QPushButton::clicked, this, &OptionsWindow::acceptFromMenu);
    connect(controls_.browse, &QPushButton::clicked, this, &OptionsWindow::browseForFolder);

    // The design state: open at the working folder; the status line keeps its note.
    openDirectory_ = reportedDirectoryPath(QDir::currentPath());
    // The lists are filled directly and not through openDirectory, which would overwrite the note
    // in the status line.
    fillDirectoryList();
    fillFileList();
    fillDriveList();
    // Needs the filled drive list, in which it looks for the root.
    showDrive(driveOf(openDirectory_));

    const bool fromMenu = mode == Mode::Menu;
    controls_.startUpOk->setVisible(!fromMenu);
    controls_.menuOk->setVisible(fromMenu);
    // Not default buttons: Enter in the drive or file list must press neither OK nor Browse….
    for (QPushButton* button : {controls_.startUpOk, controls_.menuOk, controls_.browse})
        button->setAutoDefault(false);
    (fromMenu ? controls_.menuOk : controls_.startUpOk)->setFocus();
    // From the menu the window starts at the folder of the game in use, or the nearest one above
    // it that still exists. openDirectory does not touch the drive list, so showDrive has to
    // follow.
    if (fromMenu) {
        openDirectory(nearestExistingDirectory(editor_->data().dataDirectory));
        showDrive(driveOf(openDirectory_));
    }
}

void OptionsWindow::findControls() {
    controls_.status = ui::control<QLabel>(this, "Label2(0)");
    controls_.drives = ui::control<QComboBox>(this, "Drive1");
    controls_.directories = ui::control<QListWidget>(this, "Dir1");
    controls_.files = ui::control<QListWidget>(this, "File1");
    controls_.startUpOk = ui::control<QPushButton>(this, "Command1");
    controls_.menuOk = ui::control<QPushButton>(this, "Command2");
    controls_.browse = ui::control<QPushButton>(this, "cmdBrowse");
}

// Returns the chosen folder, or an empty string when the dialog was cancelled or OK found the data
// files missing. The window lives on the stack, and the guide goes with it as its child.
QString OptionsWindow::chooseAtStartUp(QWidget* owner, const SettingsFile& settings,
                                       const std::optional<SampleGameOffer>& sample) {
    OptionsWindow window(Mode::StartUp, nullptr, settings, nullptr, owner);
    if (sample)
        window.offerSampleGame(*sample);
    return window.exec() == QDialog::Accepted ? window.chosenDirectory() : QString();
}

// To be called at most once and before the window is shown, since showEvent is what brings up the
// guide. The offer is kept because the copying happens only when the button is pressed.
void OptionsWindow::offerSampleGame(const SampleGameOffer& sample) {
    Q_ASSERT(mode_ == Mode::StartUp && !guide_);
    sample_ = sample;
    guide_ = new FirstStartGuide(!sample.installed.isEmpty(), this);
    connect(guide_, &FirstStartGuide::useSampleGameChosen, this, &OptionsWindow::useSampleGame);
    connect(guide_, &FirstStartGuide::browseChosen, this, &OptionsWindow::browseFromGuide);
}

void OptionsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come again, for example after the window was minimised; a guide already on
    // screen is then left where it is.
    if (guide_ && !guide_->isVisible()) {
        // The size must be settled before placeBeside works out a position from it.
        guide_->adjustSize();
        ui::placeBeside(*guide_, *this);
        guide_->show();
    }
}

// Opens the copy as the start-up OK opens a folder, so that editor.dat remembers it.
void OptionsWindow::useSampleGame() {
    // If copying fails, both windows stay open and the user can still choose another folder.
    const SampleCopyResult copied = copySampleGame(sample_.installed, sample_.copy);
    if (!copied.ok) {
        ui::showCritical(guide_, kErrorTitle, copied.message);
        return;
    }
    // Must come before acceptAtStartUp, which checks the file list and records the folder that
    // this call sets.
    openChosenFolder(sample_.copy);
    acceptAtStartUp();
}

// The chosen folder is shown here, with what the status line says of it, for OK to accept.
void OptionsWindow::browseFromGuide() {
    browseForFolder();
    // Done after a cancelled folder dialog too, so the user returns to this window and not to the
    // guide.
    activateWindow();
    controls_.startUpOk->setFocus(Qt::OtherFocusReason);
}

// True only when the other game was opened, because acceptFromMenu accepts the dialog in no other
// case.
bool OptionsWindow::openFromMenu(QWidget* owner, GameEditor& editor, const SettingsFile& settings,
                                 ui::MainWindowReset& mainWindow) {
    OptionsWindow window(Mode::Menu, &editor, settings, &mainWindow, owner);
    return window.exec() == QDialog::Accepted;
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter opens the highlighted folder and goes no further, so it never also presses OK.
    if (event->type() == QEvent::KeyPress) {
        // Return and the keypad's Enter are different keys in Qt, and both have to be caught.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == controls_.directories) {
                if (QListWidgetItem* entry = controls_.directories->currentItem())
                    openDirectoryEntry(entry);
                // Swallowed even when no folder is highlighted, so that the key does nothing
                // rather than reaching the dialog.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsWindow::fillDriveList() {
    QComboBox* drives = controls_.drives;
    const QSignalBlocker blocker(drives);
    drives->clear();
    // The caption is for reading only; showDrive and chooseDrive work with the root path stored as
    // the entry's data.
    for (const DriveEntry& drive : driveEntries())
        drives->addItem(drive.caption, drive.rootPath);
}

void OptionsWindow::showDrive(const QString& rootPath) {
    QComboBox* drives = controls_.drives;
    const QSignalBlocker blocker(drives);
    int position = drives->findData(rootPath);
    // The drive may be missing from the list, for example if it was mounted after the list was
    // filled. It is then added at the end, so the box can show the drive of the open folder.
    if (position < 0) {
        drives->addItem(rootPath, rootPath);
        position = drives->count() - 1;
    }
    drives->setCurrentIndex(position);
    // Remembered so that chooseDrive can tell a real change from picking the same drive again.
    shownDrive_ = rootPath;
}

void OptionsWindow::chooseDrive(int index) {
    const QString rootPath = controls_.drives->itemData(index).toString();
    // activated is also sent when the entry already shown is picked. Going on would leave the open
    // folder for the drive's opening folder.
    if (rootPath == shownDrive_)
        return;
    shownDrive_ = rootPath;
    // On an unreadable drive the folder and file lists stay as they were, since openDirectory is
    // not reached.
    if (!driveReadable(rootPath)) {
        ui::showCritical(this, tr(kErrorTitle), tr(kDriveUnreadable));
        return;
    }
    openDirectory(openingDirectoryOnDrive(rootPath));
}

void OptionsWindow::openDirectory(const QString& path) {
    const QString reported = reportedDirectoryPath(path);
    // Both sides are in the reported form, so a trailing separator or a ".." does not make the
    // same folder look new. Nothing is refilled in that case, and the status line keeps its text.
    if (reported == openDirectory_)
        return;
    // Set before the two fill functions, which both read it.
    openDirectory_ = reported;
    fillDirectoryList();
    fillFileList();
    // Judged from the file list, so it must come after fillFileList.
    controls_.status->setText(tr(
        bothDataFilesListed(listedFileNames()) ? kDataFilesFoundStatus : kDataFilesNotFoundStatus));
}

void OptionsWindow::openDirectoryEntry(QListWidgetItem* entry) {
    // The path is copied out of the entry before anything else happens. Opening the folder clears
    // the list and deletes the entry, which must not be used after this call.
    openChosenFolder(entry->data(kPathRole).toString());
}

// A folder that the user opened, in Dir1 or through Browse…; the drive list follows it, also
// where it lies on another volume mounted into the tree.
void OptionsWindow::openChosenFolder(const QString& path) {
    if (!QFileInfo(path).isDir()) {
        // Gone since it was listed: show what is there now.
        ui::beep();
        fillDirectoryList();
        return;
    }
    // The order matters: showDrive is given the drive of the folder that openDirectory has just
    // stored.
    openDirectory(path);
    showDrive(driveOf(openDirectory_));
}

void OptionsWindow::browseForFolder() {
    const QString chosen = ui::chooseExistingFolder(
        {.parent = this, .title = tr(kBrowseTitle), .startFolder = openDirectory_});
    // An empty answer means that no folder was chosen, and the window stays as it is.
    if (!chosen.isEmpty())
        openChosenFolder(chosen);
}

void OptionsWindow::fillDirectoryList() {
    QListWidget* directories = controls_.directories;
    const QSignalBlocker blocker(directories);
    directories->clear();
    const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int openRow = -1;
    for (const DirectoryListEntry& folder : directoryListEntries(openDirectory_)) {
        // Giving the list as parent appends the item at once, which is why count() - 1 below is
        // its row.
        auto* item = new QListWidgetItem(folder.onOpenPath ? openFolder : closedFolder, folder.name,
                                         directories);
        item->setData(kPathRole, folder.path);
        item->setData(kDepthRole, folder.depth);
        item->setToolTip(folder.path);
        if (folder.onOpenPath)
            openRow = directories->count() - 1;
    }
    // The open path comes first and runs from the root down, so the last row noted is the open
    // folder itself: with "/", "/home" and "/home/quilbo" it is row 2.
    directories->setCurrentRow(openRow);
    if (QListWidgetItem* open = directories->currentItem())
        directories->scrollToItem(open);
}

void OptionsWindow::fillFileList() {
    QListWidget* files = controls_.files;
    const QSignalBlocker blocker(files);
    files->clear();
    files->addItems(datFileNames(openDirectory_));
}

// Reads the names back from the list on show, so the status line and both OK buttons judge by what
// the user sees and not by a new look at the disk.
QStringList OptionsWindow::listedFileNames() const {
    const QListWidget* files = controls_.files;
    QStringList names;
    for (int row = 0; row < files->count(); ++row)
        names.append(files->item(row)->text());
    return names;
}

// Missing files end the dialog here, because there is no game in use to fall back on, and the
// message adds that the program will exit. chooseAtStartUp then returns an empty string.
void OptionsWindow::acceptAtStartUp() {
    if (!bothDataFilesListed(listedFileNames())) {
        ui::showCritical(this, tr(kErrorTitle), missingGameFilesMessage() + tr(kExitNote));
        reject();
        return;
    }
    // The directory serves this run even when it cannot be remembered for the next.
    const SettingsFile::WriteResult written = settings_.writeDataDirectory(openDirectory_);
    // A failed write is reported, but the dialog is accepted all the same.
    if (!written.ok)
        ui::showCritical(this, tr(kErrorTitle), written.message);
    accept();
}

// Unlike at start-up, missing files leave the window open for another choice, as a game is already
// in use.
void OptionsWindow::acceptFromMenu() {
    if (!bothDataFilesListed(listedFileNames())) {
        ui::showCritical(this, tr(kErrorTitle), missingGameFilesMessage());
        return;
    }
    // openAnotherGame shows its own error messages, so on false the window just stays open.
    if (openAnotherGame(this, openDirectory_, *editor_, settings_, *mainWindow_))
        accept();
}

} // namespace quilbo::settings

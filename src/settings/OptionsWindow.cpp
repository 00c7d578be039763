#include "OptionsWindow.h"

#include "DirectoryLists.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "ui/Feedback.h"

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

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPerLevel = 8;

const QString kErrorTitle = QStringLiteral("Error");
const QString kNotFoundAtStartUp =
    missingGameFilesMessage() + QStringLiteral("QUILBO ed will exit.");
const QString kNotFoundFromMenu = missingGameFilesMessage();
const QString kDriveUnreadable = QStringLiteral("Error reading Drive");

// Indents each folder of the directory list by its depth below the root.
class DirectoryEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex& index) {
        return index.data(kDepthRole).toInt() * kIndentPerLevel;
    }
};

constexpr const char* kOptionsWindowTabOrder[] = {"Command1", "Command2", "Drive1", "Dir1",
                                                  "File1"};

} // namespace

OptionsWindow::OptionsWindow(Mode mode, GameData& game, const SettingsFile& settings,
                             ui::MainWindowReset* mainWindow, QWidget* owner)
    : QDialog(owner), mode_(mode), data_(game), settings_(settings), mainWindow_(mainWindow) {
    Q_ASSERT(mode == Mode::StartUp || mainWindow);
    setObjectName(QStringLiteral("opt1"));
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(ui::twipsSize(kOptionsWindowWidth, kOptionsWindowHeight));
    ui::buildControls(this, kOptionsWindowControls);

    for (const char* name : {"Label2(1)", "Label2(0)"})
        ui::control<QLabel>(this, name)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::control<QLabel>(this, "Label2(0)")->setWordWrap(true);

    auto* startUpOk = ui::control<QPushButton>(this, "Command1");
    auto* menuOk = ui::control<QPushButton>(this, "Command2");
    auto* drives = ui::control<QComboBox>(this, "Drive1");
    auto* directories = ui::control<QListWidget>(this, "Dir1");
    ui::setTabOrder(this, kOptionsWindowTabOrder);

    directories->setItemDelegate(new DirectoryEntryDelegate(directories));
    directories->installEventFilter(this);

    connect(drives, &QComboBox::activated, this, &OptionsWindow::chooseDrive);
    connect(directories, &QListWidget::itemDoubleClicked, this, &OptionsWindow::openDirectoryEntry);
    connect(startUpOk, &QPushButton::clicked, this, &OptionsWindow::acceptAtStartUp);
    connect(menuOk, &QPushButton::clicked, this, &OptionsWindow::acceptFromMenu);

    // The design state: open at the working folder; the status line keeps its note.
    openDirectory_ = reportedDirectoryPath(QDir::currentPath());
    fillDirectoryList();
    fillFileList();
    fillDriveList();
    showDrive(driveOf(openDirectory_));

    const bool fromMenu = mode == Mode::Menu;
    startUpOk->setVisible(!fromMenu);
    menuOk->setVisible(fromMenu);
    (fromMenu ? menuOk : startUpOk)->setDefault(true);
    (fromMenu ? menuOk : startUpOk)->setFocus();
    if (fromMenu) {
        openDirectory(nearestExistingDirectory(data_.dataDirectory));
        showDrive(driveOf(openDirectory_));
    }
}

QString OptionsWindow::chooseAtStartUp(QWidget* owner, GameData& data,
                                       const SettingsFile& settings) {
    OptionsWindow window(Mode::StartUp, data, settings, nullptr, owner);
    return window.exec() == QDialog::Accepted ? window.chosenDirectory() : QString();
}

void OptionsWindow::openFromMenu(QWidget* owner, GameData& data, const SettingsFile& settings,
                                 ui::MainWindowReset& mainWindow) {
    OptionsWindow window(Mode::Menu, data, settings, &mainWindow, owner);
    window.exec();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter opens the highlighted folder and goes no further, so it never also presses OK.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* directories = ui::control<QListWidget>(this, "Dir1");
            if (watched == directories) {
                if (QListWidgetItem* entry = directories->currentItem())
                    openDirectoryEntry(entry);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsWindow::fillDriveList() {
    auto* drives = ui::control<QComboBox>(this, "Drive1");
    const QSignalBlocker blocker(drives);
    drives->clear();
    for (const DriveEntry& drive : driveEntries())
        drives->addItem(drive.caption, drive.rootPath);
}

void OptionsWindow::showDrive(const QString& rootPath) {
    auto* drives = ui::control<QComboBox>(this, "Drive1");
    const QSignalBlocker blocker(drives);
    int position = drives->findData(rootPath);
    if (position < 0) {
        drives->addItem(rootPath, rootPath);
        position = drives->count() - 1;
    }
    drives->setCurrentIndex(position);
    shownDrive_ = rootPath;
}

void OptionsWindow::chooseDrive(int index) {
    auto* drives = ui::control<QComboBox>(this, "Drive1");
    const QString rootPath = drives->itemData(index).toString();
    if (rootPath == shownDrive_)
        return;
    shownDrive_ = rootPath;
    if (!driveReadable(rootPath)) {
        ui::showCritical(this, kErrorTitle, kDriveUnreadable);
        return;
    }
    openDirectory(openingDirectoryOnDrive(rootPath));
}

void OptionsWindow::openDirectory(const QString& path) {
    const QString reported = reportedDirectoryPath(path);
    if (reported == openDirectory_)
        return;
    openDirectory_ = reported;
    fillDirectoryList();
    fillFileList();
    ui::control<QLabel>(this, "Label2(0)")
        ->setText(bothDataFilesListed(listedFileNames()) ? kDataFilesFoundStatus
                                                         : kDataFilesNotFoundStatus);
}

void OptionsWindow::openDirectoryEntry(QListWidgetItem* entry) {
    const QString path = entry->data(kPathRole).toString();
    if (!QFileInfo(path).isDir()) {
        // Gone since it was listed: show what is there now.
        ui::beep();
        fillDirectoryList();
        return;
    }
    openDirectory(path);
}

void OptionsWindow::fillDirectoryList() {
    auto* directories = ui::control<QListWidget>(this, "Dir1");
    const QSignalBlocker blocker(directories);
    directories->clear();
    const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int openRow = -1;
    for (const DirectoryListEntry& folder : directoryListEntries(openDirectory_)) {
        auto* item = new QListWidgetItem(folder.onOpenPath ? openFolder : closedFolder, folder.name,
                                         directories);
        item->setData(kPathRole, folder.path);
        item->setData(kDepthRole, folder.depth);
        item->setToolTip(folder.path);
        if (folder.onOpenPath)
            openRow = directories->count() - 1;
    }
    directories->setCurrentRow(openRow);
    if (QListWidgetItem* open = directories->currentItem())
        directories->scrollToItem(open);
}

void OptionsWindow::fillFileList() {
    auto* files = ui::control<QListWidget>(this, "File1");
    const QSignalBlocker blocker(files);
    files->clear();
    files->addItems(datFileNames(openDirectory_));
}

QStringList OptionsWindow::listedFileNames() const {
    const auto* files = ui::control<QListWidget>(this, "File1");
    QStringList names;
    for (int row = 0; row < files->count(); ++row)
        names.append(files->item(row)->text());
    return names;
}

void OptionsWindow::acceptAtStartUp() {
    if (!bothDataFilesListed(listedFileNames())) {
        ui::showCritical(this, kErrorTitle, kNotFoundAtStartUp);
        reject();
        return;
    }
    data_.dataDirectory = openDirectory_;
    // The directory serves this run even when it cannot be remembered for the next.
    const SettingsFile::WriteResult written = settings_.writeDataDirectory(openDirectory_);
    if (!written.ok)
        ui::showCritical(this, kErrorTitle, written.message);
    accept();
}

void OptionsWindow::acceptFromMenu() {
    if (!bothDataFilesListed(listedFileNames())) {
        ui::showCritical(this, kErrorTitle, kNotFoundFromMenu);
        return;
    }
    // Opened into blank tables first: only a game that was read whole replaces the one in use.
    std::unique_ptr<GameData> reloaded = openGameDirectory(openDirectory_);
    if (!reloaded->loadReport.bothFilesOpened()) {
        ui::showCritical(this, kErrorTitle,
                         gameNotReadMessage(reloaded->loadReport) +
                             QStringLiteral(" The game in use was kept."));
        return;
    }
    const SettingsFile::WriteResult written = settings_.writeDataDirectory(openDirectory_);
    if (!written.ok) {
        ui::showCritical(this, kErrorTitle, written.message);
        return;
    }
    data_ = std::move(*reloaded);
    mainWindow_->setMainWindowTitle(changedDirectoryWindowTitle(data_.dataDirectory));
    mainWindow_->showFirstGroupAfterReload();
    if (const LoadWarning warning = loadWarning(data_.loadReport); !warning.isEmpty())
        ui::showMessageBox({.parent = this,
                            .title = QStringLiteral("Warning"),
                            .text = warning.text,
                            .icon = QMessageBox::Warning,
                            .buttons = QMessageBox::Ok,
                            .defaultButton = QMessageBox::Ok,
                            .details = warning.details});
    accept();
}

} // namespace quilbo::settings

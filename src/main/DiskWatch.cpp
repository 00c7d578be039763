/*
 * Compares the game's two files with the opening's stamps and shows or hides a notice about them
 * in the status bar. Watcher signals restart the settle timer; its end, the window's activation
 * and watchSoon() lead to checkNow(), which decides what is shown. told_ holds the file identities
 * last announced, so a repeated look stays quiet until they change. watchSoon() and watchAgain()
 * empty it, as the stamps are then new.
 */
#include "DiskWatch.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace quilbo::mainwindow {
namespace {

// Says "removed" only when every change is a removal: one file removed and the other changed reads
// "were changed". The list must not be empty, since allRemoved would then stay true.
QString noticeText(const QList<DiskChange>& changes) {
    QStringList names;
    bool allRemoved = true;
    for (const DiskChange& change : changes) {
        names << change.fileName;
        allRemoved = allRemoved && change.removed;
    }
    const QString files = names.join(DiskWatch::tr(" and "));
    if (allRemoved)
        return changes.size() == 1
                   ? DiskWatch::tr("%1 was removed outside the editor —").arg(files)
                   : DiskWatch::tr("%1 were removed outside the editor —").arg(files);
    return changes.size() == 1 ? DiskWatch::tr("%1 was changed outside the editor —").arg(files)
                               : DiskWatch::tr("%1 were changed outside the editor —").arg(files);
}

// The notice needs its layout before this is called; the buttons stand in the order of the calls.
QPushButton* noticeButton(QWidget* notice, const char* name, const QString& text) {
    auto* button = new QPushButton(text, notice);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    notice->layout()->addWidget(button);
    return button;
}

} // namespace

DiskWatch::DiskWatch(QMainWindow& window, const GameData& data, OpenedGame& opened)
    : QObject(&window), window_(window), data_(data), opened_(opened) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    // Each start() begins the wait anew, so a burst of signals leads to one look, 250 ms after the
    // last of them.
    connect(&settle_, &QTimer::timeout, this, &DiskWatch::checkNow);
    window.installEventFilter(this);
}

// Defined here because destroying the watcher needs the full QFileSystemWatcher type, which the
// header only declares.
DiskWatch::~DiskWatch() = default;

void DiskWatch::watchSoon() {
    hideNotice();
    told_.clear();
    // With this object as the context, the call is dropped if the watch is destroyed before the
    // event loop gets to it.
    QTimer::singleShot(0, this, [this] {
        watchFiles();
        // What changed before the watch began is told all the same.
        checkNow();
    });
}

void DiskWatch::watchAgain() {
    hideNotice();
    told_.clear();
    // The watcher of the same files stays: closing one waits for the system, often for
    // milliseconds. A file that the save replaced drops out of it and is watched again when the
    // watch next looks.
    if (!watcher_) {
        watchFiles();
        return;
    }
    settle_.start();
}

void DiskWatch::watchFiles() {
    // Made afresh, so that nothing of the folder watched before stays watched.
    watcher_ = std::make_unique<QFileSystemWatcher>();
    connect(watcher_.get(), &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this,
            [this] { settle_.start(); });
    QStringList paths;
    for (const QString& path : {data_.playersFilePath, data_.teamsFilePath}) {
        if (QFileInfo::exists(path))
            paths << path;
    }
    // The folder is watched too, so that a file that is missing now is noticed when it appears.
    const QString folder = QFileInfo(data_.playersFilePath).absolutePath();
    if (QFileInfo(folder).isDir())
        paths << folder;
    if (!paths.isEmpty())
        watcher_->addPaths(paths);
}

void DiskWatch::checkNow() {
    // A file replaced by a rename drops out of the watch; its new one is watched again.
    for (const QString& path : {data_.playersFilePath, data_.teamsFilePath}) {
        if (watcher_ && !watcher_->files().contains(path) && QFileInfo::exists(path))
            watcher_->addPath(path);
    }
    const QList<DiskChange> changes = changesOnDisk(data_, opened_);
    // The files match the stamps again, so an earlier notice no longer holds.
    if (changes.isEmpty()) {
        hideNotice();
        return;
    }
    const QList<filesystem::FileIdentity> now = {filesystem::identityOf(data_.playersFilePath),
                                                 filesystem::identityOf(data_.teamsFilePath)};
    // These very files were announced before. The notice is left as it is, which keeps an ignored
    // one hidden until a file changes again.
    if (now == told_)
        return;
    told_ = now;
    showNotice(noticeText(changes));
}

void DiskWatch::showNotice(const QString& text) {
    // The notice is built once and later only gets a new text. Its callbacks are tested at each
    // click, because calling an empty std::function throws.
    if (!notice_) {
        notice_ = new QWidget(&window_);
        notice_->setObjectName(QStringLiteral("diskChangeNotice"));
        auto* layout = new QHBoxLayout(notice_);
        layout->setContentsMargins(4, 0, 4, 0);
        text_ = new QLabel(notice_);
        text_->setObjectName(QStringLiteral("diskChangeText"));
        text_->setTextFormat(Qt::PlainText);
        layout->addWidget(text_);
        QPushButton* reloadButton = noticeButton(notice_, "diskChangeReload", tr("&Reload…"));
        QPushButton* overwriteButton =
            noticeButton(notice_, "diskChangeOverwrite", tr("&Overwrite"));
        QPushButton* ignoreButton = noticeButton(notice_, "diskChangeIgnore", tr("&Ignore"));
        layout->addStretch(1);
        connect(reloadButton, &QPushButton::clicked, this, [this] {
            if (reload)
                reload();
        });
        connect(overwriteButton, &QPushButton::clicked, this, [this] {
            if (overwrite)
                overwrite();
        });
        connect(ignoreButton, &QPushButton::clicked, this, &DiskWatch::hideNotice);
        window_.statusBar()->addWidget(notice_, 1);
        window_.statusBar()->setSizeGripEnabled(false);
    }
    text_->setText(text);
    window_.statusBar()->show();
}

// The status bar holds the notice and is hidden with it, so the bar's visibility decides.
QWidget* DiskWatch::shownNotice() const {
    return notice_ && window_.statusBar()->isVisible() ? notice_ : nullptr;
}

void DiskWatch::hideNotice() {
    // statusBar() creates a bar when there is none, so it is not called before a notice exists.
    if (notice_)
        window_.statusBar()->hide();
}

bool DiskWatch::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; the window still gets it.
    if (watched == &window_ && event->type() == QEvent::WindowActivate)
        checkNow();
    return QObject::eventFilter(watched, event);
}

} // namespace quilbo::mainwindow

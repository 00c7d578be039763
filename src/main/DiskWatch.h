#pragma once

#include "files/OpenedGame.h"
#include "model/GameData.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QFileSystemWatcher;
class QLabel;
class QMainWindow;
class QWidget;

namespace quilbo::mainwindow {

// Watches the two files of the game in use for changes made outside the editor (another program,
// quilbo-data, a second editor) and tells each change once, without a dialog, in the main window's
// status bar: "players.dat was changed outside the editor —" with Reload…, Overwrite and Ignore.
// It never reloads by itself. The file-system watcher only says when to look: what counts are
// the opening's stamps of the files, looked at again after each signal and whenever the window
// becomes active, since watchers miss renames. Nothing of it is made before the window is painted:
// the watch starts once the event loop runs, the notice is made when it is first shown.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    DiskWatch(QMainWindow& window, const GameData& data, OpenedGame& opened);
    ~DiskWatch() override;

    // The files of the game now in use, as the opening knows them after a save.
    void watchAgain();
    // The same once the event loop runs: after an opening, so that the window is painted first.
    void watchSoon();
    // Looks at the two files now, and shows a change not told yet.
    void checkNow();

    // The notice in the status bar, while it is shown; nullptr otherwise.
    QWidget* shownNotice() const;

    // What the notice's buttons do.
    std::function<void()> reload;
    std::function<void()> overwrite;

    // How long the watch waits after a signal for the writer to finish.
    static constexpr int kSettleMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchFiles();
    void showNotice(const QString& text);
    void hideNotice();

    QMainWindow& window_;
    const GameData& data_;
    OpenedGame& opened_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    QTimer settle_;
    QWidget* notice_ = nullptr;
    QLabel* text_ = nullptr;
    // The files as they were when a change was last told, so that it is told once.
    QList<filesystem::FileIdentity> told_;
};

} // namespace quilbo::mainwindow

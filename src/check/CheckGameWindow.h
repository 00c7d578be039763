#pragma once

#include "exchange/GameCheck.h"
#include "files/GameFiles.h"
#include "ui/MainWindowLinks.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QTreeView;

namespace quilbo::check {

class FindingModel;

// Tools > Check Game: what `quilbo-data check` finds in the game, one finding a row with its file,
// the record it concerns and what is wrong. A double-click on a player's or a team's row shows
// that record in the main window; Refresh checks again. The window changes no record itself.
class CheckGameWindow : public QDialog {
    Q_OBJECT
public:
    using Jumps = ui::RecordJumps;

    CheckGameWindow(const GameData& game, Jumps jumps, QWidget* owner = nullptr);
    ~CheckGameWindow() override;

    // Checks again, then shows the window, or raises it when it is open.
    void showChecked();
    // Checks the game again and lists what is found.
    void checkAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the record of the finding in that row; a file's finding shows nothing.
    void showRecordOfRow(int row);

    const GameData& data_;
    Jumps jumps_;
    FindingModel* findings_ = nullptr;
    QTreeView* findingList_ = nullptr;
    QLabel* count_ = nullptr;
};

} // namespace quilbo::check

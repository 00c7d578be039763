#pragma once

#include "exchange/GameCheck.h"
#include "files/GameFiles.h"
#include "model/GameEditor.h"
#include "ui/RecordJumps.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeView;

namespace quilbo::check {

class FindingModel;

// Tools > Check Game: what `quilbo-data check` finds in the game, one finding a row with its file,
// the record it concerns, what is wrong and, when it has one, its sound mend. A double-click on a
// player's or a team's row shows that record in the main window; Refresh checks again. Fix mends
// the selected findings, Fix All Like This every finding of the current one's kind, each as one
// step of the undo history; the list is checked again afterwards.
class CheckGameWindow : public QDialog {
    Q_OBJECT
public:
    using Jumps = ui::RecordJumps;

    CheckGameWindow(GameEditor& editor, Jumps jumps, QWidget* owner = nullptr);
    ~CheckGameWindow() override;

    // Checks again, then shows the window, or raises it when it is open.
    void showChecked();
    // Checks the game again and lists what is found.
    void checkAgain();
    // Mends the selected findings that have a mend, as one edit.
    void fixSelected();
    // Mends every finding of the current finding's kind that has a mend, as one edit.
    void fixAllLikeThis();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the record of the finding in that row; a file's finding shows nothing.
    void showRecordOfRow(int row);
    // The mends of the rows, as one edit, then the check again.
    void fixRows(const QList<int>& rows);
    void enableFixes();

    GameEditor& editor_;
    const GameData& data_;
    Jumps jumps_;
    FindingModel* findings_ = nullptr;
    QTreeView* findingList_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* fix_ = nullptr;
    QPushButton* fixAll_ = nullptr;
};

} // namespace quilbo::check

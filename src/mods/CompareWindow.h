#pragma once

#include "DifferenceList.h"
#include "model/GameEditor.h"
#include "ui/RecordJumps.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace quilbo::mods {

// File > Compare With Game: every difference between the game in the editor (here, unsaved edits
// among them) and the game in another folder (there), as quilbo-data diff lists them, with a
// filter and a count. The list follows every change of the records. A double-click (or Enter)
// shows the record in the main window; Take Theirs gives the selected rows the other game's
// values, as one step of the history.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    CompareWindow(GameEditor& editor, ui::RecordJumps jumps, QWidget* owner);
    ~CompareWindow() override;

    // Compares with the game of that folder, then shows the window or raises it.
    void compareWith(const QString& folder, std::unique_ptr<GameData> there);

    // Asks for the folder and reads its game (a game that cannot be read is told, and nothing
    // changes); nullptr when there is none to compare with.
    static std::unique_ptr<GameData> chooseGame(QWidget* owner, const GameData& here,
                                                QString& folder);

private:
    void compareAgain();
    void updateCount();
    void takeTheirs();
    void showRecordOfRow(int row);

    GameEditor& editor_;
    ui::RecordJumps jumps_;
    QString folder_;
    std::unique_ptr<GameData> there_;
    DifferenceModel* differences_ = nullptr;
    DifferenceList* list_ = nullptr;
    QLabel* intro_ = nullptr;
    QComboBox* shown_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* take_ = nullptr;
    QTimer* again_ = nullptr; // many changes of the records in a row compare once
};

} // namespace quilbo::mods

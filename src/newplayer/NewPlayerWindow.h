#pragma once

#include "model/GameEditor.h"
#include "ui/RecordFields.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace quilbo::ui {
class CurrentSquad;
}

namespace quilbo::newplayer {

// Entry of one new player, who gets the next free number and joins the main window's current
// squad. Create one per opening (on the stack) and exec() it; it keeps no data beyond its controls.
class NewPlayerWindow : public QDialog {
    Q_OBJECT
public:
    NewPlayerWindow(QWidget* owner, GameEditor& editor, ui::CurrentSquad& squad);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Controls {
        ui::PlayerFieldBoxes fields;
        QLabel* newNumber = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* help = nullptr;
    };
    void findControls();
    void createPlayer();
    void showHelp();
    // True when every number box holds a number and every statistic lies in its range.
    bool numbersInRange() const;

    GameEditor& editor_;
    ui::CurrentSquad& squad_;
    Controls controls_;
};

} // namespace quilbo::newplayer

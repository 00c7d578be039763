#pragma once

#include "model/GameData.h"
#include "ui/ControlTable.h"

#include <QDialog>

class QLineEdit;

namespace quilbo::ui {
class CurrentSquad;
}

namespace quilbo::newplayer {

// Entry of one new player, who gets the next free number and joins the main window's current
// squad. Create one per opening (on the stack) and exec() it; it keeps no data beyond its controls.
class NewPlayerWindow : public QDialog {
    Q_OBJECT
public:
    NewPlayerWindow(QWidget* owner, GameData& data, ui::CurrentSquad& squad);

    static std::span<const ui::ControlEntry> controls();
    static constexpr int kClientWidth = 6900;  // twips
    static constexpr int kClientHeight = 3675; // twips

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPlayer();
    void showHelp();

    GameData& data_;
    ui::CurrentSquad& squad_;
    QLineEdit* forenameBox_ = nullptr;
    QLineEdit* surnameBox_ = nullptr;
};

} // namespace quilbo::newplayer

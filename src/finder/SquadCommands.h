#pragma once

#include "model/GameData.h"
#include "ui/MainWindowLinks.h"

#include <QObject>
#include <functional>

class QWidget;

namespace quilbo::finder {

enum class FinderMode;

// The main window's four squad buttons: "Add New Player" (Command3), "Add Existing Player (s)"
// (Command1), "Replace Player" (Command4) and "Delete player" (Command2). They work on the current
// team and squad list that the main window exposes through CurrentSquad.
class SquadCommands : public QObject {
    Q_OBJECT
public:
    SquadCommands(GameData& data, ui::CurrentSquad& squad, QObject* parent = nullptr);

    // Opens the new-player window; run by "Add New Player" once the squad has room.
    std::function<void()> openNewPlayerWindow;

    // Connects the main window's buttons Command1 to Command4 to the commands.
    void attachTo(QWidget* mainWindow);

    void addNewPlayer();
    void addExistingPlayer();
    void replacePlayer();
    void deletePlayer();

private:
    bool refuseWhenSquadFull();
    void openFinder(FinderMode mode);

    GameData& data_;
    ui::CurrentSquad& squad_;
};

} // namespace quilbo::finder

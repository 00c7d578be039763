#pragma once

#include "model/GameEditor.h"
#include "ui/MainWindowLinks.h"

#include <functional>

namespace quilbo::mainwindow {

// The main window's four squad buttons: "Add New Player" (Command3), "Add Existing Player (s)"
// (Command1), "Replace Player" (Command4) and "Delete player" (Command2). They work on the current
// team and squad list that the main window exposes through CurrentSquad; the windows they open
// are the program's to say.
class SquadCommands {
public:
    SquadCommands(GameEditor& editor, ui::CurrentSquad& squad) : editor_(editor), squad_(squad) {}

    // Run once a command's own refusals have passed.
    std::function<void()> openNewPlayerWindow;
    std::function<void()> openFinderToAdd;
    std::function<void()> openFinderToReplace;

    void addNewPlayer();
    void addExistingPlayer();
    void replacePlayer();
    void deletePlayer();

private:
    bool refuseWhenSquadFull();

    GameEditor& editor_;
    ui::CurrentSquad& squad_;
};

} // namespace quilbo::mainwindow

/*
 * Carries out the squad buttons: each command first checks whether it can apply, and stops with a
 * message or silently if not. Adding and replacing then hand over to a window hook, while deleting
 * asks the user and changes the game through the editor. Only the two adding commands need a free
 * place in the squad.
 */
#include "SquadCommands.h"

#include "ui/Feedback.h"
#include "ui/SquadMessages.h"

#include <QCoreApplication>
#include <QWidget>

namespace quilbo::mainwindow {
namespace {

// A hook that was not set makes the command do nothing; calling an empty std::function would
// throw.
void run(const std::function<void()>& open) {
    if (open)
        open();
}

} // namespace

// Returns true once the user has been told, so the caller just stops.
bool SquadCommands::refuseWhenSquadFull() {
    if (!editor_.squadIsFull(squad_.currentTeamNumber()))
        return false;
    ui::showSquadFull(squad_.ownerWindow());
    return true;
}

void SquadCommands::addNewPlayer() {
    if (!refuseWhenSquadFull())
        run(openNewPlayerWindow);
}

void SquadCommands::addExistingPlayer() {
    if (!refuseWhenSquadFull())
        run(openFinderToAdd);
}

void SquadCommands::replacePlayer() {
    if (squad_.selectedMemberPosition() < 0) {
        ui::showInformation(
            squad_.ownerWindow(),
            QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Replace Player"),
            ui::noPlayerSelectedText());
        return;
    }
    run(openFinderToReplace);
}

void SquadCommands::deletePlayer() {
    const int position = squad_.selectedMemberPosition();
    if (position < 0) {
        ui::showInformation(
            squad_.ownerWindow(),
            QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Delete Player"),
            ui::noPlayerSelectedText());
        return;
    }
    const int teamNumber = squad_.currentTeamNumber();
    const int playerNumber = squad_.selectedMemberPlayerNumber();
    // Checked before the question, so that nobody confirms a deletion the editor would refuse.
    if (editor_.refusalToDelete(teamNumber, playerNumber) != GameEditor::Refusal::None)
        return;

    const PlayerRecord& player = *editor_.data().players.find(playerNumber);
    const QString question =
        QCoreApplication::translate("quilbo::mainwindow::MainWindow",
                                    "Are you sure you want to delete %1 %2 from %3 Squad ?")
            .arg(player.forename, player.surname, editor_.data().teams.find(teamNumber)->name);
    const auto answer = ui::showMessageBox(
        {.parent = squad_.ownerWindow(),
         .title = QCoreApplication::translate("quilbo::mainwindow::MainWindow", "Delete Player"),
         .text = question,
         .icon = QMessageBox::Critical,
         .buttons = QMessageBox::Yes | QMessageBox::No,
         .defaultButton = QMessageBox::Yes});
    if (answer != QMessageBox::Yes || !editor_.deleteMember(teamNumber, playerNumber))
        return;
    // Runs only after a successful deletion, so a refused one leaves list and selection alone.
    squad_.showCurrentTeamAgain();
    // Selects whoever moved up into the gap. With 15 rows, deleting position 4 selects position 4
    // again; deleting position 14 leaves 14 rows and selects nothing here.
    if (position < squad_.squadListSize())
        squad_.selectSquadMember(position);
}

} // namespace quilbo::mainwindow

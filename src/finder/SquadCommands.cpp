/*
 * The commands behind the main window's squad buttons. Both ways of adding first check that the
 * squad list has room, while replacing and deleting first check that a member is selected; a
 * command that fails its check tells the user and changes nothing. Adding an existing player and
 * replacing one share the finder window, opened in a different mode, whereas deletion is carried
 * out here on the game data, after which the main window is asked to show the team again.
 */
#include "SquadCommands.h"

#include "PlayerFinderWindow.h"
#include "model/SquadOperations.h"
#include "ui/Feedback.h"
#include "ui/SquadMessages.h"

#include <QAbstractButton>
#include <QWidget>

namespace quilbo::finder {

SquadCommands::SquadCommands(GameData& data, ui::CurrentSquad& squad, QObject* parent)
    : QObject(parent), data_(data), squad_(squad) {}

void SquadCommands::attachTo(QWidget* mainWindow) {
    const std::pair<const char*, void (SquadCommands::*)()> buttons[] = {
        {"Command3", &SquadCommands::addNewPlayer},
        {"Command1", &SquadCommands::addExistingPlayer},
        {"Command4", &SquadCommands::replacePlayer},
        {"Command2", &SquadCommands::deletePlayer},
    };
    for (const auto& [name, command] : buttons) {
        auto* button = mainWindow->findChild<QAbstractButton*>(QString::fromLatin1(name));
        // A name without a button in the window is passed over, and the other commands are still
        // connected.
        if (button)
            connect(button, &QAbstractButton::clicked, this, command);
    }
}

// Returns true when it has refused: the user has then been told, and the caller only has to stop.
bool SquadCommands::refuseWhenSquadFull() {
    if (squad_.squadListSize() < ui::kMaximumSquadSize)
        return false;
    ui::showSquadFull(squad_.ownerWindow());
    return true;
}

void SquadCommands::addNewPlayer() {
    if (refuseWhenSquadFull())
        return;
    // Calling an empty std::function would throw, so without a handler the command does nothing.
    if (openNewPlayerWindow)
        openNewPlayerWindow();
}

void SquadCommands::addExistingPlayer() {
    if (refuseWhenSquadFull())
        return;
    openFinder(FinderMode::Add);
}

void SquadCommands::replacePlayer() {
    if (squad_.selectedMemberPosition() < 0) {
        ui::showInformation(squad_.ownerWindow(), QStringLiteral("Replace Player"),
                            ui::noPlayerSelectedText());
        return;
    }
    openFinder(FinderMode::Replace);
}

void SquadCommands::openFinder(FinderMode mode) {
    PlayerFinderWindow finder(data_, squad_, mode, squad_.ownerWindow());
    finder.exec();
}

void SquadCommands::deletePlayer() {
    const int position = squad_.selectedMemberPosition();
    if (position < 0) {
        ui::showInformation(squad_.ownerWindow(), QStringLiteral("Delete Player"),
                            ui::noPlayerSelectedText());
        return;
    }
    TeamRecord* team = data_.teams.find(squad_.currentTeamNumber());
    const int playerNumber = squad_.selectedMemberPlayerNumber();
    // Number 0 stands for no player and is not looked up; the null pointer then ends the command
    // below, before the question uses player and team.
    PlayerRecord* player = playerNumber != 0 ? data_.players.find(playerNumber) : nullptr;
    // The member's slot is found by number: with gaps in the squad, list position and slot differ.
    const int slot = team ? slotOf(team->squad, playerNumber) : -1;
    if (!player || slot < 0)
        return;

    const QString question = QStringLiteral("Are you sure you want to delete ") + player->forename +
                             QStringLiteral(" ") + player->surname + QStringLiteral(" from ") +
                             team->name + QStringLiteral(" Squad ?");
    const auto answer = ui::showMessageBox({.parent = squad_.ownerWindow(),
                                            .title = QStringLiteral("Delete Player"),
                                            .text = question,
                                            .icon = QMessageBox::Critical,
                                            .buttons = QMessageBox::Yes | QMessageBox::No,
                                            .defaultButton = QMessageBox::Yes});
    if (answer != QMessageBox::Yes)
        return;

    // Only the link to the club is cleared; the player's record itself stays in the table.
    player->club = 0;
    removeSlotClosingGap(team->squad, slot);
    squad_.showCurrentTeamAgain();
    // The next member has moved up to the deleted one's position and is selected. If position 4
    // was the last of five rows, four are left, 4 < 4 fails and no row is selected here.
    if (position < squad_.squadListSize())
        squad_.selectSquadMember(position);
}

} // namespace quilbo::finder

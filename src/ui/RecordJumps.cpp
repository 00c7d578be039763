/*
 * Tries the jump to a team and puts up a message only when the jump is refused, with the team's
 * number and country code in it.
 */
#include "RecordJumps.h"

#include "Feedback.h"
#include "model/GameData.h"

#include <QCoreApplication>

namespace quilbo::ui {

void showTeamOrTellWhy(QWidget* parent, const QString& title, const RecordJumps& jumps,
                       const GameData& data, int team) {
    const TeamRecord* record = data.teams.find(team);
    // The order matters: a number without a record ends here silently, before `showTeam` is
    // called. `showTeam` must hold a function by then, as calling an empty std::function throws.
    if (!record || jumps.showTeam(team))
        return;
    // One argument call, so that a name holding "%1" is shown as it is.
    const QString text =
        record->name.isEmpty()
            ? QCoreApplication::translate("quilbo::ui::RecordJumps",
                                          "Team %1 cannot be shown in the team browser: its home "
                                          "country code %2 belongs to no country group. Nothing "
                                          "was changed.")
                  .arg(QString::number(team), QString::number(record->homeCountry))
            : QCoreApplication::translate("quilbo::ui::RecordJumps",
                                          "Team %1 (%2) cannot be shown in the team browser: its "
                                          "home country code %3 belongs to no country group. "
                                          "Nothing was changed.")
                  .arg(QString::number(team), record->name, QString::number(record->homeCountry));
    // An unnamed team 12 reads "Team 12 cannot be shown", a named one "Team 12 (Lions) cannot be
    // shown", so no empty brackets appear.
    showInformation(parent, title, text);
}

} // namespace quilbo::ui

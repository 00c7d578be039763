#pragma once

#include "Feedback.h"
#include "model/Records.h"

#include <QCoreApplication>
#include <QString>

namespace quilbo::ui {

// The messages that the main window's squad commands, the finder and the new-player window share.
inline void showSquadFull(QWidget* parent) {
    showInformation(
        parent, QCoreApplication::translate("quilbo::ui::SquadMessages", "Maximum Players"),
        QCoreApplication::translate("quilbo::ui::SquadMessages",
                                    "You already have the maximum of %1 players in the squad.")
            .arg(kSquadSlots));
}

inline QString noPlayerSelectedText() {
    return QCoreApplication::translate("quilbo::ui::SquadMessages", "No Player Selected");
}

} // namespace quilbo::ui

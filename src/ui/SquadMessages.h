#pragma once

#include "Feedback.h"

#include <QString>

namespace quilbo::ui {

// The squad limit and the messages that the main window's squad commands, the finder and the
// new-player window share.
inline constexpr int kMaximumSquadSize = 20;

inline void showSquadFull(QWidget* parent) {
    showInformation(parent, QStringLiteral("Maximum Players"),
                    QStringLiteral("You already have the maximum of 20 players in the squad."));
}

inline QString noPlayerSelectedText() {
    return QStringLiteral("No Player Selected");
}

} // namespace quilbo::ui

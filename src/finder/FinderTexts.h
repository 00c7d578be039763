#pragma once

#include <QString>

namespace quilbo::finder {

// Texts shown both by the main window's squad commands and by the finder.
inline QString maximumPlayersTitle() {
    return QStringLiteral("Maximum Players");
}
inline QString maximumPlayersText() {
    return QStringLiteral("You already have the maximum of 20 players in the squad.");
}
inline QString noPlayerSelectedText() {
    return QStringLiteral("No Player Selected");
}

inline constexpr int kMaximumSquadSize = 20;

} // namespace quilbo::finder

#pragma once

// The two game files: their names, their size limit and the lengths of their records. Reading
// them is GameLoad.h, their bytes from the tables GameBytes.h, the safe save GameSave.h, the
// messages about a load LoadMessages.h.

#include <QString>
#include <QtGlobal>

namespace quilbo {

inline const QString kPlayersFileName = QStringLiteral("players.dat");
inline const QString kTeamsFileName = QStringLiteral("teams.dat");
// A full game is about 250 KB; a larger file than this is refused unread, and never written.
inline constexpr qint64 kGameFileSizeLimit = 16 * 1024 * 1024;

inline constexpr int kPlayerRecordLines = 21;
inline constexpr int kTeamRecordLines = 30;
inline constexpr int kTeamsEndMarkerLines = 20;

} // namespace quilbo

#pragma once

#include "model/GameData.h"

#include <QString>
#include <memory>

namespace quilbo {

// The names a save uses beside the two files while it runs: players.dat.new and teams.dat.new,
// players.dat.old (to undo the replacement of players.dat when that of teams.dat fails) and the
// commit marker, present from the moment both new files are complete until both are in place.
inline const QString kNewFileSuffix = QStringLiteral(".new");
inline const QString kOldFileSuffix = QStringLiteral(".old");
inline const QString kSaveMarkerName = QStringLiteral("save.commit");

// Opens the game in `directory`, the one way start-up, the Options window and quilbo-data open a
// game: first finishes a save there that was interrupted after its commit marker, or removes what
// one left before it, then loads both files into fresh tables. The game's loadReport tells what
// was read, what was left out and what was done about an interrupted save; its first save keeps a
// backup of the files it replaces. The directory is used as given, for the paths and the title.
std::unique_ptr<GameData> openGameDirectory(const QString& directory);

// The recovery on its own: what it did, for the user (empty when there was nothing to do), and
// whether a save it found committed could not be finished.
struct Recovery {
    QString note;
    bool failed = false;
};
Recovery recoverInterruptedSave(const QString& directory);

} // namespace quilbo

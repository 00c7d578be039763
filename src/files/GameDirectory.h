#pragma once

#include "FolderLocks.h"
#include "OpenedGame.h"
#include "model/GameData.h"

#include <QString>
#include <memory>

namespace quilbo {

// Opens the game in `directory`, the one way start-up, the Options window and quilbo-data open a
// game: first finishes a save there that was interrupted after its commit, or clears what one
// left before it (holding the folder's save lock, or `heldLock` when the caller holds it), then
// loads both files into fresh tables; a save that replaced a file while it was read has the load
// made again once it is done. The game's loadReport tells what was read, what was left out and
// what was done about an interrupted save; `opened` becomes this opening: the files as read, and
// a backup before its first save. The directory is used as given, for the paths and the title.
std::unique_ptr<GameData> openGameDirectory(const QString& directory, OpenedGame& opened,
                                            const SaveLock* heldLock = nullptr);

// The recovery on its own, holding the save lock (or `heldLock`), for the saves whose journal
// (SaveJournal.h) is in the folder: what it did, for the user in one line that names the files
// (empty when there was nothing to do), and whether a save it found committed could not be
// finished (or the lock could not be had).
struct Recovery {
    QString note;
    bool failed = false;
};
Recovery recoverInterruptedSave(const QString& directory, const SaveLock* heldLock = nullptr);

} // namespace quilbo

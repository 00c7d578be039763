#pragma once

#include "GameLoad.h"
#include "model/GameData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace quilbo {

// What the files layer keeps about one opening of a game folder, beside its records: how the two
// files were when this program last read or wrote them, and what the save has settled for this
// opening. The editor and quilbo-data hold one for the game they have open; another opening
// replaces it.
struct OpenedGame {
    // The files as last read or written; none for a game that was not read from its folder (one
    // made in memory), whose save does not look for changes on disk.
    std::optional<FilesRead> onDisk;
    // The first save after the game is opened keeps the files it replaces in backups/.
    bool backupBeforeNextSave = false;
    // The user agreed to save without what the load left out; the same opening does not ask again.
    bool droppingConfirmed = false;
    // The user agreed to save without a backup when none could be made.
    bool savingWithoutBackup = false;
    // The user agreed to write over the files in place, since their folder cannot be written.
    bool savingInPlace = false;
};

// The stamps of the two files of `data` as they are on disk now (read and hashed); a file that is
// not there, or cannot be read, has no stamp (identity.exists false).
FilesRead stampsOnDisk(const GameData& data);

// A game file that is no longer what the opening last read or wrote.
struct DiskChange {
    QString fileName; // players.dat or teams.dat
    bool removed = false;
    QDateTime modified; // when it was changed, when it is there
};
// The files of `data` that changed on disk since; empty when none did, or when the opening knows
// nothing of the disk. A file with new times but the same bytes has not changed: its stamp is
// taken as the opening's.
QList<DiskChange> changesOnDisk(const GameData& data, OpenedGame& opened);

} // namespace quilbo

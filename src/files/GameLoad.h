#pragma once

#include "FileStamp.h"
#include "GameFiles.h"
#include "model/GameData.h"

#include <QByteArray>

namespace quilbo {

// What a load read of each file, to tell later whether the file on disk is still the one read.
struct FilesRead {
    FileStamp players;
    FileStamp teams;
};

// Reads players.dat, then teams.dat, from the paths in `data` into its tables. Entries the files
// do not mention keep their contents. When either file cannot be read (no file, a folder, a
// pipe or device, larger than kGameFileSizeLimit), nothing is loaded from either and the tables
// stay untouched; the report says which file failed and why. `read`, when given, gets the stamps
// of the two files as they were read. Opening a game directory goes through openGameDirectory,
// which also finishes an interrupted save first.
LoadReport LoadGameFiles(GameData& data, FilesRead* read = nullptr);

// The same load from file contents already in memory. A UTF-8 byte-order mark at the start of
// either file is skipped.
LoadReport loadGameFromBytes(GameData& data, const QByteArray& playersBytes,
                             const QByteArray& teamsBytes);

} // namespace quilbo

#pragma once

#include "model/GameData.h"

#include <QByteArray>
#include <QString>

namespace quilbo {

// The exact bytes of players.dat and teams.dat that the tables give, as a save writes them; an
// error text instead when a name cannot be written.
struct FileBytes {
    QByteArray bytes;
    QString error;
};
FileBytes playersFileBytes(const GameData& data);
FileBytes teamsFileBytes(const GameData& data);

} // namespace quilbo

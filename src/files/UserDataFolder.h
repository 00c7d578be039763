#pragma once

#include <QString>

namespace quilbo {

// The folder of one game folder inside the user's data folder: the editor's AppDataLocation
// ("~/.local/share/quilbo-editor", the same for quilbo-data), then the game folder's whole path as
// one name ("%2Fsrv%2Fgames%2Fquilbo"). A game folder that cannot be written keeps its save lock
// and the backups of its saves in place here. Not created here.
QString userDataFolderFor(const QString& gameFolder);

} // namespace quilbo

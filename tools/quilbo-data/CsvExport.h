#pragma once

#include "model/GameData.h"

#include <QByteArray>
#include <QString>

namespace quilbo::datatool {

// One CSV field: quoted, with its quotation marks doubled, when it holds a comma, a quotation
// mark or a line break.
QString csvField(const QString& text);

// UTF-8 CSV with a header row and CR LF line ends. Players 1 to the highest player number, each
// code followed by the text the editor shows for it and the club by its team's name.
QByteArray playersCsv(const GameData& data);
// Teams 1 to the last team loaded, the squad as twenty columns.
QByteArray teamsCsv(const GameData& data);

} // namespace quilbo::datatool

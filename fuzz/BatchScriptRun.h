#pragma once

// The property the batch script fuzzer checks, shared with the regression test that replays its
// corpus and every input it ever found fault with.

#include "model/GameData.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace quilbo::fuzz {

// The game the scripts run on: a small invented one, always the same.
std::unique_ptr<GameData> batchFuzzBaseGame();

// Decodes, parses and runs the script on `base` twice with one seed. Empty when both runs agree;
// a refused script names only lines and columns it has, and leaves no result; an accepted one
// changes no record's number, club or squad and no counter, leaves every name one the game's
// files can hold, and its changes applied to `base` as a patch give its result. Otherwise what
// went wrong.
QString batchScriptFault(const GameData& base, const QByteArray& script);

} // namespace quilbo::fuzz

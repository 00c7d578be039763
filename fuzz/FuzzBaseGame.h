#pragma once

#include "model/GameData.h"

#include <memory>

namespace quilbo::fuzz {

// The game the fuzz targets import into, patch and merge: twelve players, ten of them in three
// teams, every field filled; always the same.
std::unique_ptr<GameData> fuzzBaseGame();

} // namespace quilbo::fuzz

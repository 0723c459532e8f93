#pragma once

#include <string>

#include "content/data/DataFile.h"

class Game;

namespace content {

inline constexpr const char* kGameDataFile = "game.json";

// Fills the tuning fields of the run from data/game.json; throws DataFileError naming
// the key at fault (and changes nothing) when the file is not sound.
void loadGameData(Game& game, const std::string& directory = DataFile::defaultDirectory());

}  // namespace content

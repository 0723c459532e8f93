#pragma once

#include <string>

#include "content/data/DataFile.h"

namespace content {

// Reads and checks every game data file of `directory` as the scenes will, so that a
// broken one stops the program at its start, not when the player first needs it.
// Throws DataFileError naming the file and the key.
void checkGameData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content

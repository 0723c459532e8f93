#pragma once

#include <string>

// Finds the shipped data files (an explicit folder, SKARVEL_GAME_DATA, beside the
// installed program, the build tree) and makes them the default for every loader.
// False, after saying where it looked, when none holds them.
bool useGameDataDirectory(const std::string& explicitFolder);

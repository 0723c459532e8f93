#pragma once

#include <string>
#include <vector>

namespace content {

// Where the shipped data files are: an installed game keeps them beside its executable
// (`<prefix>/share/skarvel` for `<prefix>/bin/skarvel`), a development build in the
// source tree. A folder counts when it holds the marker file.
struct GameDataSearch {
  std::string found;               // empty when no candidate held the data
  std::vector<std::string> tried;  // in the order they were looked at
};

inline constexpr const char* kGameDataMarker = "game.json";

// With an explicit folder (an option or an environment variable) only that one is
// looked at; otherwise the installed location relative to `executablePath`, then the
// build tree's.
GameDataSearch locateGameData(const std::string& explicitFolder, const std::string& executablePath);

// One line for a player: what is missing and everywhere it was looked for.
std::string describeMissingGameData(const GameDataSearch& search);

}  // namespace content

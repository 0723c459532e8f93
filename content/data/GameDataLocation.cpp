/*
 * Builds an ordered list of candidate folders, stops at the first that holds the marker file, and
 * keeps each folder tried so that a failure can be explained.
 */
#include "content/data/GameDataLocation.h"

#include <filesystem>
#include <system_error>

#include "content/data/DataFile.h"

namespace content {
namespace {

bool holdsGameData(const std::filesystem::path& folder) {
  // With an error_code, a folder that cannot be examined counts as not holding the data instead of
  // throwing, so the search goes on.
  std::error_code error;
  return std::filesystem::is_regular_file(folder / kGameDataMarker, error);
}

}  // namespace

GameDataSearch locateGameData(const std::string& explicitFolder, const std::string& executablePath) {
  std::vector<std::filesystem::path> candidates;
  if (!explicitFolder.empty()) {
    candidates.emplace_back(explicitFolder);
  } else {
    if (!executablePath.empty()) {
      candidates.push_back(std::filesystem::path(executablePath).parent_path() / ".." / "share" / "skarvel");
    }
    candidates.emplace_back(DataFile::buildTreeDirectory());
  }
  GameDataSearch search;
  for (const auto& candidate : candidates) {
    // Takes out the ".." of the installed path: "/usr/bin/../share/skarvel" is shown and returned
    // as "/usr/share/skarvel".
    const std::string shown = candidate.lexically_normal().string();
    search.tried.push_back(shown);
    if (holdsGameData(candidate)) {
      search.found = shown;
      break;
    }
  }
  return search;
}

std::string describeMissingGameData(const GameDataSearch& search) {
  std::string text = std::string("cannot find the game's data files (") + kGameDataMarker + "); looked in ";
  for (std::size_t i = 0; i < search.tried.size(); ++i) text += (i ? ", " : "") + search.tried[i];
  return text + ". Point --game-data or SKARVEL_GAME_DATA at the folder that holds them.";
}

}  // namespace content

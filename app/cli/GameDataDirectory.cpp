/*
 * Picks the folder to ask for, the explicit one before the environment's, and lets the search
 * decide; the loaders' default directory changes only when the search finds something.
 */
#include "app/cli/GameDataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "content/data/DataFile.h"
#include "content/data/GameDataLocation.h"
#include "engine/platform/Log.h"

bool useGameDataDirectory(const std::string& explicitFolder) {
  std::string folder = explicitFolder;
  if (folder.empty()) {
    const char* fromEnvironment = std::getenv("SKARVEL_GAME_DATA");
    // getenv gives null for an unset variable, which a std::string must not be assigned.
    if (fromEnvironment) folder = fromEnvironment;
  }
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link only leaves the executable's path empty; the search still runs.
  const content::GameDataSearch search = content::locateGameData(folder, error ? std::string() : executable.string());
  if (search.found.empty()) {
    std::cerr << "skarvel: " << content::describeMissingGameData(search) << "\n";
    return false;
  }
  content::DataFile::setDefaultDirectory(search.found);
  engine::log::info("Game data: " + search.found);
  return true;
}

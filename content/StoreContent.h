#pragma once

#include <string>

#include "content/data/DataFile.h"
#include "engine/core/GameObject.h"
#include "game/market/Store.h"

namespace content {

// The store's configuration file in the data folder.
inline constexpr const char* kStoreDataFile = "store.json";

// Adds the game's store to `holder`, configured from store.json in `dataDirectory`:
// the progress file's name and check value, the coins, the fourteen cars with their
// prices and which are owned from the start, and the three upgrade lines of each car.
// Call it inside a scene or template build, where the store's creation hooks run
// after the build, once its configuration is in place. Throws DataFileError (and adds
// nothing) when the file is not sound.
// The name of the progress file in the data directory, as store.json gives it. Throws
// DataFileError when the file is not sound.
std::string progressFileName(const std::string& dataDirectory = DataFile::defaultDirectory());

// Reads and checks store.json as addStore does, making nothing; throws DataFileError.
void checkStoreData(const std::string& dataDirectory = DataFile::defaultDirectory());

Market::Store& addStore(engine::GameObject& holder, const std::string& dataDirectory = DataFile::defaultDirectory());

}  // namespace content

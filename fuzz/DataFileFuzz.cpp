// Feeds arbitrary data files to the loaders that check them at start. The first byte
// picks the file (camera, cars, game, hud, road, store, traffic, privacy); the rest is its
// text. A file is either taken or refused with a DataFileError naming the file, never
// a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "content/StoreContent.h"
#include "content/data/DataFile.h"
#include "content/data/HudLayout.h"
#include "content/launch/PrivacyData.h"
#include "content/run/GameData.h"
#include "content/traffic/TrafficData.h"
#include "content/vehicles/CarData.h"
#include "content/world/CameraData.h"
#include "content/world/RoadData.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"
#include "game/run/Game.h"
#include "tests/support/TestRuntime.h"

namespace {
// Set up once in LLVMFuzzerInitialize and reused by every input, so each input has to leave the
// world and the folder ready for the next.
testing_support::TestRuntime* runtime = nullptr;
testing_support::TempDir* dataFolder = nullptr;
Game* game = nullptr;

// The store is read while an object is being built, so this loader needs a template and a world.
// The builder notes its root in holder, because when addStore throws, instantiate returns nothing
// that could be destroyed.
void loadStore(const std::string& folder) {
  engine::GameObject* holder = nullptr;
  const auto recipe = engine::makeTemplate("Store", [&](engine::GameObject& root) {
    holder = &root;
    content::addStore(root, folder);
  });
  try {
    runtime->world().instantiate(*recipe);
  } catch (...) {
    // The holder stays null if the failure came before the builder ran. Cleaning up before the
    // rethrow keeps half-built stores from piling up over many inputs.
    if (holder) runtime->world().destroy(*holder);
    runtime->world().endFrame();
    throw;
  }
  runtime->world().destroy(*holder);
  runtime->world().endFrame();
}

struct Loader {
  const char* file;
  std::function<void(const std::string& folder)> load;
};

// The position in this table is what the first input byte selects, so reordering or inserting
// entries changes the meaning of inputs already saved. With eight entries, a first byte of 10
// picks index 2, game.json.
const Loader kLoaders[] = {
    {"camera.json", [](const std::string& folder) { content::loadCameraData(folder); }},
    {"cars.json", [](const std::string& folder) { content::loadCarData(folder); }},
    {"game.json", [](const std::string& folder) { content::loadGameData(*game, folder); }},
    {"hud.json", [](const std::string& folder) { content::loadHudLayout(folder); }},
    {"road.json", [](const std::string& folder) { content::loadRoadData(folder); }},
    {"store.json", loadStore},
    {"traffic.json", [](const std::string& folder) { content::loadTrafficData(folder); }},
    {"privacy.json", [](const std::string& folder) { content::loadPrivacyData(folder); }},
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  runtime = new testing_support::TestRuntime();
  dataFolder = new testing_support::TempDir();
  // loadGameData fills an existing Game, so one is kept for all inputs that pick game.json.
  game = &runtime->world().createObject("Game").addComponent<Game>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is nothing to pick a loader with, and size - 1 below would wrap
  // around.
  if (size == 0) return 0;
  const Loader& loader = kLoaders[data[0] % std::size(kLoaders)];
  const std::string path = engine::files::join(dataFolder->path(), loader.file);
  fuzz_support::writeFile(path, fuzz_support::textOf(data + 1, size - 1));
  try {
    loader.load(dataFolder->path());
  } catch (const content::DataFileError& error) {
    if (std::string(error.what()).rfind(path + ": ", 0) != 0) __builtin_trap();  // names the file
  }
  // Emptied after each input, so that the next loader finds no file but its own.
  fuzz_support::empty(dataFolder->path());
  return 0;
}

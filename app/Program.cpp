#include "app/Program.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "app/Autopilot.h"
#include "app/ControlLocator.h"
#include "app/DesktopHost.h"
#include "app/InputScript.h"
#include "app/RunChoices.h"
#include "app/RunLimit.h"
#include "app/RunSummary.h"
#include "content/DataFile.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "services/DesktopServices.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool runEnded() {
  const Game* game = engine::world().findComponent<Game>("Game");
  return game && game->getGameState() == eGameState::end;
}

bool writeSummary(const LaunchOptions& options, const RunFacts& facts) {
  if (options.summary.empty()) return true;
  const std::string text = runSummary(facts).dump(2) + "\n";
  if (options.summary == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::string error;
  if (engine::files::writeAtomically(options.summary, text, &error)) return true;
  std::cerr << "skarvel: cannot write the summary " << options.summary << ": " << error << "\n";
  return false;
}

// Ends the runtime and tells whether the player's progress and settings are on disk.
bool storedEverything(engine::Runtime& runtime) {
  // Asked before the end: the store goes with the world.
  const Market::Store* store = Market::Store::Instance();
  const bool progress = !store || !store->lastSaveFailed();
  const bool settings = runtime.finish();
  if (!progress) std::cerr << "skarvel: the progress could not be saved (the log says why)\n";
  if (!settings) std::cerr << "skarvel: the settings could not be saved (the log says why)\n";
  return progress && settings;
}

}  // namespace

int runProgram(const LaunchOptions& options) {
  if (!options.logFile.empty() && !engine::log::openFile(options.logFile)) {
    std::cerr << "skarvel: cannot open the log file " << options.logFile << "\n";
    return 2;
  }
  // Held for the whole program, before anything reads the directory: a second program
  // on the same player's data would overwrite this one's progress with its own.
  const std::string dataDir = engine::Application::resolveDataDirectory(options.dataDir);
  engine::files::makeDirectories(dataDir);
  const engine::DirectoryLock dataDirLock(dataDir);
  if (dataDirLock.outcome() == engine::DirectoryLock::Outcome::InUse) {
    std::cerr << "skarvel: the data directory is in use: " << dataDir
              << " (another skarvel program is running on it)\n";
    engine::log::closeFile();
    return kExitDataDirectoryInUse;
  }
  if (dataDirLock.outcome() == engine::DirectoryLock::Outcome::Unavailable) {
    engine::log::error("The data directory cannot be locked: " + dataDirLock.problem());
  }
  engine::Runtime::Options runtimeOptions;
  runtimeOptions.seed = options.seed;
  runtimeOptions.dataDir = dataDir;
  runtimeOptions.offline = options.offline;
  runtimeOptions.headless = options.headless;
  engine::Runtime runtime(runtimeOptions);
  // Made after the runtime and gone before it: the services post to its main thread.
  std::string serviceError;
  const auto platformServices = services::DesktopServices::create(
      {runtime.application().persistentDataPath(), options.adsServer, options.remoteConfig}, &serviceError);
  if (!platformServices) {
    std::cerr << "skarvel: " << serviceError << "\n";
    engine::log::closeFile();
    return 2;
  }

  int code = 0;
  try {
    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) script.emplace(loadInputScript(options.script), locateControl);

    content::registerScenes();
    runtime.world().loadScene(content::firstSceneName());
    runtime.world().endFrame();  // the first scene is there before the first frame
    RunFacts facts;
    facts.seed = options.seed;
    if (!options.scene.empty()) {
      const std::optional<std::string> scene = applyRunChoices(options);
      if (!scene) {
        std::cerr << "skarvel: there is no scene " << options.scene << "\n";
        engine::log::closeFile();
        return 2;
      }
      facts.scene = *scene;
      runtime.world().loadScene(*scene);
      runtime.world().endFrame();
    }

    if (!options.headless) {
      // The player closes full-screen ads with the overlay's button; they never close themselves.
      platformServices->adNetwork().settings().autoClose = false;
      code = runDesktop(runtime, options, &platformServices->adNetwork());
    } else {
      Autopilot autopilot;
      const std::int64_t limit = headlessFrameLimit(options);
      for (std::int64_t frame = 0; frame < limit; ++frame) {
        if (options.autopilot) autopilot.apply(runtime.input());
        if (script) script->apply(static_cast<double>(frame) * kHeadlessFrame, runtime.input());
        runtime.frame(kHeadlessFrame);
        if (runtime.application().quitRequested()) break;
        if (runEnded()) break;
      }
      facts.missedControls = script ? script->missedControls() : 0;
    }
    facts.frames = static_cast<std::int64_t>(runtime.time().frameCount());
    facts.seconds =
        options.headless ? static_cast<double>(facts.frames) * kHeadlessFrame : runtime.time().unscaledTime();
    if (!writeSummary(options, facts)) code = 2;
    if (!storedEverything(runtime) && code == 0) code = kExitNotSaved;
  } catch (const content::DataFileError& error) {
    // A broken data file is a broken installation: say which file and key, then stop.
    std::cerr << "skarvel: " << error.what() << "\n";
    engine::log::closeFile();
    return 1;
  } catch (const InputScriptError& error) {
    std::cerr << "skarvel: " << error.what() << "\n";
    engine::log::closeFile();
    return 2;
  }
  engine::log::closeFile();
  return code;
}

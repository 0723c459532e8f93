#include "app/Program.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "app/Autopilot.h"
#include "app/ControlLocator.h"
#include "app/DesktopHost.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/LeaderboardFacts.h"
#include "app/ReplaySession.h"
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
#include "engine/platform/MainThreadQueue.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "services/DesktopServices.h"
#include "services/LocalLeaderboardService.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool runEnded() {
  const Game* game = engine::world().findComponent<Game>("Game");
  return game && game->getGameState() == eGameState::end;
}

// Notes each scene as it is built, reloads of the same one included.
class SceneLog {
 public:
  explicit SceneLog(std::vector<std::string>& scenes) : scenes_(scenes) { note(); }
  void note() {
    const engine::World& world = engine::world();
    if (world.sceneLoadCount() == seen_) return;
    seen_ = world.sceneLoadCount();
    scenes_.push_back(world.activeSceneName());
  }

 private:
  std::vector<std::string>& scenes_;
  std::uint64_t seen_ = 0;
};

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

int runProgram(const LaunchOptions& given, const WindowLoop& window) {
  // A replay brings its own run choices and plays on a scratch copy of the recorded data.
  std::optional<ReplaySession> replay;
  try {
    if (!given.replay.empty()) replay.emplace(given.replay);
  } catch (const ReplayFileError& error) {
    std::cerr << "skarvel: " << error.what() << "\n";
    return 2;
  }
  const LaunchOptions options = replay ? replay->launchOptions(given) : given;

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
  std::unique_ptr<InputRecorder> recorder;
  if (!options.record.empty()) {
    std::string why;
    recorder = InputRecorder::open(options, runtime, &why);
    if (!recorder) {
      std::cerr << "skarvel: " << why << "\n";
      engine::log::closeFile();
      return 2;
    }
  }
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
    if (!options.script.empty()) {
      script.emplace(loadInputScript(options.script), locateControl,
                     [&runtime] { return runtime.world().activeSceneName(); });
    }

    content::registerScenes();
    runtime.world().loadScene(content::firstSceneName());
    runtime.world().endFrame();  // the first scene is there before the first frame
    RunFacts facts;
    facts.seed = options.seed;
    SceneLog scenes(facts.scenes);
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
      scenes.note();
    }

    if (replay) {
      replay->play(runtime, platformServices->adNetwork(), options);
    } else if (!options.headless) {
      // The player closes full-screen ads with the overlay's button; they never close themselves.
      platformServices->adNetwork().settings().autoClose = false;
      code = window ? window(runtime, recorder.get())
                    : runDesktop(runtime, options, &platformServices->adNetwork(), recorder.get(),
                                 &platformServices->leaderboards());
    } else {
      Autopilot autopilot(options.autopilotRevive);
      const std::int64_t limit = headlessFrameLimit(options);
      for (std::int64_t frame = 0; frame < limit; ++frame) {
        if (options.autopilot) autopilot.apply(runtime.input());
        if (script) script->apply(static_cast<double>(frame) * kHeadlessFrame, runtime.input());
        if (script && (script->quitRequested() || script->failure())) break;
        runtime.frame(kHeadlessFrame);
        scenes.note();
        if (runtime.application().quitRequested()) break;
        if (!script && runEnded()) break;  // a script goes on through the screens after the run
      }
      facts.missedControls = script ? script->missedControls() : 0;
      // A run that ends signed out reports once its sign-ins are answered, answers
      // queued for a frame that will not come: let them land before the program stops.
      for (int round = 0; round < 2 && platformServices->leaderboards().signInsInFlight() > 0; ++round) {
        runtime.mainThread().runPending();
      }
      if (script && script->failure()) {
        std::cerr << "skarvel: " << options.script << " " << *script->failure() << "; stopping\n";
        code = kExitScriptWaitRanOut;
      }
    }
    facts.leaderboardOpened = platformServices->leaderboards().timesShown();
    facts.leaderboards = leaderboardBests(platformServices->leaderboards());
    facts.frames = static_cast<std::int64_t>(runtime.time().frameCount());
    facts.seconds = options.headless && !replay ? static_cast<double>(facts.frames) * kHeadlessFrame
                                                : runtime.time().unscaledTime();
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

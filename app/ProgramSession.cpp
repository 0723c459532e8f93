#include "app/ProgramSession.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "app/ControlLocator.h"
#include "app/Program.h"
#include "app/ScriptKeys.h"
#include "app/cli/OutputGuard.h"
#include "app/cli/StartingScene.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/RecordedHttp.h"
#include "app/replay/ReplaySession.h"
#include "app/summary/LeaderboardFacts.h"
#include "app/summary/ReportedScores.h"
#include "content/GameDataCheck.h"
#include "content/Scenes.h"
#include "content/StoreContent.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PrintableText.h"
#include "game/ads/AdsServerAddress.h"
#include "game/market/Store.h"
#include "services/DesktopServices.h"
#include "services/LocalLeaderboardService.h"
#include "services/OnlineLeaderboardService.h"
#include "services/interfaces/ServiceLocator.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr const char* kLeaderboardServerKey = "LeaderboardServer";
// About five hours of play: a run sent to the online boards is recorded in memory.
constexpr std::uintmax_t kInMemoryRecording = 32u << 20;
// A program that ends waits this long for a run on its way; else it waits on disk.
constexpr auto kSubmissionWait = std::chrono::seconds(5);

// The online boards' server: the command line's, kept for the next starts, else the
// one kept; none for a replay, whatever its copied preferences say, so that re-playing
// a run never sends one.
std::string onlineBoardsServer(const LaunchOptions& options, bool replay, engine::Preferences& preferences) {
  if (replay) return "";
  std::string server = options.leaderboardServer;
  if (!server.empty()) {
    preferences.setString(kLeaderboardServerKey, server);
  } else {
    server = preferences.getString(kLeaderboardServerKey);
    if (!server.empty() && !AdsServerAddress::IsValid(server)) {
      engine::log::error("Online boards: the preference " + std::string(kLeaderboardServerKey) +
                         " is no http(s) address; the boards stay local");
      return "";
    }
  }
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server;
}

nlohmann::ordered_json onlineBoardsFacts(const services::OnlineLeaderboardService* online) {
  if (!online) return nullptr;
  return {{"server", online->server()},
          {"sent", online->sent()},
          {"waiting", online->waitingSubmissions()},
          {"refused", online->refused()}};
}

bool writeSummary(const LaunchOptions& options, const RunFacts& facts) {
  if (options.summary.empty()) return true;
  const std::string text = runSummary(facts).dump(2) + "\n";
  if (options.summary == "-") {
    std::cout << text << std::flush;
    return true;
  }
  // A device or a pipe (/dev/null, a shell's process substitution) is written to; a
  // file put in its place would replace the device for every program of the machine.
  std::error_code ignored;
  const auto type = std::filesystem::status(options.summary, ignored).type();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
      type != std::filesystem::file_type::none) {
    std::ofstream out(options.summary, std::ios::binary);
    if (out << text << std::flush) return true;
    std::cerr << "skarvel: cannot write the summary " << options.summary << "\n";
    return false;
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
  // Called even when the progress failed, so the settings are still stored and both messages can
  // appear.
  const bool settings = runtime.finish();
  if (!progress) std::cerr << "skarvel: the progress could not be saved (the log says why)\n";
  if (!settings) std::cerr << "skarvel: the settings could not be saved (the log says why)\n";
  return progress && settings;
}

// A replay answers from its recording and never reaches the network; a recording
// keeps every answer the game is handed.
std::function<std::shared_ptr<services::IHttpClient>(std::shared_ptr<services::IHttpClient>)> httpOfSession(
    const ReplaySession* replay, InputRecorder* recorder) {
  if (replay) return [http = replay->http()](std::shared_ptr<services::IHttpClient>) { return http; };
  if (!recorder) return nullptr;
  return [recorder](std::shared_ptr<services::IHttpClient> platform) {
    return std::make_shared<RecordingHttpClient>(
        std::move(platform), [recorder](const RecordedAnswer& answer) { recorder->answered(answer); });
  };
}

}  // namespace

std::unique_ptr<ProgramSession> ProgramSession::start(const LaunchOptions& given, int* exitCode) {
  std::unique_ptr<ProgramSession> session(new ProgramSession);
  const auto refuse = [exitCode](int code) {
    engine::log::closeFile();
    *exitCode = code;
    return nullptr;
  };
  // A replay brings its own run choices and plays on a scratch copy of the recorded data.
  try {
    if (!given.replay.empty()) session->replay_ = std::make_unique<ReplaySession>(given.replay);
  } catch (const ReplayFileError& error) {
    std::cerr << "skarvel: " << error.what() << "\n";
    *exitCode = 2;
    return nullptr;
  }
  if (session->replay_ && !session->replay_->recording().cutWarning.empty())
    std::cerr << "skarvel: warning: " << session->replay_->recording().cutWarning << "\n";
  session->options_ = session->replay_ ? session->replay_->launchOptions(given) : given;
  const LaunchOptions& options = session->options_;

  // A broken installation stops here, not when the player first reaches what it breaks.
  content::checkGameData();
  // Before any output is opened: a log, summary or recording pointed at the player's
  // progress would write over it, even before the store has read it.
  const std::string dataDir = engine::Application::resolveDataDirectory(options.dataDir);
  OutputGuard guard =
      OutputGuard::of(options, dataDir, content::progressFileName(), content::DataFile::defaultDirectory());
  // A replay plays on a scratch copy; the player's own directory stays guarded.
  if (session->replay_) guard.dataDirectories.push_back(engine::Application::resolveDataDirectory(given.dataDir));
  if (const std::string clash = guard.clash(options); !clash.empty()) {
    std::cerr << "skarvel: " << clash << "\n";
    *exitCode = 2;
    return nullptr;
  }
  if (!options.logFile.empty() && !engine::log::openFile(options.logFile)) {
    std::cerr << "skarvel: cannot open the log file " << options.logFile << "\n";
    *exitCode = 2;
    return nullptr;
  }
  // Held for the whole program, before anything reads the directory: a second program
  // on the same player's data would overwrite this one's progress with its own.
  engine::files::makeDirectories(dataDir);
  session->dataDirLock_ = std::make_unique<engine::DirectoryLock>(dataDir);
  const engine::DirectoryLock& lock = *session->dataDirLock_;
  if (lock.outcome() == engine::DirectoryLock::Outcome::InUse) {
    std::cerr << "skarvel: the data directory is in use: " << dataDir
              << " (another skarvel program is running on it)\n";
    return refuse(kExitDataDirectoryInUse);
  }
  if (lock.outcome() == engine::DirectoryLock::Outcome::Unavailable) {
    engine::log::error("The data directory cannot be locked: " + lock.problem());
  }
  engine::Runtime::Options runtimeOptions;
  runtimeOptions.seed = options.seed;
  runtimeOptions.dataDir = dataDir;
  runtimeOptions.offline = options.offline;
  runtimeOptions.headless = options.headless;
  session->runtime_ = std::make_unique<engine::Runtime>(runtimeOptions);
  engine::Runtime& runtime = *session->runtime_;
  const std::string boardsServer = onlineBoardsServer(options, session->replay_ != nullptr, runtime.preferences());
  if (!options.record.empty() || !boardsServer.empty()) session->recorder_ = InputRecorder::capture(options, runtime);
  if (!boardsServer.empty()) session->recorder_->keepInMemory(kInMemoryRecording);
  std::string serviceError;
  services::ServiceSettings serviceSettings;
  serviceSettings.dataDir = runtime.application().persistentDataPath();
  serviceSettings.adsServerUrl = options.adsServer;
  serviceSettings.remoteConfigUrl = options.remoteConfig;
  serviceSettings.leaderboardServer = boardsServer;
  serviceSettings.playerName = options.playerName;
  serviceSettings.recording = [recorder = session->recorder_.get()] { return recorder->inMemory(); };
  serviceSettings.http = httpOfSession(session->replay_.get(), session->recorder_.get());
  session->services_ = services::DesktopServices::create(serviceSettings, &serviceError);
  if (!session->services_) {
    std::cerr << "skarvel: " << serviceError << "\n";
    return refuse(2);
  }
  services::Services& installed = services::ServiceLocator::current();
  session->reported_ = std::make_shared<ReportedScores>(installed.leaderboards);
  installed.leaderboards = session->reported_;

  if (!options.script.empty()) {
    session->scriptKeys_ = std::make_unique<ScriptKeys>(runtime);
    ScriptKeys& keys = *session->scriptKeys_;
    session->script_.emplace(
        loadInputScript(options.script), locateControl, [&runtime] { return runtime.world().activeSceneName(); },
        [&keys](const std::string& action, bool down, engine::Input& input) { keys.press(action, down, input); });
  }
  content::registerScenes();
  runtime.world().loadScene(content::firstSceneName());
  runtime.world().endFrame();  // the first scene is there before the first frame
  // The store has read the progress: only now may an output be emptied.
  if (std::string why; session->recorder_ && !session->recorder_->begin(&why)) {
    std::cerr << "skarvel: " << why << "\n";
    return refuse(2);
  }
  session->facts_.seed = options.seed;
  session->noteScene();
  if (!options.scene.empty()) {
    const std::optional<std::string> scene = applyRunChoices(options);
    if (!scene) {
      // Named where it was given: the recording's line, or the command line.
      const std::string where =
          session->replay_ ? given.replay + ":" + std::to_string(session->replay_->recording().sceneLine) + ": " : "";
      std::cerr << "skarvel: " << where << "there is no scene " << engine::printableText(options.scene) << "\n";
      return refuse(2);
    }
    session->facts_.scene = *scene;
    runtime.world().loadScene(*scene);
    runtime.world().endFrame();
    session->noteScene();
  }
  return session;
}

// Defined here, where the types that the header only declares are complete. Members go in reverse
// order of declaration: the services before the runtime, the directory lock after it, and the
// replay with its scratch directory last.
ProgramSession::~ProgramSession() = default;

void ProgramSession::noteScene() {
  // Each scene as it is built, reloads of the same one included.
  const engine::World& world = runtime_->world();
  // The load count is compared, not the name. If it goes from 1 to 3 between two calls, one name
  // is added, that of the scene active now.
  if (world.sceneLoadCount() == scenesSeen_) return;
  scenesSeen_ = world.sceneLoadCount();
  facts_.scenes.push_back(world.activeSceneName());
}

int ProgramSession::finish(int code) {
  if (services::OnlineLeaderboardService* online = services_->online()) {
    online->ending(kSubmissionWait.count());
    online->takeFinishedRun();
    const auto deadline = std::chrono::steady_clock::now() + kSubmissionWait;
    while (services::DesktopServices::answersWhileWaiting() && online->busy() &&
           std::chrono::steady_clock::now() < deadline) {
      runtime_->mainThread().runPending();
      if (online->busy()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  facts_.onlineBoards = onlineBoardsFacts(services_->online());
  services_->leaderboards().settle();  // the run's scores are in the file before the summary reads it
  facts_.leaderboardOpened = services_->leaderboards().timesShown();
  facts_.leaderboards = leaderboardBests(services_->leaderboards());
  facts_.reported = reported_->latest();
  facts_.frames = static_cast<std::int64_t>(runtime_->time().frameCount());
  facts_.seconds = options_.headless && !replay_ ? static_cast<double>(facts_.frames) * kHeadlessFrame
                                                 : runtime_->time().unscaledTime();
  if (!writeSummary(options_, facts_)) code = 2;
  if (!storedEverything(*runtime_) && code == 0) code = kExitNotSaved;
  engine::log::closeFile();
  return code;
}

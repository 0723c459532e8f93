/*
 * Sets up a recorded run and drives the runtime through it. The constructor loads the recording,
 * picks how the HTTP client treats requests and writes the data files to a fresh scratch
 * directory; launchOptions() then points the game at that directory. play() walks the frames
 * through playFrame(), which turns each recorded event into a call on the input, the application,
 * the ads or the screen before running the frame.
 */
#include "app/replay/ReplaySession.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "services/SimulatedAdNetwork.h"

namespace {

void apply(const ReplayEvent& e, engine::Runtime& runtime, services::SimulatedAdNetwork& ads) {
  engine::Input& input = runtime.input();
  switch (e.kind) {
    case ReplayEvent::Kind::Down: input.pointerDown(e.finger, e.position); break;
    case ReplayEvent::Kind::Move: input.pointerMove(e.finger, e.position); break;
    case ReplayEvent::Kind::Up: input.pointerUp(e.finger); break;
    case ReplayEvent::Kind::Cancel: input.pointerCancel(e.finger); break;
    case ReplayEvent::Kind::Back: input.pressBackKey(); break;
    case ReplayEvent::Kind::Tilt: input.setAcceleration(e.tilt); break;
    case ReplayEvent::Kind::Pause: runtime.application().setPaused(true); break;
    case ReplayEvent::Kind::Resume: runtime.application().setPaused(false); break;
    case ReplayEvent::Kind::AdClose: ads.closeShowing(); break;
    case ReplayEvent::Kind::Screen: runtime.screen() = {e.width, e.height, e.dpi}; break;
  }
}

}  // namespace

ReplaySession::ReplaySession(const std::string& path) : recording_(loadRecording(path)) {
  const bool holdsAnswers = std::any_of(recording_.frames.begin(), recording_.frames.end(),
                                        [](const ReplayFrame& frame) { return !frame.answers.empty(); });
  // A single recorded answer in any frame turns the immediate failing off; requests then wait for
  // their answers, as they do for a run recorded online.
  http_ = std::make_shared<ReplayingHttpClient>(recording_.choices.offline && !holdsAnswers);
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-replay-XXXXXX").string();
  // mkdtemp replaces the X's inside the string's own buffer, so pattern holds the real directory
  // name afterwards.
  if (!::mkdtemp(pattern.data())) throw ReplayFileError(path + ": cannot make a scratch data directory to replay in");
  dataDir_ = pattern;
  for (const auto& [name, contents] : recording_.files) {
    std::string why;
    if (engine::files::writeAtomically(engine::files::join(dataDir_, name), contents, &why)) continue;
    // The destructor does not run when the constructor throws, so the directory has to be removed
    // here. The error code overload keeps a failed removal from replacing the error reported
    // below.
    std::error_code code;
    std::filesystem::remove_all(dataDir_, code);
    throw ReplayFileError(path + ": cannot set up the data file " + name + ": " + why);
  }
}

ReplaySession::~ReplaySession() {
  std::error_code code;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, code);
}

LaunchOptions ReplaySession::launchOptions(const LaunchOptions& given) const {
  LaunchOptions options = given;
  // Assigns only the RunChoices base part; the other options keep what was given until the lines
  // below replace some of them.
  static_cast<RunChoices&>(options) = recording_.choices;
  options.dataDir = dataDir_;
  // The recorded run's addresses: its requests are the ones answered.
  if (!recording_.adsServer.empty()) options.adsServer = recording_.adsServer;
  if (!recording_.remoteConfig.empty()) options.remoteConfig = recording_.remoteConfig;
  return options;
}

void ReplaySession::play(engine::Runtime& runtime, services::SimulatedAdNetwork& ads,
                         const LaunchOptions& limits) const {
  std::int64_t played = 0;
  for (std::size_t index = 0; index < recording_.frames.size(); ++index) {
    // Both limits are checked before a frame runs: a limit of 0 frames plays nothing, while the
    // frame that crosses the limit of seconds still runs whole.
    if (limits.frames && played >= *limits.frames) break;
    if (limits.seconds && runtime.time().unscaledTime() >= *limits.seconds) break;
    playFrame(index, runtime, ads);
    ++played;
    if (runtime.application().quitRequested()) break;
  }
}

void ReplaySession::playFrame(std::size_t index, engine::Runtime& runtime, services::SimulatedAdNetwork& ads) const {
  // As in the window: the player closes full-screen ads, they never close themselves.
  ads.settings().autoClose = false;
  const ReplayFrame& frame = recording_.frames.at(index);
  for (const ReplayEvent& event : frame.before) apply(event, runtime, ads);
  // Has to come before runtime.frame(), since the answers are queued for the main-thread work that
  // starts that frame.
  http_->handOver(frame.answers);
  runtime.frame(frame.seconds);
}

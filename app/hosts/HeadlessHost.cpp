#include "app/hosts/HeadlessHost.h"

#include <iostream>

#include "app/Program.h"
#include "app/ProgramSession.h"
#include "app/ScriptKeys.h"
#include "app/autopilot/Autopilot.h"
#include "app/cli/RunLimit.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"
#include "services/DesktopServices.h"
#include "services/LocalLeaderboardService.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// A recorded run's ads close by the recording's own line, as a window's do when the
// player closes them: closed here once they ran their time, not by themselves mid-frame.
void closeFinishedAd(services::SimulatedAdNetwork& ads, InputRecorder& recorder) {
  const std::optional<services::SimulatedAdNetwork::ShowingAd> showing = ads.showing();
  if (showing && showing->secondsLeft <= 0 && ads.closeShowing()) recorder.adClosed();
}

bool runEnded() {
  const Game* game = world_lookup::findGame();
  return game && game->getGameState() == eGameState::end;
}

}  // namespace

int runHeadless(ProgramSession& session) {
  const LaunchOptions& options = session.options();
  engine::Runtime& runtime = session.runtime();
  ScriptPlayer* script = session.script();
  Autopilot autopilot(options.autopilotRevive);
  const std::int64_t limit = headlessFrameLimit(options);
  InputRecorder* recorder = session.recorder();
  services::SimulatedAdNetwork& ads = session.services().adNetwork();
  if (recorder) ads.settings().autoClose = false;
  for (std::int64_t frame = 0; frame < limit; ++frame) {
    if (recorder) closeFinishedAd(ads, *recorder);
    if (options.autopilot) autopilot.apply(runtime.input());
    if (script) {
      ScriptKeys& keys = *session.scriptKeys();
      keys.beforeInput();
      script->apply(static_cast<double>(frame) * kHeadlessFrame, runtime.input());
      keys.apply(runtime.input());
    }
    if (script && (script->quitRequested() || script->failure())) break;
    runtime.frame(kHeadlessFrame);
    if (recorder) recorder->frameDone(runtime, kHeadlessFrame);
    session.noteScene();
    if (runtime.application().quitRequested()) break;
    if (!script && runEnded()) break;  // a script goes on through the screens after the run
  }
  session.facts().missedControls = script ? script->missedControls() : 0;
  // A run that ends signed out reports once its sign-ins are answered, answers
  // queued for a frame that will not come: let them land before the program stops.
  services::LocalLeaderboardService& leaderboards = session.services().leaderboards();
  for (int round = 0; round < 2 && leaderboards.signInsInFlight() > 0; ++round) {
    if (recorder) {
      // A recorded run's reports must come in a recorded frame, for its replay to make them.
      runtime.frame(kHeadlessFrame);
      recorder->frameDone(runtime, kHeadlessFrame);
    } else {
      runtime.mainThread().runPending();
    }
  }
  if (script && script->failure()) {
    std::cerr << "skarvel: " << options.script << " " << *script->failure() << "; stopping\n";
    return kExitScriptWaitRanOut;
  }
  return 0;
}

#include "app/Program.h"

#include <iostream>

#include "app/Autopilot.h"
#include "app/DesktopHost.h"
#include "app/InputScript.h"
#include "app/ProgramSession.h"
#include "app/ReplaySession.h"
#include "app/RunLimit.h"
#include "content/DataFile.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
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

// Fixed 1/60 s frames under the autopilot or an input script, until the run ends (or the
// script is done), the game quits or the frame limit is reached.
int runHeadless(ProgramSession& session) {
  const LaunchOptions& options = session.options();
  engine::Runtime& runtime = session.runtime();
  ScriptPlayer* script = session.script();
  Autopilot autopilot(options.autopilotRevive);
  const std::int64_t limit = headlessFrameLimit(options);
  for (std::int64_t frame = 0; frame < limit; ++frame) {
    if (options.autopilot) autopilot.apply(runtime.input());
    if (script) script->apply(static_cast<double>(frame) * kHeadlessFrame, runtime.input());
    if (script && (script->quitRequested() || script->failure())) break;
    runtime.frame(kHeadlessFrame);
    session.noteScene();
    if (runtime.application().quitRequested()) break;
    if (!script && runEnded()) break;  // a script goes on through the screens after the run
  }
  session.facts().missedControls = script ? script->missedControls() : 0;
  // A run that ends signed out reports once its sign-ins are answered, answers
  // queued for a frame that will not come: let them land before the program stops.
  services::LocalLeaderboardService& leaderboards = session.services().leaderboards();
  for (int round = 0; round < 2 && leaderboards.signInsInFlight() > 0; ++round) {
    runtime.mainThread().runPending();
  }
  if (script && script->failure()) {
    std::cerr << "skarvel: " << options.script << " " << *script->failure() << "; stopping\n";
    return kExitScriptWaitRanOut;
  }
  return 0;
}

}  // namespace

int runProgram(const LaunchOptions& given, const WindowLoop& window) {
  try {
    int code = 0;
    const std::unique_ptr<ProgramSession> session = ProgramSession::start(given, &code);
    if (!session) return code;
    const LaunchOptions& options = session->options();
    engine::Runtime& runtime = session->runtime();
    services::DesktopServices& services = session->services();
    if (session->replay()) {
      session->replay()->play(runtime, services.adNetwork(), options);
    } else if (!options.headless) {
      // The player closes full-screen ads with the overlay's button; they never close themselves.
      services.adNetwork().settings().autoClose = false;
      code = window ? window(runtime, session->recorder())
                    : runDesktop(runtime, options, &services.adNetwork(), session->recorder(),
                                 &services.leaderboards());
    } else {
      code = runHeadless(*session);
    }
    return session->finish(code);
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
}

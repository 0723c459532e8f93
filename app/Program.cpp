/*
 * Runs one launch from options to exit code. The session is started first, then one of four loops
 * drives its frames, picked by whether it is a replay and whether it is headless, and finish()
 * settles the final code. An exception on the way skips finish(), so no summary is written then.
 */
#include "app/Program.h"

#include <iostream>

#include "app/ProgramSession.h"
#include "app/hosts/DesktopHost.h"
#include "app/hosts/HeadlessHost.h"
#include "app/hosts/ReplayViewer.h"
#include "app/replay/InputScript.h"
#include "app/replay/ReplaySession.h"
#include "content/data/DataFile.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "services/DesktopServices.h"
#include "services/SimulatedAdNetwork.h"

int runProgram(const LaunchOptions& given, const WindowLoop& window) {
  try {
    int code = 0;
    const std::unique_ptr<ProgramSession> session = ProgramSession::start(given, &code);
    // Every refusal in start() has already filled in the code and printed its reason.
    if (!session) return code;
    // Read back from the session, not from `given`: a replay puts its own run choices in their
    // place.
    const LaunchOptions& options = session->options();
    engine::Runtime& runtime = session->runtime();
    services::DesktopServices& services = session->services();
    if (session->replay() && !options.headless) {
      code = runReplayViewer(*session);
    } else if (session->replay()) {
      // Sets no code, so a headless replay reaches finish() with 0.
      session->replay()->play(runtime, services.adNetwork(), options);
    } else if (!options.headless) {
      // The player closes full-screen ads with the overlay's button; they never close themselves.
      services.adNetwork().settings().autoClose = false;
      code = window ? window(runtime, session->recorder())
                    : runDesktop(runtime, options, &services.adNetwork(), session->recorder(), &services.leaderboards(),
                                 services.onlineBoards());
    } else {
      code = runHeadless(*session);
    }
    return session->finish(code);
  } catch (const content::DataFileError& error) {
    // A broken data file is a broken installation: say which file and key, then stop.
    std::cerr << "skarvel: " << error.what() << "\n";
    // finish() normally closes the log; it was not reached to its end here, so the handler does
    // it.
    engine::log::closeFile();
    return 1;
  } catch (const InputScriptError& error) {
    std::cerr << "skarvel: " << error.what() << "\n";
    engine::log::closeFile();
    return 2;
  }
}

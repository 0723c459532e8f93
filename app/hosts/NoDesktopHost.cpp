#include <iostream>

#include "app/hosts/DesktopHost.h"
#include "app/hosts/ReplayViewer.h"

// A build without the desktop front end (the headless game under Node) has no window
// to open.
int runDesktop(engine::Runtime&, const LaunchOptions&, services::SimulatedAdNetwork*, InputRecorder*,
               services::LocalLeaderboardService*, services::IOnlineBoards*) {
  std::cerr << "skarvel: this build has no window; run it with --headless\n";
  return 2;
}

int runReplayViewer(ProgramSession&) {
  std::cerr << "skarvel: this build has no window to watch a replay in; run it with --headless\n";
  return 2;
}

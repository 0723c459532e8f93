#pragma once

class ProgramSession;

// Runs a headless program's fixed 1/60 s frames under the autopilot or an input script,
// until the run ends (or the script is done), the game quits or the frame limit is
// reached. Returns the exit code. The peer of the desktop host's window loop.
int runHeadless(ProgramSession& session);

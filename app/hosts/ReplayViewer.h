#pragma once

class ProgramSession;

// Plays the session's recording in the game window, frame for frame as it was played
// and with its sounds: the recorded input alone drives the game, and the viewer's keys
// only pause it (Space, P), step one frame (Right, period), set its speed (1: 0.5x,
// 2: 1x, 3: 2x, 4: 4x), move the viewpoint (C) or stop it (Escape, closing the window). Once the recording is
// over it shows the run's score, distance and coins until it is stopped. Returns the
// exit code.
int runReplayViewer(ProgramSession& session);

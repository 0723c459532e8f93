#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/replay/ReplayPace.h"

class ProgramSession;
class ReplaySession;
class WindowSession;

// Plays the session's recording in the game window, frame for frame as it was played
// and with its sounds: the recorded input alone drives the game, and the viewer's keys
// only pause it (Space, P), step one frame (Right, period), set its speed (1: 0.5x,
// 2: 1x, 3: 2x, 4: 4x), move the viewpoint (C) or stop it (Escape, closing the window).
// Once the recording is over it shows the run's score, distance and coins until it is
// stopped. Driven one picture at a time: by runReplayViewer's loop, or by the browser's
// animation frames.
class ReplayViewer {
 public:
  // Nothing, with the exit code in `exitCode`, when no window is to be had.
  static std::unique_ptr<ReplayViewer> open(ProgramSession& session, int* exitCode);
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // The keys, the recorded frames due since the last picture, and the picture.
  void frame();
  // Stopped, the game quit, or --frames, --seconds or the screenshot reached.
  bool over() const;
  // Every recorded frame has run; the run's figures are shown.
  bool ended() const { return ended_; }
  // As Escape: for a page's own button, where a phone has no keys.
  void stop() { stopped_ = true; }
  // The exit code of the window's part.
  int finish();
  WindowSession& window() { return *window_; }

 private:
  ReplayViewer(ProgramSession& session, LaunchOptions options);
  bool limitReached() const;

  ProgramSession& session_;
  const ReplaySession& replay_;
  const LaunchOptions options_;  // the window's, which holds on to them
  std::unique_ptr<WindowSession> window_;
  ReplayPace pace_;
  std::size_t next_ = 0;  // the next recorded frame
  bool ended_ = false;    // every recorded frame has run
  bool stopped_ = false;
  std::vector<std::string> figures_;
  std::size_t viewpoint_ = 0;
  double last_;
};

// Opens the viewer and runs it, paced to the display, until it is over. Returns the
// exit code.
int runReplayViewer(ProgramSession& session);

#pragma once

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/replay/ReplayFile.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Runtime;
}

// Writes a window run as it is played, for `--replay`: first the run choices and the
// data files it starts from, then after every frame what that frame was given (the
// screen, the application pausing, the touches with their fingers, the back key, the
// tilt, a full-screen ad closed by the player) and its real time. It reads all of it
// from the runtime, so whatever drives the input (mouse, keys, pads, touch) is recorded
// alike. Lines reach the file as they are written, so a run that crashes leaves its
// recording up to the crash. Once the first run opens, the header's lines of how it is
// played are written again with the choices it opened with, made on the command line
// or in the menus. The same lines can go to memory too, or only there, for a run sent
// to the online boards.
class InputRecorder {
 public:
  // Reads the run choices of `options` and the data files of the runtime's data
  // directory now, before the run changes them, for `options.record`.
  static std::unique_ptr<InputRecorder> capture(const LaunchOptions& options, engine::Runtime& runtime);
  // Also (or, without `options.record`, only) keeps the recording in memory, up to
  // `bytes`. Before begin().
  void keepInMemory(std::uintmax_t bytes) { memoryLimit_ = bytes; }
  // Opens the recording and writes what was read; `error` says why when the file
  // cannot be written. Called once the store has read the progress: no output is
  // emptied before the game's own files are read.
  bool begin(std::string* error);
  // The recording kept in memory up to the last frame done; none without one, or once
  // it reached its limit and no longer holds the frames played.
  std::optional<std::string> inMemory() const;

  // Says so in the log when the disk did not take the whole recording.
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The player closed the full-screen ad on screen; goes before the next frame.
  void adClosed() { adClosed_ = true; }
  // The game was handed a network answer; goes with the frame it was handed over in.
  void answered(const RecordedAnswer& answer) { frameLines_ += httpLine(frameStart_, answer); }
  // Call right after each frame with the real time it was given.
  void frameDone(engine::Runtime& runtime, double seconds);
  // Hands every line written so far to the file, for a copy of it taken now.
  void flush();
  // Ends the file's recording, with a warning, at the last whole frame that keeps it
  // within `bytes`: for a file kept in memory, as a page's is. Unbounded unless set.
  void limitTo(std::uintmax_t bytes);

 private:
  // Where the lines go: the file, memory, or both, each held to its own size.
  struct Output {
    std::unique_ptr<std::ostream> stream;
    std::string name;  // for messages
    std::uintmax_t limit;
    std::uintmax_t written = 0;
    bool full = false;
  };
  InputRecorder(std::string path, RunChoices choices, std::map<std::string, std::string> files)
      : path_(std::move(path)), choices_(std::move(choices)), files_(std::move(files)) {}
  void write(const ReplayEvent& event);
  void writeFrame(double seconds);
  void notePlayedRun();
  void touches(const engine::Input& input);

  std::vector<Output> outputs_;
  std::stringstream* memory_ = nullptr;  // one of outputs_, when kept in memory
  std::optional<std::uintmax_t> memoryLimit_;
  std::string path_;
  RunChoices choices_;
  std::map<std::string, std::string> files_;  // until the header is written
  std::string addresses_;                     // the header's lines of the command line's addresses
  std::streamoff playedAt_ = -1;              // where the lines of how the run is played start
  std::string playedLines_;
  bool runOpened_ = false;
  double frameStart_ = 0;
  int framesSinceFlush_ = 0;
  std::string frameLines_;  // the frame's lines, written whole or not at all
  std::uintmax_t limit_ = std::numeric_limits<std::uintmax_t>::max();
  bool adClosed_ = false;
  bool paused_ = false;
  bool wroteScreen_ = false;
  int width_ = 0, height_ = 0;
  float dpi_ = 0;
  engine::vec3 tilt_{0, 0, -1};
  std::map<int, engine::vec2> held_;  // finger -> where it was after the last frame
};

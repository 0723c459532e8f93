/*
 * Turns the runtime's state after a frame into replay lines for each output. capture() reads the
 * data files early, begin() opens the outputs with one common header, and frameDone() compares the
 * runtime with what was last written, so a steady screen or tilt adds no lines. write() and
 * answered() collect lines in frameLines_; writeFrame() adds the frame's own line and hands the
 * block over whole. Lines carry frameStart_, the time the previous frame ended, so it moves on
 * only after the block is written.
 */
#include "app/replay/InputRecorder.h"

#include <algorithm>
#include <filesystem>

#include "app/cli/StartingScene.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"

namespace {
// Flushed about every second at common frame rates: cheap, and little is lost to a crash.
constexpr int kFramesPerFlush = 60;

// A directory that cannot be opened gives an empty map, since the iterator reports through `code`.
// Subdirectories are not entered, and a file that readWhole gives nothing for is left out without
// a message.
std::map<std::string, std::string> dataFiles(const std::string& directory) {
  std::map<std::string, std::string> files;
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(directory, code)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(code) || entry.path().extension() != ".json" || !isPlainDataFileName(name)) continue;
    if (auto contents = engine::files::readWhole(entry.path().string(), kLargestRecordedFile)) files[name] = *contents;
  }
  return files;
}

// The choices a run opens with are in the game's configuration, whoever made them.
PlayedRun playedNow() {
  const Configuration& configuration = Configuration::Instance();
  PlayedRun played;
  played.mode = gameModeName(configuration.getGameMode());
  played.night = configuration.getNightMode();
  played.car = static_cast<int>(configuration.getPlayerCarType());
  played.paint = configuration.getPlayerCarColor(configuration.getPlayerCarType());
  played.input = Common::inputSchemeOf(configuration.getInputMode());
  return played;
}
}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::capture(const LaunchOptions& options, engine::Runtime& runtime) {
  std::unique_ptr<InputRecorder> recorder(
      new InputRecorder(options.record, options, dataFiles(runtime.application().persistentDataPath())));
  recorder->addresses_ = addressLines(options.adsServer, options.remoteConfig);
  return recorder;
}

bool InputRecorder::begin(std::string* error) {
  if (!path_.empty()) {
    // Binary, so that an offset in the header string is the same offset in the file: notePlayedRun
    // seeks by it, and `written` counts by it.
    auto file = std::make_unique<std::ofstream>(path_, std::ios::binary | std::ios::trunc);
    if (!*file) {
      if (error) *error = "cannot write the recording " + path_;
      return false;
    }
    outputs_.push_back({std::move(file), "The recording " + path_, limit_});
  }
  if (memoryLimit_) {
    auto memory = std::make_unique<std::stringstream>();
    // Stays good when outputs_ grows: the stream is on the heap and only its owner moves.
    memory_ = memory.get();
    outputs_.push_back({std::move(memory), "The recording kept in memory", *memoryLimit_});
  }
  // Until a run opens: the choices stored for the next one.
  const PlayedRun played = playedNow();
  const std::string header = recordingHeader(choices_, played, files_) + addresses_;
  files_.clear();
  playedLines_ = playedRunLines(played);
  // Found in the text, not asked of a stream, so one offset serves both outputs: each starts with
  // this header.
  playedAt_ = static_cast<std::streamoff>(header.find(playedLines_));
  for (Output& output : outputs_) {
    *output.stream << header << std::flush;
    output.written = header.size();
  }
  return true;
}

std::optional<std::string> InputRecorder::inMemory() const {
  for (const Output& output : outputs_) {
    if (output.stream.get() == memory_ && !output.full) return memory_->str();
  }
  return std::nullopt;
}

// Before begin() only limit_ is set, for begin() to hand to the file; later the open file's limit
// changes too. An output already full stays full when the limit is raised.
void InputRecorder::limitTo(std::uintmax_t bytes) {
  limit_ = bytes;
  for (Output& output : outputs_) {
    if (output.stream.get() != memory_) output.limit = bytes;
  }
}

void InputRecorder::flush() {
  for (Output& output : outputs_) output.stream->flush();
}

// Overwrites in place: a longer text would run over the lines after it, and a shorter one would
// leave old characters behind.
void InputRecorder::notePlayedRun() {
  const std::string lines = playedRunLines(playedNow());
  // Written over lines of the same length only; a value wider than its room stays unwritten.
  if (lines == playedLines_ || lines.size() != playedLines_.size()) return;
  for (Output& output : outputs_) {
    std::ostream& out = *output.stream;
    if (!out) continue;
    // The end is kept for the seek back, without which the next frame's lines would land on the
    // header.
    const std::streampos end = out.tellp();
    out.seekp(playedAt_);
    out << lines;
    out.seekp(end);
  }
  playedLines_ = lines;
}

InputRecorder::~InputRecorder() {
  for (Output& output : outputs_) {
    // Flushed before the test, because a failed write may show in the stream's state only once its
    // buffer is emptied.
    output.stream->flush();
    if (!*output.stream) engine::log::error(output.name + " could not be written in full");
  }
}

void InputRecorder::write(const ReplayEvent& event) { frameLines_ += recordingLine(frameStart_, event); }

void InputRecorder::writeFrame(double seconds) {
  frameLines_ += frameLine(frameStart_, seconds);
  for (Output& output : outputs_) {
    if (output.full) continue;
    // With a limit of 1000 and 990 bytes written, a frame of 10 still fits and one of 11 marks the
    // output full. Later frames are then skipped even if smaller, so the recording has no gap in
    // it.
    if (output.written + frameLines_.size() > output.limit) {
      output.full = true;
      output.stream->flush();
      engine::log::warning(output.name + " reached its limit of " + std::to_string(output.limit) +
                           " bytes; it ends at the frame before");
    } else {
      *output.stream << frameLines_;
      output.written += frameLines_.size();
    }
  }
  frameLines_.clear();
}

void InputRecorder::frameDone(engine::Runtime& r, double seconds) {
  // Also true with no outputs, so frames before begin() are not recorded.
  if (std::all_of(outputs_.begin(), outputs_.end(), [](const Output& output) { return output.full; })) return;
  if (!runOpened_ && isRunScene(r.world().activeSceneName())) {
    runOpened_ = true;
    notePlayedRun();
  }
  const engine::Screen& screen = r.screen();
  // wroteScreen_ makes the first frame write its screen even if it equals the zeros the fields
  // start with.
  if (!wroteScreen_ || screen.width != width_ || screen.height != height_ || screen.dpi != dpi_) {
    wroteScreen_ = true;
    width_ = screen.width;
    height_ = screen.height;
    dpi_ = screen.dpi;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Screen;
    e.width = width_;
    e.height = height_;
    e.dpi = dpi_;
    write(e);
  }
  if (const bool paused = r.application().paused(); paused != paused_) {
    paused_ = paused;
    write({paused ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Resume});
  }
  if (adClosed_) {
    adClosed_ = false;
    write({ReplayEvent::Kind::AdClose});
  }
  const engine::Input& input = r.input();
  touches(input);
  if (input.backKeyDown()) write({ReplayEvent::Kind::Back});
  if (input.acceleration() != tilt_) {
    tilt_ = input.acceleration();
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Tilt;
    e.tilt = tilt_;
    write(e);
  }
  writeFrame(seconds);
  frameStart_ = r.time().unscaledTime();
  if (++framesSinceFlush_ >= kFramesPerFlush) {
    framesSinceFlush_ = 0;
    flush();
  }
}

// The calls that give this frame's touches: a new press, a move, a release or a
// cancel at the position the touch shows.
void InputRecorder::touches(const engine::Input& input) {
  for (const engine::Touch& touch : input.touches()) {
    auto held = held_.find(touch.fingerId);
    auto event = [&](ReplayEvent::Kind kind) {
      ReplayEvent e;
      e.kind = kind;
      e.finger = touch.fingerId;
      e.position = touch.position;
      write(e);
    };
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // A finger that lifted and pressed again between two frames.
        if (held != held_.end()) event(ReplayEvent::Kind::Up);
        event(ReplayEvent::Kind::Down);
        held_[touch.fingerId] = touch.position;
        break;
      case engine::TouchPhase::Moved:
        event(ReplayEvent::Kind::Move);
        held_[touch.fingerId] = touch.position;
        break;
      case engine::TouchPhase::Stationary: break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Cancelled:
        // A finger held at (100, 200) that ends at (110, 200) is recorded as a Move there, then
        // the Up; ending where it was held gives the Up alone.
        if (held == held_.end() || held->second != touch.position) event(ReplayEvent::Kind::Move);
        event(touch.phase == engine::TouchPhase::Ended ? ReplayEvent::Kind::Up : ReplayEvent::Kind::Cancel);
        if (held != held_.end()) held_.erase(held);
        break;
    }
  }
}

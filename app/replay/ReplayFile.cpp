/*
 * Reads and writes recordings as text: a magic line, header lines with the choices and data files
 * of the run, then timed lines. parseRecording() hands lines to readHeaderLine() until one starts
 * with a number; from there on it takes timed lines only. Actions and answers wait in two lists
 * until a frame line gathers them into a ReplayFrame. A line that does not read throws
 * ReplayFileError with its place, while a body cut off at its end still yields its whole frames
 * and a warning. The writers at the end must keep to the words that the readers expect.
 */
#include "app/replay/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/cli/WordNumber.h"
#include "app/replay/SimulationVersion.h"
#include "engine/platform/Files.h"
#include "engine/platform/PrintableText.h"

namespace {

constexpr const char* kMagic = "skarvel-replay";
constexpr int kVersion = 1;
// A long run at a high frame rate stays far below this; a bigger file is not one of ours.
constexpr std::size_t kLargestRecording = 256u << 20;

// The fewest digits that give back the same value of that type. The reader must ask for the type
// that was written: a float 0.1 becomes "0.1", which read as a double is a different number.
template <typename Number>
std::string text(Number value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string pointText(const engine::vec2& p) { return text(p.x) + "," + text(p.y); }

// The newline is missing because lines are split on it first; '\r' is here so that files with
// Windows line ends read the same.
constexpr std::string_view kSpace = " \t\r\v\f";
// The most a data file of kLargestRecordedFile bytes takes as a JSON string (every
// byte a six-character escape), with its line's words; every other line is short.
constexpr std::size_t kLongestDataFileLine = 6 * kLargestRecordedFile + 256;
constexpr std::size_t kLongestLine = 4096;
// The same reckoning for an answer, with body, error and address all escaped: 6 * (1048576 +
// 65536) + 256 = 6684928 bytes.
constexpr std::size_t kLongestAnswerLine = 6 * (kLargestRecordedAnswer + kLongestRecordedAddress) + 256;

// The first `most` words of a line.
std::vector<std::string> wordsOf(std::string_view line, std::size_t most) {
  std::vector<std::string> words;
  for (std::size_t at = line.find_first_not_of(kSpace); at != std::string_view::npos && words.size() < most;
       at = line.find_first_not_of(kSpace, at)) {
    // After the last word find_first_of() gives npos, which min() turns into the end of the line.
    const std::size_t end = std::min(line.find_first_of(kSpace, at), line.size());
    words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The text of a line after its first `count` words.
std::string_view afterWords(std::string_view line, int count) {
  // For the line: file a.json "x  y" and a count of 2 the result is "x  y" with its quotes and
  // inner spaces untouched. It is a view into the line, so large contents are not copied; a line
  // with nothing after those words gives an empty view.
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = line.find_first_not_of(kSpace, at);
    at = at == std::string_view::npos ? line.size() : line.find_first_of(kSpace, at);
    if (at == std::string_view::npos) return {};
  }
  const std::size_t start = line.find_first_not_of(kSpace, at);
  return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

bool webAddress(const std::string& word) { return word.rfind("http://", 0) == 0 || word.rfind("https://", 0) == 0; }

// The words of one line with their place in the file, so that a failure can name it. word(),
// point() and the indexed number() do not check the index: call expectWords() or test size()
// first.
class LineReader {
 public:
  LineReader(const std::string& sourceName, int number, std::vector<std::string> words)
      : source_(sourceName), number_(number), words_(std::move(words)) {}

  // What the file holds is quoted with its control bytes escaped.
  [[noreturn]] void fail(const std::string& why) const {
    throw ReplayFileError(source_ + ":" + std::to_string(number_) + ": " + engine::printableText(why, 400));
  }
  int number() const { return number_; }
  std::size_t size() const { return words_.size(); }
  const std::string& word(std::size_t i) const { return words_[i]; }
  void expectWords(std::size_t count, const std::string& form) const {
    if (words_.size() != count) fail("expected \"" + form + "\"");
  }
  template <typename Number>
  Number number(std::size_t i, const char* what) const {
    Number value{};
    if (!parseWordNumber(words_[i], value)) fail("expected " + std::string(what) + ", got \"" + words_[i] + "\"");
    return value;
  }
  engine::vec2 point(std::size_t i) const {
    const std::string& w = words_[i];
    const auto comma = w.find(',');
    engine::vec2 p{0};
    // The comma is tested first: with npos, comma + 1 wraps to 0 and the whole word would be read
    // as y.
    if (comma == std::string::npos || !parseWordNumber(w.substr(0, comma), p.x) ||
        !parseWordNumber(w.substr(comma + 1), p.y))
      fail("\"" + w + "\" is not a screen position x,y");
    return p;
  }

 private:
  // Held by reference, so the source name must outlive the reader.
  const std::string& source_;
  int number_;
  std::vector<std::string> words_;
};

// The run choices by name; what is not one of them, nor a data file, is unknown.
void readHeaderLine(const LineReader& line, std::string_view rest, Recording& recording) {
  const std::string& key = line.word(0);
  // recordingHeader() writes from this same table, so both sides know the same names.
  const auto fields = runChoiceFields();
  const auto field = std::find_if(fields.begin(), fields.end(), [&](const RunChoiceField& f) { return key == f.name; });
  if (key == "scene" && line.size() == 1) {
    // How the window wrote a run from the launch: the replay starts there too.
    recording.choices.scene.clear();
  } else if (field != fields.end()) {
    line.expectWords(2, key + " " + field->valueForm);
    if (const auto why = field->read(line.word(1), recording.choices)) line.fail(*why);
    if (key == "scene") recording.sceneLine = line.number();
    // Mode, night and car are both a choice and part of what was played, so their lines fill in
    // both.
    if (key == "mode") recording.played.mode = line.word(1);
    if (key == "night") recording.played.night = recording.choices.night;
    if (key == "car") recording.played.car = *recording.choices.car;
  } else if (key == "paint") {
    line.expectWords(2, "paint N");
    recording.played.paint = line.number<int>(1, "a paint number");
  } else if (key == "input") {
    line.expectWords(2, "input N");
    recording.played.input = line.number<int>(1, "an input scheme");
  } else if (key == "game") {
    line.expectWords(2, "game VERSION");
    recording.gameVersion = line.word(1);
  } else if (key == "simulation") {
    line.expectWords(2, "simulation N");
    recording.simulationVersion = line.number<int>(1, "a simulation version");
    if (recording.simulationVersion != kSimulationVersion) {
      // recordingHeader() puts the game line before the simulation line, so the message can name
      // the version that recorded it.
      const std::string by = recording.gameVersion.empty() ? "" : " by skarvel " + recording.gameVersion;
      line.fail("recorded" + by + " on simulation version " + std::to_string(recording.simulationVersion) +
                "; this skarvel (" + SKARVEL_VERSION + ") simulates version " + std::to_string(kSimulationVersion) +
                ", on which it would not be the run that was played");
    }
  } else if (key == "address") {
    line.expectWords(3, "address ads-server|remote-config URL");
    if (!webAddress(line.word(2))) line.fail("\"" + line.word(2) + "\" is not an http(s) address");
    if (line.word(1) == "ads-server") {
      recording.adsServer = line.word(2);
    } else if (line.word(1) == "remote-config") {
      recording.remoteConfig = line.word(2);
    } else {
      line.fail("unknown address \"" + line.word(1) + "\" (ads-server, remote-config)");
    }
  } else if (key == "file") {
    // parseRecording() splits a file line into its first two words only; the contents, spaces
    // included, come in rest.
    if (line.size() < 2 || rest.empty()) line.fail("expected \"file NAME \\\"CONTENTS\\\"\"");
    if (!isPlainDataFileName(line.word(1))) line.fail("\"" + line.word(1) + "\" is not a plain data file name");
    auto contents = nlohmann::json::parse(rest.begin(), rest.end(), nullptr, false);
    if (!contents.is_string()) line.fail("the contents of " + line.word(1) + " are not one JSON string");
    std::string& text = contents.get_ref<std::string&>();
    if (text.size() > kLargestRecordedFile) {
      line.fail("the data file " + line.word(1) + " is larger than the 1 MiB a recording holds");
    }
    // A name given twice keeps its last contents.
    recording.files[line.word(1)] = std::move(text);
  } else {
    std::string known;
    for (const RunChoiceField& f : fields) known += std::string(f.name) + ", ";
    line.fail("unknown setting \"" + key + "\" (game, simulation, " + known + "paint, input, address, file)");
  }
}

// Needs a line of at least two words, which parseRecording() checks before the call. It also takes
// the frame and http lines itself, so they do not get here, though the failure below lists them
// among the known actions.
ReplayEvent readEvent(const LineReader& line) {
  const std::string& verb = line.word(1);
  ReplayEvent e;
  // Four words carry a position and three do not, so up and cancel leave e.position at its
  // default.
  auto finger = [&](std::size_t count, const std::string& form) {
    line.expectWords(count, "TIME " + verb + " " + form);
    e.finger = line.number<int>(2, "a finger number");
    if (count == 4) e.position = line.point(3);
  };
  if (verb == "down" || verb == "move") {
    e.kind = verb == "down" ? ReplayEvent::Kind::Down : ReplayEvent::Kind::Move;
    finger(4, "FINGER X,Y");
  } else if (verb == "up" || verb == "cancel") {
    e.kind = verb == "up" ? ReplayEvent::Kind::Up : ReplayEvent::Kind::Cancel;
    finger(3, "FINGER");
  } else if (verb == "tilt") {
    line.expectWords(5, "TIME tilt X Y Z");
    e.kind = ReplayEvent::Kind::Tilt;
    e.tilt = {line.number<float>(2, "a number"), line.number<float>(3, "a number"), line.number<float>(4, "a number")};
  } else if (verb == "screen") {
    line.expectWords(5, "TIME screen WIDTH HEIGHT DPI");
    e.kind = ReplayEvent::Kind::Screen;
    e.width = line.number<int>(2, "a width in pixels");
    e.height = line.number<int>(3, "a height in pixels");
    e.dpi = line.number<float>(4, "a dpi");
    // Written as !(dpi > 0) and not dpi <= 0, so that a NaN is refused too.
    if (e.width <= 0 || e.height <= 0 || e.width > 16384 || e.height > 16384 || !(e.dpi > 0))
      line.fail("screen size out of range");
  } else if (verb == "back" || verb == "pause" || verb == "resume" || verb == "adclose") {
    line.expectWords(2, "TIME " + verb);
    e.kind = verb == "back"     ? ReplayEvent::Kind::Back
             : verb == "pause"  ? ReplayEvent::Kind::Pause
             : verb == "resume" ? ReplayEvent::Kind::Resume
                                : ReplayEvent::Kind::AdClose;
  } else {
    line.fail("unknown action \"" + verb +
              "\" (frame, down, move, up, cancel, back, tilt, pause, resume, adclose, screen, http)");
  }
  return e;
}

}  // namespace

// A plain name has no directory part: "a/b" fails on its slash and ".." on its first character.
bool isPlainDataFileName(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.size() > 64) return false;
  for (char c : name) {
    // isalnum() is undefined for negative values, which bytes above 127 are where char is signed;
    // hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

// Goes through the text once, and the order of the checks on a line matters: its length before the
// full split, blank lines and comments before the test for a cut, and that test before anything in
// the line is used.
Recording parseRecording(std::string_view text, const std::string& sourceName) {
  Recording recording;
  int number = 0;
  bool sawMagic = false, inBody = false;
  std::vector<ReplayEvent> pending;
  std::vector<RecordedAnswer> answers;  // handed over in the frame still waiting for its line
  int pendingLine = 0;                  // of the first action still waiting for its frame
  // The recorder ends every line; a file that does not was cut short by a crash.
  auto cutShort = [&](int line, const std::string& where) {
    recording.cutWarning = sourceName + ":" + std::to_string(line) + ": the recording ends " + where +
                           " (a run cut short): replaying its " + std::to_string(recording.frames.size()) +
                           " whole frames";
  };
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // A data file's contents stay one piece of the line, parsed where they are.
    // So do an answer's.
    std::vector<std::string> words = wordsOf(raw, 2);
    // Two words are enough to tell a data file, an answer and any other line apart, and each kind
    // has its own limit.
    const bool dataFile = !words.empty() && words.front() == "file";
    const bool answer = !dataFile && words.size() == 2 && words[1] == "http";
    if (raw.size() > (dataFile ? kLongestDataFileLine : answer ? kLongestAnswerLine : kLongestLine)) {
      throw ReplayFileError(sourceName + ":" + std::to_string(number) + ": a line of " + std::to_string(raw.size()) +
                            " bytes, longer than any a recording holds (its data files and answers are at most 1 MiB)");
    }
    if (answer) {
      words = wordsOf(raw, 6);
    } else if (!dataFile) {
      // A line of n bytes has at most n words, so this takes them all.
      words = wordsOf(raw, raw.size());
    }
    if (words.empty() || words.front().front() == '#') continue;
    const LineReader line(sourceName, number, words);
    // A last line without its newline may be half a line even when it reads well: "1.5 frame 0.01"
    // can be the start of "1.5 frame 0.016". So it is dropped, together with the actions and
    // answers waiting for that frame. A cut inside the header leaves no frames to fall back on and
    // fails instead.
    if (double time = 0; end == text.size() && sawMagic) {
      if (!inBody && !parseWordNumber(words.front(), time))
        line.fail("the recording ends inside this line of its header: nothing to replay");
      cutShort(pendingLine ? pendingLine : number, pendingLine ? "inside this frame" : "inside this line");
      // Emptied so that the check after the loop does not report the cut a second time.
      pending.clear();
      answers.clear();
      break;
    }
    if (!sawMagic) {
      if (words.front() != kMagic)
        line.fail("not a Skarvel recording (it starts with \"" + std::string(kMagic) + "\")");
      line.expectWords(2, std::string(kMagic) + " " + std::to_string(kVersion));
      if (line.number<int>(1, "a version") != kVersion)
        line.fail("recorded by another version of the format (this one reads " + std::to_string(kVersion) + ")");
      sawMagic = true;
      continue;
    }
    double at = 0;
    // The first line that starts with a number ends the header for good: a setting that comes
    // after it is a failure.
    if (!parseWordNumber(words.front(), at)) {
      if (inBody) line.fail("expected a time in seconds, got \"" + words.front() + "\"");
      readHeaderLine(line, afterWords(raw, 2), recording);
      continue;
    }
    inBody = true;
    if (words.size() < 2) line.fail("expected an action after the time");
    if (words[1] == "frame") {
      line.expectWords(3, "TIME frame SECONDS");
      ReplayFrame frame;
      frame.seconds = line.number<double>(2, "the frame's real time in seconds");
      if (frame.seconds < 0) line.fail("a frame time cannot be negative");
      frame.before = std::move(pending);
      frame.answers = std::move(answers);
      // A moved-from vector may hold anything valid, so both are cleared before they collect for
      // the next frame.
      pending.clear();
      answers.clear();
      pendingLine = 0;
      recording.frames.push_back(std::move(frame));
    } else if (answer) {
      const std::string_view json = afterWords(raw, 6);
      if (words.size() < 6 || json.empty()) line.fail("expected \"TIME http N STATUS ok|failed PLACE {...}\"");
      // Only the first of the waiting actions and answers sets the line, as both lists belong to
      // the same frame.
      if (pending.empty() && answers.empty()) pendingLine = number;
      RecordedAnswer& heard = answers.emplace_back();
      if (const std::string why = readHttpLine(words[2], words[3], words[4], words[5], json, heard); !why.empty())
        line.fail(why);
    } else {
      if (pending.empty() && answers.empty()) pendingLine = number;
      pending.push_back(readEvent(line));
    }
  }
  auto failAtEnd = [&](const std::string& why) {
    throw ReplayFileError(sourceName + ":" + std::to_string(number) + ": " + why);
  };
  if (!sawMagic) failAtEnd("empty: not a Skarvel recording");
  // Here the last action or answer was a whole line but its frame line never came, so what still
  // waits goes into no frame.
  if (!pending.empty() || !answers.empty()) cutShort(pendingLine, "inside this frame, before its frame line");
  return recording;
}

Recording loadRecording(const std::string& path) {
  // The file whole, then each data file once more as it is read: nothing else is copied.
  const auto text = engine::files::readWhole(path, kLargestRecording);
  if (!text) throw ReplayFileError(path + ": cannot read the recording");
  return parseRecording(*text, path);
}

std::string recordingHeader(const RunChoices& choices, const PlayedRun& played,
                            const std::map<std::string, std::string>& files) {
  std::string out = "# Skarvel recording of a window run: skarvel --headless --replay FILE plays it again\n";
  out += std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  out += std::string("game ") + SKARVEL_VERSION + "\n";
  out += "simulation " + std::to_string(kSimulationVersion) + "\n";
  for (const RunChoiceField& field : runChoiceFields()) {
    const std::string_view name = field.name;
    // Mode and car are written together with night, from what was played and not from the choices;
    // without this skip they would appear twice.
    if (name == "mode" || name == "car") continue;
    if (name == "night") {
      out += playedRunLines(played);
    } else if (const auto value = field.write(choices); value && !value->empty()) {
      // An unset or empty choice gets no line, and the replay keeps the default for it.
      out += std::string(field.name) + " " + *value + "\n";
    }
  }
  // dump() escapes newlines, which keeps each file on one line; it throws on contents that are not
  // valid UTF-8.
  for (const auto& [name, contents] : files) out += "file " + name + " " + nlohmann::json(contents).dump() + "\n";
  return out;
}

std::string playedRunLines(const PlayedRun& played) {
  // Each value padded to the widest it can be.
  auto line = [](const char* name, std::string value, std::size_t width) {
    // Pads but never cuts: a value wider than its width makes the line longer.
    if (value.size() < width) value.append(width - value.size(), ' ');
    return std::string(name) + " " + value + "\n";
  };
  // "true" gets one space and so takes as much room as "false". While the values fit their widths,
  // the block has the same length for every run, so one can take the place of another without
  // moving what follows. wordsOf() skips the padding on reading.
  return line("mode", played.mode, 6) + line("night", played.night ? "true" : "false", 5) +
         line("car", std::to_string(played.car), 2) + line("paint", std::to_string(played.paint), 3) +
         line("input", std::to_string(played.input), 1);
}

std::string addressLines(const std::string& adsServer, const std::string& remoteConfig) {
  std::string out;
  // An address that does not pass is left out silently. One with a space in it would split into
  // more words than the three that readHeaderLine() expects, and the length limit keeps the line
  // well below kLongestLine.
  auto line = [&](const char* name, const std::string& address) {
    // One word of a line of its own, as every address the command line takes is.
    if (webAddress(address) && address.size() < 2048 &&
        address.find_first_of(std::string(kSpace) + "\n") == std::string::npos)
      out += std::string("address ") + name + " " + address + "\n";
  };
  line("ads-server", adsServer);
  line("remote-config", remoteConfig);
  return out;
}

// Each form has its match in readEvent(): a word added on one side only makes expectWords() refuse
// the line on replay.
std::string recordingLine(double at, const ReplayEvent& e) {
  std::string out = text(at) + " ";
  switch (e.kind) {
    case ReplayEvent::Kind::Down: out += "down " + std::to_string(e.finger) + " " + pointText(e.position); break;
    case ReplayEvent::Kind::Move: out += "move " + std::to_string(e.finger) + " " + pointText(e.position); break;
    case ReplayEvent::Kind::Up: out += "up " + std::to_string(e.finger); break;
    case ReplayEvent::Kind::Cancel: out += "cancel " + std::to_string(e.finger); break;
    case ReplayEvent::Kind::Back: out += "back"; break;
    case ReplayEvent::Kind::Tilt: out += "tilt " + text(e.tilt.x) + " " + text(e.tilt.y) + " " + text(e.tilt.z); break;
    case ReplayEvent::Kind::Pause: out += "pause"; break;
    case ReplayEvent::Kind::Resume: out += "resume"; break;
    case ReplayEvent::Kind::AdClose: out += "adclose"; break;
    case ReplayEvent::Kind::Screen:
      out += "screen " + std::to_string(e.width) + " " + std::to_string(e.height) + " " + text(e.dpi);
      break;
  }
  return out + "\n";
}

// Belongs after the actions and answers of its frame, since parseRecording() gives a frame what
// came before its line.
std::string frameLine(double at, double seconds) { return text(at) + " frame " + text(seconds) + "\n"; }

/*
 * Reads a text script of timed input and plays it into engine::Input. parseInputScript() checks a
 * whole script before any of it runs and throws on the first bad line. ScriptPlayer then queues
 * actions in due_ by time, but only up to the next await, because times after that depend on when
 * the wait ends. Calls to apply() run what has come due, test the wait, and on its success let
 * schedule() queue the next stretch. A quit or a wait that times out stops the playing for good.
 */
#include "app/replay/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "desktop/input/ControlBindings.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

// The whole word must be a number: for "1.5x" stod reads three characters of four, so it is
// refused. Words such as "inf" and "nan" parse but fail the finite test, and a value out of range
// throws and gives false.
bool parseNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == word.size() && std::isfinite(value);
}

// Splits at the first comma, so "1,2,3" fails on its second half, "2,3", and "10," on an empty
// one.
std::optional<engine::vec2> parsePoint(const std::string& word) {
  const auto comma = word.find(',');
  if (comma == std::string::npos) return std::nullopt;
  double x = 0, y = 0;
  if (!parseNumber(word.substr(0, comma), x) || !parseNumber(word.substr(comma + 1), y)) return std::nullopt;
  return engine::vec2{static_cast<float>(x), static_cast<float>(y)};
}

// Without it, an action at 0.5 would slip to the next frame whenever the sum ends a hair below
// 0.5.
constexpr double kSlack = 1e-9;  // frame times are sums of 1/60

std::string secondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

std::vector<ScriptAction> parseInputScript(const std::string& text, const std::string& sourceName) {
  std::vector<ScriptAction> actions;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Does not return: the checks below rely on the throw to leave the parser.
    auto fail = [&](const std::string& why) {
      throw InputScriptError(sourceName + ":" + std::to_string(number) + ": " + why);
    };
    ScriptAction action;
    action.line = number;
    // A lone "+" does not count as relative and is then refused as a number.
    action.relative = w[0].size() > 1 && w[0][0] == '+';
    if (!parseNumber(action.relative ? w[0].substr(1) : w[0], action.at) || action.at < 0)
      fail("expected a time in seconds (0 or more, or +S after the line before), got \"" + w[0] + "\"");
    if (w.size() < 2) fail("expected an action after the time: down, up, tap, hold, key, back, tilt, await or quit");
    const std::string& verb = w[1];
    // `count` includes the time and the verb: 3 for "1 tap NAME", 4 for "1 hold NAME 2". A comma
    // makes the target a position, so a control with a comma in its name cannot be reached.
    auto needTarget = [&](std::size_t count) {
      if (w.size() != count)
        fail("\"" + verb + "\" takes " + (count == 3 ? "a control name or x,y" : "a target and a duration"));
      action.target = w[2];
      if (action.target.find(',') != std::string::npos) {
        action.point = parsePoint(action.target);
        if (!action.point) fail("\"" + action.target + "\" is not a screen position x,y");
      }
    };
    if (verb == "down" || verb == "up") {
      needTarget(3);
      action.kind = verb == "down" ? ScriptAction::Kind::Down : ScriptAction::Kind::Up;
    } else if (verb == "tap" || verb == "hold") {
      action.release = 1.0 / 60.0;  // a tap lasts one frame
      if (verb == "hold") {
        needTarget(4);
        if (!parseNumber(w[3], action.release) || action.release <= 0)
          fail("expected a hold duration in seconds above 0, got \"" + w[3] + "\"");
      } else {
        needTarget(3);
      }
      // Tap and hold are a Down with a release time, from which schedule() queues the lift: "2
      // hold NAME 0.5" presses at 2 and lifts at 2.5.
      action.kind = ScriptAction::Kind::Down;
    } else if (verb == "key") {
      if (w.size() != 3 && w.size() != 4) fail("\"key\" takes an action of bindings.txt, then a duration if wanted");
      const desktop::BindingTable actions = desktop::ControlBindings::defaults();
      // Checked while parsing, so a misspelt name stops the script before it plays.
      if (!actions.count(w[2])) {
        std::string known;
        for (const auto& [name, inputs] : actions) known += (known.empty() ? "" : ", ") + name;
        fail("unknown action \"" + w[2] + "\"; expected one of: " + known);
      }
      action.kind = ScriptAction::Kind::Key;
      action.target = w[2];
      action.release = 1.0 / 60.0;
      if (w.size() == 4 && (!parseNumber(w[3], action.release) || action.release <= 0))
        fail("expected a key duration in seconds above 0, got \"" + w[3] + "\"");
    } else if (verb == "back" || verb == "quit") {
      if (w.size() != 2) fail("\"" + verb + "\" takes nothing after it");
      action.kind = verb == "back" ? ScriptAction::Kind::Back : ScriptAction::Kind::Quit;
    } else if (verb == "tilt") {
      if (w.size() != 3 && w.size() != 5) fail("\"tilt\" takes x, or x y z");
      // With x alone the other two keep these values: "tilt 0.3" gives (0.3, 0, -1).
      double v[3] = {0, 0, -1};
      for (std::size_t i = 2; i < w.size(); ++i) {
        if (!parseNumber(w[i], v[i - 2])) fail("\"" + w[i] + "\" is not a number");
      }
      action.kind = ScriptAction::Kind::Tilt;
      action.tilt = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    } else if (verb == "await") {
      if (w.size() < 4 || w.size() > 5 || (w[2] != "scene" && w[2] != "control"))
        fail("\"await\" takes scene NAME or control NAME, then a timeout in seconds if wanted");
      action.kind = w[2] == "scene" ? ScriptAction::Kind::AwaitScene : ScriptAction::Kind::AwaitControl;
      action.target = w[3];
      if (w.size() == 5 && (!parseNumber(w[4], action.timeout) || action.timeout <= 0))
        fail("expected a timeout in seconds above 0, got \"" + w[4] + "\"");
    } else {
      fail("unknown action \"" + verb + "\" (down, up, tap, hold, key, back, tilt, await, quit)");
    }
    actions.push_back(action);
  }
  return actions;
}

std::vector<ScriptAction> loadInputScript(const std::string& path) {
  const auto text = engine::files::readWhole(path, 8u << 20);
  if (!text) throw InputScriptError(path + ": cannot read the input script");
  return parseInputScript(*text, path);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, ControlLocator locator, SceneReader scene,
                           KeyPresser keys)
    : actions_(std::move(actions)), locator_(std::move(locator)), scene_(std::move(scene)), keys_(std::move(keys)) {
  schedule();
}

// Stops after queuing one await, or at the script's end.
void ScriptPlayer::schedule() {
  while (!waiting_ && next_ < actions_.size()) {
    const std::size_t index = next_++;
    const ScriptAction& action = actions_[index];
    // Relative times count from the start of the action before, not its release: "+1" after "2
    // hold NAME 5" is 3. Absolute times already past when an await ends move up to that moment: if
    // it ended at 7.2, a line at 5 runs at 7.2.
    moment_ = action.relative ? moment_ + action.at : std::max(action.at, floor_);
    switch (action.kind) {
      case ScriptAction::Kind::AwaitScene:
      case ScriptAction::Kind::AwaitControl: waiting_ = Wait{index, moment_}; break;
      default:
        due_.emplace(moment_, std::pair{index, true});
        if (action.release > 0) due_.emplace(moment_ + action.release, std::pair{index, false});
        break;
    }
  }
}

// Fingers count from 1 in order of first use and are kept, so a release gets the finger of its
// press. Targets are compared as text: an "up" has to spell its position just as the "down" did.
int ScriptPlayer::fingerFor(const std::string& target) {
  auto it = std::find(fingers_.begin(), fingers_.end(), target);
  if (it == fingers_.end()) {
    fingers_.push_back(target);
    return static_cast<int>(fingers_.size());
  }
  return static_cast<int>(it - fingers_.begin()) + 1;
}

void ScriptPlayer::run(const ScriptAction& action, bool press, engine::Input& input) {
  switch (action.kind) {
    case ScriptAction::Kind::Down: {
      if (!press) {
        input.pointerUp(fingerFor(action.target));
        break;
      }
      std::optional<engine::vec2> where = action.point;
      // Looked up at the moment of the press, so a name means the place the control has now.
      if (!where && locator_) where = locator_(action.target);
      if (!where) {
        ++missed_;
        engine::log::warning("Input script line " + std::to_string(action.line) + ": no control \"" + action.target +
                             "\" on the screen now");
        break;
      }
      input.pointerDown(fingerFor(action.target), *where);
      break;
    }
    case ScriptAction::Kind::Up: input.pointerUp(fingerFor(action.target)); break;
    case ScriptAction::Kind::Key:
      if (keys_) keys_(action.target, press, input);
      break;
    case ScriptAction::Kind::Back: input.pressBackKey(); break;
    case ScriptAction::Kind::Tilt: input.setAcceleration(action.tilt); break;
    case ScriptAction::Kind::Quit: quit_ = true; break;
    case ScriptAction::Kind::AwaitScene:
    case ScriptAction::Kind::AwaitControl: break;  // never queued
  }
}

// False means either still waiting or timed out; only the second sets failure_, which ends the
// loop in apply().
bool ScriptPlayer::waitOver(const Wait& wait, double seconds) {
  const ScriptAction& action = actions_[wait.action];
  const bool scene = action.kind == ScriptAction::Kind::AwaitScene;
  if (scene) {
    if (scene_ && scene_() == action.target) return true;
  } else if (const std::optional<engine::vec2> where = locator_ ? locator_(action.target) : std::nullopt) {
    // A screen lays itself out on its first frame: a control is ready once it stays put.
    const bool settled = seen_ == where;
    seen_ = where;
    if (settled) return true;
  }
  // Tested after success, so a target that appears at the last moment still counts. A wait from 2
  // with a timeout of 5 fails at the first call that reaches 7.
  if (seconds + kSlack < wait.from + action.timeout) return false;
  ++missed_;
  failure_ = "line " + std::to_string(action.line) + ": waited " + secondsText(action.timeout) + " s for the " +
             (scene ? "scene \"" : "control \"") + action.target + "\", in vain";
  engine::log::warning("Input script " + *failure_);
  return false;
}

void ScriptPlayer::apply(double seconds, engine::Input& input) {
  while (!quit_ && !failure_) {
    // Releases stay queued during a wait, so a hold begun before an await is still lifted on time.
    while (!due_.empty() && due_.begin()->first <= seconds + kSlack && !quit_) {
      // Copied out, because the erase destroys the entry.
      const auto [action, press] = due_.begin()->second;
      due_.erase(due_.begin());
      run(actions_[action], press, input);
    }
    // Reached once the due actions have run, so a wait sees what they have set off so far.
    if (quit_ || !waiting_ || waiting_->from > seconds + kSlack || !waitOver(*waiting_, seconds)) return;
    // schedule() queues nothing while a wait is set, and a leftover seen_ could pass the next
    // control on its first sight.
    waiting_.reset();
    seen_.reset();
    moment_ = floor_ = seconds;
    // The loop then goes round again, so "+0 tap NAME" after an await runs in the same call.
    schedule();
  }
}

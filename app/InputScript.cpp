/*
 * Turns a text script of timed input into actions and plays them into engine::Input. Parsing goes
 * line by line and throws InputScriptError at the first mistake, so a script is accepted whole or
 * not at all. The result is sorted by time, which ScriptPlayer relies on: apply, given the current
 * time, moves one index forward through the list. Control names are looked up only when their
 * press is due.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

bool parseNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    return false;
  }
  // stod stops at the first character it cannot use and accepts nan and inf; these tests refuse
  // "1.5s" and both of those.
  return used == word.size() && std::isfinite(value);
}

std::optional<engine::vec2> parsePoint(const std::string& word) {
  const auto comma = word.find(',');
  if (comma == std::string::npos) return std::nullopt;
  double x = 0, y = 0;
  // Only the first comma splits, so "100,200" gives (100, 200), while "1,2,3" fails on its second
  // half, "2,3".
  if (!parseNumber(word.substr(0, comma), x) || !parseNumber(word.substr(comma + 1), y)) return std::nullopt;
  return engine::vec2{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::vector<ScriptAction> parseInputScript(const std::string& text, const std::string& sourceName) {
  std::vector<ScriptAction> actions;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before comments and blank lines are dropped, so error messages and action.line match
    // the file.
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      throw InputScriptError(sourceName + ":" + std::to_string(number) + ": " + why);
    };
    ScriptAction action;
    action.line = number;
    if (!parseNumber(w[0], action.at) || action.at < 0)
      fail("expected a time in seconds (0 or more), got \"" + w[0] + "\"");
    if (w.size() < 2) fail("expected an action after the time: down, up, tap, hold, back or tilt");
    const std::string& verb = w[1];
    // The count includes the time and the verb. A target with a comma must be a point; any other
    // is kept as a name, with point left empty for the player to look up.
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
      actions.push_back(action);
    } else if (verb == "tap" || verb == "hold") {
      double duration = 1.0 / 60.0;  // a tap lasts one frame
      if (verb == "hold") {
        needTarget(4);
        if (!parseNumber(w[3], duration) || duration <= 0)
          fail("expected a hold duration in seconds above 0, got \"" + w[3] + "\"");
      } else {
        needTarget(3);
      }
      action.kind = ScriptAction::Kind::Down;
      actions.push_back(action);
      action.kind = ScriptAction::Kind::Up;
      // One line becomes two actions: "1 hold left 3" presses at 1 and lifts at 4. The lift is
      // appended now even if later lines are due sooner, so the list needs the sort at the end.
      action.at += duration;
      actions.push_back(action);
    } else if (verb == "back") {
      if (w.size() != 2) fail("\"back\" takes nothing after it");
      action.kind = ScriptAction::Kind::Back;
      actions.push_back(action);
    } else if (verb == "tilt") {
      if (w.size() != 3 && w.size() != 5) fail("\"tilt\" takes x, or x y z");
      // The defaults fill in what is left out: "tilt 0.4" gives (0.4, 0, -1).
      double v[3] = {0, 0, -1};
      for (std::size_t i = 2; i < w.size(); ++i) {
        if (!parseNumber(w[i], v[i - 2])) fail("\"" + w[i] + "\" is not a number");
      }
      action.kind = ScriptAction::Kind::Tilt;
      action.tilt = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
      actions.push_back(action);
    } else {
      fail("unknown action \"" + verb + "\" (down, up, tap, hold, back, tilt)");
    }
  }
  // Stable: actions at the same time keep the order of the file.
  std::stable_sort(actions.begin(), actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  return actions;
}

std::vector<ScriptAction> loadInputScript(const std::string& path) {
  const auto text = engine::files::readWhole(path, 8u << 20);
  if (!text) throw InputScriptError(path + ": cannot read the input script");
  return parseInputScript(*text, path);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, ControlLocator locator)
    : actions_(std::move(actions)), locator_(std::move(locator)) {}

// Ids start at 1 in order of first use and targets stay in the list, so the same target text gives
// the same finger for its press and its lift.
int ScriptPlayer::fingerFor(const std::string& target) {
  auto it = std::find(fingers_.begin(), fingers_.end(), target);
  if (it == fingers_.end()) {
    fingers_.push_back(target);
    return static_cast<int>(fingers_.size());
  }
  return static_cast<int>(it - fingers_.begin()) + 1;
}

void ScriptPlayer::apply(double seconds, engine::Input& input) {
  constexpr double kSlack = 1e-9;  // frame times are sums of 1/60
  // Runs everything due since the last call, so a long frame may apply several actions at once.
  while (next_ < actions_.size() && actions_[next_].at <= seconds + kSlack) {
    const ScriptAction& action = actions_[next_++];
    switch (action.kind) {
      case ScriptAction::Kind::Down: {
        std::optional<engine::vec2> where = action.point;
        if (!where && locator_) where = locator_(action.target);
        if (!where) {
          // A control missing from the screen is counted and logged, and the script goes on
          // without that press.
          ++missed_;
          engine::log::warning("Input script line " + std::to_string(action.line) + ": no control \"" + action.target +
                               "\" on the screen now");
          break;
        }
        input.pointerDown(fingerFor(action.target), *where);
        break;
      }
      // A lift needs no position: the target text alone leads to the finger.
      case ScriptAction::Kind::Up: input.pointerUp(fingerFor(action.target)); break;
      case ScriptAction::Kind::Back: input.pressBackKey(); break;
      case ScriptAction::Kind::Tilt: input.setAcceleration(action.tilt); break;
    }
  }
}

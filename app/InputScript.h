#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

// A text file of timed input actions for headless runs, one per line:
//   <seconds> down <target>          press and keep pressed
//   <seconds> up <target>            release
//   <seconds> tap <target>           press, release on the next frame
//   <seconds> hold <target> <secs>   press, release after that long
//   <seconds> back                   the back key
//   <seconds> tilt <x> [<y> <z>]     device acceleration (y and z default to 0 and -1)
// A target is a control name ("accelerate", "left", "nitro", ...) or a screen position
// "x,y" in pixels from the bottom-left. Times are seconds of unscaled frame time from
// the start; blank lines and text after '#' are ignored.
struct ScriptAction {
  enum class Kind { Down, Up, Back, Tilt };
  double at = 0;
  Kind kind = Kind::Down;
  std::string target;                 // Down / Up
  std::optional<engine::vec2> point;  // the target as a position, when it is one
  engine::vec3 tilt{0, 0, -1};        // Tilt
  int line = 0;
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the script text; `sourceName` names it in error messages ("file:line: ...").
std::vector<ScriptAction> parseInputScript(const std::string& text, const std::string& sourceName);
std::vector<ScriptAction> loadInputScript(const std::string& path);

// Where a named control is on the screen this frame, or nothing when it is not shown.
using ControlLocator = std::function<std::optional<engine::vec2>(const std::string& control)>;

// Feeds a parsed script into the engine's input, frame by frame.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptAction> actions, ControlLocator locator);
  // Applies every action due at `seconds`; call before the frame runs.
  void apply(double seconds, engine::Input& input);
  bool finished() const { return next_ >= actions_.size(); }
  // Actions whose control could not be found when due (each logged once).
  int missedControls() const { return missed_; }

 private:
  int fingerFor(const std::string& target);
  std::vector<ScriptAction> actions_;
  ControlLocator locator_;
  std::size_t next_ = 0;
  std::vector<std::string> fingers_;  // index + 1 is the finger id of that target
  int missed_ = 0;
};

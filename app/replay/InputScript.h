#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

// A text file of timed input actions for headless runs, one per line:
//   <time> down <target>                  press and keep pressed
//   <time> up <target>                    release
//   <time> tap <target>                   press, release on the next frame
//   <time> hold <target> <secs>           press, release after that long
//   <time> key <action> [<secs>]          the first key bound to that action of bindings.txt
//                                         (else its first pad button), pressed as that key
//                                         is, let go after a frame or that long
//   <time> back                           the back key
//   <time> tilt <x> [<y> <z>]             device acceleration (y and z default to 0 and -1)
//   <time> await scene <name> [<secs>]    hold the lines after it until that scene is active
//   <time> await control <name> [<secs>]  ... or until that control is on the screen, at rest
//   <time> quit                           end the program
// A target is a control name ("accelerate", "btn_restart", ...) or a screen position
// "x,y" in pixels from the bottom-left. A time is seconds of unscaled frame time from
// the start, never before the end of an earlier wait, or "+S": S seconds after the
// moment of the line before (for a wait, the moment it ended). A wait gives up after
// kDefaultAwaitSeconds unless told otherwise. Blank lines and text after '#' are ignored.
struct ScriptAction {
  enum class Kind { Down, Up, Key, Back, Tilt, AwaitScene, AwaitControl, Quit };
  static constexpr double kDefaultAwaitSeconds = 60;

  double at = 0;
  bool relative = false;  // `at` counts from the moment of the line before
  Kind kind = Kind::Down;
  std::string target;                 // Down / Up: the control; Key: the action; awaits: the scene or control
  std::optional<engine::vec2> point;  // the target as a position, when it is one
  double release = 0;                 // Down of a tap or hold, Key: lifted this long after
  engine::vec3 tilt{0, 0, -1};        // Tilt
  double timeout = kDefaultAwaitSeconds;
  int line = 0;
};

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the script text into its lines, in the order of the file; `sourceName` names
// it in error messages ("file:line: ...").
std::vector<ScriptAction> parseInputScript(const std::string& text, const std::string& sourceName);
std::vector<ScriptAction> loadInputScript(const std::string& path);

// Where a named control is on the screen this frame, or nothing when it is not shown.
using ControlLocator = std::function<std::optional<engine::vec2>(const std::string& control)>;
// The name of the scene active now.
using SceneReader = std::function<std::string()>;
// Presses (down) or lets go of the key of an action of bindings.txt.
using KeyPresser = std::function<void(const std::string& action, bool down, engine::Input& input)>;

// Feeds a parsed script into the engine's input, frame by frame. Lines are taken in
// the order of the file up to the next wait; what they press runs in time order, so
// lines written out of order before a wait still act at their own times.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptAction> actions, ControlLocator locator, SceneReader scene = {}, KeyPresser keys = {});
  // Applies every action due at `seconds`; call before the frame runs.
  void apply(double seconds, engine::Input& input);
  bool finished() const { return next_ >= actions_.size() && !waiting_ && due_.empty(); }
  bool quitRequested() const { return quit_; }
  // What a wait that ran out waited for, "file line: ..." style; the program stops on it.
  const std::optional<std::string>& failure() const { return failure_; }
  // Actions whose control could not be found when due, and waits that ran out (each
  // logged once).
  int missedControls() const { return missed_; }

 private:
  struct Wait {
    std::size_t action;  // its line's index
    double from;
  };
  // Takes lines up to the next wait; their actions join the queue.
  void schedule();
  void run(const ScriptAction& action, bool press, engine::Input& input);
  // Whether the wait is over; false with `failure_` set when it ran out.
  bool waitOver(const Wait& wait, double seconds);
  int fingerFor(const std::string& target);

  std::vector<ScriptAction> actions_;
  ControlLocator locator_;
  SceneReader scene_;
  KeyPresser keys_;
  std::size_t next_ = 0;  // the first line not yet taken
  double moment_ = 0;     // of the line taken last
  double floor_ = 0;      // the end of the last wait: nothing acts before it
  std::optional<Wait> waiting_;
  std::optional<engine::vec2> seen_;  // where the awaited control was at the last look
  // Due time -> (the line's index, press or release); equal times keep their order.
  std::multimap<double, std::pair<std::size_t, bool>> due_;
  std::vector<std::string> fingers_;  // index + 1 is the finger id of that target
  int missed_ = 0;
  bool quit_ = false;
  std::optional<std::string> failure_;
};

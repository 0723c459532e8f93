#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace desktop {

// Keys and pad buttons holding on-screen controls: while any source holds a control
// that is on screen, a virtual finger rests on it and follows it; when the last source
// lets go the finger lifts. When the control leaves the screen the finger is
// cancelled, so that it presses nothing that comes up where it was. The keys and the
// stick also tilt the device, for the scheme that steers by tilt.
class VirtualControls {
 public:
  // Where a named control is on screen this frame (pixels, origin bottom-left), or
  // nothing when it is not shown.
  using Locator = std::function<std::optional<engine::vec2>(std::string_view control)>;

  // Pointer ids of virtual fingers start here, clear of mouse and touch ids.
  static constexpr int kFirstPointerId = 1000;
  // Tilt in g of a full key press or stick deflection: past the third of g at which
  // steering reaches full lock.
  static constexpr float kFullTilt = 0.5f;

  void setLocator(Locator locator) { locator_ = std::move(locator); }

  // `source` tells holders apart (two keys on one control, a key and a button).
  void press(std::string_view control, int source);
  void release(std::string_view control, int source);
  void releaseAll();
  bool held(std::string_view control) const;
  // Stick deflection across, -1 … 1; inside the dead zone it counts as centred.
  void setStick(float x);

  // Puts the virtual fingers down, moves them with their controls, lifts or cancels the rest.
  void apply(engine::Input& input);
  // Device acceleration from the held steering (stick first, then keys).
  engine::vec3 acceleration() const;

 private:
  int pointerIdFor(std::string_view control);

  Locator locator_;
  std::map<std::string, std::set<int>, std::less<>> holders_;
  std::map<std::string, int, std::less<>> down_;  // control -> its finger, while down
  std::map<std::string, int, std::less<>> ids_;
  std::set<std::string, std::less<>> tapped_;  // pressed since the last apply, maybe let go already
  float stick_ = 0;
};

}  // namespace desktop

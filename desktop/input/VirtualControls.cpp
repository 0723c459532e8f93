/*
 * Records who holds which control, and turns that into pointer events in apply(). press() and
 * release() touch only holders_ and tapped_; apply() compares them with the fingers in down_, so
 * nothing reaches the engine until it runs.
 */
#include "desktop/input/VirtualControls.h"

#include <algorithm>
#include <cmath>

#include "desktop/input/ControlBindings.h"

namespace desktop {

namespace {
constexpr float kStickDeadZone = 0.15f;
}

void VirtualControls::press(std::string_view control, int source) {
  if (control.empty()) return;
  auto it = holders_.find(control);
  if (it == holders_.end()) it = holders_.emplace(std::string(control), std::set<int>{}).first;
  it->second.insert(source);
  tapped_.emplace(control);
}

void VirtualControls::release(std::string_view control, int source) {
  auto it = holders_.find(control);
  if (it == holders_.end()) return;
  it->second.erase(source);
  if (it->second.empty()) holders_.erase(it);
}

// down_ is left alone on purpose: the next apply() finds those controls no longer held and lifts
// their fingers.
void VirtualControls::releaseAll() {
  holders_.clear();
  tapped_.clear();
  stick_ = 0;
}

bool VirtualControls::held(std::string_view control) const { return holders_.find(control) != holders_.end(); }

// Values past the dead zone are not rescaled: 0.14 gives 0, 0.16 stays 0.16.
void VirtualControls::setStick(float x) { stick_ = std::fabs(x) < kStickDeadZone ? 0.0f : std::clamp(x, -1.0f, 1.0f); }

int VirtualControls::pointerIdFor(std::string_view control) {
  auto it = ids_.find(control);
  if (it != ids_.end()) return it->second;
  // Entries are never removed from ids_, so its size yields an unused id: the third control gets
  // 1002 and keeps it.
  const int id = kFirstPointerId + static_cast<int>(ids_.size());
  ids_.emplace(std::string(control), id);
  return id;
}

void VirtualControls::apply(engine::Input& input) {
  for (auto it = down_.begin(); it != down_.end();) {
    const std::optional<engine::vec2> where = held(it->first) && locator_ ? locator_(it->first) : std::nullopt;
    if (where) {
      input.pointerMove(it->second, *where);
      ++it;
    } else {
      // Still held here means that the control has no place on screen, hence a cancel; a real
      // release lifts the finger where it last was.
      if (held(it->first))
        input.pointerCancel(it->second);
      else
        input.pointerUp(it->second);
      it = down_.erase(it);
    }
  }
  for (const auto& [control, sources] : holders_) {
    if (down_.count(control) || !locator_) continue;
    if (const std::optional<engine::vec2> where = locator_(control)) {
      const int id = pointerIdFor(control);
      input.pointerDown(id, *where);
      down_.emplace(control, id);
    }
  }
  // A press let go before this frame still touches the control once.
  for (const std::string& control : tapped_) {
    if (down_.count(control) || !locator_) continue;
    if (const std::optional<engine::vec2> where = locator_(control)) {
      const int id = pointerIdFor(control);
      input.pointerDown(id, *where);
      input.pointerUp(id);
    }
  }
  tapped_.clear();
}

engine::vec3 VirtualControls::acceleration() const {
  float x = stick_;
  // Left and right held together cancel out to no tilt.
  if (x == 0) x = (held(controls::kRight) ? 1.0f : 0.0f) - (held(controls::kLeft) ? 1.0f : 0.0f);
  return {x * kFullTilt, 0, -1};
}

}  // namespace desktop

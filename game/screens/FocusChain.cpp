#include "game/screens/FocusChain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kAcrossWeight = 2;
constexpr float kLeastStep = 1;  // pixels: buttons in one row or column are not "that way" of each other
constexpr float kSameDistance = 1;
constexpr int kSettled = 2;  // frames in place

engine::vec2 unitOf(FocusDirection direction) {
  switch (direction) {
    case FocusDirection::Up: return {0, 1};
    case FocusDirection::Down: return {0, -1};
    case FocusDirection::Left: return {-1, 0};
    case FocusDirection::Right: return {1, 0};
  }
  return {0, 0};
}

FocusDirection opposite(FocusDirection direction) {
  switch (direction) {
    case FocusDirection::Up: return FocusDirection::Down;
    case FocusDirection::Down: return FocusDirection::Up;
    case FocusDirection::Left: return FocusDirection::Right;
    case FocusDirection::Right: return FocusDirection::Left;
  }
  return direction;
}

bool vertical(FocusDirection direction) { return direction == FocusDirection::Up || direction == FocusDirection::Down; }

// In one column (for up and down) or one row (for left and right) as drawn: their
// extents across the way overlap.
bool inLane(const FocusButton& a, const FocusButton& b, FocusDirection direction) {
  return vertical(direction) ? a.min.x < b.max.x && b.min.x < a.max.x : a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Offset {
  float along = 0;
  float across = 0;
};
Offset offsetOf(const FocusButton& from, const FocusButton& to, FocusDirection direction) {
  const engine::vec2 way = unitOf(direction);
  const engine::vec2 d = to.centre - from.centre;
  return {glm::dot(d, way), std::fabs(d.x * way.y - d.y * way.x)};
}

std::optional<FocusDirection> directionOf(FocusAction action) {
  switch (action) {
    case FocusAction::Up: return FocusDirection::Up;
    case FocusAction::Down: return FocusDirection::Down;
    case FocusAction::Left: return FocusDirection::Left;
    case FocusAction::Right: return FocusDirection::Right;
    default: return std::nullopt;
  }
}
}  // namespace

void FocusChain::refresh(FocusScreen screen) {
  // A dialog destroyed reads as none: whether one was open is kept apart.
  const bool opening = static_cast<bool>(screen.dialog);
  const bool dialogChanged = opening != dialogOpen_ || screen.dialog != dialog_;
  buttons_ = std::move(screen.buttons);
  closeButton_ = std::move(screen.closeButton);
  entrances_ = std::move(screen.entrances);
  if (dialogChanged) {
    cameFrom_.reset();
    lastMove_.reset();
    // Only the screen under the dialogs opens one; a dialog after a dialog gives back
    // to the same button.
    if (opening && !dialogOpen_) opener_ = at_;
    dialog_ = screen.dialog;
    dialogOpen_ = opening;
    if (!opening && opener_) {
      const Place back = *opener_;
      opener_.reset();
      if (has(back.name)) {
        at_ = back;
      } else {
        focusNearest(back);
      }
      note();
      return;
    }
    at_ = {};
  }
  if (buttons_.empty()) {
    at_ = {};
    cameFrom_.reset();
    return;
  }
  // A screen shows and hides its buttons as it lays itself out on its first frame: only
  // a button that had stayed put hands its place on.
  if (!focused() && !at_.name.empty() && at_.steady >= kSettled) {
    focusNearest(at_);
  } else if (!focused()) {
    at_ = {};
    at_.name = buttons_.front().name;
  } else if (!at_.chosen) {
    at_.name = buttons_.front().name;
  }
  note();
}

void FocusChain::refresh(std::vector<FocusButton> buttons) {
  FocusScreen screen;
  screen.buttons = std::move(buttons);
  refresh(std::move(screen));
}

void FocusChain::focusNearest(const Place& place) {
  const FocusButton* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const FocusButton& button : buttons_) {
    if (!place.screen || button.screen != place.screen) continue;
    const float distance = glm::length(button.centre - place.centre);
    if (distance < best) {
      best = distance;
      nearest = &button;
    }
  }
  if (nearest) {
    at_ = {nearest->name, nearest->centre, nearest->screen, true, kSettled};
  } else {
    at_ = {};
    if (!buttons_.empty()) at_.name = buttons_.front().name;
  }
}

void FocusChain::note() {
  if (const FocusButton* button = focused()) {
    at_.steady = button->centre == at_.centre ? at_.steady + 1 : 0;
    at_.centre = button->centre;
    at_.screen = button->screen;
  }
}

const FocusButton* FocusChain::focused() const {
  if (at_.name.empty()) return nullptr;
  const auto it =
      std::find_if(buttons_.begin(), buttons_.end(), [&](const FocusButton& b) { return b.name == at_.name; });
  return it == buttons_.end() ? nullptr : &*it;
}

bool FocusChain::has(std::string_view name) const {
  return std::any_of(buttons_.begin(), buttons_.end(), [name](const FocusButton& b) { return b.name == name; });
}

void FocusChain::move(FocusDirection direction) {
  const FocusButton* from = focused();
  if (!from) return;
  const FocusButton* best = entered(*from, direction);
  // The opposite of a move along a column or row goes back where it came from.
  if (!best && lastMove_ && *lastMove_ == opposite(direction) && cameFrom_) {
    for (const FocusButton& button : buttons_) {
      if (button.name == cameFrom_->name && inLane(*from, button, direction) &&
          offsetOf(*from, button, direction).along >= kLeastStep) {
        best = &button;
      }
    }
  }
  // Then the nearest in its column or row as drawn; failing that, within 45 degrees of
  // the way pressed (distance across weighing twice); failing that anything that way,
  // so that no button is out of reach. Across a panel only its rows lead out, never a
  // leap to the paging arrows that Left and Right no longer press there.
  const int passes = inPanel() && !vertical(direction) ? 1 : 3;
  for (int pass = 0; pass < passes && !best; ++pass) {
    float bestAlong = 0, bestAcross = 0, bestScore = std::numeric_limits<float>::infinity();
    for (const FocusButton& button : buttons_) {
      const Offset d = offsetOf(*from, button, direction);
      if (&button == from || d.along < kLeastStep) continue;
      if (pass == 0) {
        if (!inLane(*from, button, direction)) continue;
        const bool nearer = !best || d.along < bestAlong - kSameDistance ||
                            (d.along <= bestAlong + kSameDistance && d.across < bestAcross);
        if (nearer) {
          bestAlong = d.along;
          bestAcross = d.across;
          best = &button;
        }
        continue;
      }
      if (pass == 1 && d.across > d.along) continue;
      const float score = d.along + kAcrossWeight * d.across;
      if (score < bestScore) {
        bestScore = score;
        best = &button;
      }
    }
  }
  if (!best) return;
  cameFrom_ = at_;
  lastMove_ = direction;
  at_ = {best->name, best->centre, best->screen, true, kSettled};
}

void FocusChain::press(engine::Input& input) const {
  if (const FocusButton* button = focused()) press(button->name, input);
}

bool FocusChain::press(std::string_view name, engine::Input& input) const {
  const auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const FocusButton& b) { return b.name == name; });
  if (it == buttons_.end()) return false;
  input.pointerDown(kPressPointerId, it->centre);
  input.pointerUp(kPressPointerId);
  return true;
}

const FocusButton* FocusChain::entered(const FocusButton& from, FocusDirection direction) const {
  const FocusButton* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const FocusEntrance& entrance : entrances_) {
    if (entrance.from != from.name || entrance.way != direction || !entrance.panel) continue;
    for (const FocusButton& button : buttons_) {
      const float distance = glm::length(button.centre - from.centre);
      if (button.panel == entrance.panel && distance < best) {
        best = distance;
        nearest = &button;
      }
    }
  }
  return nearest;
}

bool FocusChain::inPanel() const {
  const FocusButton* button = focused();
  return button && button->panel;
}

bool FocusChain::applies(FocusAction action) const {
  switch (action) {
    case FocusAction::Back: return true;
    case FocusAction::PageLeft: return active() && !dialogOpen_ && !inPanel() && has(kPageLeftButton);
    case FocusAction::PageRight: return active() && !dialogOpen_ && !inPanel() && has(kPageRightButton);
    default: return active();
  }
}

std::optional<FocusAction> FocusChain::take(const std::vector<FocusAction>& actions, engine::Input& input) {
  using A = FocusAction;
  static constexpr A kPrecedence[] = {A::PageLeft, A::PageRight, A::Up,     A::Down, A::Left,
                                      A::Right,    A::Press,     A::Resume, A::Back};
  for (const A action : kPrecedence) {
    if (std::find(actions.begin(), actions.end(), action) == actions.end() || !applies(action)) continue;
    if (const std::optional<FocusDirection> way = directionOf(action)) {
      move(*way);
    } else if (action == A::PageLeft || action == A::PageRight) {
      press(action == A::PageLeft ? kPageLeftButton : kPageRightButton, input);
    } else if (action == A::Press) {
      press(input);
    } else if (action == A::Resume) {
      press(kResumeButton, input);
    } else if (dialogOpen_ && !closeButton_.empty() && has(closeButton_)) {
      press(closeButton_, input);
    } else {
      input.pressBackKey();
    }
    return action;
  }
  return std::nullopt;
}

#include "desktop/input/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "desktop/input/ControlBindings.h"
#include "engine/platform/Log.h"

namespace desktop {

namespace {
constexpr int kMousePointer = 0;
constexpr int kFirstFingerPointer = 1;
// Sources that hold controls besides keys (whose codes, all positive, are their own ids).
constexpr int kStickSource = -100;
constexpr int kTriggerSource = -101;
int buttonSource(SDL_GameControllerButton button) { return -1 - static_cast<int>(button); }
constexpr float kStickPress = 0.35f;
constexpr float kTriggerPress = 0.3f;
constexpr float kStickFocusOut = 0.6f;
constexpr float kStickFocusBack = 0.3f;
}  // namespace

SdlInput::SdlInput(VirtualControls& controls, FocusNavigator& focus) : controls_(controls), focus_(focus) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::log::warning(std::string("Input: no game controller support: ") + SDL_GetError());
  }
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

engine::vec2 SdlInput::mousePixels(int x, int y, const Geometry& g) {
  const float sx = static_cast<float>(g.drawableWidth) / static_cast<float>(std::max(1, g.windowWidth));
  const float sy = static_cast<float>(g.drawableHeight) / static_cast<float>(std::max(1, g.windowHeight));
  return {static_cast<float>(x) * sx, static_cast<float>(g.windowHeight - y) * sy};
}

int SdlInput::fingerPointer(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // The lowest id free: finger ids from the system can be any number.
  int id = kFirstFingerPointer;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
  fingers_.emplace(finger, id);
  return id;
}

void SdlInput::stickFocus(SDL_GameControllerAxis which, float value) {
  const bool across = which == SDL_CONTROLLER_AXIS_LEFTX;
  if (!across && which != SDL_CONTROLLER_AXIS_LEFTY) return;
  bool& out = across ? stickOutX_ : stickOutY_;
  if (std::fabs(value) < kStickFocusBack) out = false;
  if (out || std::fabs(value) < kStickFocusOut || !focus_.active()) return;
  out = true;
  // SDL's stick y grows downwards.
  if (across)
    focus_.move(value < 0 ? FocusDirection::Left : FocusDirection::Right);
  else
    focus_.move(value < 0 ? FocusDirection::Up : FocusDirection::Down);
}

void SdlInput::keyDown(const SDL_KeyboardEvent& key, engine::Input& input, Outcome& outcome) {
  const SDL_Keycode code = key.keysym.sym;
  if (focus_.active()) {
    // A screen with paging arrows pages with its keys instead of moving the focus.
    if (const std::string_view arrow = ControlBindings::pageArrowForKey(code); !arrow.empty() && focus_.has(arrow)) {
      if (!key.repeat) focus_.press(arrow, input);
      return;
    }
    if (const std::optional<FocusDirection> way = ControlBindings::focusMoveForKey(code)) {
      if (!key.repeat || focusKeys_.count(code)) focus_.move(*way);
      if (!key.repeat) focusKeys_.insert(code);
      return;
    }
    if (ControlBindings::isFocusPressKey(code)) {
      if (!key.repeat) focus_.press(input);
      return;
    }
    if (ControlBindings::controlForKey(code) == controls::kPause) {
      if (!key.repeat) focus_.press(controls::kResumeButton, input);
      return;
    }
  }
  if (key.repeat) return;
  if (code == SDLK_F11) {
    outcome.toggleFullscreen = true;
  } else if (ControlBindings::isBackKey(code)) {
    input.pressBackKey();
  } else {
    controls_.press(ControlBindings::controlForKey(code), code);
  }
}

void SdlInput::axis(SDL_GameControllerAxis which, float value) {
  stickFocus(which, value);
  if (which == SDL_CONTROLLER_AXIS_LEFTX) {
    controls_.setStick(value);
    if (value < -kStickPress)
      controls_.press(controls::kLeft, kStickSource);
    else
      controls_.release(controls::kLeft, kStickSource);
    if (value > kStickPress)
      controls_.press(controls::kRight, kStickSource);
    else
      controls_.release(controls::kRight, kStickSource);
  } else if (which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    if (value > kTriggerPress)
      controls_.press(controls::kAccelerate, kTriggerSource);
    else
      controls_.release(controls::kAccelerate, kTriggerSource);
  } else if (which == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
    if (value > kTriggerPress)
      controls_.press(controls::kBrake, kTriggerSource);
    else
      controls_.release(controls::kBrake, kTriggerSource);
  }
}

void SdlInput::handle(const SDL_Event& event, engine::Input& input, const Geometry& geometry, Outcome& outcome) {
  switch (event.type) {
    case SDL_QUIT: outcome.quit = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        controls_.releaseAll();
        outcome.focusLost = true;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        outcome.focusGained = true;
      }
      break;
    case SDL_KEYDOWN: keyDown(event.key, input, outcome); break;
    case SDL_KEYUP:
      focusKeys_.erase(event.key.keysym.sym);
      controls_.release(ControlBindings::controlForKey(event.key.keysym.sym), event.key.keysym.sym);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      input.pointerDown(kMousePointer, mousePixels(event.button.x, event.button.y, geometry));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.pointerMove(kMousePointer, mousePixels(event.motion.x, event.motion.y, geometry));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      input.pointerMove(kMousePointer, mousePixels(event.button.x, event.button.y, geometry));
      input.pointerUp(kMousePointer);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const engine::vec2 where{event.tfinger.x * static_cast<float>(geometry.drawableWidth),
                               (1.0f - event.tfinger.y) * static_cast<float>(geometry.drawableHeight)};
      const int id = fingerPointer(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        input.pointerDown(id, where);
      } else {
        input.pointerMove(id, where);
        if (event.type == SDL_FINGERUP) {
          input.pointerUp(id);
          fingers_.erase(event.tfinger.fingerId);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        engine::log::info(std::string("Input: game controller ") +
                          (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(event.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        controls_.releaseAll();
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const std::optional<FocusDirection> way = ControlBindings::focusMoveForButton(button);
      if (ControlBindings::isBackButton(button)) {
        if (down) input.pressBackKey();
      } else if (!down) {
        controls_.release(ControlBindings::controlForButton(button), buttonSource(button));  // whatever it held
      } else if (const std::string_view arrow = ControlBindings::pageArrowForButton(button);
                 focus_.active() && !arrow.empty() && focus_.has(arrow)) {
        focus_.press(arrow, input);
      } else if (focus_.active() && way) {
        focus_.move(*way);
      } else if (focus_.active() && ControlBindings::isFocusPressButton(button)) {
        focus_.press(input);
      } else if (focus_.active() && ControlBindings::controlForButton(button) == controls::kPause) {
        focus_.press(controls::kResumeButton, input);
      } else {
        controls_.press(ControlBindings::controlForButton(button), buttonSource(button));
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      axis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), static_cast<float>(event.caxis.value) / 32767.0f);
      break;
    default: break;
  }
}

}  // namespace desktop

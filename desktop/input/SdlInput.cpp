/*
 * Sorts each SDL event by where it belongs: mouse and fingers become engine pointers, keys and pad
 * buttons go to the key router, and the left stick and triggers hold named controls. handle() is
 * the way in for them all, and window matters are only flagged in its Outcome for the caller. Open
 * pads, finger ids, the mouse button and the stick's focus latches are kept from one event to the
 * next, so a press and its release must both pass through here. Positions leave as drawable pixels
 * counted from the bottom, while SDL counts from the top.
 */
#include "desktop/input/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "desktop/input/ControlBindings.h"
#include "engine/platform/Log.h"

namespace desktop {

namespace {
// Pointer ids share one number space: the mouse has 0, fingers count up from 1, and the virtual
// fingers of VirtualControls begin at 1000.
constexpr int kMousePointer = 0;
constexpr int kFirstFingerPointer = 1;
// Sources that hold controls besides keys (whose codes, all positive, are their own ids).
constexpr int kStickSource = -100;
constexpr int kTriggerSource = -101;
constexpr float kStickPress = 0.35f;
constexpr float kTriggerPress = 0.3f;
// Two thresholds keep a wavering stick from moving the focus repeatedly: a push to 0.65 moves it,
// drifting between 0.5 and 0.7 does nothing more, and below 0.3 the next push counts again.
constexpr float kStickFocusOut = 0.6f;
constexpr float kStickFocusBack = 0.3f;
}  // namespace

SdlInput::SdlInput(VirtualControls& controls, FocusNavigator& focus)
    : controls_(controls), focus_(focus), keys_(controls, focus) {
  // A failure is only logged, since keyboard, mouse and touch do not depend on this subsystem.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::log::warning(std::string("Input: no game controller support: ") + SDL_GetError());
  }
}

SdlInput::~SdlInput() {
  // The map owns the open pads, and they have to be closed while the subsystem is still running.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::Geometry SdlInput::Geometry::resized(int width, int height) const {
  const auto scaled = [](int units, int pixels, int unitsNow) {
    // Keeps the pixel density: a window 800 wide with 1600 pixels, resized to 1000, gets 1000 *
    // 1600 / 800 = 2000. The product is taken in double so that it can't overflow an int, and a
    // zero size divides by 1.
    return static_cast<int>(std::lround(static_cast<double>(units) * pixels / std::max(1, unitsNow)));
  };
  return {width, height, scaled(width, drawableWidth, windowWidth), scaled(height, drawableHeight, windowHeight)};
}

engine::vec2 SdlInput::mousePixels(int x, int y, const Geometry& g) {
  const float sx = static_cast<float>(g.drawableWidth) / static_cast<float>(std::max(1, g.windowWidth));
  const float sy = static_cast<float>(g.drawableHeight) / static_cast<float>(std::max(1, g.windowHeight));
  // The flip is done in window units before scaling: y = 100 in a window 600 high with 1200 pixels
  // gives (600 - 100) * 2 = 1000.
  return {static_cast<float>(x) * sx, static_cast<float>(g.windowHeight - y) * sy};
}

int SdlInput::fingerPointer(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // The lowest id free: finger ids from the system can be any number.
  int id = kFirstFingerPointer;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
  // The id stays taken until the finger lifts. With 1 and 2 down, lifting 1 frees it for the next
  // finger while 2 keeps its own.
  fingers_.emplace(finger, id);
  return id;
}

void SdlInput::stickFocus(SDL_GameControllerAxis which, float value, engine::Input& input) {
  const bool across = which == SDL_CONTROLLER_AXIS_LEFTX;
  if (!across && which != SDL_CONTROLLER_AXIS_LEFTY) return;
  // Each axis has its own latch, so a stick held to the right can still move the focus up or down.
  bool& out = across ? stickOutX_ : stickOutY_;
  if (std::fabs(value) < kStickFocusBack) out = false;
  if (out || std::fabs(value) < kStickFocusOut) return;
  // SDL's stick y grows downwards.
  const std::string_view way = across ? (value < 0 ? actions::kFocusLeft : actions::kFocusRight)
                                      : (value < 0 ? actions::kFocusUp : actions::kFocusDown);
  // The latch closes only when take() returns something; after an empty result the next event past
  // the threshold tries again.
  out = !focus_.take({way}, input).empty();
}

void SdlInput::axis(SDL_GameControllerAxis which, float value, engine::Input& input) {
  stickFocus(which, value, input);
  if (which == SDL_CONTROLLER_AXIS_LEFTX) {
    controls_.setStick(value);
    // Both directions are settled on each event, so a jump from -0.8 to 0.8 lets go of left as it
    // presses right. Only the stick's own hold is released: a key on the same control keeps it
    // down.
    if (value < -kStickPress)
      controls_.press(controls::kLeft, kStickSource);
    else
      controls_.release(controls::kLeft, kStickSource);
    if (value > kStickPress)
      controls_.press(controls::kRight, kStickSource);
    else
      controls_.release(controls::kRight, kStickSource);
  } else if (which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    // Both triggers can use one source id because holders are kept per control, and the two never
    // hold the same one.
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

// Outcome flags are only ever set here, so the caller must start from a cleared Outcome and can
// collect several events in it.
void SdlInput::handle(const SDL_Event& event, engine::Input& input, const Geometry& geometry, Outcome& outcome) {
  switch (event.type) {
    case SDL_QUIT: outcome.quit = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key releases go to another window from now on, and without this a held control would
        // stay down.
        controls_.releaseAll();
        outcome.focusLost = true;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        outcome.focusGained = true;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        // A held F11 repeats, and would otherwise flip the window back and forth.
        if (!event.key.repeat) outcome.toggleFullscreen = true;
      } else {
        keys_.keyDown(event.key.keysym.sym, event.key.repeat != 0, input);
      }
      break;
    case SDL_KEYUP: keys_.keyUp(event.key.keysym.sym); break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports a touch as a mouse. The finger events below already cover it, so taking
      // both would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      input.pointerDown(kMousePointer, mousePixels(event.button.x, event.button.y, geometry));
      break;
    case SDL_MOUSEMOTION:
      // Hovering is not a touch: motion counts only between a left press and its release.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.pointerMove(kMousePointer, mousePixels(event.motion.x, event.motion.y, geometry));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      // pointerUp() takes no position, so the pointer is first brought to where the button was let
      // go.
      input.pointerMove(kMousePointer, mousePixels(event.button.x, event.button.y, geometry));
      input.pointerUp(kMousePointer);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window with y downwards: y = 0.25 on 800 pixels
      // becomes 600.
      const engine::vec2 where{event.tfinger.x * static_cast<float>(geometry.drawableWidth),
                               (1.0f - event.tfinger.y) * static_cast<float>(geometry.drawableHeight)};
      const int id = fingerPointer(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        input.pointerDown(id, where);
      } else {
        input.pointerMove(id, where);
        if (event.type == SDL_FINGERUP) {
          input.pointerUp(id);
          // Forgotten only after the lift is sent, so that its id can't pass to another finger too
          // early.
          fingers_.erase(event.tfinger.fingerId);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // On arrival `which` is a device index, on removal an instance id, so pads are stored
        // under the instance id for the lookup below.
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
        // Lets go of whatever the pad held; keys held at that moment are dropped as well.
        controls_.releaseAll();
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      keys_.buttonDown(static_cast<SDL_GameControllerButton>(event.cbutton.button), input);
      break;
    case SDL_CONTROLLERBUTTONUP: keys_.buttonUp(static_cast<SDL_GameControllerButton>(event.cbutton.button)); break;
    case SDL_CONTROLLERAXISMOTION:
      // The lowest raw value, -32768, lands slightly past -1, and setStick() clamps it.
      axis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), static_cast<float>(event.caxis.value) / 32767.0f,
           input);
      break;
    default: break;
  }
}

}  // namespace desktop

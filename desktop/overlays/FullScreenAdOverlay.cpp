/*
 * Covers the game with a full-screen ad and decides which events stop here while it is up. What is
 * showing is asked of the source on each call, so the overlay holds no ad state that could go
 * stale. handle() leads pointer presses to click() and keys or pad buttons to back(), and both ask
 * the source to close only when canClose is set. Drawing, focus and hit test all take their
 * rectangle from closeButton(), so they can't drift apart.
 */
#include "desktop/overlays/FullScreenAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "desktop/input/ControlBindings.h"
#include "desktop/overlays/ScreenText.h"

namespace desktop {

namespace {
constexpr vec4 kBackdrop{0.06f, 0.07f, 0.12f, 0.97f};
constexpr vec4 kTitleColour{1, 1, 1, 1};
constexpr vec4 kCountdownColour{1, 0.85f, 0.2f, 1};
constexpr vec4 kHintColour{0.75f, 0.78f, 0.85f, 1};
constexpr vec4 kButtonColour{0.9f, 0.9f, 0.92f, 1};
constexpr vec4 kCrossColour{0.1f, 0.1f, 0.14f, 1};

// Both rewarded kinds count; a format added later would too, unless it is excluded here.
bool rewarded(services::AdFormat format) { return format != services::AdFormat::Interstitial; }

// Units of a 768-pixel-high screen, so that the overlay keeps its looks at any size.
float unit(int height) { return static_cast<float>(height) / 768.0f; }

}  // namespace

std::string FullScreenAdOverlay::title(services::AdFormat format) {
  switch (format) {
    case services::AdFormat::Interstitial: return "Advertisement";
    case services::AdFormat::Rewarded: return "Rewarded video";
    case services::AdFormat::RewardedInterstitial: return "Rewarded ad";
  }
  return "Advertisement";
}

std::string FullScreenAdOverlay::countdown(const Shown& shown) {
  // Rounded up, so 4.2 seconds read as 5 and the closing text waits until no time is left. A
  // negative rest counts as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, shown.secondsLeft)));
  if (seconds > 0) return (rewarded(shown.format) ? "Reward in " : "Ends in ") + std::to_string(seconds);
  return rewarded(shown.format) ? "Reward earned: close to collect it" : "Ad over";
}

FullScreenAdOverlay::Rect FullScreenAdOverlay::closeButton(int width, int height) {
  // The origin is bottom-left, so the button sits at the top right: on 1024 x 768 it spans (936,
  // 680) to (1000, 744).
  const float u = unit(height), size = 64 * u, margin = 24 * u;
  const vec2 max{static_cast<float>(width) - margin, static_cast<float>(height) - margin};
  return Rect{max - vec2{size, size}, max};
}

std::optional<FocusFrame> FullScreenAdOverlay::focusedFrame(int width, int height) const {
  const std::optional<Shown> shown = source_.showing();
  // No focus frame until the ad may be closed, in step with the button that build() draws.
  if (!shown || !shown->canClose) return std::nullopt;
  const Rect button = closeButton(width, height);
  return FocusFrame{button.min, button.max};
}

bool FullScreenAdOverlay::click(const engine::vec2& pixel, int width, int height) {
  const std::optional<Shown> shown = source_.showing();
  if (!shown) return false;
  if (shown->canClose && closeButton(width, height).contains(pixel)) source_.closeShowing();
  // A click that misses the button, or comes too early, is still used up, so that it can't press
  // the game beneath.
  return true;
}

bool FullScreenAdOverlay::back() {
  const std::optional<Shown> shown = source_.showing();
  if (!shown) return false;
  // Before closing is allowed the press does nothing, yet it is reported as taken.
  if (shown->canClose) source_.closeShowing();
  return true;
}

bool FullScreenAdOverlay::handle(const SDL_Event& event, const SdlInput::Geometry& geometry) {
  if (!visible()) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Other buttons and the mouse events SDL makes from touches are swallowed without a click;
      // the finger event does that work.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      return click(SdlInput::mousePixels(event.button.x, event.button.y, geometry), geometry.drawableWidth,
                   geometry.drawableHeight);
    case SDL_FINGERDOWN:
      return click({event.tfinger.x * static_cast<float>(geometry.drawableWidth),
                    (1.0f - event.tfinger.y) * static_cast<float>(geometry.drawableHeight)},
                   geometry.drawableWidth, geometry.drawableHeight);
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) return false;  // the window is still the player's
      // Repeats are swallowed but don't close, so a key still held from play can't dismiss the ad
      // as soon as closing is allowed.
      if (!event.key.repeat &&
          (ControlBindings::isBackKey(event.key.keysym.sym) || ControlBindings::isPressKey(event.key.keysym.sym))) {
        back();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (ControlBindings::isBackButton(button) || ControlBindings::isPressButton(button)) back();
      return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION: return true;
    default: return false;  // releases, window and device events
  }
}

ScreenQuads FullScreenAdOverlay::build(const FontAtlas& font, int width, int height) const {
  ScreenQuads out;
  const std::optional<Shown> shown = source_.showing();
  if (!shown) return out;
  const float u = unit(height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  addScreenRect(out, {0, 0}, {w, h}, kBackdrop);
  if (shown->canClose) {
    const Rect button = closeButton(width, height);
    addScreenRect(out, button.min, button.max, kButtonColour);
    addScreenLine(out, font, "X", (button.min + button.max) * 0.5f, 56 * u, kCrossColour, true);
  }
  addScreenLine(out, font, title(shown->format), {w * 0.5f, h * 0.6f}, 72 * u, kTitleColour, true);
  addScreenLine(out, font, countdown(*shown), {w * 0.5f, h * 0.45f}, 48 * u, kCountdownColour, false);
  // Shown while the countdown still says "Reward in", even before the close button appears, and
  // gone once the reward is earned.
  if (rewarded(shown->format) && shown->secondsLeft > 0)
    addScreenLine(out, font, "Closing now gives no reward", {w * 0.5f, h * 0.35f}, 32 * u, kHintColour, false);
  return out;
}

}  // namespace desktop

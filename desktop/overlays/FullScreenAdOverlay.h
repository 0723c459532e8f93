#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "desktop/input/FocusNavigator.h"
#include "desktop/input/SdlInput.h"
#include "desktop/render/RenderFrame.h"
#include "services/interfaces/IFullScreenAd.h"

namespace desktop {

class FontAtlas;

// What a desktop player sees of a full-screen ad: a screen over the game with the
// ad's kind, its countdown and, once allowed, a close button. A click on the button,
// the back key or the press key closes it; while it is up the game gets no presses.
class FullScreenAdOverlay {
 public:
  struct Shown {
    services::AdFormat format;
    double secondsLeft;  // until the end of the ad
    bool canClose;
  };
  // The ad network as the overlay sees it.
  class Source {
   public:
    virtual ~Source() = default;
    virtual std::optional<Shown> showing() const = 0;
    // False when nothing is up or it may not be closed yet.
    virtual bool closeShowing() = 0;
  };
  struct Rect {
    engine::vec2 min, max;
    bool contains(const engine::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };

  explicit FullScreenAdOverlay(Source& source) : source_(source) {}

  bool visible() const { return source_.showing().has_value(); }
  // Takes the event when an ad is up: presses never reach the game then, releases do
  // (a key held when the ad came up is let go).
  bool handle(const SDL_Event& event, const SdlInput::Geometry& geometry);
  // A click at `pixel` (origin bottom-left) on a drawable of `width` x `height`.
  bool click(const engine::vec2& pixel, int width, int height);
  // Escape, Backspace or the pad's B: closes the ad when it may be closed.
  bool back();

  // The quads to draw over the frame; none when no ad is up.
  ScreenQuads build(const FontAtlas& font, int width, int height) const;

  static Rect closeButton(int width, int height);
  // The close button once it is there: the keyboard's and pads' focus, which Enter,
  // Space or A press.
  std::optional<FocusFrame> focusedFrame(int width, int height) const;
  // The lines the overlay shows for an ad: its kind, then what the countdown says.
  static std::string title(services::AdFormat format);
  static std::string countdown(const Shown& shown);

 private:
  Source& source_;
};

}  // namespace desktop

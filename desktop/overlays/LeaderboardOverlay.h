#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "desktop/input/SdlInput.h"
#include "desktop/render/RenderFrame.h"

namespace desktop {

class FontAtlas;

// The leaderboards as a desktop player sees them: every board with its best results
// over the game, until the back key (Escape, Backspace, the pad's B), the press key
// (Enter, Space, A) or a click closes them. While
// they are up the game gets no presses.
class LeaderboardOverlay {
 public:
  static constexpr int kRowsShown = 10;

  struct Board {
    std::string caption;            // what the board ranks, in the player's words
    std::vector<std::string> rows;  // the best results as shown, best first
  };
  // The leaderboard service as the overlay sees it.
  class Source {
   public:
    virtual ~Source() = default;
    virtual bool showing() const = 0;
    virtual std::vector<Board> boards() const = 0;
    virtual void close() = 0;
  };

  explicit LeaderboardOverlay(Source& source) : source_(source) {}

  bool visible() const { return source_.showing(); }
  // Takes the event when the boards are up: presses close them and never reach the
  // game; releases do (a key held when they came up is let go).
  bool handle(const SDL_Event& event);

  // The quads to draw over the frame; none when the boards are not up.
  ScreenQuads build(const FontAtlas& font, int width, int height) const;

 private:
  Source& source_;
};

}  // namespace desktop

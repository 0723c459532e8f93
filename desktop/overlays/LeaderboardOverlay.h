#pragma once

#include <SDL.h>

#include <optional>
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

  struct Row {
    std::string rank;   // "1."
    std::string name;   // the player's on the online boards; empty on the local ones
    std::string value;  // as shown
    bool own = false;   // the player's own: marked
  };
  struct Board {
    std::string caption;     // what the board ranks, in the player's words
    std::vector<Row> rows;   // the best results, best first
    std::optional<Row> own;  // the player's own best, shown below the best when not among them
  };
  // The leaderboard service as the overlay sees it.
  class Source {
   public:
    virtual ~Source() = default;
    virtual bool showing() const = 0;
    virtual std::vector<Board> boards() const = 0;
    // Lines under the title: whose boards these are, runs not yet sent.
    virtual std::vector<std::string> notes() const = 0;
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

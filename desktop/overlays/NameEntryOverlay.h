#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/input/SdlInput.h"
#include "desktop/render/RenderFrame.h"
#include "services/interfaces/IOnlineBoards.h"

namespace desktop {

class FontAtlas;

// The player's name for the online boards, asked once: a field typed into from the
// keyboard, or from an on-screen keyboard that the arrows and pads walk, the mouse
// clicks and a finger taps. OK sends the name when it is one; LATER (Escape, the
// pad's B) puts the question off. Up while the boards ask for the name; the game
// gets no presses then.
class NameEntryOverlay {
 public:
  // The one rule for names: "" for a name, else why not, in the player's words.
  struct Rules {
    std::function<std::string(const std::string&)> problem;
    int maxLength = 16;
  };
  enum class Page { Upper, Lower, Symbols };
  enum class KeyKind { Character, Page, Erase, Later, Ok };
  struct Key {
    KeyKind kind = KeyKind::Character;
    std::string label;
    char character = 0;       // what a Character key types
    Page page = Page::Upper;  // where a Page key turns
    int row = 0;
    vec2 min{0}, max{0};  // drawable pixels, origin bottom-left
  };
  struct Layout {
    std::vector<Key> keys;  // row by row from the top, left to right
    vec2 fieldMin{0}, fieldMax{0};
    float titleY = 0, problemY = 0, hintY = 0;
    float unit = 1;  // pixels of a 768-pixel-high screen's one
  };
  // The characters each page types: together every character a name may hold.
  static const std::string& charactersOf(Page page);
  // The keys and the field on a drawable of `width` x `height`, `pixelsPerPoint` of
  // its pixels to a window unit (a CSS pixel in the browser): no key is narrower or
  // lower than `minimumKeyPoints` units, as a fingertip needs.
  static Layout layout(Page page, int width, int height, float pixelsPerPoint, float minimumKeyPoints);

  NameEntryOverlay(services::IOnlineBoards& boards, Rules rules, float minimumKeyPoints);

  bool visible() const { return boards_.askingForName(); }
  // Takes the event while the name is asked: presses and typing never reach the game
  // then; releases do (a key held when the screen came up is let go).
  bool handle(const SDL_Event& event, const SdlInput::Geometry& geometry);
  ScreenQuads build(const FontAtlas& font, int width, int height, float pixelsPerPoint) const;

  const std::string& name() const { return name_; }
  // The line under the field: what the server said, a refused character, or the
  // name's own problem.
  std::string problem() const;
  bool sending() const { return answer_->sending; }
  const Key& focused(const Layout& layout) const;
  Page page() const { return page_; }

  // What a press on a key does; the focus moves with the arrows.
  void press(const Key& key);
  void move(int rows, int columns, const Layout& layout);
  void type(const std::string& typed);
  void erase();

 private:
  struct Answer {
    bool sending = false;
    std::string problem;  // the server's, until the name changes
  };
  bool okAllowed() const;
  void edited();
  bool pressAt(const vec2& pixel, const Layout& layout);
  bool act(const std::vector<std::string_view>& actions, const Layout& layout, bool repeat);
  void stick(SDL_GameControllerAxis axis, float value, const Layout& layout);

  services::IOnlineBoards& boards_;
  Rules rules_;
  float minimumKeyPoints_;
  std::string name_;
  std::string refused_;  // why the last character typed was not taken
  Page page_ = Page::Upper;
  int focus_ = 0;
  bool stickOutX_ = false, stickOutY_ = false;
  // Shared with a name's answer, which may come after the screen is gone.
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
};

}  // namespace desktop

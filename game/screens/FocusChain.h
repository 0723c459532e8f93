#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

enum class FocusDirection { Up, Down, Left, Right };

// What a key or pad button asks of a screen of buttons (the actions of bindings.txt).
enum class FocusAction { Up, Down, Left, Right, Press, Back, PageLeft, PageRight, Resume };

// A button the focus can rest on: its name and rectangle in pixels, origin bottom-left,
// and the screen (the root of its screen's objects) it belongs to.
struct FocusButton {
  std::string name;
  engine::vec2 centre{0};
  engine::vec2 min{0}, max{0};
  engine::Ref<engine::GameObject> screen;
  engine::Ref<engine::GameObject> panel;  // the group the arrows walk (FocusPanel) it is in, if any
};

// A way into a panel: a move `way` from the button `from`.
struct FocusEntrance {
  std::string from;
  FocusDirection way = FocusDirection::Down;
  engine::Ref<engine::GameObject> panel;
};

// What the focus may rest on this frame. While a dialog is open its buttons are the
// only ones, its default leading.
struct FocusScreen {
  std::vector<FocusButton> buttons;  // the one to focus first leading
  engine::Ref<engine::GameObject> dialog;
  std::string closeButton;  // what the back key answers on the dialog; empty: the back key is the screen's
  std::vector<FocusEntrance> entrances;
};

// The keyboard's and pads' way over a screen's buttons: a focus that moves along the
// rows and columns as they are drawn, stays with its place when its button goes, is
// taken by a dialog while it is open and given back to the button that opened it, and
// presses a button with a touch at its centre that begins and ends by the next frame,
// as a tap of a finger does.
class FocusChain {
 public:
  // A pointer id clear of the mouse, touch and virtual-control ids.
  static constexpr int kPressPointerId = 999;
  // What the pause key presses on a screen of buttons, and the paging arrows.
  static constexpr std::string_view kResumeButton = "btn_resume";
  static constexpr std::string_view kPageLeftButton = "btn_left";
  static constexpr std::string_view kPageRightButton = "btn_right";

  // This frame's buttons. Until the player moves it the focus is on the first (a
  // button that comes up late, as the end of a run's restart, takes it); after that it
  // stays on its button while that is shown. When its button goes and its screen
  // stays (a car paged to, an upgrade bought out) it moves to the button nearest to
  // where it was; on a new screen it goes back to the first.
  void refresh(FocusScreen screen);
  // A screen with no dialog open.
  void refresh(std::vector<FocusButton> buttons);
  bool active() const { return !buttons_.empty(); }
  bool has(std::string_view name) const;
  const FocusButton* focused() const;
  bool dialogOpen() const { return dialogOpen_; }

  // The first of `actions` (those bound to one key or pad button, in any order) that
  // applies here, done: on a screen of buttons paging first (where the arrows are shown,
  // no dialog is open and the focus is in no panel), then moving, pressing, resuming;
  // the back key everywhere, which an open dialog takes as its "no" or "close". None:
  // the key is the driving controls'.
  std::optional<FocusAction> take(const std::vector<FocusAction>& actions, engine::Input& input);

  void move(FocusDirection direction);
  void press(engine::Input& input) const;
  // Presses that button when it is up.
  bool press(std::string_view name, engine::Input& input) const;

 private:
  struct Place {
    std::string name;
    engine::vec2 centre{0};
    engine::Ref<engine::GameObject> screen;
    bool chosen = false;
    int steady = 0;  // frames it has stayed in place
  };
  bool applies(FocusAction action) const;
  bool inPanel() const;
  const FocusButton* entered(const FocusButton& from, FocusDirection direction) const;
  void focusNearest(const Place& place);
  void note();

  std::vector<FocusButton> buttons_;
  engine::Ref<engine::GameObject> dialog_;
  bool dialogOpen_ = false;
  std::string closeButton_;
  std::vector<FocusEntrance> entrances_;
  Place at_;                       // where the focus is
  std::optional<Place> opener_;    // where it was when the dialog opened
  std::optional<Place> cameFrom_;  // before the last move, which the opposite move goes back to
  std::optional<FocusDirection> lastMove_;
};

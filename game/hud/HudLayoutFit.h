#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/common/ScreenScale.h"

// On the in-run screen's root: keeps every element of the layout at its edge or corner
// of the screen, whatever the window's shape, and re-applies the screen's horizontal
// scale whenever the drawable size changes. The layout is drawn for a 5:3 screen;
// elements keep their shape (the root's horizontal scale is undone on each) and shrink
// together on screens narrower than that, so nothing ever leaves the window.
class HudLayoutFit : public engine::Component {
 public:
  enum class Fit {
    Place,  // at its anchor, shrunk with a narrow screen
    Fill,   // stretched over the whole screen
    Panel,  // a sliding bonus panel: its slide of 2 x the screen scale always takes it off the screen
  };
  struct Element {
    engine::Ref<engine::GameObject> object;
    engine::vec2 anchor{0};  // -1 .. 1 across and up
    engine::vec3 position{0};
    engine::vec3 scale{1};
    Fit fit = Fit::Place;
    engine::Ref<engine::GameObject> look;  // Panel: what is seen of it, inside the sliding object
  };

  // Set by the scene: the layout's own half-size (screenHalfHeight is also the GUI
  // camera's half-height) and its elements, at their places on the 5:3 screen.
  float screenHalfWidth = 1;
  float screenHalfHeight = 1;
  std::vector<Element> elements;

  void awake() override;
  void update() override;

 private:
  void apply();

  ScreenScale screenScale_;
  int width_ = 0, height_ = 0;  // the screen the layout was fitted to
  float slideScale_ = 0;        // the screen scale the panels measured their slides with
};

#pragma once

#include "engine/core/Component.h"
#include "game/run/PanelAnswer.h"

// Stand-in for the pause menu until the screens are built: the first touch that ends,
// or the back key, resumes the run with a new countdown.
class PlaceholderPauseScreen : public engine::Component {
 public:
  void update() override;

 private:
  PanelAnswer _answer;
};

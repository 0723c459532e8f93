#pragma once

#include "engine/core/Component.h"
#include "game/run/PanelAnswer.h"

// Stand-in for the revive offer until the screens are built: it cannot take payment,
// so the first touch that ends, or the back key, declines and ends the run.
class PlaceholderReviveScreen : public engine::Component {
 public:
  void update() override;

 private:
  PanelAnswer _answer;
};

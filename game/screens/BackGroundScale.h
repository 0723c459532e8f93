#pragma once

#include "engine/core/Component.h"
#include "game/common/ScreenScale.h"

// Gives a screen background the screen scale when it is created, and again whenever
// the window changes size.
class BackGroundScale : public engine::Component {
 public:
  void awake() override;
  void update() override;

 private:
  ScreenScale _scale;
};

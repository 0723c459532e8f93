#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/common/ScreenScale.h"

// The mode of the next run: one-way, two-way or a race.
class GuiModeSelection : public engine::Component {
 public:
  static constexpr float cRayLength = 10;
  std::uint32_t Layer = engine::kDefaultRaycastLayers;  // the buttons' layers; set by the scene

  void awake() override;
  void update() override;

 private:
  void OnPointerDown(const std::string& name);
  ScreenScale _scale;
};

#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/ScreenScale.h"
#include "game/screens/InputSchemeButtons.h"

// The choice of input scheme before the first run; play confirms it once for good.
class GuiInputSelection : public engine::Component {
 public:
  static constexpr float cRayLength = 10;

  // All set by the scene.
  std::uint32_t Layer = engine::kDefaultRaycastLayers;
  engine::Ref<engine::GameObject> _btn_back;
  engine::Ref<engine::GameObject> _btn_play;
  engine::Ref<engine::GameObject> _btn_input1;
  engine::Ref<engine::GameObject> _btn_input2;
  engine::Ref<engine::GameObject> _btn_input3;

  void start() override;
  void update() override;

 private:
  void OnPointerDown(const std::string& name);
  InputSchemeButtons::Buttons inputButtons() const;

  ScreenScale _scale;
};

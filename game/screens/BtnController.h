#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A toggle button's two looks: its "on" marker is shown while the option is active.
class BtnController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _btnOn;  // the "on" look, set by the scene

  void changeSprite(bool pEnabled);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// On the object named "CountDown": the signs 3, 2, 1 and GO of the countdown.
class CountDown : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _count_3;   // set by the scene
  engine::Ref<engine::GameObject> _count_2;   // set by the scene
  engine::Ref<engine::GameObject> _count_1;   // set by the scene
  engine::Ref<engine::GameObject> _count_go;  // set by the scene

  void start() override;
  // 0 shows 3, 1 shows 2, 2 shows 1, 3 shows GO; anything else shows nothing.
  void setCount(int pCount);
};

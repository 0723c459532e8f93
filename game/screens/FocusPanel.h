#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/screens/FocusChain.h"

// Marks a group of buttons that the arrows walk: while the focus is on one of them,
// Left and Right move it rather than page the screen. A move `entryWay` from the
// button `entrance` enters the group at its button nearest to the entrance.
class FocusPanel : public engine::Component {
 public:
  // Set by the scene.
  std::string entrance;
  FocusDirection entryWay = FocusDirection::Down;
};

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/ConsentScreen.h"

// The disclosure: what the game does with the player's data, accepted once.
class GuiDisclosure : public ConsentScreen {
 public:
  // Set by the scene; the buttons are found by name.
  engine::Ref<engine::GameObject> _continueButton;
  engine::Ref<engine::GameObject> _privacyButton;

 protected:
  void OnPointerDown(const std::string& name) override;
};

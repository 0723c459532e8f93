#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/ConsentScreen.h"

// The GDPR consent screen: accept, or read the privacy policy first.
class GuiGDPR : public ConsentScreen {
 public:
  // Set by the scene; the buttons are found by name.
  engine::Ref<engine::GameObject> _continueButton;
  engine::Ref<engine::GameObject> _privacyButton;

 protected:
  void OnPointerDown(const std::string& name) override;
};

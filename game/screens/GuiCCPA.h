#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/ConsentScreen.h"

// The CCPA popup: accept, decline the sale of the player's data, or read the privacy
// policy. An answer closes it for good.
class GuiCCPA : public ConsentScreen {
 public:
  // Set by the scene; the buttons are found by name.
  engine::Ref<engine::GameObject> _continueButton;
  engine::Ref<engine::GameObject> _declineButton;
  engine::Ref<engine::GameObject> _privacyButton;

 protected:
  void OnPointerDown(const std::string& name) override;
  // Backing out of the popup keeps the player's data to the game: a decline.
  void OnBackKey() override;

 private:
  void Decline();
};

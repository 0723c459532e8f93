#include "game/screens/GuiGDPR.h"

#include "game/launch/PrivacyManager.h"

void GuiGDPR::OnPointerDown(const std::string& name) {
  if (name == "btn_continue") {
    realized = true;
    if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->OnAcceptGDPRButtonClick();
  } else if (name == "btn_privacy") {
    OpenPrivacyPage();
  }
}

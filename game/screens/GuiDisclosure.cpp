#include "game/screens/GuiDisclosure.h"

#include "game/launch/PrivacyManager.h"

void GuiDisclosure::OnPointerDown(const std::string& name) {
  if (name == "btn_continue") {
    realized = true;
    if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->OnAcceptDisclosure();
  } else if (name == "btn_privacy") {
    OpenPrivacyPage();
  }
}

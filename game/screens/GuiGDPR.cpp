/*
 * Marks the screen realized and hands the acceptance to PrivacyManager if one exists; the privacy
 * button only opens the policy page.
 */
#include "game/screens/GuiGDPR.h"

#include "game/common/ButtonNames.h"
#include "game/launch/PrivacyManager.h"

void GuiGDPR::OnPointerDown(const std::string& name) {
  if (name == ButtonNames::Consent::btn_continue) {
    realized = true;
    if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->OnAcceptGDPRButtonClick();
  } else if (name == ButtonNames::Consent::btn_privacy) {
    OpenPrivacyPage();
  }
}

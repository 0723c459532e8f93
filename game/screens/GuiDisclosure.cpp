/*
 * Marks the screen realized and reports the acceptance to PrivacyManager if one exists; the
 * privacy button only opens the policy page.
 */
#include "game/screens/GuiDisclosure.h"

#include "game/common/ButtonNames.h"
#include "game/launch/PrivacyManager.h"

void GuiDisclosure::OnPointerDown(const std::string& name) {
  if (name == ButtonNames::Consent::btn_continue) {
    realized = true;
    if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->OnAcceptDisclosure();
  } else if (name == ButtonNames::Consent::btn_privacy) {
    OpenPrivacyPage();
  }
}

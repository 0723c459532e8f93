/*
 * Turns the popup's buttons into one of two answers, each of which marks it realized, tells
 * PrivacyManager if one exists, and then destroys the popup's object.
 */
#include "game/screens/GuiCCPA.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/common/ButtonNames.h"
#include "game/launch/PrivacyManager.h"

void GuiCCPA::OnPointerDown(const std::string& name) {
  if (name == ButtonNames::Consent::btn_continue) {
    realized = true;
    // Recorded as GDPR_accepted, so that no later start asks again.
    if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->OnAcceptGDPRButtonClick();
    gameObject().world().destroy(gameObject());
  } else if (name == ButtonNames::Consent::btn_decline) {
    Decline();
  } else if (name == ButtonNames::Consent::btn_privacy) {
    OpenPrivacyPage();
  }
}

void GuiCCPA::OnBackKey() { Decline(); }

// Shared by the decline button and the back key, so both leave the same record.
void GuiCCPA::Decline() {
  realized = true;
  if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->OnCancelCCPAButtonClick();
  gameObject().world().destroy(gameObject());
}

#pragma once

#include <string>

#include "content/screens/ScreenKit.h"
#include "engine/core/World.h"

class PrivacyManager;

namespace content {

// The three consent screens; each opens `privacyPage` from its privacy button.
engine::TemplatePtr disclosureScreenTemplate(const screens::ScreenFrame& frame, const std::string& privacyPage);
engine::TemplatePtr gdprScreenTemplate(const screens::ScreenFrame& frame, const std::string& privacyPage);
engine::TemplatePtr ccpaScreenTemplate(const screens::ScreenFrame& frame, const std::string& privacyPage);

// The first scene's "GUI Camera" with the CCPA popup and the disclosure, both hidden
// until the consent manager shows them.
void addConsentScreens(PrivacyManager& manager, const std::string& privacyPage);

}  // namespace content

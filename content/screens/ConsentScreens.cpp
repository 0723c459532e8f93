/*
 * Builds the consent screens as templates: a card with a title, a text and a column of buttons
 * over a dimmed backdrop. Each template adds its screen component first, lets card draw the common
 * part, then stores the buttons it creates in that component and names the one that takes the
 * focus. The screens differ in their wording, in the answers offered and in what the back key
 * does. addConsentScreens places the CCPA and disclosure screens, hidden, and gives them to the
 * PrivacyManager.
 */
#include "content/screens/ConsentScreens.h"

#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/common/ButtonNames.h"
#include "game/launch/PrivacyManager.h"
#include "game/screens/GuiCCPA.h"
#include "game/screens/GuiDisclosure.h"
#include "game/screens/GuiGDPR.h"

namespace content {

namespace {
using engine::TextAnchor;
using engine::vec2;
using engine::vec3;
using namespace screens;

// The card reaches 4.2 below its middle. The lowest button, centred at -3.3 and 0.9 high, ends at
// -3.75, which leaves little room for another row.
const vec2 kCardSize{15, 8.4f};
const vec2 kWideButton{5.6f, 1.2f};
const vec2 kPolicyButton{4.2f, 0.9f};

// A card in the middle of the screen over a dimmed backdrop, with its title and text.
engine::GameObject& card(engine::GameObject& root, const screens::ScreenFrame& frame, const char* title,
                         const char* text) {
  root.setLayer(kScreenLayer);
  engine::GameObject& screen = part(root, "Screen", kScreenPlane);
  dimBackground(screen, frame);
  engine::GameObject& middle = anchoredGroup(screen, "Middle", frame, {0, 0}, {0, 0});
  // The card lies 0.1 behind the title, text and buttons, so that they stay in front of it.
  panel(part(middle, "Card", {0, 0, 0.1f}), kCardSize, kPopupPanelColour);
  label(middle, "Title", {0, 3.2f, 0}, 0.75f, title, TextAnchor::MiddleCenter, kPopupTitleColour).bold = true;
  label(middle, "Text", {0, 1.5f, 0}, 0.36f, text);
  // Callers place their buttons relative to this group, in the same coordinates as the title and
  // text.
  return middle;
}

// Works for a component type with a privacyPageURL field. The component is returned so that the
// caller can fill in its buttons once they exist.
template <class Screen>
Screen& screenOn(engine::GameObject& root, const std::string& privacyPage) {
  auto& screen = root.addComponent<Screen>();
  screen.privacyPageURL = privacyPage;
  return screen;
}
}  // namespace

engine::TemplatePtr disclosureScreenTemplate(const screens::ScreenFrame& frame, const std::string& privacyPage) {
  // The frame and the address are captured by value because the template can outlive the caller's
  // variables; captured references would dangle by the time it is instantiated.
  return engine::makeTemplate("GuiDisclosure", [frame, privacyPage](engine::GameObject& root) {
    auto& screen = screenOn<GuiDisclosure>(root, privacyPage);
    engine::GameObject& middle = card(root, frame, "BEFORE YOU DRIVE",
                                      "Skarvel shows ads, which may use data about this device,\n"
                                      "and keeps your best results on this computer.");
    screen._continueButton =
        &button(middle, ButtonNames::Consent::btn_continue, "CONTINUE", {0, -1.4f}, kWideButton, kPopupButton, 0.5f);
    screen._privacyButton = &button(middle, ButtonNames::Consent::btn_privacy, "PRIVACY POLICY", {0, -3.0f},
                                    kPolicyButton, kPopupButton, 0.32f);
    // No button is named for the back key, so the player goes on through CONTINUE.
    takesFocus(root, ButtonNames::Consent::btn_continue);
  });
}

engine::TemplatePtr gdprScreenTemplate(const screens::ScreenFrame& frame, const std::string& privacyPage) {
  return engine::makeTemplate("GuiGDPR", [frame, privacyPage](engine::GameObject& root) {
    auto& screen = screenOn<GuiGDPR>(root, privacyPage);
    engine::GameObject& middle = card(root, frame, "YOUR DATA, YOUR CHOICE",
                                      "We and our ad partners use data about this device\n"
                                      "to show ads that suit you and to measure them.\n"
                                      "Accept to agree; the options let you withdraw it later.");
    // Keeps the button name of the disclosure's CONTINUE; just the caption differs, so captions
    // can change without touching the code that knows the name.
    screen._continueButton =
        &button(middle, ButtonNames::Consent::btn_continue, "ACCEPT", {0, -1.4f}, kWideButton, kPopupButton, 0.5f);
    screen._privacyButton = &button(middle, ButtonNames::Consent::btn_privacy, "PRIVACY POLICY", {0, -3.0f},
                                    kPolicyButton, kPopupButton, 0.32f);
    // The back key answers nothing here: no consent is given by accident.
    takesFocus(root, ButtonNames::Consent::btn_continue);
  });
}

engine::TemplatePtr ccpaScreenTemplate(const screens::ScreenFrame& frame, const std::string& privacyPage) {
  return engine::makeTemplate("GuiCCPA", [frame, privacyPage](engine::GameObject& root) {
    auto& screen = screenOn<GuiCCPA>(root, privacyPage);
    engine::GameObject& middle = card(root, frame, "YOUR PRIVACY",
                                      "Our ad partners may use data about this device to show\n"
                                      "ads that suit you. Under the CCPA you may refuse the sale\n"
                                      "of your personal information.");
    // One above the other: the keys move the focus up and down through the answers.
    screen._continueButton =
        &button(middle, ButtonNames::Consent::btn_continue, "ACCEPT", {0, -0.5f}, kWideButton, kPopupButton, 0.5f);
    // Centres 1.4 apart with buttons 1.2 high leave a gap of 0.2 below ACCEPT. The size is the
    // same as ACCEPT's, so the longer caption needs smaller letters, 0.38 against 0.5.
    screen._declineButton = &button(middle, ButtonNames::Consent::btn_decline, "DO NOT SELL MY DATA", {0, -1.9f},
                                    kWideButton, kPopupButton, 0.38f);
    screen._privacyButton = &button(middle, ButtonNames::Consent::btn_privacy, "PRIVACY POLICY", {0, -3.3f},
                                    kPolicyButton, kPopupButton, 0.32f);
    // Declining keeps the player's data theirs; the back key declines too.
    takesFocus(root, ButtonNames::Consent::btn_decline, ButtonNames::Consent::btn_decline);
  });
}

// The manager receives plain pointers to objects owned by the world, so it must not use them after
// the world has dropped them.
void addConsentScreens(PrivacyManager& manager, const std::string& privacyPage) {
  engine::World& world = engine::world();
  const screens::ScreenFrame frame = screens::screenFrame();
  // A backdrop colour is given because no world camera is made here to fill the picture behind the
  // cards.
  addScreenCamera(frame.halfHeight, kPopupBackdropColour);

  engine::GameObject& ccpa = world.instantiate(*ccpaScreenTemplate(frame, privacyPage));
  // Switched off straight after being created, so that neither card shows until it is activated.
  // The template itself is a temporary, needed just for the instantiate call.
  ccpa.setActive(false);
  manager.CCPA = &ccpa;
  engine::GameObject& disclosure = world.instantiate(*disclosureScreenTemplate(frame, privacyPage));
  disclosure.setActive(false);
  manager.Disclosure = &disclosure;
}

}  // namespace content

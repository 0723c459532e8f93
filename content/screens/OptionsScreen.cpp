/*
 * Builds the options screen as a template that serves several situations: it creates every button
 * the screen may need, some of them in the same place, and leaves it to GuiInGameOptions which
 * ones show. For that the builder hands over pointers to the title and to the buttons, except the
 * X in the corner. Groups tie the title and the X to the top, the switches and schemes to the
 * middle, and the remaining buttons to the bottom edge. The panel for withdrawing ad consent is
 * built last, under the middle group, and starts hidden.
 */
#include "content/screens/OptionsScreen.h"

#include "content/screens/ScreenSpace.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/ButtonNames.h"
#include "game/screens/GuiInGameOptions.h"

namespace content::screens {

namespace {
using engine::vec2;
using engine::vec3;

const vec2 kToggleSize{3.4f, 1.1f};
const vec2 kSchemeSize{4.2f, 1.7f};
const vec2 kRunButtonSize{4.2f, 1.2f};
const vec2 kSmallButtonSize{4.2f, 0.8f};

struct Scheme {
  const char* name;
  const char* caption;
};
// Captions of input schemes 1, 2 and 3: how the car steers, then how it speeds up.
const Scheme kSchemes[] = {
    {ButtonNames::InputSelection::btn_inputmode1, "TILT\npedal areas"},
    {ButtonNames::InputSelection::btn_inputmode2, "BUTTONS\nsteer and pedals"},
    {ButtonNames::InputSelection::btn_inputmode3, "SCREEN SIDES\nautomatic gas"},
};

void buildConsentPanel(GuiInGameOptions& options, engine::GameObject& parent) {
  // Its back catches the touches that would reach the buttons behind it.
  engine::GameObject& consent = part(parent, "panel_gdpr", {0, 0, kPopupDepth});
  panel(consent, {10, 5.4f}, kPopupPanelColour);
  // As wide and high as the panel, so no strip at its edge lets a touch through; change both sizes
  // together.
  consent.addComponent<engine::BoxCollider>().setSize({10, 5.4f, 0.2f});
  label(consent, "Title", {0, 1.8f, kTextDepth}, 0.55f, "PERSONALISED ADS", engine::TextAnchor::MiddleCenter,
        kPopupTitleColour);
  label(consent, "Question", {0, 0.6f, kTextDepth}, 0.36f,
        "Withdraw your consent to personalised ads?\nAds stay, but no longer use your data.");
  // The group's depth of -0.05 brings its buttons in front of the panel's back.
  engine::GameObject& buttons = part(consent, "Buttons", {0, -1.4f, -0.05f});
  // The small size plus 0.3 in height gives 4.2 by 1.1. Centres at -2.3 and 2.3 leave a gap of 0.4
  // and keep the outer edges at 4.4, inside the panel's half width of 5.
  button(buttons, ButtonNames::Options::btn_gdpr_revoke, "WITHDRAW", {-2.3f, 0}, kSmallButtonSize + vec2{0, 0.3f},
         kPopupButton);
  button(buttons, ButtonNames::Options::btn_gdpr_no, "CLOSE", {2.3f, 0}, kSmallButtonSize + vec2{0, 0.3f},
         kPopupButton);
  // Both names are the CLOSE button's, the answer that leaves the consent as it is.
  takesFocus(consent, ButtonNames::Options::btn_gdpr_no, ButtonNames::Options::btn_gdpr_no);
  consent.setActive(false);
  // The panel starts inactive, so this pointer is the handle for showing it.
  options._panel_gdpr = &consent;
}
}  // namespace

engine::TemplatePtr optionsScreenTemplate(const ScreenFrame& frame) {
  return engine::makeTemplate("GuiInGameOptions", [frame](engine::GameObject& root) {
    root.setLayer(kScreenLayer);
    auto& options = root.addComponent<GuiInGameOptions>();
    options.Layer = 1u << kScreenLayer;
    engine::GameObject& screen = part(root, "Screen", kScreenPlane);
    dimBackground(screen, frame);

    engine::GameObject& top = anchoredGroup(screen, "Top", frame, {0, 1}, {0, -0.9f});
    // Left empty because the title depends on how the screen was opened; it is set through _title.
    options._title = &label(top, "Title", vec3{0}, 0.8f, "", engine::TextAnchor::MiddleCenter, kPopupTitleColour);
    options._title->bold = true;
    engine::GameObject& corner = anchoredGroup(screen, "Corner", frame, {1, 1}, {-0.9f, -0.9f});
    // The centre is 0.9 from both edges, so a button of 1.1 keeps 0.35 clear of the window's
    // corner.
    button(corner, ButtonNames::Options::btn_cruz, "X", {0, 0}, {1.1f, 1.1f}, kPopupButton, 0.5f);

    engine::GameObject& middle = anchoredGroup(screen, "Middle", frame, {0, 0}, {0, 0.4f});
    options._btn_sound =
        &toggleButton(middle, ButtonNames::Options::btn_sound, "SOUND", {-2, 2.2f}, kToggleSize, kPopupButton);
    options._btn_music =
        &toggleButton(middle, ButtonNames::Options::btn_music, "MUSIC", {2, 2.2f}, kToggleSize, kPopupButton);
    // Its caption is the rate in force; the screen moves the other two aside when it shows.
    options._btn_framerate =
        &button(middle, ButtonNames::Options::btn_framerate, "FRAMES", {4.6f, 2.2f}, kToggleSize, kPopupButton, 0.3f);
    label(middle, "Controls", {0, 0.95f, 0}, 0.36f, "CONTROLS", engine::TextAnchor::MiddleCenter, kPopupHintColour);
    // Filled in table order, so entry 0 of kSchemes ends up in _btn_input1. Columns at -4.6, 0 and
    // 4.6 leave gaps of 0.4 between buttons 4.2 wide.
    engine::GameObject* schemes[3] = {};
    for (int i = 0; i < 3; ++i) {
      schemes[i] = &toggleButton(middle, kSchemes[i].name, kSchemes[i].caption,
                                 {4.6f * static_cast<float>(i - 1), -0.3f}, kSchemeSize, kPopupButton, 0.36f);
    }
    options._btn_input1 = schemes[0];
    options._btn_input2 = schemes[1];
    options._btn_input3 = schemes[2];
    label(middle, "SchemeHint", {0, -1.55f, 0}, 0.26f, "A new scheme is used from the next countdown on.",
          engine::TextAnchor::MiddleCenter, kPopupHintColour);

    engine::GameObject& bottom = anchoredGroup(screen, "Bottom", frame, {0, -1}, {0, 1.0f});
    options._btn_resume =
        &button(bottom, ButtonNames::Pause::btn_resume, "RESUME", {-4.6f, 1.1f}, kRunButtonSize, kPopupButton, 0.45f);
    options._btn_restart =
        &button(bottom, ButtonNames::btn_restart, "RESTART", {0, 1.1f}, kRunButtonSize, kPopupButton, 0.45f);
    options._btn_mainmenu =
        &button(bottom, ButtonNames::btn_mainmenu, "GARAGE", {4.6f, 1.1f}, kRunButtonSize, kPopupButton, 0.45f);
    // Shares RESTART's place, so the two must not show at the same time.
    options._btn_back = &button(bottom, ButtonNames::btn_back, "BACK", {0, 1.1f}, kRunButtonSize, kPopupButton, 0.45f);
    // The lower row is centred 1.3 below the upper one; with heights of 0.8 and 1.2 that leaves
    // 0.3 between them.
    options._btn_privacy_policy = &button(bottom, ButtonNames::Options::btn_privacy_policy, "PRIVACY POLICY",
                                          {-2.4f, -0.2f}, kSmallButtonSize, kPopupButton, 0.3f);
    options._btn_gdpr = &button(bottom, ButtonNames::Options::btn_gdpr_show, "PRIVACY SETTINGS", {2.4f, -0.2f},
                                kSmallButtonSize, kPopupButton, 0.3f);
    // Its caption is the boards in force; the screen lays the row out by the buttons shown.
    options._btn_boards = &button(bottom, ButtonNames::Options::btn_boards, "BOARDS", {-4.6f, -0.2f}, kSmallButtonSize,
                                  kPopupButton, 0.3f);

    // Being a child of the middle group, the panel moves and scales with it.
    buildConsentPanel(options, middle);
  });
}

}  // namespace content::screens

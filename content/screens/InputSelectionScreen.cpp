/*
 * Builds the screen where the player picks one of three ways to steer, as a template whose builder
 * fills one root object. A table supplies the button names and texts, and a loop turns it into
 * three toggle buttons with an explanation under them. The builder chooses no scheme itself: it
 * hands the buttons, with BACK and PLAY, to GuiInputSelection through its pointers.
 */
#include "content/screens/InputSelectionScreen.h"

#include "content/screens/ScreenSpace.h"
#include "game/common/ButtonNames.h"
#include "game/screens/GuiInputSelection.h"

namespace content::screens {

namespace {
using engine::vec2;
using engine::vec3;

struct Scheme {
  const char* name;
  const char* caption;
  const char* how;
};
// The order matters: entry 0 becomes _btn_input1, entry 1 _btn_input2 and entry 2 _btn_input3. The
// line breaks in the explanations keep them about as narrow as the buttons above.
const Scheme kSchemes[] = {
    {ButtonNames::InputSelection::btn_inputmode1, "TILT",
     "Tilt to steer.\nHold the left or right\nhalf to brake or speed up."},
    {ButtonNames::InputSelection::btn_inputmode2, "BUTTONS",
     "Steer with the arrows\nat the left, brake and\nspeed up at the right."},
    {ButtonNames::InputSelection::btn_inputmode3, "SCREEN SIDES",
     "Hold a side of the\nscreen to steer; the car\nspeeds up by itself."},
};
}  // namespace

engine::TemplatePtr inputSelectionScreenTemplate(const ScreenFrame& frame) {
  // The frame is captured by copy, so the builder does not need the caller's frame to exist when
  // it runs.
  return engine::makeTemplate("GuiInputSelection", [frame](engine::GameObject& root) {
    root.setLayer(kScreenLayer);
    auto& selection = root.addComponent<GuiInputSelection>();
    selection.Layer = 1u << kScreenLayer;
    engine::GameObject& screen = part(root, "Screen", kScreenPlane);

    engine::GameObject& top = anchoredGroup(screen, "Top", frame, {0, 1}, {0, -1.0f});
    label(top, "Title", vec3{0}, 0.75f, "HOW DO YOU WANT TO DRIVE?", engine::TextAnchor::MiddleCenter,
          kPopupTitleColour)
        .bold = true;
    label(top, "Hint", {0, -0.8f, 0}, 0.32f, "Tap/click a scheme, then PLAY. The options can change it later.",
          engine::TextAnchor::MiddleCenter, kPopupHintColour);

    engine::GameObject& middle = anchoredGroup(screen, "Middle", frame, {0, 0}, {0, 0.2f});
    engine::GameObject* schemes[3] = {};
    for (int i = 0; i < 3; ++i) {
      // Columns at -5, 0 and 5; buttons 4.4 wide leave gaps of 0.6 between them.
      const float x = 5.0f * static_cast<float>(i - 1);
      schemes[i] =
          &toggleButton(middle, kSchemes[i].name, kSchemes[i].caption, {x, 0.9f}, {4.4f, 1.4f}, kPopupButton, 0.5f);
      label(middle, "How", {x, -0.9f, 0}, 0.3f, kSchemes[i].how, engine::TextAnchor::MiddleCenter, kPopupHintColour);
    }
    selection._btn_input1 = schemes[0];
    selection._btn_input2 = schemes[1];
    selection._btn_input3 = schemes[2];

    engine::GameObject& bottom = anchoredGroup(screen, "Bottom", frame, {0, -1}, {0, 1.2f});
    selection._btn_back = &button(bottom, ButtonNames::btn_back, "BACK", {-4.6f, 0}, {3.6f, 1.2f}, kPopupButton, 0.45f);
    selection._btn_play = &button(bottom, ButtonNames::btn_play, "PLAY", {4.6f, 0}, {3.6f, 1.2f}, kPopupButton, 0.55f);
  });
}

}  // namespace content::screens

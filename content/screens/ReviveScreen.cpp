/*
 * Builds the revive offer as a template: a dim veil, a title group at the top, two large offers
 * side by side in the middle and a way out at the bottom. GuiRevive is added to the root first and
 * gets pointers to both offer buttons and to the price text as each is made.
 */
#include "content/screens/ReviveScreen.h"

#include "content/screens/ScreenSpace.h"
#include "game/common/ButtonNames.h"
#include "game/common/ObjectNames.h"
#include "game/screens/GuiRevive.h"

namespace content::screens {

namespace {
using engine::TextAnchor;
using engine::vec2;
using engine::vec3;

const vec2 kOfferSize{5.2f, 2.6f};

// One offer as a button of three lines: the caption at 0.75, a middle line at 0 left to the
// caller, and `how` at -0.75, all inside the half height of 1.3.
engine::GameObject& offer(engine::GameObject& parent, const char* name, float x, const char* how) {
  engine::GameObject& object = button(parent, name, "CONTINUE", {x, 0}, kOfferSize, kPopupButton, 0.55f);
  // The lookup relies on the caption being there: button makes no label for an empty string, and
  // the result is used at once.
  object.transform().find(ObjectNames::ButtonCaption)->setLocalPosition({0, 0.75f, kTextDepth});
  label(object, "How", {0, -0.75f, kTextDepth}, 0.32f, how, TextAnchor::MiddleCenter, kPopupHintColour);
  return object;
}
}  // namespace

engine::TemplatePtr reviveScreenTemplate(const ScreenFrame& frame) {
  return engine::makeTemplate("GuiRevive", [frame](engine::GameObject& root) {
    root.setLayer(kScreenLayer);
    auto& revive = root.addComponent<GuiRevive>();
    // A mask with one bit per layer, not the layer's index: 1 << 5 = 32.
    revive._Layer = 1u << kScreenLayer;
    engine::GameObject& screen = part(root, "Screen", kScreenPlane);
    dimBackground(screen, frame);

    engine::GameObject& top = anchoredGroup(screen, "Top", frame, {0, 1}, {0, -1.4f});
    label(top, "Title", vec3{0}, 0.9f, "KEEP DRIVING?", TextAnchor::MiddleCenter, kPopupTitleColour).bold = true;
    label(top, "Question", {0, -0.9f, 0}, 0.4f, "Go on from here with full health?");

    engine::GameObject& middle = anchoredGroup(screen, "Middle", frame, {0, 0}, {0, 0.1f});
    engine::GameObject& coins = offer(middle, ButtonNames::Revive::btn_coins, -3.2f, "coins");
    revive._coins = &label(coins, "Price", {0, 0, kTextDepth}, 0.6f, "", TextAnchor::MiddleCenter, kPopupCoinColour);
    revive._coins->bold = true;
    revive._btn_Yes_Coins = &coins;
    engine::GameObject& video = offer(middle, ButtonNames::Revive::btn_reward, 3.2f, "watch a video");
    label(video, "Free", {0, 0, kTextDepth}, 0.6f, "FREE", TextAnchor::MiddleCenter, kPopupCoinColour).bold = true;
    revive._btn_Yes_Video = &video;

    engine::GameObject& bottom = anchoredGroup(screen, "Bottom", frame, {0, -1}, {0, 1.3f});
    button(bottom, ButtonNames::Revive::btn_skip, "NO, END THE RUN", {0, 0}, {4.6f, 1.0f}, kPopupButton, 0.4f);
    // Focus starts on the button that ends the run and the back key answers it too, so neither
    // picks an offer by accident.
    takesFocus(root, ButtonNames::Revive::btn_skip, ButtonNames::Revive::btn_skip);
  });
}

}  // namespace content::screens

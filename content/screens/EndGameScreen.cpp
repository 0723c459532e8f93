/*
 * Builds the results screen of a finished run as a template whose builder fills one root object.
 * The builder puts GuiEndGame on the root first and hands it to two helpers, which hang the
 * results table and the reward popup under the "Middle" group and store pointers to them in it.
 * Texts that depend on the run start empty, and LabelsGuiEndGame holds the references through
 * which they can be filled. The double-coins offer belongs to the same group, while the restart
 * and garage buttons hang from the bottom edge.
 */
#include "content/screens/EndGameScreen.h"

#include "content/screens/ScreenSpace.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/ButtonNames.h"
#include "game/common/ObjectNames.h"
#include "game/screens/GuiEndGame.h"
#include "game/screens/LabelsGuiEndGame.h"

namespace content::screens {

namespace {
using engine::TextAnchor;
using engine::vec2;
using engine::vec3;

constexpr float kRowHeight = 0.72f;
constexpr float kNameX = -5.6f;
constexpr float kInfoX = 1.4f;
constexpr float kMoneyX = 5.6f;
constexpr float kRowText = 0.38f;

// One line of the results: what it is, how much of it, and the coins it made.
void resultRow(engine::GameObject& parent, int row, const char* name, engine::Ref<engine::TextMesh>* nameLabel,
               engine::Ref<engine::TextMesh>& info, engine::Ref<engine::TextMesh>& money) {
  // Rows step down from 1.9: row 4 lands at 1.9 - 4 * 0.72 = -0.98. A sixth row would land at
  // -1.7, only 0.3 above the score line at -2.0.
  const float y = 1.9f - kRowHeight * static_cast<float>(row);
  engine::TextMesh& title =
      label(parent, "Name", {kNameX, y, 0}, kRowText, name, TextAnchor::MiddleLeft, kPopupHintColour);
  // Null for a row whose name is fixed; a row named later passes the reference that is to hold its
  // name label.
  if (nameLabel) *nameLabel = &title;
  // Both value columns are anchored at their right, so numbers of different lengths end on the
  // same line.
  info = &label(parent, "Info", {kInfoX, y, 0}, kRowText, "", TextAnchor::MiddleRight);
  money = &label(parent, "Money", {kMoneyX, y, 0}, kRowText, "", TextAnchor::MiddleRight, kPopupCoinColour);
}

void buildResults(GuiEndGame& end, engine::GameObject& middle) {
  engine::GameObject& results = part(middle, "Labels", vec3{0});
  // Behind the texts by 0.1. Its lower edge, 0.1 - 3.5 = -3.4, still takes in the double-coins
  // button, which ends at -2.85 - 0.45 = -3.3.
  panel(part(results, "Back", {0, 0.1f, 0.1f}), {13.4f, 7.0f}, kPopupPanelColour);
  auto& labels = results.addComponent<LabelsGuiEndGame>();
  labels.LabelGameOver =
      &label(results, "LabelGameOver", {0, 3.0f, 0}, 0.8f, "", TextAnchor::MiddleCenter, kPopupTitleColour);
  labels.LabelGameOver->bold = true;
  label(results, "CoinsHeading", {kMoneyX, 2.45f, 0}, 0.26f, "COINS", TextAnchor::MiddleRight, kPopupHintColour);
  resultRow(results, 0, "Distance", nullptr, labels.InfoLabelDistance, labels.MoneyLabelDistance);
  resultRow(results, 1, "High speed", nullptr, labels.InfoLabelHighSpeedTime, labels.MoneyLabelHighSpeedTime);
  resultRow(results, 2, "Overtakes", nullptr, labels.InfoLabelOverTakes, labels.MoneyLabelOverTakes);
  resultRow(results, 3, "Opposite lane", nullptr, labels.InfoLabelOppositeDistance, labels.MoneyLabelOppositeDistance);
  // The one row built without a name: its text comes later through LabelCheckPoint.
  resultRow(results, 4, "", &labels.LabelCheckPoint, labels.InfoLabelCheckpoints, labels.MoneyLabelCheckpoints);
  labels.LabelScore = &label(results, "LabelScore", {kNameX, -2.0f, 0}, 0.45f, "", TextAnchor::MiddleLeft);
  labels.LabelMoney =
      &label(results, "LabelMoney", {kMoneyX, -2.0f, 0}, 0.55f, "", TextAnchor::MiddleRight, kPopupCoinColour);
  labels.LabelMoney->bold = true;
  labels.LabelNewBest =
      &label(results, "LabelNewBest", {kNameX, -2.55f, 0}, 0.34f, "", TextAnchor::MiddleLeft, kPopupTitleColour);
  labels.LabelNewBest->bold = true;
  end._Labels = &results;
}

void buildRewardPopup(GuiEndGame& end, engine::GameObject& middle) {
  // The popup's own collider takes the tap that closes it.
  engine::GameObject& popup = part(middle, ButtonNames::EndOfRun::popup_reward, {0, 0.3f, kPopupDepth});
  panel(popup, {8, 4.4f}, kPopupPanelColour);
  // As wide and high as the panel, so a tap anywhere on the popup meets it; change the two sizes
  // together.
  popup.addComponent<engine::BoxCollider>().setSize({8, 4.4f, 0.2f});
  label(popup, "Title", {0, 1.4f, kTextDepth}, 0.6f, "COINS DOUBLED!", TextAnchor::MiddleCenter, kPopupTitleColour)
      .bold = true;
  end.Text_Popup_Reward =
      &label(popup, "Text_Popup_Reward", {0, 0.2f, kTextDepth}, 1.0f, "", TextAnchor::MiddleCenter, kPopupCoinColour);
  end.Text_Popup_Reward->bold = true;
  label(popup, "More", {0, -0.65f, kTextDepth}, 0.34f, "more coins are yours");
  label(popup, "Hint", {0, -1.55f, kTextDepth}, 0.28f, "tap/click to go on", TextAnchor::MiddleCenter,
        kPopupHintColour);
  takesFocus(popup, ButtonNames::EndOfRun::popup_reward, ButtonNames::EndOfRun::popup_reward);
  popup.setActive(false);
  end._Popup_Reward = &popup;
}
}  // namespace

engine::TemplatePtr endGameScreenTemplate(const ScreenFrame& frame) {
  return engine::makeTemplate("GuiEndGame", [frame](engine::GameObject& root) {
    root.setLayer(kScreenLayer);
    auto& end = root.addComponent<GuiEndGame>();
    // A mask with one bit per layer, not the layer's number: layer 5 would give 32.
    end.Layer = 1u << kScreenLayer;
    engine::GameObject& screen = part(root, "Screen", kScreenPlane);
    dimBackground(screen, frame);

    engine::GameObject& middle = anchoredGroup(screen, "Middle", frame, {0, 0}, {0, 0.75f});
    buildResults(end, middle);
    buildRewardPopup(end, middle);

    // The double-coins offer sits under the score and the total.
    engine::GameObject& doubleCoins = button(middle, ButtonNames::EndOfRun::btn_doublecoins, "DOUBLE COINS", {0, 0},
                                             {3.6f, 0.9f}, kPopupButton, 0.3f);
    // Set after button() because the position given there has no depth; -0.05 brings the offer in
    // front of the results' back.
    doubleCoins.transform().setLocalPosition({0, -2.85f, -0.05f});
    label(doubleCoins, "Video", {0, -0.22f, kTextDepth}, 0.2f, "watch a video", TextAnchor::MiddleCenter,
          kPopupHintColour);
    // Lifts the caption to make room for the second line at -0.22. The child is looked up by name
    // and used at once, so button() must have made it under exactly this name.
    doubleCoins.transform().find(ObjectNames::ButtonCaption)->setLocalPosition({0, 0.12f, kTextDepth});
    end._btn_adsReward = &doubleCoins;

    engine::GameObject& bottom = anchoredGroup(screen, "Bottom", frame, {0, -1}, {0, 0.95f});
    // One parent for both buttons, so that a single switch on _Botonera shows or hides them
    // together.
    engine::GameObject& buttons = part(bottom, "Botonera", vec3{0});
    button(buttons, ButtonNames::btn_restart, "RESTART", {-2.4f, 0}, {4.2f, 1.2f}, kPopupButton, 0.45f);
    // It leads to the garage, where the next car is picked.
    button(buttons, ButtonNames::btn_mainmenu, "GARAGE", {2.4f, 0}, {4.2f, 1.2f}, kPopupButton, 0.45f);
    end._Botonera = &buttons;
  });
}

}  // namespace content::screens

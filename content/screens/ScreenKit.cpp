/*
 * Assembles the screens' common pieces out of engine objects and components. Most of them start
 * from part, which makes a child on the screen layer; label, button, anchoredGroup and
 * dimBackground put their components on such children, and toggleButton builds on button. What
 * covers what inside a control comes from small depth offsets, so a depth changed here or in a
 * ButtonStyle has to be weighed against the others. Nothing is kept here between calls.
 */
#include "content/screens/ScreenKit.h"

#include <algorithm>

#include "content/data/HudLayout.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/FocusDialog.h"
#include "game/common/ObjectNames.h"
#include "game/screens/BtnController.h"
#include "game/screens/ButtonEffect.h"
#include "game/screens/ScreenAnchor.h"

namespace content::screens {

namespace {
using engine::vec2;
using engine::vec3;
using engine::vec4;

constexpr float kButtonDepth = 0.2f;  // the touch ray meets the front of this box
constexpr float kEdge = 0.12f;        // the lit edge of a button that is on

// Adds 0.25 to each channel up to 1 and makes the result opaque: {0.96, 0.62, 0.12, 0.95} becomes
// {1, 0.87, 0.37, 1}.
vec4 brighter(const vec4& colour) {
  return {std::min(1.0f, colour.r + 0.25f), std::min(1.0f, colour.g + 0.25f), std::min(1.0f, colour.b + 0.25f), 1};
}
}  // namespace

ScreenFrame screenFrame() {
  const HudLayout layout = loadHudLayout();
  return {layout.screenHalfWidth, layout.screenHalfHeight};
}

// The look lies 0.01 behind the button's plane, where a popup's lies 0.01 in front of it; the
// caption at -0.02 is nearer than both.
ButtonStyle menuButton(const vec4& colour) {
  return {.colour = colour,
          .pressedColour = brighter(colour),
          .lookDepth = 0.01f,
          .pressedGrowth = std::nullopt,
          .captionName = "Label",
          .textSize = 0.5f};
}

// Creates in the parent's own world, so the same helper serves a template being built and a live
// scene.
engine::GameObject& part(engine::GameObject& parent, const std::string& name, const vec3& position) {
  engine::GameObject& object = parent.world().createObject(name, &parent.transform());
  object.setLayer(kScreenLayer);
  object.transform().setLocalPosition(position);
  return object;
}

engine::GameObject& screenRoot(const std::string& name) {
  engine::GameObject& root = engine::world().createObject(name);
  root.setLayer(kScreenLayer);
  root.transform().setPosition(kScreenPlane);
  return root;
}

engine::TextMesh& label(engine::GameObject& parent, const std::string& name, const vec3& position, float size,
                        const std::string& words, engine::TextAnchor anchor, const vec4& colour) {
  auto& text = part(parent, name, position).addComponent<engine::TextMesh>();
  text.text = words;
  text.characterSize = size;
  text.anchor = anchor;
  text.color = colour;
  return text;
}

// The sprite goes on `object` itself, not on a new child as in label, so the callers here make a
// part for each panel.
engine::SpriteRenderer& panel(engine::GameObject& object, const vec2& size, const vec4& colour, int order) {
  auto& sprite = object.addComponent<engine::SpriteRenderer>();
  sprite.size = size;
  sprite.color = colour;
  sprite.sortingOrder = order;
  return sprite;
}

engine::GameObject& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const vec2& position, const vec2& size, const ButtonStyle& style,
                           std::optional<float> textSize) {
  engine::GameObject& object = part(parent, name, {position, 0});
  object.addComponent<engine::BoxCollider>().setSize({size, kButtonDepth});
  engine::GameObject& look = part(object, "Look", {0, 0, style.lookDepth});
  look.setTag(ObjectTags::ButtonEffect);
  panel(look, size, style.colour);
  auto& effect = object.addComponent<ButtonEffect>();
  effect._ColorReleased = style.colour;
  effect._ColorPressed = style.pressedColour;
  if (style.pressedGrowth) effect._scaleFactor = *style.pressedGrowth;
  // An empty caption makes no label at all, so a later search for captionName finds nothing.
  if (!caption.empty()) {
    label(object, style.captionName, {0, 0, kTextDepth}, textSize.value_or(style.textSize), caption).bold = true;
  }
  return object;
}

engine::GameObject& toggleButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                 const vec2& position, const vec2& size, const ButtonStyle& style,
                                 std::optional<float> textSize) {
  engine::GameObject& object = button(parent, name, caption, position, size, style, textSize);
  engine::GameObject& on = part(object, "On", {0, 0, -0.005f});
  // With kPopupButton the edge ends up at -0.005 + 0.001 = -0.004, behind the look at -0.01, so
  // just a rim of 0.12 shows around it. This depends on a look nearer than -0.004.
  panel(part(on, "Edge", {0, 0, 0.001f}), size + vec2{2 * kEdge}, kOnColour);
  // Ends 0.15 short of the right edge and sits 0.2 below the top: {1.85, 0.3} on a button of 4 by
  // 1.
  label(on, "OnText", {0.5f * size.x - 0.15f, 0.5f * size.y - 0.2f, kTextDepth}, 0.22f, "ON",
        engine::TextAnchor::MiddleRight, kOnColour);
  object.addComponent<BtnController>()._btnOn = &on;
  return object;
}

engine::GameObject& anchoredGroup(engine::GameObject& parent, const std::string& name, const ScreenFrame& frame,
                                  const vec2& anchor, const vec2& offset) {
  engine::GameObject& group = part(parent, name, vec3{0});
  auto& holder = group.addComponent<ScreenAnchor>();
  holder.anchor = anchor;
  holder.offset = offset;
  holder.referenceHalfWidth = frame.halfWidth;
  return group;
}

void takesFocus(engine::GameObject& dialog, const std::string& defaultButton, const std::string& closeButton) {
  auto& focus = dialog.addComponent<FocusDialog>();
  focus.defaultButton = defaultButton;
  focus.closeButton = closeButton;
}

// A frame of 8 by 5 gives a veil of 48 by 11 against a view of 16 by 10, half a unit behind the
// parent.
void dimBackground(engine::GameObject& parent, const ScreenFrame& frame, const vec4& colour) {
  // Three reference screens wide and a little higher: covers the widest window the
  // screen scale allows, whatever the root's scale.
  panel(part(parent, "Background", {0, 0, 0.5f}), {6 * frame.halfWidth, 2.2f * frame.halfHeight}, colour);
}

}  // namespace content::screens

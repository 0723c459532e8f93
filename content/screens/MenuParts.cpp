/*
 * Makes the objects of a menu screen through one helper, child(), which fixes their layer and
 * local position. label() and panel() put a single renderer on such a child, and button() joins a
 * collider, a sprite, a press effect and a caption. Small depth steps do the stacking: smaller z
 * is nearer to the camera, so texts at -0.02 stand before button sprites at 0.01 and panels at
 * 0.02.
 */
#include "content/screens/MenuParts.h"

#include <algorithm>

#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/ObjectNames.h"
#include "game/screens/ButtonEffect.h"
#include "game/screens/ScreenAnchor.h"

namespace content::menus {

namespace {
using engine::vec2;
using engine::vec3;
using engine::vec4;

constexpr float kButtonDepth = 0.2f;

// The object is created in the parent's own world, while screenRoot() uses the running one; a
// screen's parts therefore stay in the world of their root.
engine::GameObject& child(engine::GameObject& parent, const std::string& name, const vec3& position) {
  engine::GameObject& object = parent.world().createObject(name, &parent.transform());
  object.setLayer(kScreenLayer);
  object.transform().setLocalPosition(position);
  return object;
}

// Adds 0.25 to each channel, capped at 1, and makes the result opaque: kAccentColour (0.96, 0.62,
// 0.12, 0.95) becomes (1, 0.87, 0.37, 1).
vec4 brighter(const vec4& colour) {
  return {std::min(1.0f, colour.r + 0.25f), std::min(1.0f, colour.g + 0.25f), std::min(1.0f, colour.b + 0.25f), 1};
}
}  // namespace

engine::Camera& guiCamera(bool clear) {
  return addScreenCamera(kHalfHeight, clear ? std::optional<vec4>(kBackground) : std::nullopt);
}

engine::GameObject& screenRoot(const std::string& name) {
  engine::GameObject& root = engine::world().createObject(name);
  root.setLayer(kScreenLayer);
  root.transform().setPosition(kScreenPlane);
  return root;
}

engine::GameObject& layout(engine::GameObject& parent, const std::string& name, const vec2& anchor,
                           const vec2& offset) {
  // Starts at the parent's origin, as the ScreenAnchor gets the real place through its anchor and
  // offset.
  engine::GameObject& object = child(parent, name, vec3{0});
  auto& placed = object.addComponent<ScreenAnchor>();
  placed.anchor = anchor;
  placed.offset = offset;
  placed.referenceHalfWidth = kHalfWidth;
  return object;
}

// Has no ScreenAnchor: it keeps a fixed place in its parent and moves only with it.
engine::GameObject& group(engine::GameObject& parent, const std::string& name, const vec2& position) {
  return child(parent, name, {position, 0});
}

engine::TextMesh& label(engine::GameObject& parent, const std::string& name, const std::string& words,
                        const vec2& position, float size, const vec4& colour) {
  auto& text = child(parent, name, {position, -0.02f}).addComponent<engine::TextMesh>();
  text.text = words;
  text.characterSize = size;
  text.color = colour;
  return text;
}

engine::SpriteRenderer& panel(engine::GameObject& parent, const std::string& name, const vec2& position,
                              const vec2& size, const vec4& colour, int order) {
  auto& sprite = child(parent, name, {position, 0.02f}).addComponent<engine::SpriteRenderer>();
  sprite.size = size;
  sprite.color = colour;
  sprite.sortingOrder = order;
  return sprite;
}

engine::GameObject& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const vec2& position, const vec2& size, const vec4& colour, float textSize) {
  engine::GameObject& object = child(parent, name, {position, 0});
  // The collider belongs on the named object and not on the "Look" child, so a ray's hit leads
  // straight to the button's name.
  object.addComponent<engine::BoxCollider>().setSize({size, kButtonDepth});
  engine::GameObject& look = child(object, "Look", vec3{0, 0, 0.01f});
  look.setTag(ObjectTags::ButtonEffect);
  auto& sprite = look.addComponent<engine::SpriteRenderer>();
  sprite.size = size;
  sprite.color = colour;
  auto& effect = object.addComponent<ButtonEffect>();
  // Must equal the sprite's own colour, or the button would look different after its first press.
  effect._ColorReleased = colour;
  effect._ColorPressed = brighter(colour);
  label(object, "Label", caption, vec2{0}, textSize).bold = true;
  return object;
}

engine::TextMesh& title(engine::GameObject& parent, const std::string& words, const vec2& position) {
  engine::TextMesh& text = label(parent, "Title", words, position, 0.9f);
  text.bold = true;
  return text;
}

}  // namespace content::menus

/*
 * Works out which controls a camera shows by projecting the centre of each collider's bounds to
 * pixels. shownScreenButtons() filters objects by activity, camera layer and root, then
 * shownOnScreen() judges their colliders one at a time, so an object with two colliders can appear
 * twice.
 */
#include "game/screens/ScreenButtons.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/common/ObjectNames.h"

std::optional<ScreenButton> shownOnScreen(const engine::Camera& camera, const engine::Collider& collider,
                                          bool outline) {
  if (!collider.enabled()) return std::nullopt;
  const engine::Screen& screen = engine::screen();
  const engine::Bounds box = collider.bounds();
  const engine::vec3 centre = camera.worldToScreenPoint(box.center());
  // A depth of zero or less lies at or behind the camera, where the projected x and y mean
  // nothing. A centre exactly on the screen's edge still counts as shown.
  if (centre.z <= 0 || centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.width) ||
      centre.y > static_cast<float>(screen.height)) {
    return std::nullopt;
  }
  // The rectangle starts as the centre point; without `outline` it stays that way, with no size.
  ScreenButton control{collider.gameObject().name(),
                       {centre.x, centre.y},
                       {centre.x, centre.y},
                       {centre.x, centre.y},
                       &collider.gameObject()};
  // The three bits of `corner` pick max or min for x, y and z: 5 is binary 101, so max x, min y,
  // max z.
  for (int corner = 0; outline && corner < 8; ++corner) {
    const engine::vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
    const engine::vec3 s = camera.worldToScreenPoint(p);
    control.min = glm::min(control.min, engine::vec2{s.x, s.y});
    control.max = glm::max(control.max, engine::vec2{s.x, s.y});
  }
  return control;
}

bool onHudScreen(const engine::GameObject& object) {
  const engine::Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  return root->gameObject().tag() == ObjectTags::HUD;
}

std::vector<ScreenButton> shownScreenButtons(const engine::Camera& camera, bool outline) {
  std::vector<ScreenButton> found;
  for (engine::GameObject* object : engine::world().objects()) {
    if (!object->activeInHierarchy() || !(camera.cullingMask & (1u << object->layer()))) continue;
    if (onHudScreen(*object)) continue;
    for (const engine::Collider* collider : object->getComponents<engine::Collider>()) {
      if (auto control = shownOnScreen(camera, *collider, outline)) found.push_back(std::move(*control));
    }
  }
  return found;
}

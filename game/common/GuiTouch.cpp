/*
 * Turns screen points into the objects under them by casting physics rays from cameras. Ended
 * touches go through namesAt, which asks objectAt once for each matching camera; objectAt alone
 * applies the open dialog's limit. Nothing is kept between calls: cameras, touches and the dialog
 * are looked up afresh.
 */
#include "game/common/GuiTouch.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/common/FocusDialog.h"
#include "game/common/ObjectNames.h"

std::vector<std::string> GuiTouch::namesAt(const engine::vec2& point, float length, std::uint32_t layerMask) {
  std::vector<std::string> names;
  for (engine::Camera* camera : engine::world().findObjectsOfType<engine::Camera>()) {
    if (camera->gameObject().name() != ObjectNames::GUICamera) continue;
    // Two cameras that hit the same object add its name twice; duplicates stay in.
    if (engine::GameObject* hit = objectAt(*camera, point, length, layerMask)) names.push_back(hit->name());
  }
  return names;
}

std::vector<std::string> GuiTouch::endedTouchNames(float length, std::uint32_t layerMask) {
  std::vector<std::string> names;
  for (const engine::Touch& touch : engine::input().touches()) {
    if (touch.phase != engine::TouchPhase::Ended) continue;
    // One touch may add several names or none, so positions in the result don't match those of the
    // touches.
    for (std::string& name : namesAt(touch.position, length, layerMask)) names.push_back(std::move(name));
  }
  return names;
}

engine::GameObject* GuiTouch::objectAt(const engine::Camera& camera, const engine::vec2& point, float length,
                                       std::uint32_t layerMask) {
  engine::RaycastHit hit;
  if (!engine::physics().raycast(camera.screenPointToRay(point), hit, length, layerMask)) return nullptr;
  if (!hit.collider()) return nullptr;
  engine::GameObject& object = hit.collider()->gameObject();
  // A dialog open is modal: a touch on or beside it never reaches what lies under it.
  const FocusDialog* dialog = FocusDialog::shown();
  // Only the nearest hit is tested: an outside object in front of the dialog's button gives none,
  // not the button behind it.
  return !dialog || dialog->holds(object) ? &object : nullptr;
}

engine::Camera* GuiTouch::guiCamera() {
  engine::Camera* found = nullptr;
  for (engine::Camera* camera : engine::world().findObjectsOfType<engine::Camera>()) {
    if (camera->gameObject().name() == ObjectNames::GUICamera) found = camera;
  }
  return found;
}

#include "app/ControlLocator.h"

#include <map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace {
const std::map<std::string, std::vector<std::string>> kShortNames = {
    {"accelerate", {"btn_accelerate", "area_accelerate"}},
    {"brake", {"btn_brake", "area_brake"}},
    {"left", {"btn_left", "area_turn_left"}},
    {"right", {"btn_right", "area_turn_right"}},
    {"nitro", {"btn_nitro"}},
    {"horn", {"btn_horn"}},
    {"camera", {"btn_camara"}},
    {"pause", {"btn_pause"}},
};

// Looked up again only once the one found is gone (a new scene): scanning every
// component for cameras at each control lookup cost more than the run itself.
const engine::Camera* guiCamera() {
  static engine::Ref<const engine::Camera> cached;
  if (cached) return cached.get();
  for (const engine::Camera* camera : engine::world().findObjectsOfType<engine::Camera>()) {
    if (camera->gameObject().name() == "GUI Camera") cached = camera;  // the last one, as the driving input takes it
  }
  return cached.get();
}
}  // namespace

std::optional<engine::vec2> locateControl(const std::string& control) {
  const engine::Camera* camera = guiCamera();
  if (!camera) return std::nullopt;
  const auto shortName = kShortNames.find(control);
  const std::vector<std::string> names = shortName != kShortNames.end() ? shortName->second : std::vector{control};
  const engine::Screen& screen = engine::screen();
  // The controls are the colliders of the in-run screen.
  const engine::GameObject* screenRoot = engine::world().findWithTag("HUD");
  if (!screenRoot) return std::nullopt;
  const std::vector<engine::BoxCollider*> areas = screenRoot->getComponentsInChildren<engine::BoxCollider>();
  for (const std::string& name : names) {
    for (engine::BoxCollider* area : areas) {
      if (area->gameObject().name() != name) continue;
      const engine::vec3 p = camera->worldToScreenPoint(area->transform().position());
      if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screen.width) &&
          p.y <= static_cast<float>(screen.height)) {
        return engine::vec2{p.x, p.y};
      }
    }
  }
  return std::nullopt;
}

#include "app/ControlLocator.h"

#include <map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/hud/ScreenHitArea.h"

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

const engine::Camera* guiCamera() {
  const engine::Camera* found = nullptr;
  for (const engine::Camera* camera : engine::world().findObjectsOfType<engine::Camera>()) {
    if (camera->gameObject().name() == "GUI Camera") found = camera;  // the last one, as the driving input takes it
  }
  return found;
}
}  // namespace

std::optional<engine::vec2> locateControl(const std::string& control) {
  const engine::Camera* camera = guiCamera();
  if (!camera) return std::nullopt;
  const auto shortName = kShortNames.find(control);
  const std::vector<std::string> names = shortName != kShortNames.end() ? shortName->second : std::vector{control};
  const engine::Screen& screen = engine::screen();
  for (const std::string& name : names) {
    for (ScreenHitArea* area : engine::world().findObjectsOfType<ScreenHitArea>()) {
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

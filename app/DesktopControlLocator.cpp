/*
 * Turns a control's name into the pixel where its object is seen this frame. The table gives the
 * object names a control can have, and the lookup projects those that exist through the camera,
 * taking the first that lands on the screen. Nothing is kept between calls, so a change of layout
 * shows at the next one.
 */
#include "app/DesktopControlLocator.h"

#include <array>
#include <string>

#include "desktop/ControlBindings.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace {

struct ControlObjects {
  std::string_view control;
  std::array<const char*, 2> objects;  // the button of one layout, the screen area of another
};

constexpr std::array<ControlObjects, 8> kControlObjects{{
    {desktop::controls::kLeft, {"btn_left", "area_turn_left"}},
    {desktop::controls::kRight, {"btn_right", "area_turn_right"}},
    {desktop::controls::kAccelerate, {"btn_accelerate", "area_accelerate"}},
    {desktop::controls::kBrake, {"btn_brake", "area_brake"}},
    {desktop::controls::kNitro, {"btn_nitro", nullptr}},
    {desktop::controls::kHorn, {"btn_horn", nullptr}},
    {desktop::controls::kCamera, {"btn_camara", nullptr}},
    {desktop::controls::kPause, {"btn_pause", nullptr}},
}};

const engine::Camera* guiCamera() {
  const engine::Camera* found = nullptr;
  for (const engine::Camera* camera : engine::world().findObjectsOfType<engine::Camera>()) {
    if (camera->gameObject().name() == "GUI Camera") found = camera;  // the last one, as the driving screen takes it
  }
  return found;
}

}  // namespace

std::optional<engine::vec2> locateDesktopControl(std::string_view control) {
  const engine::Camera* camera = guiCamera();
  if (!camera) return std::nullopt;
  const engine::Screen& screen = engine::screen();
  for (const ControlObjects& entry : kControlObjects) {
    if (entry.control != control) continue;
    for (const char* name : entry.objects) {
      // A null second slot marks a control with one object.
      if (!name) continue;
      const engine::GameObject* object = engine::world().find(name);
      if (!object) continue;
      const engine::vec3 point = camera->worldToScreenPoint(object->transform().position());
      // A z above 0 means in front of the camera. An object outside the screen is passed over, so
      // the other layout's object gets its turn; on a 1280-pixel width, x = 0 counts and x = 1280
      // does not.
      if (point.z > 0 && point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(screen.width) &&
          point.y < static_cast<float>(screen.height))
        return engine::vec2{point.x, point.y};
    }
  }
  return std::nullopt;
}

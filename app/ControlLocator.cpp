#include "app/ControlLocator.h"

#include <algorithm>
#include <map>
#include <span>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/common/ButtonNames.h"
#include "game/common/GuiTouch.h"
#include "game/common/ObjectNames.h"
#include "game/screens/ScreenButtons.h"

namespace {
namespace in_run = ButtonNames::InRun;
const std::map<std::string, std::vector<std::string>> kShortNames = {
    {"accelerate", {in_run::btn_accelerate, in_run::area_accelerate}},
    {"brake", {in_run::btn_brake, in_run::area_brake}},
    {"left", {in_run::btn_left, in_run::area_turn_left}},
    {"right", {in_run::btn_right, in_run::area_turn_right}},
    {"nitro", {in_run::btn_nitro}},
    {"horn", {in_run::btn_horn}},
    {"camera", {in_run::btn_camara}},
    {"pause", {in_run::btn_pause}},
};
// Looked up again only once the one found is gone (a new scene): scanning every
// component for cameras at each control lookup cost more than the run itself.
const engine::Camera* guiCamera() {
  static engine::Ref<const engine::Camera> cached;
  if (cached) return cached.get();
  cached = GuiTouch::guiCamera();
  return cached.get();
}

std::optional<ScreenControl> shown(const engine::Camera& camera, const engine::Collider& collider, bool onHud,
                                   bool outline = true) {
  std::optional<ScreenButton> button = shownOnScreen(camera, collider, outline);
  if (!button) return std::nullopt;
  return ScreenControl{std::move(button->name), button->centre, button->min, button->max, onHud};
}

// The driving controls first: they are all a run needs, and the autopilot asks for them
// every frame.
std::vector<ScreenControl> hudControls(const engine::Camera& camera, bool outline = true) {
  std::vector<ScreenControl> found;
  if (const engine::GameObject* hud = engine::world().findWithTag(ObjectTags::HUD)) {
    for (const engine::Collider* collider : hud->getComponentsInChildren<engine::Collider>()) {
      if (auto control = shown(camera, *collider, true, outline)) found.push_back(std::move(*control));
    }
  }
  return found;
}

// The in-run screen's controls by the name asked for, looked up once per screen: the
// autopilot asks for each held control every frame. A control the screen gains later
// is found by looking again whenever a name finds nothing.
class HudLookup {
 public:
  std::optional<engine::vec2> locate(const engine::Camera& camera, const std::string& control,
                                     std::span<const std::string> names) {
    const engine::World& world = engine::world();
    if (!hud_ || !hud_->activeInHierarchy() || sceneLoads_ != world.sceneLoadCount()) lookAgain(world);
    if (!hud_) return std::nullopt;
    if (auto where = firstShown(camera, control, names)) return where;
    lookAgain(world);
    return firstShown(camera, control, names);
  }

 private:
  void lookAgain(const engine::World& world) {
    sceneLoads_ = world.sceneLoadCount();
    hud_ = world.findWithTag(ObjectTags::HUD);
    colliders_.clear();
    byControl_.clear();
    if (!hud_) return;
    for (engine::Collider* collider : hud_->getComponentsInChildren<engine::Collider>(/*includeInactive=*/true)) {
      colliders_.emplace_back(collider);
    }
  }

  // The first shown collider of the first name that has one, as the screen is now.
  std::optional<engine::vec2> firstShown(const engine::Camera& camera, const std::string& control,
                                         std::span<const std::string> names) {
    auto [entry, added] = byControl_.try_emplace(control);
    if (added) {
      for (const std::string& name : names) {
        for (const engine::Ref<engine::Collider>& collider : colliders_) {
          if (collider && collider->gameObject().name() == name) entry->second.push_back(collider);
        }
      }
    }
    for (const engine::Ref<engine::Collider>& collider : entry->second) {
      if (!collider || !collider->gameObject().activeInHierarchy()) continue;
      if (auto shownNow = shown(camera, *collider, true, false)) return shownNow->centre;
    }
    return std::nullopt;
  }

  engine::Ref<engine::GameObject> hud_;
  std::uint64_t sceneLoads_ = 0;
  std::vector<engine::Ref<engine::Collider>> colliders_;  // the screen's, inactive ones too, in its order
  std::unordered_map<std::string, std::vector<engine::Ref<engine::Collider>>> byControl_;
};

std::vector<ScreenControl> otherControls(const engine::Camera& camera, bool outline = true) {
  std::vector<ScreenControl> found;
  for (ScreenButton& button : shownScreenButtons(camera, outline))
    found.push_back({std::move(button.name), button.centre, button.min, button.max, false});
  return found;
}

std::optional<engine::vec2> find(const std::vector<ScreenControl>& controls, std::span<const std::string> names) {
  for (const std::string& name : names) {
    for (const ScreenControl& control : controls) {
      if (control.name == name) return control.centre;
    }
  }
  return std::nullopt;
}
}  // namespace

std::vector<ScreenControl> screenControls() {
  const engine::Camera* camera = guiCamera();
  if (!camera) return {};
  std::vector<ScreenControl> all = hudControls(*camera);
  std::vector<ScreenControl> others = otherControls(*camera);
  all.insert(all.end(), others.begin(), others.end());
  return all;
}

std::optional<engine::vec2> locateControl(const std::string& control) {
  const engine::Camera* camera = guiCamera();
  if (!camera) return std::nullopt;
  const auto shortName = kShortNames.find(control);
  const std::span<const std::string> names =
      shortName != kShortNames.end() ? std::span(shortName->second) : std::span(&control, 1);
  HudLookup& hud = engine::Runtime::current().slot<HudLookup>();
  if (auto where = hud.locate(*camera, control, names)) return where;
  return find(otherControls(*camera, false), names);
}

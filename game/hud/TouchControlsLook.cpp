#include "game/hud/TouchControlsLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/GuiTouch.h"

engine::vec4 TouchControlsLook::litColour(const engine::vec4& colour) {
  // Halfway to white, and a third of the way to opaque: the wide pedal areas lit while
  // held still let the road show through.
  return {engine::vec3{colour} + (engine::vec3{1} - engine::vec3{colour}) * 0.5f, colour.a + (1 - colour.a) / 3};
}

void TouchControlsLook::start() {
  for (const engine::Ref<engine::GameObject>& control : controls) {
    if (!control) continue;
    Look look;
    look.control = control;
    if (auto* background = control->getComponent<engine::SpriteRenderer>()) {
      look.background = background;
      look.colour = background->color;
    }
    for (engine::SpriteRenderer* sprite : control->getComponentsInChildren<engine::SpriteRenderer>(true))
      look.parts.emplace_back(sprite);
    for (engine::TextMesh* text : control->getComponentsInChildren<engine::TextMesh>(true))
      look.parts.emplace_back(text);
    looks_.push_back(std::move(look));
  }
  shown_ = !engine::input().pointerDriving();  // so that the first frame sets every part
  lateUpdate();
}

void TouchControlsLook::lateUpdate() {
  if (engine::input().pointerDriving() != shown_) show(!shown_);
  touched_.clear();
  const std::vector<engine::Touch>& touches = engine::input().touches();
  // Looked up again only once the one held is gone: a walk over every camera each frame
  // cost more than the rest of the frame's scripts.
  if (!touches.empty() && !camera_) camera_ = GuiTouch::guiCamera();
  if (const engine::Camera* camera = camera_.get()) {
    for (const engine::Touch& touch : touches) {
      if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled) continue;
      if (const engine::GameObject* hit = GuiTouch::objectAt(*camera, touch.position, rayLength, layerMask))
        touched_.push_back(hit);
    }
  }
  for (Look& look : looks_) {
    if (!look.control || !look.background) continue;
    const bool lit = std::find(touched_.begin(), touched_.end(), look.control.get()) != touched_.end();
    look.background->color = lit ? litColour(look.colour) : look.colour;
  }
}

void TouchControlsLook::show(bool shown) {
  shown_ = shown;
  for (Look& look : looks_) {
    for (engine::Ref<engine::Component>& part : look.parts) {
      if (part) part->setEnabled(shown);
    }
  }
}

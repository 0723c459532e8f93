#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

// A control of the screens seen through a camera: an active collider whose centre is
// on the screen. Positions are pixels from the bottom-left.
struct ScreenButton {
  std::string name;
  engine::vec2 centre{0};
  engine::vec2 min{0}, max{0};  // the collider's rectangle on the screen, when asked for
  engine::GameObject* object = nullptr;
};

// The collider as the camera shows it now, or nothing when it is off or off the screen;
// `outline`: also its rectangle.
std::optional<ScreenButton> shownOnScreen(const engine::Camera& camera, const engine::Collider& collider,
                                          bool outline = true);
// Whether the object belongs to the in-run screen (its root is tagged "HUD").
bool onHudScreen(const engine::GameObject& object);
// The shown controls of the screens on the camera's layers other than the in-run
// screen's driving controls, in the order the objects were made.
std::vector<ScreenButton> shownScreenButtons(const engine::Camera& camera, bool outline = true);

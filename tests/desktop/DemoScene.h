#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

namespace demo {

inline constexpr int kGuiLayer = 5;

// A stretch of road with lane marks, fields, a few buildings, a lit car with wheels and
// traffic ahead; by night head lights, brake lights and road lights. A HUD seen by an
// orthographic "GUI Camera": a panel sprite, text and a bar filled to `barFill`.
struct DemoScene {
  engine::Camera* mainCamera = nullptr;
  engine::Camera* guiCamera = nullptr;
  engine::GameObject* playerCar = nullptr;
  std::vector<engine::Light*> headLights;
  engine::GameObject* bar = nullptr;
  engine::GameObject* scoreLabel = nullptr;
};

DemoScene buildDemoScene(bool night, float barFill = 0.6f);

}  // namespace demo

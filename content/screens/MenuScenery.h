#pragma once

#include <array>
#include <vector>

#include "content/vehicles/CarModel.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/GameEnums.h"

namespace content {

// The live scene behind the menus: the player's chosen car in its paint driving an
// empty stretch of the road, by day or by night as the last run was, the camera
// slowly going round it. It is a world of its own that only the window draws, behind
// the menu screens (whose camera does not clear): nothing of it is simulated, and a
// run never sees it.
class MenuScenery {
 public:
  struct Choice {
    ePlayerCarType car = ePlayerCarType::CarPontiac;
    int paint = 0;
    bool night = false;
    bool operator==(const Choice&) const = default;
  };
  // The player's choices as they stand.
  static Choice current();

  explicit MenuScenery(const Choice& choice);
  MenuScenery(const MenuScenery&) = delete;
  MenuScenery& operator=(const MenuScenery&) = delete;

  // Drives on by `seconds` of the window's time.
  void advance(float seconds);
  // Seen on a screen of this shape: a tall one sees as much across as a wide one.
  void fitScreen(int width, int height);

  const Choice& choice() const { return choice_; }
  const engine::World& world() const { return world_; }
  const engine::Environment& environment() const { return environment_; }
  engine::vec3 carPosition() const;

 private:
  void placeCamera();

  Choice choice_;
  engine::World world_;
  engine::Environment environment_;
  float pieceLength_ = 0;
  float lampStep_ = 0;
  std::vector<engine::GameObject*> pieces_;
  engine::GameObject* lamps_ = nullptr;
  CarModel car_;
  engine::Camera* camera_ = nullptr;
  float clock_ = 0;
  float spin_ = 0;  // the wheels' turn, degrees
};

}  // namespace content

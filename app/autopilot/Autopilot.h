#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"

namespace engine {
class Collider;
class GameObject;
class Input;
}  // namespace engine
class CowController;
class Game;
class IACarController;

// Drives the run as a player would: it looks at the road to choose a lane and holds
// the on-screen controls of the input scheme in use by touching them (tilting the
// device in the tilt scheme). It never writes into the car. When the revive offer
// comes up it taps one of its buttons: it declines, or pays (coins when it can, else
// the video) when asked to.
class Autopilot {
 public:
  explicit Autopilot(bool payRevive = false) : payRevive_(payRevive) {}
  // Decides this frame's touches from the world as it stands; call before the frame.
  void apply(engine::Input& input);

 private:
  struct Controls {
    bool accelerate = false, brake = false, left = false, right = false, nitro = false, horn = false;
  };
  struct Obstacle {
    float ahead;       // along the road
    float closing;     // how fast the car gains on it, units per second
    float fromX, toX;  // across it, now and when the car gets there
    float halfWidth;
  };
  // The run, looked up again only when the one found is gone or a scene was loaded.
  Game* findGame();
  Controls decide(const Game& game);
  // Cars and cows ahead; traffic cars tell their speed and lane, the rest are measured
  // by how they moved since the last frame.
  const std::vector<Obstacle>& lookAhead(const engine::Bounds& car, float speed, float roadWidth);
  // Keeps a finger on the control while wanted, lifts it otherwise.
  void hold(engine::Input& input, const std::string& control, bool wanted);
  void releaseAll(engine::Input& input);
  // Taps the answer of the revive offer once it is on the screen.
  void answerReviveOffer(engine::Input& input);

  // What the look-ahead saw last frame: where each obstacle was, and its components.
  struct Seen {
    engine::Ref<engine::GameObject> object;
    engine::vec3 position{0};
    engine::Ref<const CowController> cow;
    engine::Ref<const IACarController> traffic;
    engine::Ref<const engine::Collider> ownCollider;  // on the object itself: its footprint
  };
  std::vector<Seen> lastSeen_;
  // Filled anew every frame, kept so that a frame allocates nothing.
  std::vector<Seen> seen_;
  std::vector<Obstacle> obstacles_;
  std::vector<engine::GameObject*> byKind_[4];
  std::vector<float> laneSeconds_;
  std::map<std::string, int> fingers_;  // control -> finger id, while down
  int nextFinger_ = 0;
  engine::Ref<Game> game_;
  std::uint64_t gameSceneLoads_ = 0;
  int targetLane_ = -1;
  float hornRest_ = 0;  // seconds until the horn may sound again
  bool payRevive_;
  bool answerDown_ = false;                 // the answering finger touches a button this frame
  float answerRest_ = 0;                    // seconds until the next answer, while the screen acts on the last
  std::optional<engine::vec2> answerSeen_;  // where the answer was last frame: tapped once it stays put
};

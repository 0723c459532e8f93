#pragma once

#include <map>
#include <string>

namespace engine {
class Input;
}
class Game;

// Drives the run as a player would: it looks at the road to choose a lane and holds
// the on-screen controls of the input scheme in use by touching them (tilting the
// device in the tilt scheme). It never writes into the car.
class Autopilot {
 public:
  // Decides this frame's touches from the world as it stands; call before the frame.
  void apply(engine::Input& input);

 private:
  struct Controls {
    bool accelerate = false, brake = false, left = false, right = false, nitro = false;
  };
  Controls decide(const Game& game);
  // Keeps a finger on the control while wanted, lifts it otherwise.
  void hold(engine::Input& input, const std::string& control, bool wanted);
  void releaseAll(engine::Input& input);

  std::map<std::string, int> fingers_;  // control -> finger id, while down
  int nextFinger_ = 0;
  int targetLane_ = -1;
};

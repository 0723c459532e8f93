#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What the runner knows of a headless run besides the run itself.
struct RunFacts {
  std::string scene;
  std::uint64_t seed = 1;
  std::int64_t frames = 0;
  double seconds = 0;               // simulated (frame time) seconds
  int missedControls = 0;           // script actions whose control was not on screen, waits that ran out
  std::vector<std::string> scenes;  // every scene loaded, in order
  // The leaderboards: how often the boards were opened, and the best per board.
  int leaderboardOpened = 0;
  nlohmann::ordered_json leaderboards = nlohmann::ordered_json::object();
  // The values the program's last run reported, by board id; null when none did.
  nlohmann::ordered_json reported;
};

// The run summary as one JSON object: the run's choices, state and statistics from
// the "Game" object, the scenes, the player's progress (coins, cars, upgrades), the
// addresses opened, and the hash of the final state. Without a run, no run values.
nlohmann::ordered_json runSummary(const RunFacts& facts);

// A hash of the run's final state: the run's numbers, then the poses of the player's
// car, the opponent, the traffic and the road pieces in a fixed order, floats taken
// bit for bit. Sixteen hex digits.
std::string stateHash();

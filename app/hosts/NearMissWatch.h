#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// Tells when the player's car passes a traffic car by a small gap at speed: the
// moment the car's middle goes by the other's, beside it and clear of it. Only reads
// positions; what it finds changes no score.
class NearMissWatch {
 public:
  static constexpr float kGap = 1.1f;      // metres between their sides, at most
  static constexpr float kMinKph = 90.0f;  // slower passes are no thrill
  struct Car {
    std::uintptr_t id = 0;  // the same car from frame to frame
    float x = 0, z = 0;
    float halfWidth = 1;
    bool touched = false;  // the player has hit it
  };
  struct Player {
    float x = 0, z = 0;
    float halfWidth = 1;
    float kph = 0;
  };

  // This frame's cars: -1 when one was just passed close on the left, 1 on the right, else 0.
  int step(const Player& player, const std::vector<Car>& traffic);
  void reset() { ahead_.clear(); }

 private:
  std::unordered_map<std::uintptr_t, float> ahead_;  // how far ahead of the player each car was
};

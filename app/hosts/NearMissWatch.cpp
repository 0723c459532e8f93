/*
 * Finds a pass by the sign of each car's distance along z: ahead in one call and behind in the
 * next, or the reverse.
 */
#include "app/hosts/NearMissWatch.h"

#include <cmath>

int NearMissWatch::step(const Player& player, const std::vector<Car>& traffic) {
  std::unordered_map<std::uintptr_t, float> ahead;
  ahead.reserve(traffic.size());
  int side = 0;
  for (const Car& car : traffic) {
    const float dz = car.z - player.z;
    ahead.emplace(car.id, dz);
    const auto before = ahead_.find(car.id);
    if (side != 0 || before == ahead_.end() || car.touched) continue;
    // Passed this frame in either direction: overtaken, or met on the oncoming side.
    const bool passed = (before->second > 0) != (dz > 0);
    const float gap = std::fabs(car.x - player.x) - car.halfWidth - player.halfWidth;
    if (passed && gap > 0 && gap <= kGap && std::fabs(player.kph) >= kMinKph) side = car.x < player.x ? -1 : 1;
  }
  // A car left out of this call loses its old distance, so its return is no pass.
  ahead_ = std::move(ahead);
  return side;
}

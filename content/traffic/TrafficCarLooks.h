#pragma once

#include <memory>

#include "content/traffic/TrafficData.h"
#include "engine/core/GameObject.h"

namespace content {

// How one kind of traffic car is drawn, read from the size of its box: a car, a
// hatchback, a pick-up, a van, a police car, or (for the big box) a lorry or a bus in
// turn. Successive cars of a kind take turns through a palette of everyday colours.
// Everything here is drawn only: the box collider stays the kind's.
class TrafficCarLooks {
 public:
  explicit TrafficCarLooks(const TrafficCarKind& kind);

  // Adds the body, glass, wheels and trim of the next car of this kind under `car`.
  void dress(engine::GameObject& car) const;

 private:
  struct Models;
  std::shared_ptr<const Models> models_;
  std::shared_ptr<int> next_;  // which paint and variant the next car gets
};

}  // namespace content

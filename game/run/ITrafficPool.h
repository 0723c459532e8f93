#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

// The traffic pool as the run uses it: built once per run scene with a size, reset at
// every run start and revive, asked for a parked car by the traffic spawner.
class ITrafficPool {
 public:
  using Factory = std::function<std::unique_ptr<ITrafficPool>(int size)>;

  virtual ~ITrafficPool() = default;

  // Parks every pooled car at the origin.
  virtual void init() = 0;
  // A parked car, or nullptr when every car is on the road.
  virtual engine::GameObject* getIACar() = 0;
  virtual int cantIACarActive() const = 0;

  // Builds a pool through the registered factory (the empty stand-in by default).
  static std::unique_ptr<ITrafficPool> Create(int size);
  // An empty function goes back to the stand-in.
  static void SetFactory(Factory factory);
};

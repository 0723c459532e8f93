#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/run/ITrafficPool.h"

class IACarController;

// The run's fixed set of traffic cars, built once per run scene under "IACarPool" from
// the registry's traffic car kinds in turn. Cars are parked and handed out again,
// never created or destroyed during a run.
class IACarsPool final : public ITrafficPool {
 public:
  explicit IACarsPool(int pCant);

  void init() override;
  // The next parked car from the cursor on, wrapping once; none when all are out.
  engine::GameObject* getIACar() override;
  int cantIACarActive() const override;

  int size() const { return CantAutos; }
  int cursor() const { return AutSelect; }
  engine::GameObject* slot(int k) const;

 private:
  struct Slot {
    engine::Ref<engine::GameObject> car;
    engine::Ref<IACarController> controller;
  };
  engine::GameObject* searchFrom(int first);

  std::vector<Slot> pool;
  int CantAutos = 0;
  int AutSelect = 0;
};

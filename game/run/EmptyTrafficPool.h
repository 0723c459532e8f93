#pragma once

#include "game/run/ITrafficPool.h"

// Stand-in traffic pool until traffic is built: it holds no cars, so the road stays
// empty and nothing is ever handed out.
class EmptyTrafficPool final : public ITrafficPool {
 public:
  void init() override {}
  engine::GameObject* getIACar() override { return nullptr; }
  int cantIACarActive() const override { return 0; }
};

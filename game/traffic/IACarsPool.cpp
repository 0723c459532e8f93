/*
 * Builds a fixed list of traffic cars and hands out idle ones in rotation. A car's own active flag
 * tells whether it is free: getIACar() does not set it, so the car stays available until the
 * caller activates it.
 */
#include "game/traffic/IACarsPool.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/common/Logger.h"
#include "game/traffic/IACarController.h"
#include "game/world/TemplatesList.h"
#include "game/world/WorldLookup.h"

IACarsPool::IACarsPool(int pCant) {
  engine::World& world = engine::world();
  engine::GameObject& parent = world.createObject("IACarPool");
  const TemplatesList* registry = world_lookup::findTemplatesList();
  // Returning here leaves CantAutos at 0, so getIACar() finds nothing and gives null.
  if (!registry || registry->getIACarsList().empty()) {
    Logger::Log("IACarsPool", "no traffic car templates: the road stays empty", logType::warning);
    return;
  }
  const std::vector<engine::TemplatePtr>& kinds = registry->getIACarsList();
  for (int k = 0; k < pCant; ++k) {
    engine::GameObject& car = world.instantiate(*kinds[static_cast<std::size_t>(k) % kinds.size()], {0, 0, 0},
                                                {1, 0, 0, 0}, &parent.transform());
    pool.push_back({&car, car.getComponent<IACarController>()});
  }
  CantAutos = static_cast<int>(pool.size());
}

void IACarsPool::init() {
  for (const Slot& s : pool) {
    if (s.controller) s.controller->setIsActive(false);
    if (s.car) s.car->transform().setPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
  }
}

engine::GameObject* IACarsPool::slot(int k) const {
  return k >= 0 && k < CantAutos ? pool[static_cast<std::size_t>(k)].car.get() : nullptr;
}

engine::GameObject* IACarsPool::searchFrom(int first) {
  for (int k = first; k < CantAutos; ++k) {
    // The cursor moves on before the test, so the next search starts after the car found here. It
    // may end up equal to CantAutos, which getIACar() turns back to 0.
    AutSelect = k + 1;
    const Slot& s = pool[static_cast<std::size_t>(k)];
    if (s.car && s.controller && !s.controller->getIsActive()) return s.car.get();
  }
  return nullptr;
}

engine::GameObject* IACarsPool::getIACar() {
  if (AutSelect == CantAutos) AutSelect = 0;
  const int start = AutSelect;
  engine::GameObject* found = searchFrom(start);
  // With 10 cars and a start at 7, the first pass looks at 7 to 9 and this one begins again at 0.
  if (!found && start != 0) found = searchFrom(0);
  if (!found) Logger::Log("IACarsPool", "entro a paso", logType::debug);
  return found;
}

int IACarsPool::cantIACarActive() const {
  int active = 0;
  for (const Slot& s : pool) {
    if (s.controller && s.controller->getIsActive()) ++active;
  }
  return active;
}

/*
 * Schedules the removal of its own object when the component starts.
 */
#include "game/world/ParticleDestroyer.h"

#include "engine/core/Runtime.h"

void ParticleDestroyer::start() {
  invoke("destroy", timeOut, [this] { engine::world().destroy(gameObject()); });
}

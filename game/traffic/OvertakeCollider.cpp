/*
 * Counts an overtake when a traffic car leaves the volume while the player is above the game's
 * minimum speed. Only the immediate parent is checked for the player's tag, so the volume must
 * hang directly under that car.
 */
#include "game/traffic/OvertakeCollider.h"

#include "engine/physics/Collider.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/traffic/IACarController.h"
#include "game/vehicles/CarController.h"
#include "game/world/WorldLookup.h"

void OvertakeCollider::onTriggerExit(engine::Collider& other) {
  engine::Transform* parent = transform().parent();
  if (!parent || !parent->gameObject().compareTag(ObjectTags::PlayerCar)) return;
  engine::GameObject& object = other.gameObject();
  if (!object.compareTag(ObjectTags::IACar)) return;
  const IACarController* car = object.getComponent<IACarController>();
  // A traffic car that has been hit earns no overtake.
  if (car && car->getCollision()) return;
  const CarController* player = parent->gameObject().getComponent<CarController>();
  Game* game = world_lookup::findGame();
  if (!player || !game) return;
  if (player->speedometer.KPH > static_cast<float>(game->getMinVelocityOverTake())) game->addOvertake();
}

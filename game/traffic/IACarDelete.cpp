/*
 * Parks active traffic cars that enter the volume by clearing their active flag, and destroys
 * cross-traffic cars, which are told by object name instead of tag.
 */
#include "game/traffic/IACarDelete.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/common/ObjectNames.h"
#include "game/traffic/IACarController.h"

void IACarDelete::update() { transform().setRotation({1, 0, 0, 0}); }

void IACarDelete::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.compareTag(ObjectTags::IACar)) {
    IACarController* car = object.getComponent<IACarController>();
    // A parked car is skipped, so parking is not repeated on it.
    if (car && car->getIsActive()) car->setIsActive(false);
  } else if (object.name() == ObjectNames::TransversalCar) {
    engine::world().destroy(object);
  }
}

#include "game/world/WorldLookup.h"

#include "engine/core/Runtime.h"
#include "game/run/Game.h"
#include "game/world/CameraController.h"
#include "game/world/TemplatesList.h"

namespace world_lookup {

Game* findGame() {
  engine::GameObject* object = engine::world().find("Game");
  return object ? object->getComponent<Game>() : nullptr;
}

TemplatesList* findTemplatesList() {
  engine::GameObject* object = engine::world().findWithTag("TemplatesList");
  return object ? object->getComponent<TemplatesList>() : nullptr;
}

CameraController* findMainCamera() {
  engine::GameObject* object = engine::world().find("Main Camera");
  return object ? object->getComponent<CameraController>() : nullptr;
}

}  // namespace world_lookup

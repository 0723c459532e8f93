/*
 * Looks up long-lived components in the engine's world by object name or tag. Each call searches
 * anew and keeps no pointer, so callers must check for nullptr every time.
 */
#include "game/world/WorldLookup.h"

#include "engine/core/Runtime.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/world/CameraController.h"
#include "game/world/TemplatesList.h"

namespace world_lookup {

Game* findGame() { return engine::world().findComponent<Game>(ObjectNames::Game); }

TemplatesList* findTemplatesList() {
  return engine::world().findComponentWithTag<TemplatesList>(ObjectTags::TemplatesList);
}

CameraController* findMainCamera() { return engine::world().findComponent<CameraController>(ObjectNames::MainCamera); }

}  // namespace world_lookup

#include "content/Scenes.h"

#include "content/StoreContent.h"
#include "content/run/RunScene.h"
#include "engine/core/Runtime.h"
#include "game/launch/Logger.h"
#include "game/run/Configuration.h"

namespace content {

namespace {
constexpr const char* kStartScene = "SceneStart";

// The first scene holds the long-lived services: the logger and the store.
void buildStartScene() {
  engine::GameObject& logger = engine::world().createObject("Logger");
  logger.addComponent<Logger>();
  addStore(engine::world().createObject("Store"));
}
}  // namespace

void registerScenes() {
  engine::World& world = engine::world();
  world.registerScene(kStartScene, buildStartScene);
  world.registerScene(SceneNames::SceneInGame, [] { buildRunScene(false); });
  world.registerScene(SceneNames::SceneInGameNight, [] { buildRunScene(true); });
}

const char* firstSceneName() { return kStartScene; }

}  // namespace content

#include "content/Scenes.h"

#include "content/StoreContent.h"
#include "engine/core/Runtime.h"
#include "game/launch/Logger.h"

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

void registerScenes() { engine::world().registerScene(kStartScene, buildStartScene); }

const char* firstSceneName() { return kStartScene; }

}  // namespace content

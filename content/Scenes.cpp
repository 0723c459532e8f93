/*
 * Ties scene names to the functions that build them, so that the world can build a scene asked for
 * by name. The start scene's builder is local to this code, and kStartScene serves both its
 * registration and firstSceneName, so the two cannot disagree.
 */
#include "content/Scenes.h"

#include "content/AdsStartup.h"
#include "content/StoreContent.h"
#include "content/launch/LoadingScene.h"
#include "content/run/RunScene.h"
#include "content/screens/CarSelectionScene.h"
#include "content/screens/MainMenuScenes.h"
#include "content/screens/SettingsScenes.h"
#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"
#include "game/common/Logger.h"

namespace content {

namespace {
constexpr const char* kStartScene = "SceneStart";

// The first scene holds the long-lived services: the logger, the store, and the ads
// framework with remote configuration.
void buildStartScene() {
  engine::GameObject& logger = engine::world().createObject("Logger");
  logger.addComponent<Logger>();
  // Reads store.json from the default data directory; if that throws, the ads services below are
  // not added.
  addStore(engine::world().createObject("Store"));
  addAdsStartup();
}
}  // namespace

void registerScenes() {
  engine::World& world = engine::world();
  world.registerScene(kStartScene, buildStartScene);
  world.registerScene(SceneNames::SceneLoading, buildLoadingScene);
  world.registerScene(SceneNames::SceneMainMenu, buildMainMenuScene);
  world.registerScene(SceneNames::SceneCarSelection, buildCarSelectionScene);
  world.registerScene(SceneNames::SceneModeSelection, buildModeSelectionScene);
  world.registerScene(SceneNames::SceneTimeSelection, buildTimeSelectionScene);
  // Both run scenes share one builder and differ only in the flag: false here, true for
  // SceneInGameNight.
  world.registerScene(SceneNames::SceneInGame, [] { buildRunScene(false); });
  world.registerScene(SceneNames::SceneInGameNight, [] { buildRunScene(true); });
  world.registerScene(SceneNames::SceneOptions, screens::buildOptionsScene);
  world.registerScene(SceneNames::SceneInputSelection, screens::buildInputSelectionScene);
}

const char* firstSceneName() { return kStartScene; }

}  // namespace content

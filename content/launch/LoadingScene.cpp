#include "content/launch/LoadingScene.h"

#include "content/launch/GameResources.h"
#include "content/launch/LaunchScreen.h"
#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Runtime.h"
#include "game/run/Main.h"

namespace content {

void buildLoadingScene() {
  engine::World& world = engine::world();
  // The first scene's look, so that the launch flows on into the loading without a jump.
  addScreenCamera(screens::screenFrame().halfHeight, screens::kPopupBackdropColour);
  engine::GameObject& root = screens::screenRoot("LoadingScreen");
  const LaunchLayout layout = addLaunchLayout(root, "Percent", "ProgressBar");
  layout.line.text = "0 %";

  engine::GameObject& loaderObject = world.createObject("Main");
  auto& loader = loaderObject.addComponent<Main>();
  loader.text = &layout.line;
  loader._progressBar = layout.bar;
  loader.templates = gameResourceTemplate;
  loader.assets = preloadGameAsset;
}

}  // namespace content

/*
 * Builds the two settings scenes in the same way: read the frame, add a camera and a backdrop
 * sized to it, then instantiate the screen's template in the world in front of them.
 */
#include "content/screens/SettingsScenes.h"

#include "content/screens/InputSelectionScreen.h"
#include "content/screens/OptionsScreen.h"
#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/screens/BackGroundScale.h"

namespace content::screens {

namespace {
const engine::vec4 kBandColour{0.1f, 0.13f, 0.2f, 1};

void buildCameraAndBackdrop(const ScreenFrame& frame) {
  engine::World& world = engine::world();
  addScreenCamera(frame.halfHeight, kPopupBackdropColour);

  engine::GameObject& backdrop = world.createObject("Background");
  backdrop.setLayer(kScreenLayer);
  // One unit behind the screen plane, 6 from the camera, so the screen draws over it.
  backdrop.transform().setPosition(kScreenPlane + engine::vec3{0, 0, 1});
  backdrop.addComponent<BackGroundScale>();
  // A header strip behind the title.
  engine::GameObject& band = part(backdrop, "Band", {0, frame.halfHeight - 0.9f, 0});
  // Centred 0.9 below the top and 1.8 high, so it fills the view from 3.2 to 5 when halfHeight is
  // 5.
  panel(band, {2 * frame.halfWidth, 1.8f}, kBandColour);
}
}  // namespace

void buildOptionsScene() {
  const ScreenFrame frame = screenFrame();
  buildCameraAndBackdrop(frame);
  engine::world().instantiate(*optionsScreenTemplate(frame));
}

void buildInputSelectionScene() {
  const ScreenFrame frame = screenFrame();
  buildCameraAndBackdrop(frame);
  engine::world().instantiate(*inputSelectionScreenTemplate(frame));
}

}  // namespace content::screens

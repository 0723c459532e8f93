/*
 * Assembles a run by creating objects, adding components and wiring them together by pointer; the
 * playing itself happens in those components. buildRunScene starts with the long-lived objects,
 * then makes the run, its screens, the world and the traffic. It keeps the Game reference so that
 * the checkpoint, known once the world is built, can be put into it. The world's camera and the
 * screen's share the picture, and kScreenLayer keeps their objects apart. Data that does not fit
 * stops the build with an exception.
 */
#include "content/run/RunScene.h"

#include <string>

#include "content/LongLivedObjects.h"
#include "content/data/HudLayout.h"
#include "content/run/GameData.h"
#include "content/run/InGameScreen.h"
#include "content/screens/EndGameScreen.h"
#include "content/screens/OptionsScreen.h"
#include "content/screens/ReviveScreen.h"
#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenSpace.h"
#include "content/sounds/SoundClips.h"
#include "content/traffic/RunTraffic.h"
#include "content/world/RoadData.h"
#include "content/world/WorldTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"
#include "game/launch/GameServicesManager.h"
#include "game/run/CountDown.h"
#include "game/run/GUIController.h"
#include "game/run/Game.h"
#include "game/world/CameraController.h"
#include "game/world/Checkpoint.h"

namespace content {

namespace {
using sounds::SoundClips;

// The run and the road must agree on the road they describe.
void checkAgainstRoad(const Game& game) {
  const RoadData road = loadRoadData();
  // The values are compared exactly, so 12 against 12.01 already throws. The game must have been
  // through loadGameData first, or its defaults would be compared.
  if (game.AnchoRoad != road.roadWidth || game.CantidadCarriles != road.lanes) {
    throw DataFileError("data/game.json: AnchoRoad, CantidadCarriles: must match roadWidth " +
                        std::to_string(road.roadWidth) + " and lanes " + std::to_string(road.lanes) +
                        " of data/road.json");
  }
}

Game& buildGame(engine::World& world) {
  engine::GameObject& object = world.createObject(ObjectNames::Game);
  auto& oneShots = object.addComponent<engine::AudioSource>();
  oneShots.maxDistance = 1e6f;
  Game& game = object.addComponent<Game>();
  loadGameData(game);
  checkAgainstRoad(game);
  game._audioSource = &oneShots;
  game._hornSound = SoundClips::horn();
  game._skidSound = SoundClips::skid();
  game._crashSounds = {SoundClips::crash(0), SoundClips::crash(1), SoundClips::crash(2)};
  game.IACarHornSound = SoundClips::trafficHorn();

  engine::GameObject& nitro = world.createObject("AudioSourceNitro");
  auto& nitroSound = nitro.addComponent<engine::AudioSource>();
  nitroSound.clip = SoundClips::nitro();
  nitroSound.loop = true;
  // The loop starts at volume zero, so it stays unheard until something raises the volume.
  nitroSound.volume = 0;
  game.AudioSourceNitro = &nitro;
  // Rain is not part of a run yet; the run still switches it off at every start.
  game._RainSound = &world.createObject("RainSound");
  return game;
}

void buildScreens(engine::World& world) {
  const HudLayout layout = loadHudLayout();
  engine::GameObject& cameraObject = addScreenCamera(layout.screenHalfHeight, std::nullopt).gameObject();
  auto& gui = cameraObject.addComponent<GUIController>();
  gui.GuiInGameType = inGameScreenTemplate(layout);
  // The options, revive and end screens take their half extents from the HUD layout, so they are
  // laid out for the same area as the camera above.
  const screens::ScreenFrame frame{layout.screenHalfWidth, layout.screenHalfHeight};
  gui.GuiInGameOptionsType = screens::optionsScreenTemplate(frame);
  gui.GuiReviveType = screens::reviveScreenTemplate(frame);
  gui.GuiEndGameType = screens::endGameScreenTemplate(frame);

  engine::GameObject& countDownObject = world.createObject(ObjectNames::CountDown);
  countDownObject.setLayer(kScreenLayer);
  countDownObject.transform().setPosition(kScreenPlane + engine::vec3{0, 0.8f, -0.2f});
  auto& countDown = countDownObject.addComponent<CountDown>();
  // Pairs each CountDown field with its caption, so that one loop can build the four signs and
  // store each object through the pointer. No sign is given a position of its own: they share the
  // parent's place.
  const std::pair<engine::Ref<engine::GameObject>*, const char*> signs[] = {
      {&countDown._count_3, "3"}, {&countDown._count_2, "2"}, {&countDown._count_1, "1"}, {&countDown._count_go, "GO"}};
  for (const auto& [sign, caption] : signs) {
    engine::GameObject& object = world.createObject(std::string("Count_") + caption, &countDownObject.transform());
    object.setLayer(kScreenLayer);
    auto& text = object.addComponent<engine::TextMesh>();
    text.text = caption;
    text.characterSize = 2.5f;
    text.bold = true;
    text.color = {1, 0.85f, 0.2f, 1};
    *sign = &object;
  }
}

}  // namespace

void buildRunScene(bool night) {
  engine::World& world = engine::world();
  buildLongLivedWhenMissing();
  Game& game = buildGame(world);
  buildScreens(world);
  const RunWorld runWorld = buildRunWorld(night);
  game._checkpoint = runWorld.checkpoint;
  // The world may come without a camera object, or the object without a Camera, hence both tests.
  // Clearing the layer's bit keeps this camera from drawing the HUD and the signs as things
  // standing in the world.
  if (runWorld.camera) {
    if (auto* view = runWorld.camera->getComponent<engine::Camera>()) view->cullingMask &= ~(1u << kScreenLayer);
  }
  world.createObject(ObjectNames::IACarSpawner);
  addTraffic(world);
}

}  // namespace content

/*
 * Applies a run state to the world: it sets the time scale, tells the ads when play is entered or
 * left, and then passes the state to the screens.
 */
#include "game/run/GameState.h"

#include "engine/core/Runtime.h"
#include "game/common/IRunAds.h"
#include "game/common/ObjectNames.h"
#include "game/run/GUIController.h"

namespace {
// The countdown runs the world at a crawl so that nothing moves while the signs show.
constexpr float kCountDownTimeScale = 0.00001f;
}  // namespace

void GameState::setGameState(eGameState s) {
  switch (s) {
    case eGameState::play:
    case eGameState::revive: engine::time().setTimeScale(1); break;
    case eGameState::end:
      IRunAds::Current().ExitGame();
      engine::time().setTimeScale(1);
      break;
    case eGameState::pause:
      IRunAds::Current().ExitGame();
      engine::time().setTimeScale(0);
      break;
    case eGameState::begin:
      IRunAds::Current().EnterGame();
      engine::time().setTimeScale(kCountDownTimeScale);
      break;
  }
  // Stored before the screens are told, so code reached from changeGui() already reads the new
  // state. Without a GUI camera the state still changes.
  _gameState = s;
  if (engine::GameObject* guiCamera = engine::world().find(ObjectNames::GUICamera)) {
    if (auto* gui = guiCamera->getComponent<GUIController>()) gui->changeGui(s);
  }
}

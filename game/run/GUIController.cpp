/*
 * Swaps the run's screens and sets the master volume for the state passed to changeGui(). Begin
 * builds the in-run screen, play leaves it alone, and pause and end replace it with their own. The
 * revive offer opens through a delayed call under a fixed name, which begin and end cancel so that
 * it cannot open late over them.
 */
#include "game/run/GUIController.h"

#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/run/CountDown.h"

namespace {
constexpr float kReviveOfferDelay = 2.0f;  // the crash stays in view a moment first
constexpr float kReviveOfferVolume = 0.3f;
const std::string kShowReviveOffer = "ShowReviveOffer";

void setMasterVolume(float volume) { engine::Runtime::current().setMasterVolume(volume); }
}  // namespace

void GUIController::changeGui(eGameState s) {
  const bool sound = Configuration::Instance().getSound();
  switch (s) {
    case eGameState::begin:
      cancelInvoke(kShowReviveOffer);
      destroyScreen(_guiInGame);  // never two in-run screens, whatever came before
      _guiInGame = createScreen(GuiInGameType);
      destroyScreen(_guiEndGame);
      destroyScreen(_guiInGameOptions);
      if (sound) setMasterVolume(1);
      break;
    case eGameState::play: break;
    case eGameState::pause:
      _guiInGameOptions = createScreen(GuiInGameOptionsType);
      destroyScreen(_guiInGame);
      // A countdown paused midway must not leave its digit over the menu; the next
      // countdown shows its own.
      if (auto* countDown = engine::world().findComponent<CountDown>(ObjectNames::CountDown)) countDown->setCount(-1);
      // Mutes whatever the sound setting; begin brings the volume back to 1, but only with sound
      // switched on.
      setMasterVolume(0);
      break;
    case eGameState::revive:
      invoke(kShowReviveOffer, kReviveOfferDelay, [this] {
        destroyScreen(_guiInGame);
        destroyScreen(_guiRevive);
        _guiRevive = createScreen(GuiReviveType);
      });
      // The volume drops at once, while the offer itself waits for the delay.
      if (sound) setMasterVolume(kReviveOfferVolume);
      break;
    case eGameState::end:
      cancelInvoke(kShowReviveOffer);
      _guiEndGame = createScreen(GuiEndGameType);
      destroyScreen(_guiInGame);
      break;
  }
}

engine::GameObject* GUIController::createScreen(const engine::TemplatePtr& screen) {
  if (!screen) return nullptr;
  return &engine::world().instantiate(*screen);
}

void GUIController::destroyScreen(engine::Ref<engine::GameObject>& screen) {
  if (screen) engine::world().destroy(*screen);
  // Clearing the reference makes the getter return null and a repeated call harmless.
  screen.reset();
}

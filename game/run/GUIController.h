#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/common/GameEnums.h"

// On the object named "GUI Camera": swaps the in-run screens at every state change of
// the run and sets the master volume for each state. Screens are created when needed
// and destroyed when left, so each starts fresh.
class GUIController : public engine::Component {
 public:
  engine::TemplatePtr GuiInGameType;         // the in-run screen (HUD), set by the scene
  engine::TemplatePtr GuiInGameOptionsType;  // the pause/options screen, set by the scene
  engine::TemplatePtr GuiReviveType;         // the revive offer, set by the scene
  engine::TemplatePtr GuiEndGameType;        // the end-of-run screen, set by the scene

  void changeGui(eGameState s);

  // The screens up now; none when not shown.
  engine::GameObject* getGuiInGame() const { return _guiInGame.get(); }
  engine::GameObject* getGuiInGameOptions() const { return _guiInGameOptions.get(); }
  engine::GameObject* getGuiRevive() const { return _guiRevive.get(); }
  engine::GameObject* getGuiEndGame() const { return _guiEndGame.get(); }

 private:
  static engine::GameObject* createScreen(const engine::TemplatePtr& screen);
  static void destroyScreen(engine::Ref<engine::GameObject>& screen);

  engine::Ref<engine::GameObject> _guiInGame;
  engine::Ref<engine::GameObject> _guiInGameOptions;
  engine::Ref<engine::GameObject> _guiRevive;
  engine::Ref<engine::GameObject> _guiEndGame;
};

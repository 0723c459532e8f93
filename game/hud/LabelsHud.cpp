/*
 * Copies the run's figures into the labels and bars late in each frame. start() remembers the game
 * mode and the present bonus values; lateUpdate() compares the game's values with those copies
 * and, when one differs, rewrites its label and calls the matching panel in. In a race the two
 * distance labels change meaning, and showOpponentLead() takes over the second one together with
 * its arrow. Without a game the labels keep what they had.
 */
#include "game/hud/LabelsHud.h"

#include <string>

#include "game/common/Configuration.h"
#include "game/common/NumberFormat.h"
#include "game/hud/LevelBarHealth.h"
#include "game/hud/LevelBarNitro.h"
#include "game/hud/ShowBar.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr float kFarLead = 200;     // the opponent's lead is shown as "+200" from here
constexpr float kShownLead = 100;   // and as a number from here
constexpr float kPlayerLeads = -8;  // below this the player is clearly ahead
constexpr float kArrowTurn = 45;

void setText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
  if (label) label->text = text;
}

void setShown(engine::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

void LabelsHud::start() {
  _game = world_lookup::findGame();
  _gameMode = Configuration::Instance().getGameMode();
  // The high-speed panel hides to the left, the other two to the right.
  if (HighSpeedTimeBar) HighSpeedTimeBar->init(true);
  if (OppositeDistanceBar) OppositeDistanceBar->init(false);
  if (OverTakesBar) OverTakesBar->init(false);
  // A race hides the whole timer group through the label's parent; lateUpdate() still writes the
  // label's text.
  if (_gameMode == eGameMode::Race && LabelTimer) {
    if (engine::Transform* group = LabelTimer->transform().parent()) group->gameObject().setActive(false);
  }
  // A screen made for a resume starts from what the run has, so the bonus panels
  // come back only for what happens after it.
  _highSpeedTime = _game ? _game->getLastHighSpeedTime() : 0;
  _oppositeDistance = _game ? _game->getOppositeDistance() : 0;
  _overTakes = _game ? _game->getOverTakes() : 0;
}

void LabelsHud::lateUpdate() {
  if (!_game) return;
  Game& game = *_game;
  setText(LabelScore, NumberFormat::n0(game.getScore()));

  if (_gameMode == eGameMode::Race) {
    setText(LabelDistance, NumberFormat::n1(game.getRaceDistance() / 1000));
    showOpponentLead(game.getIACarDistance(), game.getIACarPositionX());
  } else {
    setText(LabelDistance, NumberFormat::n1(game.getDistance() / 1000));
    const float toCheckpoint = (game.getCheckPointDistance() - game.getDistance()) / 1000;
    // With the checkpoint at 5000 and 3800 driven this is 1.2. Once the checkpoint is passed the
    // difference is negative, and the last text stays until a farther checkpoint is set.
    if (toCheckpoint >= 0) setText(LabelDistancia, NumberFormat::n1(toCheckpoint));
  }

  // An exact comparison is enough because the copy is taken unchanged from the game. It is updated
  // before the panel is called, so each change calls the panel once; a drop in the value counts as
  // a change too.
  if (game.getOppositeDistance() != _oppositeDistance) {
    _oppositeDistance = game.getOppositeDistance();
    setText(LabelOppositeDistance, NumberFormat::n1(_oppositeDistance / 1000));
    showBarOppositeDistance();
  }
  if (game.getLastHighSpeedTime() != _highSpeedTime) {
    _highSpeedTime = game.getLastHighSpeedTime();
    setText(LabelHighSpeedTime, NumberFormat::n1(_highSpeedTime));
    showBarHighSpeedTime();
  }
  if (game.getOverTakes() != _overTakes) {
    _overTakes = game.getOverTakes();
    setText(LabelOverTakes, std::to_string(_overTakes));
    showBarOvertakes();
  }

  engine::GameObject* playerCar = game.getPlayerCar();
  if (auto* car = playerCar ? playerCar->getComponent<CarController>() : nullptr) {
    setText(LabelSpeed, NumberFormat::n0(car->speedometer.KPH));
  }
  // Health and nitro are divided by 100 to give the bars a fraction: 75 becomes a fill of 0.75.
  if (levelHealth) levelHealth->health(game.getHealth() / 100);
  setText(LabelTimer, NumberFormat::n1(game.getTimer()));
  if (LabelNitro) LabelNitro->health(game.getNitro() / 100);
}

// The lead falls into three bands. At 100 or more the label and arrow sit at fixed places, with
// 150 shown as a number and 250 as "+200". From -8 up to 100 both are hidden. Below -8 the
// negative number is shown and both follow the opponent's x.
void LabelsHud::showOpponentLead(float d, float opponentX) {
  engine::GameObject* label = LabelDistancia ? &LabelDistancia->gameObject() : nullptr;
  engine::GameObject* arrow = FlechitaDistancia.get();
  if (d >= kShownLead) {
    setShown(label, true);
    setShown(arrow, true);
    setText(LabelDistancia, d >= kFarLead ? std::string("+200") : NumberFormat::n1(d));
    if (label) label->transform().setLocalPosition({0, -0.4f, 0});
    if (arrow) {
      arrow->transform().setLocalPosition({0, 0, 0});
      // rotate() adds to the present angle and this runs every frame, so the test on the angle,
      // here and in the last branch, is what stops the arrow from turning on and on.
      if (arrow->transform().localEulerAngles().z > kArrowTurn) arrow->transform().rotate({0, 0, 90});
    }
  } else if (d >= kPlayerLeads) {
    setShown(label, false);
    setShown(arrow, false);
  } else {
    setShown(label, true);
    setShown(arrow, true);
    setText(LabelDistancia, NumberFormat::n1(d));
    if (label) label->transform().setLocalPosition({opponentX, -9, 0});
    if (arrow) {
      arrow->transform().setLocalPosition({opponentX, -9.2f, 0});
      if (arrow->transform().localEulerAngles().z < kArrowTurn) arrow->transform().rotate({0, 0, 180});
    }
  }
}

void LabelsHud::showBarHighSpeedTime() {
  if (HighSpeedTimeBar) HighSpeedTimeBar->show();
}

void LabelsHud::showBarOppositeDistance() {
  if (OppositeDistanceBar) OppositeDistanceBar->show();
}

void LabelsHud::showBarOvertakes() {
  if (OverTakesBar) OverTakesBar->show();
}

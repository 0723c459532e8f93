#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"
#include "game/common/GameEnums.h"

namespace engine {
class GameObject;
}

class Game;
class ShowBar;
class LevelBarHealth;
class LevelBarNitro;

// The in-run read-outs, filled after every other update of the frame.
class LabelsHud : public engine::Component {
 public:
  // All set by the scene.
  engine::Ref<engine::TextMesh> LabelScore;
  engine::Ref<engine::TextMesh> LabelSpeed;
  engine::Ref<engine::TextMesh> LabelDistance;        // km driven; in a race the distance left
  engine::Ref<engine::TextMesh> LabelDistancia;       // km to the next checkpoint; in a race the opponent's lead
  engine::Ref<engine::GameObject> FlechitaDistancia;  // arrow beside the opponent's lead
  engine::Ref<engine::TextMesh> LabelTimer;           // its parent is the timer group
  engine::Ref<engine::TextMesh> LabelOppositeDistance;
  engine::Ref<engine::TextMesh> LabelHighSpeedTime;
  engine::Ref<engine::TextMesh> LabelOverTakes;
  engine::Ref<ShowBar> HighSpeedTimeBar;
  engine::Ref<ShowBar> OppositeDistanceBar;
  engine::Ref<ShowBar> OverTakesBar;
  engine::Ref<LevelBarHealth> levelHealth;
  engine::Ref<LevelBarNitro> LabelNitro;

  void start() override;
  void lateUpdate() override;

  void showBarHighSpeedTime();
  void showBarOppositeDistance();
  void showBarOvertakes();

 private:
  // The race read-out of the opponent's lead d (world units) with its arrow.
  void showOpponentLead(float d, float opponentX);

  engine::Ref<Game> _game;
  eGameMode _gameMode = eGameMode::OneWay;
  float _highSpeedTime = 0;     // last value shown
  float _oppositeDistance = 0;  // last value shown
  int _overTakes = 0;           // last value shown
};

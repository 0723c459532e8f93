#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"
#include "game/common/GameEnums.h"

// The results panel of the end-of-run screen: the score broken down into its parts,
// each with its coin value, and the total. The rows are whole coins that add up to the
// total paid (the score's coins rounded down once), doubled with it by the reward.
class LabelsGuiEndGame : public engine::Component {
 public:
  // All set by the scene.
  engine::Ref<engine::TextMesh> LabelGameOver;
  engine::Ref<engine::TextMesh> LabelScore;
  engine::Ref<engine::TextMesh> LabelMoney;
  engine::Ref<engine::TextMesh> LabelCheckPoint;
  engine::Ref<engine::TextMesh> InfoLabelDistance;
  engine::Ref<engine::TextMesh> InfoLabelHighSpeedTime;
  engine::Ref<engine::TextMesh> InfoLabelOverTakes;
  engine::Ref<engine::TextMesh> InfoLabelOppositeDistance;
  engine::Ref<engine::TextMesh> InfoLabelCheckpoints;
  engine::Ref<engine::TextMesh> MoneyLabelDistance;
  engine::Ref<engine::TextMesh> MoneyLabelHighSpeedTime;
  engine::Ref<engine::TextMesh> MoneyLabelOverTakes;
  engine::Ref<engine::TextMesh> MoneyLabelOppositeDistance;
  engine::Ref<engine::TextMesh> MoneyLabelCheckpoints;
  // An addition: says "new best" when the run beat the player's best score.
  engine::Ref<engine::TextMesh> LabelNewBest;

  void awake() override;

  // The run's coins were doubled by a rewarded video.
  void doubleCoins();
  int getTotalScore() const { return _totalScore; }

 private:
  void writeCoinRows();

  eGameMode _gameMode = eGameMode::OneWay;
  int _totalScore = 0;
  // Whole coins of each money row, in the order distance, high speed, overtakes,
  // opposite lane, checkpoints (or the race): they add up to `_totalScore`.
  std::vector<int> _rowCoins;
};

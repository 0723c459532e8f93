#include "game/screens/LabelsGuiEndGame.h"

#include <string>

#include "game/common/Configuration.h"
#include "game/common/Logger.h"
#include "game/common/NumberFormat.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"

namespace {
void setText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
  if (label) label->text = text;
}

// The car index factor of the race bonus.
float carIndexFactor() {
  const int index = Configuration::Instance().getIndexCarSelect();
  return static_cast<float>(index >= 2 ? index : 1);
}
}  // namespace

void LabelsGuiEndGame::awake() {
  const Game* game = world_lookup::findGame();
  if (!game) return;
  const float c = game->getCoeficienteMoney();
  _gameMode = Configuration::Instance().getGameMode();
  _totalScore = game->getEarnedCoins();

  if (_gameMode == eGameMode::Race) {
    setText(InfoLabelCheckpoints, "");
    setText(LabelCheckPoint, "Win Race");
    if (game->getPlayerWinRace()) {
      setText(LabelGameOver, "You Win");
      setText(MoneyLabelCheckpoints, NumberFormat::n0(c * static_cast<float>(game->ScoreWinRace) * carIndexFactor()));
    } else {
      setText(LabelGameOver, "You Lose");
      setText(MoneyLabelCheckpoints, "0");
    }
  } else {
    setText(LabelCheckPoint, "CheckPoints");
    setText(LabelGameOver, "Game Over");
    const int checkpoints = game->getCheckPointCount();
    setText(MoneyLabelCheckpoints, NumberFormat::n0(c * static_cast<float>(checkpoints * game->ScoreCheckpoint)));
    setText(InfoLabelCheckpoints, NumberFormat::n0(checkpoints));
  }
  setText(LabelScore, "score " + NumberFormat::n0(game->getScore()));
  setText(LabelMoney, "total " + NumberFormat::n0(game->getScore() * c));
  setText(InfoLabelDistance, NumberFormat::n1(game->getDistance() / 1000) + " Km");
  setText(InfoLabelOppositeDistance, NumberFormat::n1(game->getOppositeDistance() / 1000) + " Km");
  setText(InfoLabelHighSpeedTime, NumberFormat::n1(game->getTotalHighSpeedTime()) + "s");
  setText(InfoLabelOverTakes, NumberFormat::n0(game->getOverTakes()));
  setText(MoneyLabelDistance, NumberFormat::n0(c * game->getDistance() * static_cast<float>(game->ScoreDistance)));
  setText(MoneyLabelOppositeDistance,
          NumberFormat::n0(c * game->getOppositeDistance() * static_cast<float>(game->ScoreOppositeDistance)));
  setText(MoneyLabelHighSpeedTime,
          NumberFormat::n0(c * game->getTotalHighSpeedTime() * static_cast<float>(game->ScoreHighSpeedTime)));
  setText(MoneyLabelOverTakes, NumberFormat::n0(c * static_cast<float>(game->getOverTakes() * game->ScoreOverTake)));
}

void LabelsGuiEndGame::doubleCoins() {
  Logger::Log("LabelsGuiEndGame", "doubleCoins()");
  _totalScore = 2 * _totalScore;
  setText(LabelMoney, "total " + std::to_string(_totalScore));
}

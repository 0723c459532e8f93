/*
 * Fills the end screen once, in awake(), from the Game of the finished run: its statistics, the
 * coin total and the coins credited to each statistic, and records a new best score. The weighted
 * amounts go through wholeShares() together with the total. _rowCoins and _totalScore are kept, so
 * doubleCoins() can rewrite the labels later without the Game.
 */
#include "game/screens/LabelsGuiEndGame.h"

#include <string>

#include "game/common/Configuration.h"
#include "game/common/Logger.h"
#include "game/common/NumberFormat.h"
#include "game/run/Game.h"
#include "game/screens/CoinShares.h"
#include "game/world/WorldLookup.h"

namespace {
void setText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
  if (label) label->text = text;
}

// The car index factor of the race bonus.
float carIndexFactor() {
  // Indexes 0 and 1 both give 1, so the bonus is not multiplied away; index 2 gives 2 and index 5
  // gives 5.
  const int index = Configuration::Instance().getIndexCarSelect();
  return static_cast<float>(index >= 2 ? index : 1);
}
}  // namespace

void LabelsGuiEndGame::awake() {
  const Game* game = world_lookup::findGame();
  if (!game) return;
  const double c = game->getCoeficienteMoney();
  _gameMode = Configuration::Instance().getGameMode();
  _totalScore = game->getEarnedCoins();

  // Holds the win bonus in a race and the checkpoint coins in the other modes; a lost race leaves
  // it at 0.
  double lastRow = 0;
  if (_gameMode == eGameMode::Race) {
    setText(InfoLabelCheckpoints, "");
    setText(LabelCheckPoint, "Win Race");
    if (game->getPlayerWinRace()) {
      setText(LabelGameOver, "You Win");
      lastRow = c * game->ScoreWinRace * carIndexFactor();
    } else {
      setText(LabelGameOver, "You Lose");
    }
  } else {
    setText(LabelCheckPoint, "CheckPoints");
    setText(LabelGameOver, "Game Over");
    const int checkpoints = game->getCheckPointCount();
    lastRow = c * checkpoints * game->ScoreCheckpoint;
    setText(InfoLabelCheckpoints, NumberFormat::n0(checkpoints));
  }
  setText(LabelScore, "score " + NumberFormat::n0(game->getScore()));
  setText(LabelMoney, "total " + NumberFormat::n0(_totalScore));
  setText(InfoLabelDistance, NumberFormat::n1(game->getDistance() / 1000) + " Km");
  setText(InfoLabelOppositeDistance, NumberFormat::n1(game->getOppositeDistance() / 1000) + " Km");
  setText(InfoLabelHighSpeedTime, NumberFormat::n1(game->getTotalHighSpeedTime()) + "s");
  setText(InfoLabelOverTakes, NumberFormat::n0(game->getOverTakes()));
  // The order must match the labels in writeCoinRows(): distance, high-speed time, overtakes,
  // opposite distance, then the row that depends on the mode.
  _rowCoins = wholeShares(
      {c * game->getDistance() * game->ScoreDistance, c * game->getTotalHighSpeedTime() * game->ScoreHighSpeedTime,
       c * game->getOverTakes() * game->ScoreOverTake, c * game->getOppositeDistance() * game->ScoreOppositeDistance,
       lastRow},
      _totalScore);
  writeCoinRows();

  // The best is the player's own, kept on the device; the first run with a score sets it.
  Configuration& configuration = Configuration::Instance();
  // The cast drops the fraction, so a score of 0.9 counts as 0 and sets no best. Equalling the
  // best is not a new best either.
  const int score = static_cast<int>(game->getScore());
  const bool newBest = score > 0 && score > configuration.getBestScore();
  if (newBest) configuration.setBestScore(score);
  setText(LabelNewBest, newBest ? "new best" : "");
}

void LabelsGuiEndGame::writeCoinRows() {
  const engine::Ref<engine::TextMesh>* labels[] = {&MoneyLabelDistance, &MoneyLabelHighSpeedTime, &MoneyLabelOverTakes,
                                                   &MoneyLabelOppositeDistance, &MoneyLabelCheckpoints};
  // The loop runs over _rowCoins, which must therefore hold no more entries than there are labels.
  for (std::size_t i = 0; i < _rowCoins.size(); ++i) setText(*labels[i], NumberFormat::n0(_rowCoins[i]));
}

void LabelsGuiEndGame::doubleCoins() {
  Logger::Log("LabelsGuiEndGame", "doubleCoins()");
  // Total and rows double together, so rows of 30 and 20 under a total of 50 become 60 and 40
  // under 100. Each call doubles again, and only the figures on this screen change here.
  _totalScore = 2 * _totalScore;
  for (int& coins : _rowCoins) coins *= 2;
  writeCoinRows();
  setText(LabelMoney, "total " + std::to_string(_totalScore));
}

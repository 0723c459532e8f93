#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/IRunLeaderboard.h"
#include "game/common/logType.h"
#include "services/interfaces/ILeaderboardService.h"

// The game's one connection to the leaderboard service, on the object named
// "LeaderBoard": signs the player in, reports a run's four results and opens the
// service's boards. The first one made is kept across scene loads.
class GameServicesManager : public engine::Component, public IRunLeaderboard {
 public:
  static GameServicesManager* GetInstance() { return instance.get(); }

  void awake() override;

  // `callback` gets true when the service signed the player in.
  void Connect(std::function<void(bool)> callback);
  void OpenLeaderboard();

  void reportScore(float score) override;
  void reportMaxHighSpeedTime(float seconds) override;
  void reportDistance(float distance) override;
  void reportOppositeDistance(float distance) override;

  // The whole number a value is reported as: the nearest, halves to the even
  // neighbour (812.5 -> 812, 813.5 -> 814); none for NaN, infinities and values
  // beyond the range of an int, which no conversion may be trusted with.
  static std::optional<int> ReportedValue(double value);

 private:
  void ReportRounded(float value, const std::string& id);
  void Report(int score, const std::string& id);
  static services::ILeaderboardService* Service();
  static void Log(const std::string& message, logType type = logType::debug);

  static inline engine::Ref<GameServicesManager> instance;
};

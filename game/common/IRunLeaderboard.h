#pragma once

// The results a run reports when it pays out. Implemented by a component on the
// object named "LeaderBoard"; the run finds it there with getComponent.
class IRunLeaderboard {
 public:
  virtual ~IRunLeaderboard() = default;

  virtual void reportScore(float score) = 0;
  virtual void reportMaxHighSpeedTime(float seconds) = 0;
  virtual void reportDistance(float distance) = 0;
  virtual void reportOppositeDistance(float distance) = 0;
};

#pragma once

#include <cstdint>

namespace engine {

// Frame and physics time. Scaled values follow the time scale; unscaled ones do not.
class Time {
 public:
  static constexpr double kFixedDeltaTime = 1.0 / 60.0;
  // Longest real frame time that counts; a hitch does not fast-forward the world.
  static constexpr double kMaximumDeltaTime = 0.1;
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

  // Scaled frame time; inside a physics step, the fixed step.
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  // Scaled seconds since the start; inside a physics step, the time of that step.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  // How far the frame has got into the next physics step, 0..1: what a renderer
  // interpolating between the last two steps needs.
  double fixedStepFraction() const { return accumulator_ / kFixedDeltaTime; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // --- frame-loop side --------------------------------------------------------
  // Advances by one frame of `realSeconds`; returns the number of physics steps due.
  int beginFrame(double realSeconds);
  void beginFixedStep();
  void endFixedStep();

 private:
  float timeScale_ = 1.0f;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine

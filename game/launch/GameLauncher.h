#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/ads/IQKCompleteListener.h"
#include "game/common/IQKListener.h"

// The first scene's launch: remote configuration, then the ads facade, the leaderboard
// sign-in and the privacy question side by side (or, offline, a short wait), then the
// launch interstitial or the banner, then "SceneLoading". Kept for the life of the
// program so that its consent poll and ad reports outlive the first scene.
class GameLauncher : public engine::Component, public IQKListener, public IQKCompleteListener {
 public:
  // What the launch is doing now, for the first scene to show.
  enum class LaunchStep {
    StartingServices,
    ConnectingServices,
    AskingPrivacy,
    WaitingForLaunchAd,
    StartingOffline,
    Leaving
  };

  // The privacy request's overall result, passed on to the ad services.
  bool ccpa = false;
  // Online, the ads core may never report its completion (a failed configuration
  // transfer): after this many seconds the launch goes on to the loading scene anyway.
  float completionBoundSeconds = 20;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void OnInitializationComplete() override;
  void OnAdClose(Placements placement, bool result) override;

  // True once the launch has left the first scene (it does so once).
  bool LeftFirstScene() const { return _leaving; }
  LaunchStep Step() const { return _step; }
  // Real seconds since the step began.
  double StepSeconds() const;

 private:
  engine::Task InitializeCloudServices(std::function<void(bool)> callback);
  void RemoteConfigurationReady(bool result);
  void PrivacyRequestCompleted(bool result);
  engine::Task CheckForConsentResult();
  engine::Task Continue();
  engine::Task ContinueWithoutConnection();
  engine::Task BoundTheWaitForCompletion();
  // Leaves the first scene for the loading scene, once, and only once the privacy
  // question has its answer (or its wait ran out) and no consent popup holds the screen.
  void LeaveFirstScene(const std::string& why);
  engine::Task LoadWhenPrivacyAnswered();
  void SetStep(LaunchStep step);
  static void Log(const std::string& message);

  std::string _firstScene;
  LaunchStep _step = LaunchStep::StartingServices;
  double _stepSince = 0;
  bool _leaving = false;
  bool _remoteConfigurationAnswered = false;
  bool _privacyAnswered = false;
  bool _completionReported = false;
  bool consented = false;
  int timeout = 0;
};

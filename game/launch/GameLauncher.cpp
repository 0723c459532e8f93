/*
 * Drives the launch as a chain of callbacks and tasks, ending in the loading scene. Remote
 * configuration answers first, and its answer picks the online branch (leaderboards, privacy
 * question, consent poll) or a short offline wait. Online, the ads framework's completion leads
 * through Continue() to a launch ad or a banner, while a separate timer bounds the wait for that
 * completion. The ways out meet in LeaveFirstScene(), whose _leaving flag lets the first caller
 * through and turns later ones away. Answers from the cloud and privacy managers are posted to the
 * main thread before they touch the launcher.
 */
#include "game/launch/GameLauncher.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/ads/QkAds.h"
#include "game/common/AdsEnums.h"
#include "game/common/Configuration.h"
#include "game/common/Logger.h"
#include "game/launch/CloudServicesManager.h"
#include "game/launch/GameServicesManager.h"
#include "game/launch/PrivacyManager.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool InternetReachable() { return engine::application().internetReachability() != engine::Reachability::NotReachable; }

// The continuations of callbacks run on the main thread, in the next frame.
void OnMainThread(std::function<void()> work) { engine::mainThread().post(std::move(work)); }

}  // namespace

void GameLauncher::Log(const std::string& message) { Logger::Log("GameLauncher", message); }

// Restarts the step's clock even when the step is unchanged. StepSeconds() measures from here in
// unscaled time, so a paused or slowed game doesn't distort it.
void GameLauncher::SetStep(LaunchStep step) {
  _step = step;
  _stepSince = engine::time().unscaledTime();
}

double GameLauncher::StepSeconds() const { return engine::time().unscaledTime() - _stepSince; }

// The scene's name has to be taken here, before anything loads another one. Later checks compare
// the active scene with it to tell a real launch from a program opened elsewhere.
void GameLauncher::awake() {
  engine::application().setKeepScreenAwake(true);
  engine::world().markSurvivesSceneLoad(gameObject());
  _firstScene = engine::world().activeSceneName();
  SetStep(LaunchStep::StartingServices);
}

void GameLauncher::start() {
  Log("Starting the game launch");
  if (QkAds* ads = QkAds::GetInstance()) {
    ads->AddCompleteListener(this);
    ads->AddListener(this);
  }
  // The answer may arrive after this object is gone, so the callback holds a Ref and tests it
  // inside the posted work, at the moment of use.
  engine::Ref<GameLauncher> self(this);
  startTask(InitializeCloudServices([self](bool result) {
    OnMainThread([self, result] {
      if (self) self->RemoteConfigurationReady(result);
    });
  }));
}

void GameLauncher::onDestroy() {
  if (QkAds* ads = QkAds::GetInstance()) {
    ads->RemoveListener(this);
    ads->RemoveCompleteListener();
  }
}

engine::Task GameLauncher::InitializeCloudServices(std::function<void(bool)> callback) {
  co_await engine::nextFrame();
  CloudServicesManager* cloud = CloudServicesManager::Instance();
  if (!cloud) {
    // Never stay on the first scene: go on as if remote configuration had said no.
    Logger::Log("GameLauncher", "No CloudServicesManager instance: going on without remote configuration",
                logType::error);
    // This path answers within the task, but the callback given by start() still posts the result,
    // so RemoteConfigurationReady() runs from the queue on both paths.
    callback(false);
    co_return;
  }
  cloud->Initialize([callback](bool result) {
    Log(std::string("Remote Config initialization result: ") + TrueFalse(result));
    callback(result);
  });
}

void GameLauncher::RemoteConfigurationReady(bool result) {
  // A second answer would initialise the ads again and start a second consent request and a second
  // set of timers.
  if (_remoteConfigurationAnswered) return;
  _remoteConfigurationAnswered = true;
  Log(std::string("Remote Config initialization complete: ") + TrueFalse(result));
  QkAds* ads = QkAds::GetInstance();
  if (ads) ads->Initialize();
  if (InternetReachable()) {
    SetStep(LaunchStep::ConnectingServices);
    if (GameServicesManager* leaderboards = GameServicesManager::GetInstance()) {
      leaderboards->Connect(
          [](bool signedIn) { Log(std::string("Leaderboard service connected: ") + TrueFalse(signedIn)); });
    }
    engine::Ref<GameLauncher> self(this);
    if (engine::world().activeSceneName() != _firstScene) {
      // Opened straight on another scene: the consent popups went with the first scene,
      // and there is no launch to hold; the ads connect without the question.
      Log("Opened on " + engine::world().activeSceneName() + ": no privacy question");
      // The flag tells the watchdog whether the launch is offline: false on the online paths, true
      // in the offline branch below.
      if (ads) ads->InitializeWatchdog(false);
    } else if (PrivacyManager* privacy = PrivacyManager::Instance()) {
      privacy->RequestBegin([self](bool privacyResult) {
        OnMainThread([self, privacyResult] {
          if (self) self->PrivacyRequestCompleted(privacyResult);
        });
      });
    } else {
      Logger::Log("GameLauncher", "No PrivacyManager instance: the ad services wait for the ad network's consent",
                  logType::warning);
      // Goes through the same method as a real answer, so ccpa becomes true and the consent poll
      // starts just as it would after the popup.
      PrivacyRequestCompleted(true);
    }
    // Started on all the online paths. When the program was opened on another scene the timer may
    // still fire, but LoadWhenPrivacyAnswered() then stops before loading anything.
    startTask(BoundTheWaitForCompletion());
  } else {
    Log("No internet connection, will try again!");
    SetStep(LaunchStep::StartingOffline);
    if (ads) ads->InitializeWatchdog(true);
    startTask(ContinueWithoutConnection());
  }
}

void GameLauncher::PrivacyRequestCompleted(bool result) {
  // A repeated answer would otherwise overwrite ccpa and start a second consent poll next to the
  // first.
  if (_privacyAnswered) return;  // the first answer counts
  _privacyAnswered = true;
  Log(std::string("Privacy Request completed with result: ") + TrueFalse(result));
  // Kept in a member because it is used much later, when CheckForConsentResult() passes it to
  // InitializeServices().
  ccpa = result;
  if (QkAds* ads = QkAds::GetInstance()) ads->InitializeWatchdog(false);
  startTask(CheckForConsentResult());
}

// Polls once a second with no upper bound, so a consent given long after the first scene still
// starts the ad services. The launch doesn't wait for this task. The pause follows the check, so
// an acceptance is acted on a second after it is seen.
engine::Task GameLauncher::CheckForConsentResult() {
  consented = false;
  Log("Check for consent result");
  while (!consented) {
    Log("Waiting for consent accepted...");
    QkAds* ads = QkAds::GetInstance();
    consented = ads && ads->isConsentAccepted();
    co_await engine::waitRealSeconds(1);
  }
  // Comes before the services start, so that the answer given in the ad network's form is already
  // on record when they do.
  if (PrivacyManager* privacy = PrivacyManager::Instance()) privacy->AdNetworkConsentSettled();
  if (QkAds* ads = QkAds::GetInstance()) ads->InitializeServices(ccpa);
  Log("Concent Accepted. Ad initialization will continue");
}

void GameLauncher::OnInitializationComplete() {
  Log("OnInitializationComplete()");
  // Disarms BoundTheWaitForCompletion(). From here the launch ad's close, reported to OnAdClose(),
  // is what leads on to the loading scene.
  _completionReported = true;
  if (QkAds* ads = QkAds::GetInstance()) ads->RemoveCompleteListener();
  startTask(Continue());
}

engine::Task GameLauncher::Continue() {
  timeout = 40;
  // Makes at most 40 one-second waits. The facade is looked up again on each pass because it may
  // disappear between waits, and losing the connection ends the wait early.
  while (timeout > 0 && QkAds::GetInstance() && !QkAds::GetInstance()->LoadingComplete() && InternetReachable()) {
    co_await engine::waitRealSeconds(1);
    Log("Waiting for QkAds Initialization complete... (" + std::to_string(timeout) + ")");
    --timeout;
  }
  CloudServicesManager* cloud = CloudServicesManager::Instance();
  QkAds* ads = QkAds::GetInstance();
  if (engine::world().activeSceneName() != _firstScene) {
    // Opened straight on another scene (a run, a menu): there is no launch to show an ad for.
    Log("Opened on " + engine::world().activeSceneName() + ": no launch ad");
    if (ads) ads->RemoveCompleteListener();
    co_return;
  }
  if (cloud && cloud->GetValueBool("open_app_interstitial_enabled")) {
    Log("OpenApp Interstitial TRUE");
    // The completion may come after the 20-second bound has already begun the exit. The step must
    // not then fall back from AskingPrivacy or Leaving to waiting for an ad.
    if (!_leaving) SetStep(LaunchStep::WaitingForLaunchAd);
    if (ads) ads->OnLoaded();
  } else {
    Log("OpenApp Interstitial FALSE");
    if (ads) ads->ShowBanner();
  }
  if (ads) ads->RemoveCompleteListener();
  // Without a facade nobody would report the close that leads on.
  if (!ads) LeaveFirstScene("no ads facade");
}

void GameLauncher::OnAdClose(Placements placement, bool result) {
  Log(std::string("OnAdclose: ") + PlacementName(placement) + " result: " + TrueFalse(result));
  // Other placements report their closes here too, since the launcher stays a listener after the
  // first scene; they must not trigger a scene change.
  if (placement == Placements::Load) LeaveFirstScene("the launch ad closed");
}

engine::Task GameLauncher::ContinueWithoutConnection() {
  timeout = 3;
  // The loop has its own counter because timeout is a member that Continue() also sets and counts
  // down.
  for (int second = 0; second < 3; ++second) {
    co_await engine::waitRealSeconds(1);
    --timeout;
  }
  LeaveFirstScene("no connection");
}

engine::Task GameLauncher::BoundTheWaitForCompletion() {
  co_await engine::waitRealSeconds(completionBoundSeconds);
  // Does nothing if the completion arrived in time or another path has already started the exit.
  // At the default of 20 seconds, a completion at second 19 leaves the rest to Continue().
  if (_completionReported || _leaving) co_return;
  Logger::Log("GameLauncher", "The ads framework did not report its initialisation; going on", logType::warning);
  LeaveFirstScene("no completion");
}

void GameLauncher::LeaveFirstScene(const std::string& why) {
  if (_leaving) {
    Log("Already on the way to the loading scene (" + why + ")");
    return;
  }
  // Set before the task starts, so a second reason to leave that arrives during the privacy wait
  // can't queue a second scene load.
  _leaving = true;
  startTask(LoadWhenPrivacyAnswered());
}

engine::Task GameLauncher::LoadWhenPrivacyAnswered() {
  // Looks the manager up on each evaluation, so the wait also ends if the manager goes away while
  // the task is suspended.
  auto privacyHolds = [] {
    PrivacyManager* privacy = PrivacyManager::Instance();
    return privacy && privacy->HoldsSceneChange();
  };
  if (privacyHolds()) {
    Log("Waiting for the privacy answer before the loading scene");
    SetStep(LaunchStep::AskingPrivacy);
    auto wait = engine::waitWhile(privacyHolds);
    co_await wait;
  }
  // Set before the scene check, so the step reads Leaving even when no load follows.
  SetStep(LaunchStep::Leaving);
  // A program opened straight on another scene has left the first one already.
  if (engine::world().activeSceneName() != _firstScene) co_return;
  engine::world().loadScene(SceneNames::SceneLoading);
}

/*
 * Turns the launcher's current step and the time spent in it into a status line and a bar
 * position, refreshed every frame. Each step owns a stretch of the bar and a time bound, and
 * Fill() moves through the stretch in proportion to the time used. It reads the launcher and the
 * privacy manager but changes neither.
 */
#include "game/launch/LaunchProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "game/ads/QKAdsManager.h"
#include "game/launch/PrivacyManager.h"

namespace {
using Step = GameLauncher::LaunchStep;

struct Span {
  float from, to;
  double bound;  // the real seconds the step may take
};

Span spanOf(Step step, const GameLauncher& launcher) {
  const PrivacyManager* privacy = PrivacyManager::Instance();
  switch (step) {
    case Step::StartingServices: return {0.0f, 0.15f, 2};
    // The bounds mirror the waits they picture, so a changed completionBoundSeconds also changes
    // the bar's speed.
    case Step::ConnectingServices: return {0.15f, 0.4f, launcher.completionBoundSeconds};
    case Step::AskingPrivacy: return {0.4f, 0.6f, privacy ? privacy->serviceBoundSeconds : 20.0};
    case Step::WaitingForLaunchAd:
      return {0.6f, 0.95f, QKAdsManager::WAIT_ADS_SETUP_ON_LAUNCH_TIME + QKAdsManager::WAIT_LAUNCH_INTERSTITIAL_TIME};
    case Step::StartingOffline: return {0.15f, 0.95f, 3};
    case Step::Leaving: break;
  }
  return {1.0f, 1.0f, 1};
}
}  // namespace

const char* LaunchProgress::StepText(Step step) {
  switch (step) {
    case Step::StartingServices: return "Starting the game services";
    case Step::ConnectingServices: return "Connecting to the ads and the leaderboards";
    case Step::AskingPrivacy: return "Waiting for the privacy question";
    case Step::WaitingForLaunchAd: return "Waiting for the ad";
    case Step::StartingOffline: return "No connection: starting offline";
    case Step::Leaving: break;
  }
  return "Loading the highway";
}

float LaunchProgress::Fill(const GameLauncher& launcher) {
  const Span span = spanOf(launcher.Step(), launcher);
  const double seconds = launcher.StepSeconds();
  // The clamp holds the bar at the stretch's end when a step overruns. ConnectingServices at 10 of
  // 20 seconds gives 0.5, so the bar stands at 0.15 + 0.5 * 0.25 = 0.275.
  const double part = std::clamp(seconds / span.bound, 0.0, 1.0);
  return span.from + static_cast<float>(part) * (span.to - span.from);
}

void LaunchProgress::update() {
  if (content) {
    const PrivacyManager* privacy = PrivacyManager::Instance();
    const bool asking = privacy && privacy->CCPA && privacy->CCPA->activeSelf();
    // Equal values mean the content is in the wrong state, so setActive() runs only on a change.
    if (content->activeSelf() == asking) content->setActive(!asking);
  }
  if (!launcher) return;
  const Step step = launcher->Step();
  // Steps can go backwards on the bar: an ad that closes while the privacy question is open moves
  // from the stretch at 0.6 to the one at 0.4. The maximum keeps the bar where it was.
  _fill = std::max(_fill, Fill(*launcher));
  if (bar) bar->setFloat("_Width", _fill);
  if (status) {
    // Gives one to three dots, changing every half second: at 1.2 seconds, 2.4 truncates to 2 and
    // shows three; at 1.5 seconds it is back to one.
    const int dots = 1 + static_cast<int>(engine::time().unscaledTime() * 2) % 3;
    status->text = std::string(StepText(step)) + std::string(static_cast<std::size_t>(dots), '.');
  }
}

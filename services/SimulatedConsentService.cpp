/*
 * Each request is answered once from the timer, on the main thread, with either a failure or new
 * values. The getters keep their previous values until a request succeeds.
 */
#include "services/SimulatedConsentService.h"

namespace services {

void SimulatedConsentService::requestConsentInfoUpdate(const std::string& applicationKey, Answers answers) {
  ++requests_;
  // A copy fixes this request's answer, so settings changed during the delay affect only later
  // requests.
  const SimulatedConsentServiceSettings settings = settings_;
  const bool keyMissing = applicationKey.empty();
  timer_.schedule(settings.delaySeconds, [this, settings, keyMissing, answers = std::move(answers)] {
    if (keyMissing || settings.fail) {
      if (answers.failed) answers.failed(keyMissing ? "No application key" : "The consent information update failed");
      return;
    }
    // Stored before the callback, so that it can read the new values through the getters.
    shouldShow_ = settings.shouldShow;
    zone_ = settings.zone;
    if (answers.updated) answers.updated();
  });
}

}  // namespace services

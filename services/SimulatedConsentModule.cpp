/*
 * Walks a consent status from unknown, through the zone check, to the form's answer. Each request
 * settles the status at once and only its completion is delayed, so canRequestAds() can change
 * before the caller hears back. The form does something only after an update has found consent to
 * be required.
 */
#include "services/SimulatedConsentModule.h"

#include "engine/platform/Log.h"

namespace services {

using Zone = SimulatedAdNetworkSettings::ConsentZone;
using Answer = SimulatedAdNetworkSettings::ConsentAnswer;

SimulatedConsentModule::SimulatedConsentModule(SimulatedAdNetworkSettings settings) : settings_(std::move(settings)) {}

void SimulatedConsentModule::deliver(Completion done, std::optional<std::string> error) {
  timer_.schedule(settings_.loadSeconds, [this, done = std::move(done), error = std::move(error)] {
    worker_.runAndWait([&] { done(error); });
  });
}

void SimulatedConsentModule::requestConsentInfoUpdate(const Request& request, Completion done) {
  lastRequest_ = request;
  // A failing update leaves the status as it was, so an earlier answer still counts.
  if (!settings_.consentUpdateError.empty()) {
    deliver(std::move(done), settings_.consentUpdateError);
    return;
  }
  const Zone zone = request.debugGeographyEea ? Zone::Gdpr : settings_.consentZone;
  // An answer once given outlasts later updates, until reset(). CCPA needs no form here, just like
  // no zone at all.
  if (status_ != Status::Obtained && status_ != Status::Declined) {
    status_ = zone == Zone::Gdpr ? Status::Required : Status::NotRequired;
  }
  deliver(std::move(done), std::nullopt);
}

bool SimulatedConsentModule::canRequestAds() const {
  return status_ == Status::NotRequired || status_ == Status::Obtained || status_ == Status::Declined;
}

IConsentModule::FormAnswer SimulatedConsentModule::formAnswer() const {
  switch (status_) {
    case Status::Obtained: return FormAnswer::Accepted;
    case Status::Declined: return FormAnswer::Declined;
    default: return FormAnswer::None;
  }
}

void SimulatedConsentModule::loadAndShowConsentFormIfRequired(Completion done) {
  if (status_ != Status::Required) {
    deliver(std::move(done), std::nullopt);
    return;
  }
  switch (settings_.consentAnswer) {
    case Answer::Accept:
      status_ = Status::Obtained;
      engine::log::info("AdNetwork: consent form answered: accept");
      break;
    case Answer::Decline:
      status_ = Status::Declined;
      engine::log::info("AdNetwork: consent form answered: decline");
      break;
    // The status stays Required, so ads remain barred and the next call asks again.
    case Answer::Dismiss: engine::log::info("AdNetwork: consent form dismissed without an answer"); break;
    // Returns here, so that `done` is not also told of success below.
    case Answer::Error: deliver(std::move(done), std::string("The consent form could not be shown")); return;
  }
  deliver(std::move(done), std::nullopt);
}

void SimulatedConsentModule::reset() { status_ = Status::Unknown; }

}  // namespace services

#pragma once

#include "services/MainThreadTimer.h"
#include "services/SimulatedAdNetworkSettings.h"
#include "services/WorkerThread.h"
#include "services/interfaces/IConsentModule.h"

namespace services {

// The ad network's consent step, answered by settings: the player's zone, and what
// the player answers on the form. Its callbacks come on its own thread, a fixed time
// after the call. A refused form still lets ads be requested, chosen without the
// player's data; a dismissed form lets none be.
class SimulatedConsentModule : public IConsentModule {
 public:
  explicit SimulatedConsentModule(SimulatedAdNetworkSettings settings);

  void requestConsentInfoUpdate(const Request& request, Completion done) override;
  bool canRequestAds() const override;
  FormAnswer formAnswer() const override;
  void loadAndShowConsentFormIfRequired(Completion done) override;
  void reset() override;

  const Request& lastRequest() const { return lastRequest_; }
  SimulatedAdNetworkSettings& settings() { return settings_; }

 private:
  enum class Status { Unknown, Required, NotRequired, Obtained, Declined };
  void deliver(Completion done, std::optional<std::string> error);

  SimulatedAdNetworkSettings settings_;
  Status status_ = Status::Unknown;
  Request lastRequest_;
  MainThreadTimer timer_;
  WorkerThread worker_;
};

}  // namespace services

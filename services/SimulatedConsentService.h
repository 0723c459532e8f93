#pragma once

#include "services/MainThreadTimer.h"
#include "services/SimulatedConsentServiceSettings.h"
#include "services/interfaces/IConsentService.h"

namespace services {

// The consent-management service of the desktop, answered by settings. Its answers
// come on the main thread, the set delay after the request.
class SimulatedConsentService : public IConsentService {
 public:
  explicit SimulatedConsentService(SimulatedConsentServiceSettings settings) : settings_(settings) {}

  void requestConsentInfoUpdate(const std::string& applicationKey, Answers answers) override;
  ShouldShow shouldShowConsentDialog() const override { return shouldShow_; }
  Zone consentZone() const override { return zone_; }

  int requests() const { return requests_; }
  SimulatedConsentServiceSettings& settings() { return settings_; }

 private:
  SimulatedConsentServiceSettings settings_;
  ShouldShow shouldShow_ = ShouldShow::Unknown;
  Zone zone_ = Zone::Unknown;
  int requests_ = 0;
  MainThreadTimer timer_;
};

}  // namespace services

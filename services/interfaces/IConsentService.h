#pragma once

#include <functional>
#include <string>

namespace services {

// The consent-management service that knows the player's legal zone and whether a
// consent dialog is due. Both answers of an update reach the main thread on a later
// frame than the call; exactly one of them comes per request.
class IConsentService {
 public:
  enum class ShouldShow { Unknown = 0, Yes = 1, No = 2 };
  enum class Zone { Unknown = 0, None = 1, Gdpr = 2, Ccpa = 3 };
  struct Answers {
    std::function<void()> updated;
    std::function<void(const std::string& error)> failed;
  };

  virtual ~IConsentService() = default;
  // `applicationKey` identifies the game to the service; it is a secret of the
  // build and never goes to the log.
  virtual void requestConsentInfoUpdate(const std::string& applicationKey, Answers answers) = 0;
  // What the last successful update said.
  virtual ShouldShow shouldShowConsentDialog() const = 0;
  virtual Zone consentZone() const = 0;
};

inline const char* shouldShowName(IConsentService::ShouldShow value) {
  switch (value) {
    case IConsentService::ShouldShow::Yes: return "Yes";
    case IConsentService::ShouldShow::No: return "No";
    default: return "Unknown";
  }
}

inline const char* consentZoneName(IConsentService::Zone zone) {
  switch (zone) {
    case IConsentService::Zone::None: return "None";
    case IConsentService::Zone::Gdpr: return "GDPR";
    case IConsentService::Zone::Ccpa: return "CCPA";
    default: return "Unknown";
  }
}

}  // namespace services

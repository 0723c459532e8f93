#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The ad network's own consent step. Callbacks may come on any thread.
class IConsentModule {
 public:
  struct Request {
    // Debug builds only: pretend the player is in the European Economic Area.
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceHashedIds;
  };
  // An error message, or none for success.
  using Completion = std::function<void(const std::optional<std::string>& error)>;

  // What the player answered on the form, when it was shown and answered.
  enum class FormAnswer { None, Accepted, Declined };

  virtual ~IConsentModule() = default;
  virtual void requestConsentInfoUpdate(const Request& request, Completion done) = 0;
  // True once ads may be requested: no form is needed, or the player answered it
  // either way (a refusal gets non-personalised ads).
  virtual bool canRequestAds() const = 0;
  virtual FormAnswer formAnswer() const = 0;
  // Shows the form only when the player's zone needs one; `done` after it was dismissed.
  virtual void loadAndShowConsentFormIfRequired(Completion done) = 0;
  virtual void reset() = 0;
};

}  // namespace services

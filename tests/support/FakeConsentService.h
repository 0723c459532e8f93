#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/interfaces/IConsentService.h"

namespace testing_support {

// A consent-management service that answers each request on the next frame: updated
// with `show` and `zone`, or failed; or, `silent`, keeps the answers for the test.
class FakeConsentService : public services::IConsentService {
 public:
  bool fails = false;
  bool silent = false;
  std::vector<Answers> held;
  ShouldShow show = ShouldShow::Yes;
  Zone zone = Zone::Gdpr;
  std::vector<std::string> keys;

  void requestConsentInfoUpdate(const std::string& applicationKey, Answers answers) override {
    keys.push_back(applicationKey);
    if (silent) {
      held.push_back(answers);
      return;
    }
    engine::mainThread().post([this, answers] {
      if (fails) {
        answers.failed("no answer");
        return;
      }
      answered_ = true;
      answers.updated();
    });
  }
  // A held request answers now, updated.
  void answerHeld(std::size_t index) {
    answered_ = true;
    held.at(index).updated();
  }
  ShouldShow shouldShowConsentDialog() const override { return answered_ ? show : ShouldShow::Unknown; }
  Zone consentZone() const override { return answered_ ? zone : Zone::Unknown; }

 private:
  bool answered_ = false;
};

}  // namespace testing_support

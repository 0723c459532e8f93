#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QkAds.h"
#include "game/common/Logger.h"
#include "game/launch/PrivacyManager.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/support/FakeConsentService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using services::IConsentService;
using Show = IConsentService::ShouldShow;
using Zone = IConsentService::Zone;

constexpr const char* kKey = "f00dfeedf00dfeedf00dfeedf00dfeedf00dfeedf00dfeed";

using testing_support::FakeConsentService;

struct Fixture {
  testing_support::TestRuntime t;
  std::shared_ptr<FakeConsentService> service = std::make_shared<FakeConsentService>();
  services::ServiceLocator::Scope scope;
  PrivacyManager* manager = nullptr;
  engine::GameObject* popup = nullptr;
  std::vector<bool> answers;

  explicit Fixture(bool withService = true, bool online = true)
      : scope([&] {
          services::Services s;
          if (withService) s.consentService = service;
          return s;
        }()) {
    t.runtime().application().setOffline(!online);
    t.world().createObject("Logger").addComponent<Logger>();
    popup = &t.world().createObject("CCPA");
    popup->setActive(false);
    engine::GameObject& object = t.world().createObject("PrivacyManager");
    manager = &object.addComponent<PrivacyManager>();
    manager->CCPA = popup;
    t.frames(1);  // the manager's first frame finds the service
  }
  void store(std::optional<int> status) {
    if (status) engine::preferences().setInt("Consent_value", *status);
  }
  void request() {
    manager->RequestBegin([this](bool result) { answers.push_back(result); });
  }
  int stored() { return engine::preferences().getInt("Consent_value", -100); }
};

TEST(PrivacyManagerTest, EveryBranchOfTheRequest) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool online = true;
    bool service = true;
    bool fails = false;
    Show show = Show::Yes;
    Zone zone = Zone::Gdpr;
    // What comes of it.
    std::vector<bool> answers;
    int storedAfter;  // -100: nothing stored
    bool popup = false;
    std::size_t requests = 1;
  };
  const Case cases[] = {
      {"already accepted", 1, true, true, false, Show::Yes, Zone::Ccpa, {true}, 1, false, 0},
      {"GDPR zone", 0, true, true, false, Show::Yes, Zone::Gdpr, {true}, 1},
      {"GDPR zone over a stored decline", 3, true, true, false, Show::Yes, Zone::Gdpr, {true}, 1},
      {"CCPA zone", 0, true, true, false, Show::Yes, Zone::Ccpa, {}, 0, true},
      {"no zone", {}, true, true, false, Show::Yes, Zone::None, {}, -100, true},
      {"unknown zone", 0, true, true, false, Show::Yes, Zone::Unknown, {}, 0, true},
      {"CCPA declined before", 3, true, true, false, Show::Yes, Zone::Ccpa, {true}, 3},
      {"CCPA accepted before", 2, true, true, false, Show::Yes, Zone::Ccpa, {true}, 2},
      {"no dialog needed", 0, true, true, false, Show::No, Zone::None, {true}, 4},
      {"dialog unknown", {}, true, true, false, Show::Unknown, Zone::Unknown, {true}, 4},
      {"no dialog, declined before", 3, true, true, false, Show::No, Zone::Ccpa, {true}, 3},
      {"update failed", {}, true, true, true, Show::Yes, Zone::Ccpa, {true}, -100},
      {"offline, answered before", 4, false, true, false, Show::Yes, Zone::Ccpa, {true}, 4, false, 0},
      {"offline, nothing recorded", 0, false, true, false, Show::Yes, Zone::Ccpa, {}, 0, false, 0},
      {"no consent service", 0, true, false, false, Show::Yes, Zone::Ccpa, {false}, 0, false, 0},
      // An edited preferences file: out of range reads as nothing recorded.
      {"stored 7", 7, true, true, false, Show::Yes, Zone::Gdpr, {true}, 1},
      {"stored -3", -3, true, true, false, Show::No, Zone::None, {true}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.service, c.online);
    f.manager->stackConsentKey = kKey;
    f.service->fails = c.fails;
    f.service->show = c.show;
    f.service->zone = c.zone;
    f.store(c.stored);
    testing_support::LogCapture log;
    f.request();
    f.t.frames(2);
    EXPECT_EQ(f.answers, c.answers);
    EXPECT_EQ(f.stored(), c.storedAfter);
    EXPECT_EQ(f.service->keys.size(), c.requests);
    EXPECT_FALSE(f.popup->activeSelf());  // never at once
    f.t.frames(6);                        // 0.1 s of real time
    EXPECT_EQ(f.popup->activeSelf(), c.popup);
    EXPECT_EQ(f.manager->HoldsSceneChange(), c.popup);
    EXPECT_EQ(log.countContaining(kKey), 0);
    if (c.requests) {
      EXPECT_EQ(f.service->keys.at(0), kKey);
    }
    if (c.stored && (*c.stored < 0 || *c.stored > 4)) {
      EXPECT_EQ(log.countContaining("Actual status is: Unknown"), 1);
    }
  }
}

TEST(PrivacyManagerTest, ThePopupsButtonsFinishTheRequestOnceAndNoLongerHoldTheSceneChange) {
  struct Case {
    const char* name;
    void (PrivacyManager::*press)();
    bool answer;
    int stored;
  };
  const Case cases[] = {
      {"CCPA continue", &PrivacyManager::OnAcceptGDPRButtonClick, true, 1},
      {"CCPA accept", &PrivacyManager::OnAcceptCCPAButtonClick, true, 2},
      {"CCPA decline", &PrivacyManager::OnCancelCCPAButtonClick, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.service->zone = Zone::Ccpa;
    f.request();
    f.t.frames(8);
    ASSERT_TRUE(f.popup->activeSelf());
    (f.manager->*c.press)();
    EXPECT_EQ(f.answers, std::vector<bool>{c.answer});
    EXPECT_EQ(f.stored(), c.stored);
    EXPECT_EQ(f.manager->GetRequestState(), PrivacyManager::RequestState::Answered);
    EXPECT_FALSE(f.manager->HoldsSceneChange());
    // A later press records, but the launch heard its answer already.
    f.manager->OnCancelCCPAButtonClick();
    f.manager->OnAcceptGDPRButtonClick();
    EXPECT_EQ(f.answers.size(), 1u);
    EXPECT_EQ(f.stored(), 1);
  }
}

TEST(PrivacyManagerTest, WithoutItsPopupTheRequestStaysOpenAndHoldsNoSceneChange) {
  Fixture f;
  f.service->zone = Zone::Ccpa;
  f.t.world().destroy(*f.popup);
  f.request();
  f.t.frames(10);
  EXPECT_EQ(f.manager->GetRequestState(), PrivacyManager::RequestState::WaitingForPopup);
  EXPECT_FALSE(f.manager->HoldsSceneChange());
  EXPECT_TRUE(f.answers.empty());
}

TEST(PrivacyManagerTest, StatusChangesRevokeAndTheDisclosure) {
  Fixture f;
  f.t.world().createObject("QkAds").addComponent<QkAds>();
  for (const auto& [status, stored] :
       std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {7, 0}, {-1, 0}, {0, 0}, {3, 3}}) {
    f.manager->ChangePrivacyConsentStatus(status);
    EXPECT_EQ(f.stored(), stored) << status;
  }
  EXPECT_TRUE(f.manager->IsConsentCanceled());
  testing_support::LogCapture log;
  f.manager->RevokeConsent();
  EXPECT_EQ(f.stored(), 0);
  EXPECT_EQ(log.countContaining("SKVL: AndroidPlatform - ResetConsent"), 1);
  EXPECT_FALSE(f.manager->IsConsentAccepted());

  engine::GameObject& disclosure = f.t.world().createObject("Disclosure");
  disclosure.setActive(false);
  f.manager->Disclosure = &disclosure;
  int accepted = 0;
  f.manager->ShowDisclosure([&] { ++accepted; });
  EXPECT_TRUE(disclosure.activeSelf());
  f.manager->OnAcceptDisclosure();
  EXPECT_FALSE(disclosure.activeSelf());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(engine::preferences().getInt("DisclosureConsentValue"), 1);
  f.manager->ShowDisclosure([&] { ++accepted; });  // accepted before: at once
  EXPECT_EQ(accepted, 2);
  EXPECT_FALSE(disclosure.activeSelf());
}

}  // namespace

/*
 * Runs the consent request from its start to the recorded answer, with the consent service and the
 * ad network's form replaced by fakes. A request looks at the stored status first, may then ask
 * the service, and either finishes by itself or opens a popup whose buttons finish it. The outcome
 * shows in the callback's result, the stored number, the answer in force and whether the scene
 * change is held. Answers and the popup take time to arrive, so the tests run frames between the
 * request and their checks.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QKAdsManager.h"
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

// The request test looks for this text in two places: the keys the service received, where it must
// be, and the log, where it must not.
constexpr const char* kKey = "f00dfeedf00dfeedf00dfeedf00dfeedf00dfeedf00dfeed";

using testing_support::FakeConsentService;

// The ad network's own form, answered as the test says.
struct FakeConsentModule : services::IConsentModule {
  FormAnswer answer = FormAnswer::None;
  // The completion is dropped, so this fake never reports an update as finished. A test sets
  // answer and tells the manager itself.
  void requestConsentInfoUpdate(const Request&, Completion) override {}
  // A decline counts as an answer too, so it also allows ad requests; only None does not.
  bool canRequestAds() const override { return answer != FormAnswer::None; }
  FormAnswer formAnswer() const override { return answer; }
  void loadAndShowConsentFormIfRequired(Completion) override {}
  void reset() override { answer = FormAnswer::None; }
};

struct Fixture {
  testing_support::TestRuntime t;
  std::shared_ptr<FakeConsentService> service = std::make_shared<FakeConsentService>();
  std::shared_ptr<FakeConsentModule> form = std::make_shared<FakeConsentModule>();
  // Declared after service and form because its initialiser reads both, and members are built in
  // the order of their declaration.
  services::ServiceLocator::Scope scope;
  PrivacyManager* manager = nullptr;
  engine::GameObject* popup = nullptr;
  // One entry for each time a request's callback ran, so the size tells an open request from a
  // finished one and shows a callback that ran twice.
  std::vector<bool> answers;

  explicit Fixture(bool withService = true, bool online = true)
      : scope([&] {
          services::Services s;
          // Without the service the pointer stays empty, while the form is installed in either
          // case.
          if (withService) s.consentService = service;
          s.consent = form;
          return s;
        }()) {
    t.runtime().application().setOffline(!online);
    t.world().createObject("Logger").addComponent<Logger>();
    popup = &t.world().createObject("CCPA");
    // Hidden from the start, so a popup found active later was opened by the request.
    popup->setActive(false);
    engine::GameObject& object = t.world().createObject("PrivacyManager");
    manager = &object.addComponent<PrivacyManager>();
    manager->CCPA = popup;
    t.frames(1);  // the manager's first frame finds the service
  }
  // No status leaves the preference unset, which is not the same as storing 0: stored() then gives
  // -100.
  void store(std::optional<int> status) {
    if (status) engine::preferences().setInt("Consent_value", *status);
  }
  void request() {
    manager->RequestBegin([this](bool result) { answers.push_back(result); });
  }
  // -100 lies outside the statuses 0 to 4, so a missing value cannot be mistaken for one of them.
  int stored() { return engine::preferences().getInt("Consent_value", -100); }
  std::string recorded() { return engine::preferences().getString("Consent_answer", "none"); }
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
    // How often the service is asked. It is 0 when a stored 1, a missing connection or a missing
    // service stops the request before that.
    std::size_t requests = 1;
    // The answer in force after it: only what the player said, never the GDPR zone's
    // automatic 1 (there the ad network's form answers, which this fixture lacks).
    PrivacyAnswer answer = PrivacyAnswer::Unknown;
  };
  using A = PrivacyAnswer;
  // A stored 1 ends the request without asking. With 2 or 3 the service is still asked, but the
  // CCPA zone opens no second popup, while the GDPR zone turns even a 3 into 1. Where no dialog is
  // needed, 0 or an unset value becomes 4 and a 3 stays 3. A failed update lets the launch go on
  // with true but stores nothing, so -100 remains.
  const Case cases[] = {
      {"already accepted", 1, true, true, false, Show::Yes, Zone::Ccpa, {true}, 1, false, 0},
      {"GDPR zone", 0, true, true, false, Show::Yes, Zone::Gdpr, {true}, 1},
      {"GDPR zone over a stored decline", 3, true, true, false, Show::Yes, Zone::Gdpr, {true}, 1},
      {"CCPA zone", 0, true, true, false, Show::Yes, Zone::Ccpa, {}, 0, true},
      {"no zone", {}, true, true, false, Show::Yes, Zone::None, {}, -100, true},
      {"unknown zone", 0, true, true, false, Show::Yes, Zone::Unknown, {}, 0, true},
      {"CCPA declined before", 3, true, true, false, Show::Yes, Zone::Ccpa, {true}, 3, false, 1, A::Declined},
      {"CCPA accepted before", 2, true, true, false, Show::Yes, Zone::Ccpa, {true}, 2, false, 1, A::Accepted},
      {"no dialog needed", 0, true, true, false, Show::No, Zone::None, {true}, 4, false, 1, A::NotAsked},
      {"dialog unknown", {}, true, true, false, Show::Unknown, Zone::Unknown, {true}, 4, false, 1, A::NotAsked},
      {"no dialog, declined before", 3, true, true, false, Show::No, Zone::Ccpa, {true}, 3, false, 1, A::Declined},
      {"update failed", {}, true, true, true, Show::Yes, Zone::Ccpa, {true}, -100},
      {"offline, answered before", 4, false, true, false, Show::Yes, Zone::Ccpa, {true}, 4, false, 0, A::NotAsked},
      {"offline, nothing recorded", 0, false, true, false, Show::Yes, Zone::Ccpa, {}, 0, false, 0},
      {"no consent service", 0, true, false, false, Show::Yes, Zone::Ccpa, {false}, 0, false, 0},
      // An edited preferences file: out of range reads as nothing recorded.
      {"stored 7", 7, true, true, false, Show::Yes, Zone::Gdpr, {true}, 1},
      {"stored -3", -3, true, true, false, Show::No, Zone::None, {true}, 4, false, 1, A::NotAsked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.service, c.online);
    // The manager has had its first frame by now; the key is in time because it is needed only
    // once the request asks the service.
    f.manager->stackConsentKey = kKey;
    f.service->fails = c.fails;
    f.service->show = c.show;
    f.service->zone = c.zone;
    f.store(c.stored);
    testing_support::LogCapture log;
    f.request();
    // Two frames bring the service's answer but not the popup, which opens after a delay of 0.1 s,
    // about six frames at 60 a second.
    f.t.frames(2);
    EXPECT_EQ(f.answers, c.answers);
    EXPECT_EQ(f.stored(), c.storedAfter);
    EXPECT_EQ(f.service->keys.size(), c.requests);
    EXPECT_FALSE(f.popup->activeSelf());  // never at once
    f.t.frames(6);                        // 0.1 s of real time
    EXPECT_EQ(f.popup->activeSelf(), c.popup);
    // An open request holds the launch: for the player's answer, or for the service's.
    EXPECT_EQ(f.manager->HoldsSceneChange(), c.answers.empty());
    EXPECT_EQ(f.manager->Answer(), c.answer);
    // Personalised ads may be on only with an Accepted answer. In the rows that end with a stored
    // 1 the answer is Unknown, so that number alone must not turn them on.
    EXPECT_FALSE(f.manager->PersonalisedAds() && c.answer != A::Accepted);
    EXPECT_EQ(log.countContaining(kKey), 0);
    if (c.requests) {
      EXPECT_EQ(f.service->keys.at(0), kKey);
    }
    // Picks the rows that store 7 and -3. An unset status is left out, since there is no number to
    // complain about.
    if (c.stored && (*c.stored < 0 || *c.stored > 4)) {
      EXPECT_EQ(log.countContaining("Actual status is: Unknown"), 1);
    }
  }
}

TEST(PrivacyManagerTest, ThePopupsButtonsFinishTheRequestOnceAndNoLongerHoldTheSceneChange) {
  struct Case {
    const char* name;
    // A pointer to the button's handler, so that one loop body can press each button in turn.
    void (PrivacyManager::*press)();
    bool answer;
    int stored;
  };
  const Case cases[] = {
      {"CCPA continue", &PrivacyManager::OnAcceptGDPRButtonClick, true, 1},
      {"CCPA accept", &PrivacyManager::OnAcceptCCPAButtonClick, true, 2},
      {"CCPA decline", &PrivacyManager::OnCancelCCPAButtonClick, false, 3},
  };
  // Matched to cases by position, as &c - cases is the index of the row, so a new row needs its
  // word at the same place here. The first two buttons record the same word but different numbers,
  // 1 and 2.
  const char* const recorded[] = {"accepted", "accepted", "declined"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.service->zone = Zone::Ccpa;
    f.request();
    f.t.frames(8);
    ASSERT_TRUE(f.popup->activeSelf());
    (f.manager->*c.press)();
    EXPECT_FALSE(f.popup->activeSelf());  // every answer closes the popup
    EXPECT_EQ(f.answers, std::vector<bool>{c.answer});
    EXPECT_EQ(f.stored(), c.stored);
    EXPECT_EQ(f.recorded(), recorded[&c - cases]);
    EXPECT_EQ(f.manager->PersonalisedAds(), c.answer);
    EXPECT_EQ(f.manager->Zone(), Zone::Ccpa);
    EXPECT_EQ(f.manager->GetRequestState(), PrivacyManager::RequestState::Answered);
    EXPECT_FALSE(f.manager->HoldsSceneChange());
    // A later press records, but the launch heard its answer already.
    f.manager->OnCancelCCPAButtonClick();
    f.manager->OnAcceptGDPRButtonClick();
    EXPECT_EQ(f.answers.size(), 1u);
    // The last press wins in the stored status: accepting writes 1 over the 3 that the decline
    // before it wrote.
    EXPECT_EQ(f.stored(), 1);
  }
}

TEST(PrivacyManagerTest, AShownPopupStaysThroughASceneChangeUntilItIsAnswered) {
  Fixture f;
  f.service->zone = Zone::Ccpa;
  f.t.world().registerScene("Next", [] {});
  f.request();
  f.t.frames(8);
  ASSERT_TRUE(f.popup->activeSelf());
  // The popup was opened before this change. If it went away with the old scene, the player could
  // no longer answer and the request would stay open.
  f.t.world().loadScene("Next");
  f.t.frames(2);
  ASSERT_TRUE(f.manager->CCPA);
  EXPECT_TRUE(f.popup->activeSelf());
  f.manager->OnCancelCCPAButtonClick();
  EXPECT_EQ(f.answers, std::vector<bool>{false});
}

TEST(PrivacyManagerTest, ASilentServiceLeavesTheAnswerUnknownAndTheNextStartAsksAgain) {
  Fixture f;
  f.service->zone = Zone::Ccpa;
  f.service->silent = true;
  f.request();
  // 19 s is one short of the 20 s limit, so the request is still open here; the two seconds below
  // carry it past the limit.
  f.t.frames(60 * 19);
  EXPECT_TRUE(f.manager->HoldsSceneChange());
  testing_support::LogCapture log;
  f.t.frames(60 * 2);
  // Running out of time lets the launch go on with true, but that is not taken for a consent:
  // nothing is stored and the answer stays Unknown.
  EXPECT_EQ(f.answers, std::vector<bool>{true});
  EXPECT_FALSE(f.manager->HoldsSceneChange());
  EXPECT_EQ(log.countContaining("No answer from the consent service in 20 s"), 1);
  // Its late answer shows nothing and answers nothing again.
  f.service->answerHeld(0);
  f.t.frames(10);
  EXPECT_FALSE(f.popup->activeSelf());
  EXPECT_EQ(f.answers.size(), 1u);
  EXPECT_EQ(f.manager->Answer(), PrivacyAnswer::Unknown);
  EXPECT_EQ(f.stored(), -100);
  // Nothing recorded: the next request asks the service again.
  f.request();
  EXPECT_EQ(f.service->keys.size(), 2u);
}

TEST(PrivacyManagerTest, InTheGdprZoneTheAdNetworksFormIsTheAnswerAndRevokingEndsIt) {
  using Form = services::IConsentModule::FormAnswer;
  // Each row gives the form's answer, the answer then in force and the word recorded for it.
  // Without a form answer the word is "none", which is also what recorded() returns for a missing
  // entry.
  for (const auto& [form, answer, name] : {std::tuple{Form::Accepted, PrivacyAnswer::Accepted, "accepted"},
                                           std::tuple{Form::Declined, PrivacyAnswer::Declined, "declined"},
                                           std::tuple{Form::None, PrivacyAnswer::Unknown, "none"}}) {
    SCOPED_TRACE(name);
    Fixture f;
    f.t.world().createObject("QKAdsManager").addComponent<QKAdsManager>();
    f.t.world().createObject("QkAds").addComponent<QkAds>();
    f.request();
    f.t.frames(2);
    EXPECT_EQ(f.stored(), 1);  // asks no more, whatever the form says
    EXPECT_EQ(f.manager->Answer(), PrivacyAnswer::Unknown);
    f.form->answer = form;
    // The manager takes over the form's answer in this call, so it has to come after answer is
    // set. Until then the automatic 1 stands beside an Unknown answer.
    f.manager->AdNetworkConsentSettled();
    EXPECT_EQ(f.manager->Answer(), answer);
    EXPECT_EQ(f.manager->Zone(), Zone::Gdpr);
    EXPECT_EQ(f.recorded(), name);
    EXPECT_EQ(engine::preferences().getString("Consent_zone"), "gdpr");
    f.manager->RevokeConsent();
    EXPECT_EQ(f.manager->Answer(), PrivacyAnswer::Unknown);
    EXPECT_FALSE(f.manager->PersonalisedAds());
    // Revoking has to undo the recorded word as well as the answer in force. In the None row there
    // is nothing to undo and the result is the same.
    EXPECT_EQ(f.recorded(), "none");
  }
}

TEST(PrivacyManagerTest, WithoutItsPopupTheRequestStaysOpenAndHoldsNoSceneChange) {
  Fixture f;
  f.service->zone = Zone::Ccpa;
  // Destroyed after the manager was given it, so the object is gone by the time the popup is due.
  f.t.world().destroy(*f.popup);
  f.request();
  f.t.frames(10);
  EXPECT_EQ(f.manager->GetRequestState(), PrivacyManager::RequestState::WaitingForPopup);
  // Nobody can press a button of a popup that is not there, so holding the scene change would stop
  // the launch for good. The request itself is not answered for the player: its callback has not
  // run.
  EXPECT_FALSE(f.manager->HoldsSceneChange());
  EXPECT_TRUE(f.answers.empty());
}

TEST(PrivacyManagerTest, StatusChangesRevokeAndTheDisclosure) {
  Fixture f;
  f.t.world().createObject("QkAds").addComponent<QkAds>();
  // Numbers outside 0 to 4 are stored as 0, as 7 and -1 show. The 3 has to come last, because the
  // check after the loop needs a decline in force.
  for (const auto& [status, stored] :
       std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {7, 0}, {-1, 0}, {0, 0}, {3, 3}}) {
    f.manager->ChangePrivacyConsentStatus(status);
    EXPECT_EQ(f.stored(), stored) << status;
  }
  EXPECT_TRUE(f.manager->IsConsentCanceled());
  testing_support::LogCapture log;
  f.manager->RevokeConsent();
  // Revoking writes 0 and does not remove the entry, or stored() would give -100 here.
  EXPECT_EQ(f.stored(), 0);
  EXPECT_EQ(log.countContaining("SKVL: AndroidPlatform - ResetConsent"), 1);
  EXPECT_FALSE(f.manager->IsConsentAccepted());

  engine::GameObject& disclosure = f.t.world().createObject("Disclosure");
  disclosure.setActive(false);
  f.manager->Disclosure = &disclosure;
  int accepted = 0;
  // Nothing was accepted yet, so this call shows the object. Once OnAcceptDisclosure has hidden
  // it, the callback has run exactly once.
  f.manager->ShowDisclosure([&] { ++accepted; });
  EXPECT_TRUE(disclosure.activeSelf());
  f.manager->OnAcceptDisclosure();
  EXPECT_FALSE(disclosure.activeSelf());
  EXPECT_EQ(accepted, 1);
  // The acceptance is kept in the preferences, and the next ShowDisclosure goes by it: it runs its
  // callback without showing the object.
  EXPECT_EQ(engine::preferences().getInt("DisclosureConsentValue"), 1);
  f.manager->ShowDisclosure([&] { ++accepted; });  // accepted before: at once
  EXPECT_EQ(accepted, 2);
  EXPECT_FALSE(disclosure.activeSelf());
}

}  // namespace

/*
 * Drives the privacy popups of the first scene through a fake consent service and checks what each
 * answer calls back and stores. ConsentScene sets up the runtime, the service and the
 * PrivacyManager, then offers taps and the back key at the places a player would use. A request
 * made in the CCPA zone raises a popup that holds the scene change until it is answered. The GDPR
 * screen and the disclosure are shown directly instead, and both ignore the back key.
 */
#include <gtest/gtest.h>

#include "content/screens/ConsentScreens.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/common/GuiTouch.h"
#include "game/common/Logger.h"
#include "game/launch/PrivacyManager.h"
#include "game/screens/ScreenFocus.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/support/FakeConsentService.h"
#include "tests/support/TestRuntime.h"

namespace {

using Zone = services::IConsentService::Zone;
constexpr const char* kPage = "https://example.com/skarvel-privacy";

// The first scene's consent screens, answered where a player sees their buttons.
struct ConsentScene {
  // Members are initialised in the order declared. The lambda for scope copies service, so service
  // must stand above it, and both are ready before the constructor body adds the PrivacyManager.
  // At the end scope is destroyed before the runtime.
  testing_support::TestRuntime t;
  std::shared_ptr<testing_support::FakeConsentService> service =
      std::make_shared<testing_support::FakeConsentService>();
  services::ServiceLocator::Scope scope{[this] {
    services::Services s;
    s.consentService = service;
    return s;
  }()};
  PrivacyManager* manager;
  std::vector<bool> answers;

  ConsentScene() {
    t.runtime().application().setOffline(false);
    t.world().createObject("Logger").addComponent<Logger>();
    manager = &t.world().createObject("PrivacyManager").addComponent<PrivacyManager>();
    content::addConsentScreens(*manager, kPage);
    t.frames(1);
  }
  // Asks in the CCPA zone; the popup is up 0.1 s after the service's answer.
  void askInTheCcpaZone() {
    // The zone is set before the request because it decides which popup the answer leads to.
    service->zone = Zone::Ccpa;
    // Answers are appended, not overwritten, so a popup that answered twice would show up as a
    // list of two.
    manager->RequestBegin([this](bool result) { answers.push_back(result); });
    t.frames(10);
  }
  engine::vec2 onScreen(const std::string& name) {
    engine::GameObject* button = t.world().find(name);
    EXPECT_NE(button, nullptr) << name << " is not on screen";
    if (!button) return {-100, -100};
    const engine::vec3 p = GuiTouch::guiCamera()->worldToScreenPoint(button->transform().position());
    return {p.x, p.y};
  }
  void tap(const std::string& name) {
    t.runtime().input().pointerDown(3, onScreen(name));
    t.frames(1);
    t.runtime().input().pointerUp(3);
    t.frames(1);
  }
  void back() {
    t.runtime().input().pressBackKey();
    t.frames(1);
  }
  // The default of -1 tells "nothing stored yet" apart from the stored answers, 1 for consent and
  // 3 for refusal.
  int stored() { return engine::preferences().getInt("Consent_value", -1); }
};

TEST(ConsentScreensTest, TheCcpaPopupIsAnsweredOnceByItsButtonsOrTheBackKey) {
  struct Case {
    const char* what;
    bool backKey;
    const char* button;
    std::vector<bool> answers;
    int stored;
  };
  // The back key must give the same result as btn_decline. Its button is null, which is fine only
  // because the backKey branch never reads it.
  const Case cases[] = {
      {"accept", false, "btn_continue", {true}, 1},
      {"decline", false, "btn_decline", {false}, 3},
      {"back key", true, nullptr, {false}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps one answer from carrying over into the next.
    ConsentScene scene;
    scene.askInTheCcpaZone();
    ASSERT_TRUE(scene.manager->CCPA && scene.manager->CCPA->activeSelf());
    EXPECT_TRUE(scene.manager->HoldsSceneChange());
    EXPECT_FALSE(scene.t.world().find("btn_privacy") == nullptr);
    if (c.backKey)
      scene.back();
    else
      scene.tap(c.button);
    EXPECT_EQ(scene.answers, c.answers);
    EXPECT_EQ(scene.stored(), c.stored);
    EXPECT_FALSE(scene.manager->CCPA) << "the popup goes with its answer";
    EXPECT_FALSE(scene.manager->HoldsSceneChange());
    EXPECT_EQ(scene.t.world().find("btn_decline"), nullptr);
  }
}

TEST(ConsentScreensTest, ThePrivacyButtonOpensThePageAndAnswersNothing) {
  ConsentScene scene;
  scene.askInTheCcpaZone();
  scene.tap("btn_privacy");
  EXPECT_EQ(scene.t.runtime().application().openedURLs(), std::vector<std::string>{kPage});
  // Reading the policy is not an answer: the popup stays up, nothing is called back and nothing is
  // stored.
  EXPECT_TRUE(scene.answers.empty());
  EXPECT_TRUE(scene.manager->CCPA->activeSelf());
  EXPECT_EQ(scene.stored(), -1);
}

TEST(ConsentScreensTest, TheGdprScreenAndTheDisclosureTakeOneAnswerAndIgnoreTheBackKey) {
  ConsentScene scene;
  engine::World& world = scene.t.world();
  world.instantiate(*content::gdprScreenTemplate(content::screens::screenFrame(), kPage));
  scene.back();
  EXPECT_EQ(scene.stored(), -1) << "no consent by accident";
  scene.tap("btn_continue");
  EXPECT_EQ(scene.stored(), 1);
  // Consent is already stored as 1, so a second accept would change nothing visible. Moving the
  // value to 3 first makes a stray write show, because it would put 1 back.
  scene.manager->ChangePrivacyConsentStatus(3);
  scene.tap("btn_continue");  // answered once: the screen takes no further touch
  scene.tap("btn_privacy");
  EXPECT_EQ(scene.stored(), 3);
  EXPECT_TRUE(scene.t.runtime().application().openedURLs().empty());
  // The disclosure has a btn_continue too, so the GDPR screen must be gone before buttons are
  // looked up by name again.
  world.destroy(*world.find("GuiGDPR"));
  scene.t.frames(1);

  int accepted = 0;
  scene.manager->ShowDisclosure([&] { ++accepted; });
  ASSERT_TRUE(scene.manager->Disclosure->activeSelf());
  scene.back();
  EXPECT_EQ(accepted, 0);
  scene.tap("btn_continue");
  EXPECT_EQ(accepted, 1);
  // The disclosure is only switched off and its object stays, whereas the CCPA popup's reference
  // is empty after its answer.
  EXPECT_FALSE(scene.manager->Disclosure->activeSelf());
  EXPECT_EQ(engine::preferences().getInt("DisclosureConsentValue"), 1);
}

TEST(ConsentScreensTest, ThePopupsTakeTheKeysFocusOnTheAnswerThatKeepsTheDataTheirs) {
  // Takes the scene as a parameter because each block below builds its own.
  const auto key = [](ConsentScene& scene, FocusAction action) {
    ScreenFocus& focus = ScreenFocus::current();
    focus.refresh();
    focus.chain().take({action}, scene.t.runtime().input());
    scene.t.frames(2);
  };
  const auto focused = [] {
    ScreenFocus::current().refresh();
    const FocusButton* button = ScreenFocus::current().chain().focused();
    return button ? button->name : std::string();
  };
  {
    ConsentScene scene;
    scene.askInTheCcpaZone();
    // Focus starts on the refusal, so pressing Enter at once can't give consent; the player has to
    // move up to btn_continue first.
    EXPECT_EQ(focused(), "btn_decline");
    key(scene, FocusAction::Up);
    EXPECT_EQ(focused(), "btn_continue");
    key(scene, FocusAction::Press);
    EXPECT_EQ(scene.answers, std::vector<bool>{true});
  }
  {
    ConsentScene scene;
    scene.askInTheCcpaZone();
    // Back declines whatever has the focus, so no move comes before it.
    key(scene, FocusAction::Back);
    EXPECT_EQ(scene.answers, std::vector<bool>{false}) << "the back key declines";
  }
  {
    ConsentScene scene;
    int accepted = 0;
    scene.manager->ShowDisclosure([&] { ++accepted; });
    scene.t.frames(2);
    EXPECT_EQ(focused(), "btn_continue");
    key(scene, FocusAction::Press);
    EXPECT_EQ(accepted, 1);
  }
}

}  // namespace

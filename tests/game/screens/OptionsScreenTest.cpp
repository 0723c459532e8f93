/*
 * Plays the pause menu, the options scene and the input selection through simulated taps and
 * back-key presses, then checks what came of it: game state, stored preferences, coins, log lines
 * and the active scene. The options screen is met in two ways, over a paused run or alone in a
 * world without a Game object, and it behaves differently in each. Both ways begin with a new
 * build, so settings, scenes and ad reports belong to the latest one and have to be set up after
 * it. The screens read their settings as they start, so a test changes a setting first and then
 * instantiates the screen, or destroys the one that is up and makes another.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/common/Common.h"
#include "game/launch/PrivacyManager.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_fixture::ScreenTest;

class OptionsScreenTest : public ScreenTest {
 protected:
  // The state change alone puts up no menu; the frame after it lets the run's gui create one from
  // the template that start() gave it. A run must have been started before.
  void pause() {
    game->setGameState(eGameState::pause);
    t->frames(1);
  }
  // The options scene of the main menu: the screen without a run.
  void openOptionsScene() {
    // The screen takes itself to be out of a run when it finds no game, so the Game object goes,
    // and a frame passes, before the template is instantiated. The fixture's game pointer is of no
    // use from here until the next build.
    build();
    addLogger();
    world().destroy(*world().find("Game"));
    t->frames(1);
    world().instantiate(*screen_fixture::optionsTemplate());
    t->frames(1);
  }
  // Looked up on each call because taps close the menu and tests replace it. It is null once the
  // menu is gone, which several tests check for.
  GuiInGameOptions* menu() { return world().findObjectOfType<GuiInGameOptions>(); }
};

TEST_F(OptionsScreenTest, ThePauseMenuAndTheOptionsSceneShowTheirOwnButtons) {
  start();
  pause();
  ASSERT_TRUE(menu() && menu()->isInGame());
  for (const char* name : {"btn_mainmenu", "btn_resume", "btn_restart"}) EXPECT_TRUE(shown(name)) << name;
  EXPECT_FALSE(shown("btn_back"));
  EXPECT_FALSE(shown("btn_gdpr_show"));
  // The template puts this button in column 3 of its grid, 1.25 to the right of the camera, so a
  // local x of 0 can only come from the screen laying out its own row.
  EXPECT_EQ(world().find("btn_privacy_policy")->transform().localPosition().x, 0.0f) << "moved to the middle";
  EXPECT_TRUE(marked("btn_sound"));
  EXPECT_TRUE(marked("btn_music"));

  openOptionsScene();
  ASSERT_TRUE(menu() && !menu()->isInGame());
  EXPECT_TRUE(shown("btn_back"));
  for (const char* name : {"btn_mainmenu", "btn_resume", "btn_restart"}) EXPECT_FALSE(shown(name)) << name;
}

// Each scheme button stores its pair of modes, and each stored pair marks its button.
TEST_F(OptionsScreenTest, TheSchemeTableBothWaysOnBothScreens) {
  struct Case {
    const char* button;
    eInputMode turn, acceleration;
  };
  const Case cases[] = {
      {"btn_inputmode1", eInputMode::turnAccelerometer, eInputMode::accelerateTouchArea},
      {"btn_inputmode2", eInputMode::turnTouchButton, eInputMode::accelerateTouchButton},
      {"btn_inputmode3", eInputMode::turnTouchArea, eInputMode::accelerateAutomatic},
  };
  // Each round starts a new run, so the choice made on one screen doesn't carry over to the other.
  // The input selection is instantiated over the unpaused run.
  for (bool inputSelection : {false, true}) {
    SCOPED_TRACE(inputSelection ? "input selection" : "pause menu");
    start();
    if (inputSelection) {
      world().instantiate(*screen_fixture::inputSelectionTemplate());
      t->frames(1);
    } else {
      pause();
    }
    for (const Case& c : cases) {
      tap(c.button);
      const sInputMode mode = Configuration::Instance().getInputMode();
      EXPECT_EQ(mode.turnMode, c.turn) << c.button;
      EXPECT_EQ(mode.accelerateMode, c.acceleration) << c.button;
      // The default of -1 is no mode, so a key that was never written fails here instead of
      // passing as a mode.
      EXPECT_EQ(t->runtime().preferences().getInt("TurnMode", -1), static_cast<int>(c.turn)) << "stored at once";
      // The comparison is by address: other and c are references into the same array, so exactly
      // one button, the one just tapped, must be marked. Copies in either loop would make the
      // addresses differ each time.
      for (const Case& other : cases) EXPECT_EQ(marked(other.button), &other == &c) << other.button;
    }
  }

  // Stored pairs, read when the screen starts; a pair that is no scheme marks none.
  for (const Case& c : cases) {
    build();
    Configuration::Instance().setTurnMode(c.turn);
    Configuration::Instance().setAccelerationMode(c.acceleration);
    world().instantiate(*screen_fixture::inputSelectionTemplate());
    t->frames(1);
    for (const Case& other : cases) EXPECT_EQ(marked(other.button), &other == &c) << c.button;
  }
  // Accelerometer steering belongs to the first scheme and automatic acceleration to the third.
  // Each value is valid by itself, so a screen that looked at only one of the two would mark a
  // button here.
  build();
  Configuration::Instance().setTurnMode(eInputMode::turnAccelerometer);
  Configuration::Instance().setAccelerationMode(eInputMode::accelerateAutomatic);
  world().instantiate(*screen_fixture::inputSelectionTemplate());
  t->frames(1);
  for (const Case& c : cases) EXPECT_FALSE(marked(c.button)) << c.button;
}

TEST_F(OptionsScreenTest, TheBackKeyResumesARunAndClosesTheConsentPanelBeforeLeavingTheOptions) {
  start();
  pause();
  back();
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  EXPECT_EQ(menu(), nullptr);

  openOptionsScene();
  registerScenes({SceneNames::SceneMainMenu});
  // Set through the field, since a lookup by name is what the tests use to tell that a button is
  // hidden.
  menu()->_btn_gdpr->setActive(true);  // hidden until there is a consent to manage
  tap("btn_gdpr_show");
  ASSERT_TRUE(menu()->isConsentPanelShown());
  EXPECT_TRUE(shown("panel_gdpr"));
  // Two presses do two things: the first only closes the panel and leaves the active scene as it
  // was, the second loads the main menu. The scene was registered beforehand, so a first press
  // that went too far would show.
  back();
  EXPECT_FALSE(shown("panel_gdpr"));
  EXPECT_NE(world().activeSceneName(), SceneNames::SceneMainMenu);
  back();
  EXPECT_EQ(world().activeSceneName(), SceneNames::SceneMainMenu);
}

TEST_F(OptionsScreenTest, ResumeAndTheCrossGoOnWithANewCountdownOrLeaveTheOptions) {
  // Closing the menu ends its use, so each name gets a new run, and below a new options scene. The
  // cross is in both lists: over a run it resumes, without one it leaves for the main menu.
  for (const char* name : {"btn_resume", "btn_cruz"}) {
    start();
    pause();
    tap(name);
    EXPECT_EQ(game->getGameState(), eGameState::begin) << name;
    EXPECT_EQ(menu(), nullptr) << name;
  }
  for (const char* name : {"btn_cruz", "btn_back"}) {
    openOptionsScene();
    registerScenes({SceneNames::SceneMainMenu});
    tap(name);
    EXPECT_EQ(world().activeSceneName(), SceneNames::SceneMainMenu) << name;
  }
}

TEST_F(OptionsScreenTest, TheFrameRateIsOfferedWhereTheProgramHoldsItAndStepsThroughItsChoices) {
  openOptionsScene();
  EXPECT_FALSE(shown("btn_framerate")) << "a browser's page holds its own rate";
  // The screen that is up has already decided to hide the button, so it is destroyed and a new one
  // made to read the changed setting.
  Configuration::Instance().setFrameRateChoosable(true);
  world().destroy(menu()->gameObject());
  t->frames(1);
  world().instantiate(*screen_fixture::optionsTemplate());
  t->frames(1);
  ASSERT_TRUE(shown("btn_framerate"));
  const auto caption = [&] { return world().find("btn_framerate")->getComponentInChildren<engine::TextMesh>()->text; };
  EXPECT_EQ(caption(), "FRAMES\nDISPLAY");
  EXPECT_EQ(world().find("btn_sound")->transform().localPosition().x, -4.6f) << "moved aside for it";
  // Four taps walk on from DISPLAY to the last choice. UNLIMITED is stored as 0, and the default
  // of 7 below tells that 0 from a key that is missing.
  for (const char* expected : {"FRAMES\n30 FPS", "FRAMES\n60 FPS", "FRAMES\n120 FPS", "FRAMES\nUNLIMITED"}) {
    tap("btn_framerate");
    EXPECT_EQ(caption(), expected);
  }
  EXPECT_EQ(t->runtime().preferences().getInt("FrameRate", 7), 0);
}

TEST_F(OptionsScreenTest, TheBoardsSwitchShowsOnceAServerIsKnownAndStoresTheChoice) {
  struct Case {
    const char* what;
    const char* server;
    bool consentChoice;
    std::vector<std::pair<const char*, float>> row;  // the small buttons shown, with where
  };
  const Case cases[] = {
      {"no server", "", false, {{"btn_privacy_policy", 0.0f}}},
      {"a server", "http://127.0.0.1:8300", false, {{"btn_boards", -2.4f}, {"btn_privacy_policy", 2.4f}}},
      {"a server and the privacy settings",
       "http://127.0.0.1:8300",
       true,
       {{"btn_boards", -4.6f}, {"btn_privacy_policy", 0.0f}, {"btn_gdpr_show", 4.6f}}},
  };
  // The row is centred on whatever is shown: one button at 0, two at -2.4 and 2.4, three at -4.6,
  // 0 and 4.6. The case with all three has to stay last, because the caption checks after the loop
  // use the screen it leaves behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openOptionsScene();
    engine::preferences().setString("LeaderboardServer", c.server);
    if (c.consentChoice) engine::preferences().setString("Consent_zone", "gdpr");
    world().destroy(menu()->gameObject());
    t->frames(1);
    // The manager has to exist before the options screen is instantiated, as the screen decides
    // from it whether to offer the privacy settings.
    if (c.consentChoice) world().createObject("PrivacyManager").addComponent<PrivacyManager>();
    world().instantiate(*screen_fixture::optionsTemplate());
    t->frames(2);
    EXPECT_EQ(shown("btn_boards"), std::string(c.server) != "");
    EXPECT_EQ(shown("btn_gdpr_show"), c.consentChoice);
    for (const auto& [name, x] : c.row) {
      ASSERT_TRUE(shown(name)) << name;
      EXPECT_FLOAT_EQ(world().find(name)->transform().localPosition().x, x) << name;
    }
  }
  const auto caption = [&] { return world().find("btn_boards")->getComponentInChildren<engine::TextMesh>()->text; };
  EXPECT_EQ(caption(), "BOARDS ONLINE");
  // The switch starts online, so the first tap stores 0 and the second 1. The default of 7 is
  // neither, so a tap that stored nothing would fail.
  for (const auto& [caption_, stored] : {std::pair{"BOARDS LOCAL", 0}, std::pair{"BOARDS ONLINE", 1}}) {
    tap("btn_boards");
    EXPECT_EQ(caption(), caption_);
    EXPECT_EQ(t->runtime().preferences().getInt("OnlineBoards", 7), stored);
  }
}

TEST_F(OptionsScreenTest, SoundAndMusicToggleAtOnceAndAPausedRunStaysSilent) {
  openOptionsScene();
  world().destroy(*world().find("MusicSource"));
  // An audio source of the test's own, at volume 1, makes the toggle visible as 0 and 1. The local
  // name hides the fixture's music, and the reference is not to be used after start() below, which
  // builds another run.
  engine::GameObject& musicObject = world().createObject("MusicSource");
  auto& music = musicObject.addComponent<engine::AudioSource>();
  music.volume = 1;
  tap("btn_sound");
  EXPECT_FALSE(Configuration::Instance().getSound());
  EXPECT_FALSE(marked("btn_sound"));
  EXPECT_EQ(t->runtime().masterVolume(), 0);
  tap("btn_music");
  EXPECT_FALSE(Configuration::Instance().getMusic());
  EXPECT_EQ(music.volume, 0) << "the music goes silent at once";
  tap("btn_music");
  EXPECT_EQ(music.volume, 1);
  tap("btn_sound");
  EXPECT_EQ(t->runtime().masterVolume(), 1);

  start();  // the run's music player has no audio source: a no-op, never a crash
  world().destroy(*world().find("MusicSource"));
  pause();
  tap("btn_music");
  EXPECT_FALSE(Configuration::Instance().getMusic());
  // Off and on again: the setting ends up on while the master volume stays 0, because the pause
  // silences it as well. Resuming is what brings it back to 1.
  tap("btn_sound");
  tap("btn_sound");
  EXPECT_TRUE(Configuration::Instance().getSound());
  EXPECT_EQ(t->runtime().masterVolume(), 0) << "paused";
  tap("btn_resume");
  EXPECT_EQ(t->runtime().masterVolume(), 1);
}

TEST_F(OptionsScreenTest, RestartPaysTheInterruptedRunOnceWhenTheAdsReportAndStartsANewRun) {
  start();
  setCoins(100);
  drive(1, 0, 500);
  pause();
  // Both fingers lift in the same frame and a third press follows, yet the ads are asked once. The
  // restart is the request that counts, as the new countdown and the score of 0 show below.
  tap(std::vector<std::string>{"btn_restart", "btn_mainmenu"});  // two presses, one request
  tap("btn_restart");
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"OnLose"}));
  EXPECT_TRUE(menu()->isAwaitingReport());
  ads.report(Placements::Win, true);  // not ours
  EXPECT_EQ(coins(), 100);
  // The payment waits for this report: 100 coins in stock and 500 for the run make 600. State and
  // score are new at once, but the menu is gone only after the next frame.
  ads.report(Placements::Lose, false);
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(leaderboard->reports.size(), 4u);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  EXPECT_EQ(game->getScore(), 0);
  t->frames(1);
  EXPECT_EQ(gui->getGuiInGameOptions(), nullptr);
  ads.report(Placements::Lose, false);  // a stray report pays nothing more
  EXPECT_EQ(coins(), 600);
  EXPECT_TRUE(ads.listeners.empty());
}

TEST_F(OptionsScreenTest, MainMenuWaitsForTheReportAndAMissingSceneChangesNothing) {
  start();
  setCoins(100);
  drive(1, 0, 500);
  pause();
  tap("btn_mainmenu");
  t->frames(30);
  EXPECT_NE(gui->getGuiInGameOptions(), nullptr) << "no report: the menu stays";
  // The report arrives while the scene is not registered. The load is tried before anything is
  // paid, so the 100 coins stay, and the request is cleared so that a later press can ask the ads
  // again.
  ads.report(Placements::Lose, true);
  t->frames(1);
  // The menus are not there: logged, nothing paid, the run still paused and the menu usable.
  EXPECT_EQ(log.countContaining("Scene 'SceneCarSelection' couldn't be loaded"), 1);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(engine::time().timeScale(), 0);
  EXPECT_FALSE(menu()->isAwaitingReport());

  registerScenes({SceneNames::SceneCarSelection});
  tap("btn_mainmenu");
  EXPECT_EQ(ads.calls.size(), 2u);
  ads.report(Placements::Lose, false);
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(music->menu, 1);
  EXPECT_EQ(engine::time().timeScale(), 1);
  // Coins, music and time scale have changed by the time the report returns; the active scene is
  // checked after one more frame.
  t->frames(1);
  EXPECT_EQ(world().activeSceneName(), SceneNames::SceneCarSelection);
}

TEST_F(OptionsScreenTest, ThePrivacyPolicyOpensOnlyAWebAddress) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://www.dunmoreworks.com/privacy", true},
      {"http://example.org/p?q=1", true},
      {"HTTP://example.org/", false},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"https://", false},
      {"https://example.org/a b", false},
  };
  // One program start for all: the remote-configuration services live once per program.
  auto remote = std::make_shared<screen_fixture::RemoteValues>();
  services::Services installed;
  installed.remoteConfig = remote;
  // The scope has to be in place before the screen is built and last until the final tap. The test
  // keeps its own pointer to the remote values, so it can change the address between taps on the
  // same screen.
  services::ServiceLocator::Scope scope(std::move(installed));
  openOptionsScene();
  // The list of opened addresses only grows, so the running count checks refusals too: after the
  // first two cases it must stay at 2 through the other seven.
  std::size_t opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    remote->values[GuiInGameOptions::cPrivacyPolicyKey] = c.address;
    tap("btn_privacy_policy");
    const auto& urls = t->runtime().application().openedURLs();
    if (c.opened) ++opened;
    ASSERT_EQ(urls.size(), opened);
    if (c.opened) {
      EXPECT_EQ(urls.back(), c.address);
    }
  }
  EXPECT_EQ(log.countContaining("no privacy policy address configured"), 1);
}

TEST_F(OptionsScreenTest, RevokeIsLoggedAndTheConsentPanelOpensOnce) {
  openOptionsScene();
  menu()->_btn_gdpr->setActive(true);
  tap("btn_gdpr_show");
  tap("btn_gdpr_show");
  EXPECT_TRUE(menu()->isConsentPanelShown());
  // Added with the panel already open, so the revoke button has to find the manager when it is
  // pressed, not when the screen starts.
  world().createObject("PrivacyManager").addComponent<PrivacyManager>();
  engine::preferences().setInt("Consent_value", 1);
  tap("btn_gdpr_revoke");
  EXPECT_EQ(log.countContaining("RevokeGDPR()"), 1);
  // Revoking writes a 0 over the 1; a key that was deleted would read as -1.
  EXPECT_EQ(engine::preferences().getInt("Consent_value", -1), 0) << "the consent manager forgot the consent";
  tap("btn_gdpr_no");
  EXPECT_FALSE(menu()->isConsentPanelShown());
  EXPECT_FALSE(shown("panel_gdpr"));
}

TEST_F(OptionsScreenTest, TheInputSelectionPlaysTheChosenTimeOnceConfirmed) {
  for (const char* button : {"btn_play", "btn_back"}) {
    // The second round expects the confirmation flag to be unset although the first round set it,
    // so it counts on build() starting from a clean configuration. Both scenes are registered each
    // time, so loading the wrong one would be seen.
    build({.night = true});
    registerScenes({SceneNames::SceneInGameNight, SceneNames::SceneTimeSelection});
    world().instantiate(*screen_fixture::inputSelectionTemplate());
    t->frames(1);
    back();
    EXPECT_EQ(world().activeSceneName(), "") << "no back-key action";
    tap(button);
    const bool play = std::string(button) == "btn_play";
    EXPECT_EQ(Configuration::Instance().getInputSelectionShowed(), play);
    EXPECT_EQ(world().activeSceneName(), play ? SceneNames::SceneInGameNight : SceneNames::SceneTimeSelection);
  }
}

}  // namespace

// Whole headless programs launched in every privacy zone: the launch holds for the
// privacy answer, the answer reaches every ad request and the summary, and only an
// answer the player gave is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/HeadlessProgram.h"

namespace {

using testing_support::TempDir;

// Answers the CCPA popup with `button` once it is up, then quits on the main menu.
std::string answering(const std::string& button) {
  // Each script line is a time, an action and, for an await, its limit in seconds; a time with a
  // plus counts from the step before. So the popup has 40 s to show its button, the tap comes half
  // a second after that, and the quit comes 1 s after the main menu is up. An await that runs out
  // stops the program and counts as a missed control.
  return "0 await control " + button + " 40\n+0.5 tap " + button + "\n0 await scene SceneMainMenu 60\n+1 quit\n";
}
const char* const kToTheMenu = "0 await scene SceneMainMenu 60\n+1 quit\n";

struct Launched {
  testing_support::ProgramOutcome outcome;
  std::string log;
  nlohmann::json preferences;

  // Counts matches in the whole log. The search goes on one character past each match, so
  // overlapping matches would count too, and it ends when find gives npos.
  int count(const std::string& text) const {
    int found = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
    return found;
  }
  // The summary must hold "privacy": on a const json, operator[] does not add a missing key.
  const nlohmann::json& privacy() const { return outcome.summary["privacy"]; }
  // Gives a kept preference, or json null when the key was never written, so a test can compare
  // with nullptr to say that nothing was kept.
  nlohmann::json stored(const char* key) const {
    const nlohmann::json& values = preferences["values"];
    if (!values.contains(key)) return nullptr;
    // A kept value is wrapped in an object and its first member is the value, whatever that member
    // is called: an entry like {"x": 3} gives 3.
    return values[key].begin().value();
  }
};

// A headless launch on `dir` with these data files, walking `script` (or running
// `seconds` without input).
Launched launch(const TempDir& dir, const std::string& adNetwork, const std::string& consentService,
                const std::string& remoteConfig, const std::string& script, double seconds = 60, bool offline = false) {
  // An empty argument writes no file, but it does not remove one either: a second launch on the
  // same directory still sees the data file of the first. Each temporary stream is closed at the
  // end of its statement, so the data is on disk before the program runs.
  if (!adNetwork.empty()) std::ofstream(dir.file("ad_network.json")) << adNetwork;
  if (!consentService.empty()) std::ofstream(dir.file("consent_service.json")) << consentService;
  if (!remoteConfig.empty()) std::ofstream(dir.file("remote_config.json")) << remoteConfig;
  LaunchOptions options;
  options.offline = offline;
  options.logFile = dir.file("log.txt");
  // A script ends the program with its own quit, so `seconds` counts only when there is no script.
  if (script.empty()) options.seconds = seconds;
  Launched launched;
  launched.outcome = testing_support::runHeadlessProgram(dir, options, script);
  launched.log = engine::files::readWhole(options.logFile).value_or("");
  // The preferences are read after the program has ended, so they show what the next start would
  // find. Without a file this is an empty object.
  launched.preferences = nlohmann::json::parse(engine::files::readWhole(dir.file("preferences.json")).value_or("{}"));
  return launched;
}

double secondsOf(const Launched& launched) { return launched.outcome.summary["seconds"].get<double>(); }

TEST(PrivacyLaunch, InTheCcpaZoneTheLaunchWaitsForTheAnswerAndCarriesItToEveryAdRequest) {
  const char* const kCcpa = R"({"consent_zone": "ccpa"})";
  const char* const kAdOff = R"({"open_app_interstitial_enabled": false})";
  const char* const kSlow = R"({"delay_seconds": 12})";
  struct Case {
    const char* what;
    const char* service;
    const char* remote;
    const char* button;
    const char* answer;
    int consentValue;
  };
  // An empty service or remote text leaves that data file out, which is how the launch ad stays
  // on. The slow service answers after 12 s, inside the 20 s the launch waits for it, so the popup
  // must still come up and the script's 40 s are enough to meet it.
  const Case cases[] = {
      {"fast service, launch ad off, accepted", "", kAdOff, "btn_continue", "accepted", 1},
      {"fast service, launch ad off, declined", "", kAdOff, "btn_decline", "declined", 3},
      {"fast service, launch ad on, accepted", "", "", "btn_continue", "accepted", 1},
      {"fast service, launch ad on, declined", "", "", "btn_decline", "declined", 3},
      {"slow service, launch ad on, accepted", kSlow, "", "btn_continue", "accepted", 1},
      {"slow service, launch ad on, declined", kSlow, "", "btn_decline", "declined", 3},
      {"slow service, launch ad off, declined", kSlow, kAdOff, "btn_decline", "declined", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, or the answer kept by the case before would be found and no
    // popup shown.
    TempDir dir;
    const Launched launched = launch(dir, kCcpa, c.service, c.remote, answering(c.button));
    ASSERT_EQ(launched.outcome.code, 0);
    EXPECT_EQ(launched.outcome.summary["missedControls"], 0);  // the popup was there to answer
    EXPECT_EQ(launched.outcome.summary["scenes"], (nlohmann::json{"SceneStart", "SceneLoading", "SceneMainMenu"}));
    const bool accepted = std::string(c.answer) == "accepted";
    EXPECT_EQ(launched.privacy(),
              (nlohmann::json{{"zone", "ccpa"}, {"answer", c.answer}, {"personalisedAds", accepted}}));
    // The answer is kept twice, as a number (1 accepted, 3 declined) and as a word, and the two
    // must agree.
    EXPECT_EQ(launched.stored("Consent_value"), c.consentValue);
    EXPECT_EQ(launched.stored("Consent_answer"), c.answer);
    // The ad services started after the answer, and every request says the answer.
    EXPECT_EQ(launched.count("Concent Accepted. Ad initialization will continue"), 1);
    // The colon and space belong to the search: "personalised" alone would also match inside
    // "non-personalised", and the two kinds of request could not be told apart.
    EXPECT_GE(launched.count(accepted ? ": personalised" : ": non-personalised"), 4);
    EXPECT_EQ(launched.count(accepted ? ": non-personalised" : ": personalised"), 0);
  }
}

TEST(PrivacyLaunch, AnUnansweredPopupHoldsTheFirstSceneAndASilentServiceIsAskedAgainNextStart) {
  const char* const kCcpa = R"({"consent_zone": "ccpa"})";
  {
    TempDir dir;
    // No script, so nobody taps the popup and the program simply stops after 40 s.
    const Launched waiting = launch(dir, kCcpa, "", R"({"open_app_interstitial_enabled": false})", "", 40);
    // The braces make a one-element array, so this compares the whole list of scenes: nothing was
    // loaded after SceneStart.
    EXPECT_EQ(waiting.outcome.summary["scenes"], nlohmann::json{"SceneStart"});
    EXPECT_EQ(waiting.privacy()["answer"], "unknown");
    // "unknown" is only reported, not kept; a kept value here would look like an answer at the
    // next start.
    EXPECT_EQ(waiting.stored("Consent_value"), nullptr);
  }
  TempDir dir;
  // The service needs 30 s, longer than the 20 s the launch waits, so the menu must come up
  // without a popup. The script taps nothing and quits 1 s after the menu.
  const Launched silent = launch(dir, kCcpa, R"({"delay_seconds": 30})", "", kToTheMenu);
  EXPECT_EQ(silent.outcome.summary["activeScene"], "SceneMainMenu");
  EXPECT_GE(secondsOf(silent), 20);  // held for the bound, not for the late answer
  EXPECT_LT(secondsOf(silent), 30);
  EXPECT_EQ(silent.count("No answer from the consent service in 20 s"), 1);
  EXPECT_EQ(silent.count("ShowConsentPopup()"), 0);
  EXPECT_EQ(silent.privacy(), (nlohmann::json{{"zone", "unknown"}, {"answer", "unknown"}, {"personalisedAds", false}}));
  EXPECT_EQ(silent.stored("Consent_value"), nullptr);
  // The next start, with the service back in time, asks.
  std::filesystem::remove(dir.file("consent_service.json"));
  // The empty arguments leave the first launch's ad_network.json in place, so the zone is still
  // CCPA; only the delay went with the removed file. The popup comes up because the silent launch
  // kept no answer.
  const Launched next = launch(dir, "", "", "", answering("btn_decline"));
  EXPECT_EQ(next.count("ShowConsentPopup()"), 1);
  EXPECT_EQ(next.privacy()["answer"], "declined");
}

TEST(PrivacyLaunch, EveryOtherZoneAndAnswerEndsInTheSummaryAndTheAdRequests) {
  struct Case {
    const char* what;
    const char* adNetwork;
    const char* service;
    bool offline;
    const char* zone;
    const char* answer;
    bool adsStart;
  };
  // Without a "consent_zone" the zone comes out as GDPR, and its form is answered by the data file
  // rather than by a tap. A declined form still starts the ads, while a dismissed or failed one
  // does not. A failing consent service starts them too, with the answer left unknown. In the
  // "unknown zone" case the service's own zone wins over the "none" of the ad network file.
  const Case cases[] = {
      {"GDPR, form accepted", R"({"consent_answer": "accept"})", "", false, "gdpr", "accepted", true},
      {"GDPR, form declined", R"({"consent_answer": "decline"})", "", false, "gdpr", "declined", true},
      {"GDPR, form dismissed", R"({"consent_answer": "dismiss"})", "", false, "gdpr", "unknown", false},
      {"GDPR, form error", R"({"consent_answer": "error"})", "", false, "gdpr", "unknown", false},
      {"no zone", R"({"consent_zone": "none"})", "", false, "none", "not asked", true},
      {"unknown zone", R"({"consent_zone": "none"})", R"({"zone": "unknown"})", false, "unknown", "not asked", true},
      {"service failing", R"({"consent_zone": "ccpa"})", R"({"fail": true})", false, "unknown", "unknown", true},
      {"offline", "", "", true, "unknown", "unknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The 60 is only there to reach the `offline` argument; with a script it has no effect.
    const Launched launched = launch(dir, c.adNetwork, c.service, "", kToTheMenu, 60, c.offline);
    EXPECT_EQ(launched.outcome.summary["activeScene"], "SceneMainMenu");
    const bool accepted = std::string(c.answer) == "accepted";
    EXPECT_EQ(launched.privacy(),
              (nlohmann::json{{"zone", c.zone}, {"answer", c.answer}, {"personalisedAds", accepted}}));
    // Both sides are truth values, so a case with adsStart false demands that not one interstitial
    // was requested.
    EXPECT_EQ(launched.count("AdNetwork: request interstitial") > 0, c.adsStart);
    // Only an accepted answer may give personalised requests; for every other answer, unknown and
    // "not asked" included, a single one fails the case. Where no ads start this holds by itself,
    // and the check above does the work.
    EXPECT_EQ(launched.count(accepted ? ": non-personalised" : ": personalised"), 0);
  }
}

// A player who accepted withdraws it in the options: the ads asked for from then on
// are not chosen from their data, at once.
TEST(PrivacyLaunch, ConsentWithdrawnInTheOptionsTurnsTheNextAdRequestsNonPersonalised) {
  struct Case {
    const char* what;
    const char* adNetwork;
    const char* answer;  // the launch's script part that accepts
  };
  // CCPA is accepted by tapping the popup. The GDPR form is accepted by the data file, so its
  // script part is empty. From the main menu on both walk the same buttons.
  const Case cases[] = {
      {"CCPA", R"({"consent_zone": "ccpa"})", "0 await control btn_continue 40\n+0.5 tap btn_continue\n"},
      {"GDPR", R"({"consent_answer": "accept"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Launched launched = launch(dir, c.adNetwork, "", "",
                                     std::string(c.answer) +
                                         "0 await scene SceneMainMenu 60\n"
                                         "+1 tap btn_options\n"
                                         "0 await control btn_gdpr_show 5\n"
                                         "+0.5 tap btn_gdpr_show\n"
                                         "0 await control btn_gdpr_revoke 5\n"
                                         "+0.5 tap btn_gdpr_revoke\n"
                                         "+5 quit\n");
    ASSERT_EQ(launched.outcome.code, 0);
    EXPECT_EQ(launched.outcome.summary["missedControls"], 0);
    EXPECT_EQ(launched.privacy()["personalisedAds"], false);
    const std::size_t revoked = launched.log.find("RevokeGDPR()");
    // The searches below start from this position. With npos, rfind would look through the whole
    // log and the forward searches would find nothing, so the last check would pass without
    // testing anything.
    ASSERT_NE(revoked, std::string::npos);
    // rfind looks backwards from the withdrawal and find looks forwards, which splits the log in
    // two: a personalised request must stand before it, and only non-personalised ones after it.
    EXPECT_NE(launched.log.rfind(": personalised", revoked), std::string::npos) << "accepted before";
    EXPECT_NE(launched.log.find(": non-personalised", revoked), std::string::npos) << "asked for again after";
    EXPECT_EQ(launched.log.find(": personalised", revoked), std::string::npos);
  }
}

}  // namespace

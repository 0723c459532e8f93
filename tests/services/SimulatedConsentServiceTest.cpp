/*
 * Tests the simulated consent service at three levels: its settings as read from a JSON file, its
 * place among the desktop services, and its timed answers. Settings that leave the zone out take
 * the one passed in from the ad network. A request is answered by one of two callbacks as frames
 * advance the clock, and the zone reads Unknown until an update has succeeded.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "services/DesktopServices.h"
#include "services/SimulatedConsentService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using services::IConsentService;
using Settings = services::SimulatedConsentServiceSettings;
using Zone = IConsentService::Zone;
using ShouldShow = IConsentService::ShouldShow;

// Writes the settings file only when there is text for it, so the other cases load from a path
// where no file exists. The result is empty when the settings are refused, with the reason in
// error.
std::optional<Settings> load(const testing_support::TempDir& dir, const char* text, Zone adNetworkZone,
                             std::string* error) {
  const std::string path = dir.file(Settings::kFileName);
  if (*text) {
    EXPECT_TRUE(engine::files::writeAtomically(path, text));
  }
  return Settings::load(path, adNetworkZone, error);
}

TEST(SimulatedConsentServiceTest, SettingsDefaultToTheAdNetworksZoneAndNameWhatTheyCannotUse) {
  struct Case {
    const char* text;
    Zone adNetworkZone;
    Zone zone;
    ShouldShow shouldShow;
  };
  // Without "should_show" the answer follows the zone: Ccpa gives Yes, None gives No, Unknown
  // gives Unknown. A value in the file wins over that, as Gdpr with "no" gives No.
  const Case cases[] = {
      {"", Zone::Ccpa, Zone::Ccpa, ShouldShow::Yes},
      {"", Zone::None, Zone::None, ShouldShow::No},
      {R"({"zone": "unknown"})", Zone::Gdpr, Zone::Unknown, ShouldShow::Unknown},
      {R"({"zone": "gdpr", "should_show": "no"})", Zone::None, Zone::Gdpr, ShouldShow::No},
      {R"({"should_show": "unknown"})", Zone::Ccpa, Zone::Ccpa, ShouldShow::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new directory for each case, or a file written by an earlier one would be read again.
    testing_support::TempDir dir;
    std::string error;
    const auto settings = load(dir, c.text, c.adNetworkZone, &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->zone, c.zone);
    EXPECT_EQ(settings->shouldShow, c.shouldShow);
  }
  for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
           {R"({"zone": "eu"})", "\"zone\" must be one of \"none\", \"gdpr\", \"ccpa\", \"unknown\""},
           {R"({"delay_seconds": -2})", "\"delay_seconds\" must be a number of seconds"},
           {R"({"fail": 1})", "\"fail\" must be true or false"},
       }) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(load(dir, text, Zone::Gdpr, &error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(SimulatedConsentServiceTest, TheDesktopsConsentServiceSeesTheAdNetworksZone) {
  testing_support::TestRuntime t;
  // Must be on disk before create(), which is given the same directory. Only the ad network's file
  // is written, so the Ccpa seen below comes from there.
  ASSERT_TRUE(engine::files::writeAtomically(engine::files::join(t.dataDir(), "ad_network.json"),
                                             R"({"consent_zone": "ccpa", "load_seconds": 0})"));
  std::string error;
  const auto desktop = services::DesktopServices::create({t.dataDir(), "", "", "", "", {}}, &error);
  ASSERT_TRUE(desktop) << error;
  IConsentService& service = *services::ServiceLocator::current().consentService;
  bool updated = false;
  service.requestConsentInfoUpdate("0123", {[&] { updated = true; }, [](const std::string&) {}});
  t.frames(40);
  ASSERT_TRUE(updated);
  EXPECT_EQ(service.consentZone(), Zone::Ccpa);
  EXPECT_EQ(service.shouldShowConsentDialog(), ShouldShow::Yes);
}

TEST(SimulatedConsentServiceTest, AnswersOnceAfterItsDelayAndNeverLogsTheKey) {
  const std::string key = "0123456789abcdef0123456789abcdef0123456789abcdef";
  struct Case {
    bool fail;
    std::string key;
    bool updated;
  };
  for (const Case& c : {Case{false, key, true}, Case{true, key, false}, Case{false, "", false}}) {
    testing_support::TestRuntime t;
    testing_support::LogCapture log;
    Settings settings;
    settings.fail = c.fail;
    // At 60 frames a second, 0.5 s is 30 frames: after 20 nothing may have been answered, and
    // after 60 in all the answer must be in.
    settings.delaySeconds = 0.5;
    services::SimulatedConsentService service(settings);
    // Both callbacks are counted, so an answer given twice, or given as both updated and failed,
    // breaks the checks below.
    int updated = 0, failed = 0;
    service.requestConsentInfoUpdate(c.key, {[&] { ++updated; }, [&](const std::string&) { ++failed; }});
    t.frames(20);  // a third of a second
    EXPECT_EQ(updated + failed, 0);
    t.frames(40);
    EXPECT_EQ(updated, c.updated ? 1 : 0);
    EXPECT_EQ(failed, c.updated ? 0 : 1);
    // A failed request leaves the zone Unknown, although the settings hold one.
    EXPECT_EQ(service.consentZone(), c.updated ? Zone::Gdpr : Zone::Unknown);
    EXPECT_EQ(log.countContaining(key), 0);
  }
}

}  // namespace

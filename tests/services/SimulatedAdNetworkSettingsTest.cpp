/*
 * Checks how the simulated ad network's settings are read from a JSON file. A missing file is
 * accepted, a partial file changes just the settings it names, and an unusable one yields no
 * settings and an error text that names the file and the problem.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "services/SimulatedAdNetworkSettings.h"
#include "tests/support/TestRuntime.h"

namespace {

using Settings = services::SimulatedAdNetworkSettings;

TEST(SimulatedAdNetworkSettingsTest, FileSetsWhatItNamesAndRejectsWhatItCannotUse) {
  testing_support::TempDir dir;
  const std::string path = dir.file(Settings::kFileName);
  std::string error;
  ASSERT_TRUE(Settings::load(path, &error));  // no file: the defaults

  ASSERT_TRUE(engine::files::writeAtomically(
      path, R"({"fill": false, "failure_message": "Offline", "consent_zone": "ccpa", "consent_answer": "decline",
               "ad_seconds": 2, "auto_close": false})"));
  const auto settings = Settings::load(path, &error);
  ASSERT_TRUE(settings) << error;
  EXPECT_FALSE(settings->fill);
  EXPECT_EQ(settings->failureMessage, "Offline");
  EXPECT_EQ(settings->consentZone, Settings::ConsentZone::Ccpa);
  EXPECT_EQ(settings->consentAnswer, Settings::ConsentAnswer::Decline);
  EXPECT_EQ(settings->adSeconds, 2);
  EXPECT_FALSE(settings->autoClose);
  // The file leaves load_seconds out; comparing with a fresh Settings keeps the test valid if the
  // default changes.
  EXPECT_EQ(settings->loadSeconds, Settings{}.loadSeconds);

  struct Case {
    const char* text;
    const char* message;
  };
  // A misspelt name such as "fil" is an error, not ignored. "[1]" is valid JSON and "{" is not,
  // yet both get the same message.
  const Case cases[] = {
      {R"({"fill": "no"})", "\"fill\" must be true or false"},
      {R"({"ad_seconds": -1})", "\"ad_seconds\" must be a number of seconds from 0 to 3600"},
      {R"({"consent_zone": "eu"})", "\"consent_zone\" must be \"none\", \"gdpr\" or \"ccpa\""},
      {R"({"fil": true})", "\"fil\" must be one of the known settings"},
      {"[1]", "is not a JSON object"},
      {"{", "is not a JSON object"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::files::writeAtomically(path, c.text));
    error.clear();
    EXPECT_FALSE(Settings::load(path, &error)) << c.text;
    // rfind with position 0 matches only at the start, so this requires the path as a prefix.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace

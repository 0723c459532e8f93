/*
 * Exercises the remote config service from its source, a JSON file or a web address, to the values
 * its getters return. A test writes the source, fetches, activates, and then reads; fetched values
 * stay out of sight until activated, and a cache file in the data folder carries them to later
 * instances. Defaults fill in for keys that are absent or of an unusable type. Since the cache
 * also decides whether a fetch reads the source again, tests that loop over cases remove it or
 * expect its effect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "services/CurlHttpClient.h"
#include "services/LocalConfigServer.h"
#include "services/LocalRemoteConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using Service = services::IRemoteConfigService;

// Each test gets its own runtime, whose data folder holds both the source and the cache. Tests
// build the service themselves, because several need a second instance on the same folder to stand
// for a later start.
class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  // Being offline makes a fetch fail even with a good source, as one of the failure cases below
  // shows, so the tests begin online.
  void SetUp() override { t.runtime().application().setOffline(false); }
  void writeSource(const std::string& text) {
    ASSERT_TRUE(engine::files::writeAtomically(t.dataDir() + "/remote_config.json", text));
  }
  // Fetches and waits for the outcome.
  Service::FetchOutcome fetch(services::LocalRemoteConfig& config, int cacheAge = 1800) {
    // Runs up to 600 frames with a pause of 1 ms after each that brought no answer, which gives a
    // real transfer time to finish. If none arrives, the expectation fails and Cancelled is
    // returned, so the caller gets a value that differs from the one it expects.
    std::optional<Service::FetchOutcome> outcome;
    config.fetch(cacheAge, [&](Service::FetchOutcome o) { outcome = o; });
    EXPECT_FALSE(outcome);  // completions come on a later frame
    for (int i = 0; i < 600 && !outcome; ++i) {
      t.frames(1);
      if (!outcome) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(outcome);
    return outcome.value_or(Service::FetchOutcome::Cancelled);
  }
  void activate(services::LocalRemoteConfig& config) {
    // One frame must be enough here: activation works on values already fetched, so nothing is
    // waited for.
    bool done = false;
    config.activate([&] { done = true; });
    t.frames(1);
    EXPECT_TRUE(done);
  }
  testing_support::TestRuntime t;
  // A member rather than a local so that a case's arrange step can set it before the service is
  // built. Empty means the service's own file in the data folder.
  std::string source;
  const std::map<std::string, Service::Value> defaults = {
      {"open_app_interstitial_enabled", true}, {"name", std::string("default")}, {"count", std::int64_t{3}}};
};

TEST_F(LocalRemoteConfigTest, FetchedValuesShowOnlyAfterActivationAndStayForLaterStarts) {
  writeSource(R"({"open_app_interstitial_enabled": false, "name": "remote", "extra": {"a": 1}})");
  {
    // The block ends this instance before the next one is built, so what the later one knows can
    // come only from the data folder.
    services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
    config.setDefaults(defaults, [] {});
    EXPECT_TRUE(config.getBool("open_app_interstitial_enabled"));
    EXPECT_EQ(fetch(config), Service::FetchOutcome::Completed);
    EXPECT_EQ(config.lastFetchInfo().status, Service::LastFetchStatus::Success);
    EXPECT_EQ(config.getString("name"), "default");  // fetched, not yet active
    activate(config);
    EXPECT_FALSE(config.getBool("open_app_interstitial_enabled"));
    EXPECT_EQ(config.getString("name"), "remote");
    // An object has no plain text value, so it is returned as compact JSON, without the space the
    // source had after the colon.
    EXPECT_EQ(config.getString("extra"), R"({"a":1})");
    EXPECT_EQ(config.getLong("count"), 3);  // not remote: the default
  }
  writeSource(R"({"name": "newer"})");
  services::LocalRemoteConfig later(t.dataDir(), "", nullptr);
  later.setDefaults(defaults, [] {});
  EXPECT_EQ(later.getString("name"), "remote");  // activated in the earlier start
  EXPECT_EQ(fetch(later), Service::FetchOutcome::Completed);
  activate(later);
  EXPECT_EQ(later.getString("name"), "remote");  // younger than the cache age: not fetched again
  // A cache age of 0 makes any cached result too old, so the source is read again and "newer"
  // finally arrives.
  EXPECT_EQ(fetch(later, 0), Service::FetchOutcome::Completed);
  activate(later);
  EXPECT_EQ(later.getString("name"), "newer");
}

TEST_F(LocalRemoteConfigTest, FailedFetchesKeepTheValuesInForce) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // A source that was named but does not exist is a failure, unlike the service's own file being
  // absent, which counts as an empty config in a later test.
  const Case cases[] = {
      {"missing source given", [this] { source = t.dataDir() + "/nowhere.json"; }},
      {"not a JSON object", [this] { writeSource("[1, 2]"); }},
      {"not JSON", [this] { writeSource("{\"name\": "); }},
      {"offline",
       [this] {
         writeSource(R"({"name": "remote"})");
         t.runtime().application().setOffline(true);
       }},
  };
  for (const Case& c : cases) {
    // Source and cache both go, and the application is put back online, so no case can pass or
    // fail on what the one before it left behind.
    std::remove((t.dataDir() + "/remote_config.json").c_str());
    std::remove((t.dataDir() + "/remote_config_cache.json").c_str());
    t.runtime().application().setOffline(false);
    source.clear();
    // Must run before the service is constructed, since the first case changes the source that is
    // passed to it.
    c.arrange();
    services::LocalRemoteConfig config(t.dataDir(), source, nullptr);
    config.setDefaults(defaults, [] {});
    EXPECT_EQ(fetch(config), Service::FetchOutcome::Failed) << c.what;
    EXPECT_EQ(config.lastFetchInfo().status, Service::LastFetchStatus::Failure) << c.what;
    EXPECT_EQ(config.getString("name"), "default") << c.what;
  }
}

TEST_F(LocalRemoteConfigTest, ADamagedSourceIsReportedByName) {
  const std::string path = t.dataDir() + "/remote_config.json";
  // Well-formed brackets nested 100000 deep: code that walked them by recursion would need as many
  // stack frames, so the text has to be refused without that.
  const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string growing = "{\"a\": [";  // 300 kB that take over 1 MB once written back
  // Each "1e14," is 5 bytes, 300000 in all. Written out as 100000000000000.0 with its comma it
  // takes 18, which makes 1080000.
  for (int i = 0; i < 60000; ++i) growing += "1e14,";
  growing += "1]}";
  for (const std::string& text : {std::string("{\"name\": "), std::string("[1, 2]"), deep, growing}) {
    writeSource(text);
    testing_support::LogCapture log;
    services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
    // Only the first 20 characters go into a failure message, as two of the texts are hundreds of
    // kilobytes long.
    EXPECT_EQ(fetch(config), Service::FetchOutcome::Failed) << text.substr(0, 20);
    EXPECT_EQ(log.countContaining("Remote config: " + path + " is "), 1) << text.substr(0, 20);
    // Compared inside EXPECT_TRUE, not EXPECT_EQ, which would print both texts in full on a
    // mismatch.
    EXPECT_TRUE(engine::files::readWhole(path) == text);  // the player's file is left as it is
  }
}

// A value of another type than its default is a mistake in the source, not a value.
TEST_F(LocalRemoteConfigTest, AValueOfTheWrongTypeIsLoggedAndTheDefaultUsed) {
  writeSource(R"({"open_app_interstitial_enabled": "5", "name": 5, "count": 2.5, "extra": "x"})");
  services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
  config.setDefaults(defaults, [] {});
  // The fetch completes despite the wrong types: a value is held against its default when it is
  // read, not when it arrives.
  EXPECT_EQ(fetch(config), Service::FetchOutcome::Completed);
  activate(config);
  // Capturing starts after activation, so the warnings counted below come from the getters alone.
  testing_support::LogCapture log;
  EXPECT_TRUE(config.getBool("open_app_interstitial_enabled"));
  EXPECT_EQ(config.getString("name"), "default");
  EXPECT_EQ(config.getString("name"), "default");
  EXPECT_EQ(config.getLong("count"), 2);      // a number either way
  EXPECT_EQ(config.getString("extra"), "x");  // no default, nothing to hold it to
  EXPECT_EQ(log.countContaining("\"open_app_interstitial_enabled\" from " + t.dataDir() +
                                "/remote_config.json is a string, not a bool; the default is used"),
            1);
  EXPECT_EQ(log.countContaining("\"name\" from"), 1);  // once per key
  // One for the bool and one for "name". Reading 2.5 as the whole number 2 adds none, and neither
  // does "extra", which has no default.
  EXPECT_EQ(log.count(engine::log::Level::Warning), 2);
}

// A text that plainly says a value of the default's type is read as that value.
TEST_F(LocalRemoteConfigTest, ATextThatPlainlySaysABoolOrANumberIsReadAsOne) {
  struct Case {
    const char* source;
    bool flag;
    double count;
    int warnings;
  };
  // The bool default is true and the count default is 3, so a refused text shows as true or 3 with
  // a warning. In the fourth row the values equal the defaults, and only the count of 0 warnings
  // proves that the texts were accepted. Letter case is ignored for "False", but a leading space,
  // trailing words, "nan" and a bool of "2" are all refused.
  const Case cases[] = {
      {R"({"open_app_interstitial_enabled": "0", "count": "7"})", false, 7, 0},
      {R"({"open_app_interstitial_enabled": "1", "count": "-2.5"})", true, -2.5, 0},
      {R"({"open_app_interstitial_enabled": "False", "count": "1e3"})", false, 1000, 0},
      {R"({"open_app_interstitial_enabled": "true", "count": "3"})", true, 3, 0},
      // Anything else is not guessed at: the default, with a warning each.
      {R"({"open_app_interstitial_enabled": "no", "count": " 7"})", true, 3, 2},
      {R"({"open_app_interstitial_enabled": "", "count": "7 cars"})", true, 3, 2},
      {R"({"open_app_interstitial_enabled": "2", "count": "nan"})", true, 3, 2},
  };
  for (const Case& c : cases) {
    writeSource(c.source);
    // The default cache age would otherwise let the fetch succeed on the previous case's values
    // without reading the new source.
    std::remove((t.dataDir() + "/" + services::LocalRemoteConfig::kCacheFileName).c_str());  // fetch anew
    services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
    config.setDefaults(defaults, [] {});
    ASSERT_EQ(fetch(config), Service::FetchOutcome::Completed);
    activate(config);
    testing_support::LogCapture log;
    EXPECT_EQ(config.getBool("open_app_interstitial_enabled"), c.flag) << c.source;
    EXPECT_EQ(config.getDouble("count"), c.count) << c.source;
    EXPECT_EQ(log.count(engine::log::Level::Warning), c.warnings) << c.source;
  }
}

// With no source named and no file in the data folder, the fetch still completes, and the defaults
// stay in force.
TEST_F(LocalRemoteConfigTest, NoFileOfItsOwnMeansNothingIsConfigured) {
  services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
  config.setDefaults(defaults, [] {});
  EXPECT_EQ(fetch(config), Service::FetchOutcome::Completed);
  activate(config);
  EXPECT_EQ(config.getString("name"), "default");
}

TEST_F(LocalRemoteConfigTest, DamagedCacheIsSetAside) {
  ASSERT_TRUE(engine::files::writeAtomically(t.dataDir() + "/remote_config_cache.json", "{torn"));
  services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
  config.setDefaults(defaults, [] {});
  // By the time a first value has been read, the torn cache must be out of the way; the default
  // shows that nothing was taken from it.
  EXPECT_EQ(config.getString("name"), "default");
  EXPECT_FALSE(engine::files::exists(t.dataDir() + "/remote_config_cache.json"));
  std::vector<std::string> aside;  // beside it, as it was
  for (const auto& entry : std::filesystem::directory_iterator(t.dataDir())) {
    const std::string name = entry.path().filename().string();
    // Matches only names that begin with the cache's own name, so other files in the data folder
    // are not counted.
    if (name.rfind("remote_config_cache.json.damaged-", 0) == 0) aside.push_back(entry.path().string());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(engine::files::readWhole(aside[0]).value_or(""), "{torn");
}

TEST_F(LocalRemoteConfigTest, ValuesConvertToTheTypeAskedFor) {
  writeSource(R"({"t": "true", "one": "1", "word": "maybe", "n": 42, "real": 2.5, "big": 1e300, "numtext": "17",
                  "flag": true, "neg": -3})");
  // No defaults are set here, so there is no type to hold a value to and each getter converts as
  // far as it can.
  services::LocalRemoteConfig config(t.dataDir(), "", nullptr);
  EXPECT_EQ(fetch(config), Service::FetchOutcome::Completed);
  activate(config);
  struct Case {
    const char* key;
    std::string text;
    std::int64_t whole;
    double real;
    bool flag;
  };
  // Text counts as true only when it reads as a true bool, so "17" gives 17 but false, while any
  // number other than 0 is true, -3 included. The text "true" is 0 as a number, yet the JSON true
  // is 1. Fractions are cut, 2.5 to 2, and 1e300 does not fit 64 bits, so its whole number is 0.
  const Case cases[] = {
      {"t", "true", 0, 0, true},        {"one", "1", 1, 1, true},      {"word", "maybe", 0, 0, false},
      {"n", "42", 42, 42, true},        {"real", "2.5", 2, 2.5, true}, {"big", "1e+300", 0, 1e300, true},
      {"numtext", "17", 17, 17, false}, {"flag", "true", 1, 1, true},  {"neg", "-3", -3, -3, true},
      {"missing", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config.getString(c.key), c.text) << c.key;
    EXPECT_EQ(config.getLong(c.key), c.whole) << c.key;
    EXPECT_DOUBLE_EQ(config.getDouble(c.key), c.real) << c.key;
    EXPECT_EQ(config.getBool(c.key), c.flag) << c.key;
  }
}

TEST_F(LocalRemoteConfigTest, FetchesFromAWebAddress) {
  // A server inside the test plays the web, so the real HTTP client is used without leaving the
  // machine. The reply is set before the fetch that asks for it.
  services::LocalConfigServer server;
  ASSERT_TRUE(server.start());
  server.setReply(R"({"name": "from the web"})");
  auto http = std::make_shared<services::CurlHttpClient>();
  // The one test that passes an HTTP client; those that read files pass null.
  services::LocalRemoteConfig config(t.dataDir(), server.baseUrl() + services::LocalConfigServer::kPath, http);
  EXPECT_EQ(fetch(config), Service::FetchOutcome::Completed);
  activate(config);
  EXPECT_EQ(config.getString("name"), "from the web");
}

}  // namespace

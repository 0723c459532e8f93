/*
 * Runs RemoteConfigManager, and in the last test CloudServicesManager, against a LocalRemoteConfig
 * on a headless runtime. The fixture adds the Logger, and install() puts a service in the
 * ServiceLocator for as long as its scope lasts. Answers arrive while frames run, so a test starts
 * a request, advances frames and only then reads the result, the values and the captured log. A
 * fetched value takes effect only after a separate activation step.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/common/Logger.h"
#include "game/launch/CloudServicesManager.h"
#include "game/launch/RemoteConfigManager.h"
#include "services/LocalRemoteConfig.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using Service = services::IRemoteConfigService;

// The components are added by hand: Singleton's Instance stays unusable for a class
// once one of its components was destroyed, which every test's end does.
class RemoteConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.runtime().application().setOffline(false);
    t.world().createObject("Logger").addComponent<Logger>();
  }
  void install(std::shared_ptr<Service> service) {
    services::Services installed;
    installed.remoteConfig = std::move(service);
    scope.emplace(std::move(installed));
  }
  // Ends the scope while the runtime and the log capture still exist; as fixture members they go
  // only after TearDown.
  void TearDown() override { scope.reset(); }

  testing_support::TestRuntime t;
  testing_support::LogCapture log;
  std::optional<services::ServiceLocator::Scope> scope;
};

TEST_F(RemoteConfigManagerTest, DefaultsAnswerBeforeAnyFetch) {
  RemoteConfigManager& remote = t.world().createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
  // The first pass runs with no service installed, the second with one that was given the
  // manager's own defaults. No frame runs in either, so both must give the same answers.
  for (bool withService : {false, true}) {
    if (withService) {
      auto local = std::make_shared<services::LocalRemoteConfig>(t.dataDir(), "", nullptr);
      local->setDefaults(remote.Defaults(), [] {});
      install(local);
    }
    EXPECT_TRUE(remote.GetValueBool("open_app_interstitial_enabled"));
    EXPECT_EQ(remote.GetValueString("url_privacy_policy"), RemoteConfigManager::kPrivacyPolicyUrl);
    EXPECT_EQ(
        remote.GetValueString("ad_providers_settings"),
        R"({"providers":[{"name":"admob","placements":["banner","interstitial","rewarded"]}],"order":["admob"]})");
    EXPECT_FALSE(remote.Fetched());
  }
}

TEST_F(RemoteConfigManagerTest, FetchThenActivation) {
  // The file says false where the default is true, so the value read later shows which of the two
  // is in force.
  ASSERT_TRUE(engine::files::writeAtomically(t.dataDir() + "/remote_config.json",
                                             R"({"open_app_interstitial_enabled": false})"));
  install(std::make_shared<services::LocalRemoteConfig>(t.dataDir(), "", nullptr));
  RemoteConfigManager& remote = t.world().createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
  // Empty until the callback runs, so the check below fails both on a false answer and on none.
  std::optional<bool> result;
  remote.Initialize([&](bool fetched) { result = fetched; });
  t.frames(2);
  ASSERT_EQ(result, true);
  EXPECT_EQ(log.countContaining("SKVL: RemoteConfigManager - Fetch Completed"), 1);
  EXPECT_TRUE(remote.GetValueBool("open_app_interstitial_enabled"));  // fetched, not active yet
  remote.UpdateRemoteConfigStatusInfo();
  // The activation is answered through the queue too: still false right after the call, true one
  // frame later.
  EXPECT_FALSE(remote.Fetched());
  t.frames(1);
  EXPECT_TRUE(remote.Fetched());
  EXPECT_FALSE(remote.GetValueBool("open_app_interstitial_enabled"));
  EXPECT_EQ(log.countContaining("Remote data loaded and ready"), 1);
}

TEST_F(RemoteConfigManagerTest, FailedFetchAndStatusLines) {
  // Names a file that was never written, which makes the fetch fail.
  install(std::make_shared<services::LocalRemoteConfig>(t.dataDir(), t.dataDir() + "/missing.json", nullptr));
  RemoteConfigManager& remote = t.world().createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
  std::optional<bool> result;
  remote.Initialize([&](bool fetched) { result = fetched; });
  t.frames(2);
  EXPECT_EQ(result, false);
  EXPECT_EQ(log.countContaining("SKVL: RemoteConfigManager - Fetch Faulted"), 1);
  remote.UpdateRemoteConfigStatusInfo();
  EXPECT_EQ(log.countContaining("Fetch failed for unknown reason"), 1);
}

TEST_F(RemoteConfigManagerTest, UnavailableServiceAnswersFalseOnceWithoutFetching) {
  struct Unavailable : services::LocalRemoteConfig {
    using LocalRemoteConfig::LocalRemoteConfig;
    int fetches = 0;
    // Posts the answer instead of calling done at once, so the caller gets it from the main
    // thread's queue, after its own call has returned.
    void checkDependencies(std::function<void(DependencyStatus)> done) override {
      engine::mainThread().post([done] { done(DependencyStatus::UnavailableOther); });
    }
    void fetch(int age, std::function<void(FetchOutcome)> done) override {
      ++fetches;
      LocalRemoteConfig::fetch(age, std::move(done));
    }
  };
  // Held by its concrete type as well, so the test can still read the fetch count after installing
  // it.
  auto service = std::make_shared<Unavailable>(t.dataDir(), "", nullptr);
  install(service);
  CloudServicesManager& cloud = t.world().createObject("CloudServicesManager").addComponent<CloudServicesManager>();
  int calls = 0;
  // Starts as true, so that a false at the end can only come from the callback.
  bool last = true;
  cloud.Initialize([&](bool result) {
    ++calls;
    last = result;
  });
  // More frames than the one posted answer needs: a second callback or a late fetch would show up
  // in the counts.
  t.frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(last);
  EXPECT_EQ(service->fetches, 0);
  EXPECT_EQ(cloud.dependencyStatus, Service::DependencyStatus::UnavailableOther);
}

}  // namespace

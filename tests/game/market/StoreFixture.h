#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "game/market/Store.h"
#include "tests/support/TestRuntime.h"

namespace market_test {

constexpr float kOwnedCarQuantity = 1.0f;
constexpr ePlayerCarType kOwnedCar = ePlayerCarType::CarFalcon;

// The price of car type n is 1000 x (n + 1); every upgrade line costs 200, 400, 600.
std::int32_t carPrice(ePlayerCarType car);

// Fills a store as the content does: the coins, fourteen cars (the Falcon owned) and
// their 42 upgrade lines.
void configureFullStore(Market::Store& store, float coins);

// Builds a store inside a template, so its creation hooks run once it is configured.
template <class T = Market::Store, class... Args>
T* instantiateStore(const std::function<void(T&)>& configure, Args... args) {
  const auto recipe = engine::makeTemplate("Store", [&](engine::GameObject& root) {
    T& store = root.template addComponent<T>(args...);
    configure(store);
  });
  return engine::world().instantiate(*recipe).template getComponent<T>();
}

// A headless runtime with a logger, the platform log captured, and helpers to start
// and restart a full store on the runtime's data directory.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest();
  ~StoreTest() override;

  Market::Store* start(float coins = 100.0f);
  // The program ends and starts again: the store goes, a new one reads the file.
  Market::Store* restart(float coins = 100.0f);
  void stop();

  std::string progressPath() const { return runtime_.dataDir() + "/progress.json"; }
  void writeProgress(std::string_view text) const;
  std::string readProgress() const;
  // Files next to the progress file that a damaged one was moved to.
  std::vector<std::string> asideFiles() const;

  bool logged(std::string_view fragment) const;
  int loggedCount(std::string_view fragment) const;
  void clearLog() { lines_.clear(); }

  testing_support::TestRuntime runtime_;

 private:
  std::vector<std::string> lines_;
  int sink_ = 0;
};

}  // namespace market_test

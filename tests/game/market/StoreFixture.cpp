/*
 * Fills a market store with known prices and counts and runs it inside a test runtime, so that a
 * test can start, stop and restart it over one progress file. start builds the store through
 * configureFullStore, and restart stops the old one first. The log sink set up by the constructor
 * collects lines in lines_, which logged and loggedCount search until clearLog empties it.
 */
#include "tests/game/market/StoreFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "game/common/Logger.h"

namespace market_test {

std::int32_t carPrice(ePlayerCarType car) { return 1000 * (static_cast<std::int32_t>(car) + 1); }

void configureFullStore(Market::Store& store, float coins) {
  store.m_filePath = "progress.json";
  store.m_key = "test-key";
  store.m_currencies.push_back(std::make_unique<Market::Currency>("coin", coins, "Coins"));
  for (int n = 0; n < static_cast<int>(ePlayerCarType::MaxCars); ++n) {
    const auto car = static_cast<ePlayerCarType>(n);
    auto ticket = std::make_unique<Market::TicketCar>(car);
    ticket->setPrice(carPrice(car));
    // Only kOwnedCar starts with a quantity. Loading adds the stored quantity to the configured
    // one, so after a save and a restart this car counts 2.
    ticket->setQuantity(car == kOwnedCar ? kOwnedCarQuantity : 0.0f);
    store.m_cars.push_back(std::move(ticket));
    for (const eUpgradeType kind : {eUpgradeType::Engine, eUpgradeType::Handling, eUpgradeType::Brake}) {
      auto upgrade = std::make_unique<Market::TicketCarUpgrade>(car, kind, 0);
      upgrade->setPrices({200, 400, 600});
      upgrade->setQuantity(0.0f);
      store.m_upgrades.push_back(std::move(upgrade));
    }
  }
}

StoreTest::StoreTest() {
  engine::log::setStandardErrorEnabled(false);
  // The sink captures this, so the destructor has to remove it before lines_ is destroyed.
  sink_ = engine::log::addSink([this](engine::log::Level, std::string_view line) { lines_.emplace_back(line); });
  runtime_.world().createObject("Logger").addComponent<Logger>();
}

StoreTest::~StoreTest() {
  engine::log::removeSink(sink_);
  engine::log::setStandardErrorEnabled(true);
}

Market::Store* StoreTest::start(float coins) {
  return instantiateStore<Market::Store>([coins](Market::Store& store) { configureFullStore(store, coins); });
}

void StoreTest::stop() {
  if (Market::Store* store = Market::Store::Instance()) runtime_.world().destroy(store->gameObject());
  // A frame runs before restart builds the next store, because a second store that meets a living
  // one removes itself.
  runtime_.frames(1);
}

Market::Store* StoreTest::restart(float coins) {
  stop();
  return start(coins);
}

void StoreTest::writeProgress(std::string_view text) const {
  // Binary mode writes the bytes exactly as given, and trunc drops whatever an earlier save left.
  std::ofstream out(progressPath(), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string StoreTest::readProgress() const {
  std::ifstream in(progressPath(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> StoreTest::asideFiles() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(runtime_.dataDir())) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 can match only at the start of the name, so this is a prefix test.
    if (name.rfind("progress.json.damaged-", 0) == 0) found.push_back(entry.path().string());
  }
  return found;
}

bool StoreTest::logged(std::string_view fragment) const { return loggedCount(fragment) > 0; }

int StoreTest::loggedCount(std::string_view fragment) const {
  int count = 0;
  for (const std::string& line : lines_) count += line.find(fragment) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace market_test

// Saving and reading the full progress file: one currency, 42 upgrade lines, 14 cars.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/market/DateTimeText.h"
#include "game/market/ProgressFile.h"
#include "game/market/Store.h"

namespace {

// A runtime on a fresh data directory with a store configured like the game's, with
// some progress so that the file holds more than defaults.
class FullStore {
 public:
  FullStore() : dir_(makeDirectory()), runtime_(options(dir_)) {
    engine::log::setStandardErrorEnabled(false);  // reading logs a line per ticket
    const auto recipe = engine::makeTemplate("Store", [](engine::GameObject& root) {
      auto& store = root.addComponent<Market::Store>();
      store.m_filePath = "progress.json";
      store.m_key = "bench";
      store.m_currencies.push_back(std::make_unique<Market::Currency>("coin", 123456.0f, "Coins"));
      for (int n = 0; n < static_cast<int>(ePlayerCarType::MaxCars); ++n) {
        const auto car = static_cast<ePlayerCarType>(n);
        auto ticket = std::make_unique<Market::TicketCar>(car);
        ticket->setPrice(1000 * (n + 1));
        ticket->setQuantity(n % 3 == 0 ? 1.0f : 0.0f);
        store.m_cars.push_back(std::move(ticket));
        for (const eUpgradeType kind : {eUpgradeType::Engine, eUpgradeType::Handling, eUpgradeType::Brake}) {
          auto upgrade = std::make_unique<Market::TicketCarUpgrade>(car, kind, n % 4);
          upgrade->setPrices({100, 200, 300});
          upgrade->setQuantity(static_cast<float>(n % 4));
          store.m_upgrades.push_back(std::move(upgrade));
        }
      }
    });
    store_ = runtime_.world().instantiate(*recipe).getComponent<Market::Store>();
  }
  ~FullStore() {
    runtime_.world().clear();
    std::filesystem::remove_all(dir_);
    engine::log::setStandardErrorEnabled(true);
  }

  Market::Store& store() { return *store_; }

  std::vector<Market::Currency*> currencies() const {
    std::vector<Market::Currency*> list;
    for (const auto& currency : store_->m_currencies) list.push_back(currency.get());
    return list;
  }
  std::vector<Market::Ticket*> tickets() const {
    std::vector<Market::Ticket*> list;
    for (const auto& upgrade : store_->m_upgrades) list.push_back(upgrade.get());
    for (const auto& car : store_->m_cars) list.push_back(car.get());
    return list;
  }

 private:
  static std::string makeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  static engine::Runtime::Options options(const std::string& dir) {
    engine::Runtime::Options result;
    result.dataDir = dir;
    return result;
  }

  std::string dir_;
  engine::Runtime runtime_;
  Market::Store* store_ = nullptr;
};

// The text alone, without the disk.
void BM_ComposeProgress(benchmark::State& state) {
  FullStore full;
  const auto currencies = full.currencies();
  const auto tickets = full.tickets();
  const auto date = Market::DateTimeText::Now();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = Market::ProgressFile::Compose("bench", date, currencies, tickets);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ComposeProgress);

// Parsing and checking the text alone.
void BM_ParseAndCheckProgress(benchmark::State& state) {
  FullStore full;
  const auto currencies = full.currencies();
  const auto tickets = full.tickets();
  const std::string text = Market::ProgressFile::Compose("bench", Market::DateTimeText::Now(), currencies, tickets);
  for (auto _ : state) {
    nlohmann::ordered_json document;
    std::string problem = Market::ProgressFile::Parse(text, document);
    if (problem.empty()) problem = Market::ProgressFile::Check(document, "bench", currencies, tickets);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_ParseAndCheckProgress);

// A whole save: the text, a temporary file flushed to the disk, the rename, the
// directory sync.
void BM_StoreSave(benchmark::State& state) {
  FullStore full;
  for (auto _ : state) full.store().Save();
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

// A whole read: finding the file, reading, parsing, checking and applying it.
void BM_StoreRead(benchmark::State& state) {
  FullStore full;
  full.store().Save();
  for (auto _ : state) full.store().Read();
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Turns store.json into a configured Market::Store. loadStore reads and checks the file into a
 * Loaded, which belongs to no world object, and addStore moves the contents into a new component
 * only after that succeeds. checkStoreData runs the same load and drops the result, so both apply
 * identical rules. The checks go past types and ranges: a plain progress file name, unique
 * currency ids, a fixed first currency, each car listed once and at least one owned.
 */
#include "content/StoreContent.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "game/common/GameEnums.h"

namespace content {

namespace {
// Below the std::int32_t maximum of 2147483647, so the casts of checked prices further down lose
// nothing.
constexpr std::int64_t kMaxPrice = 100000000;
constexpr double kMaxStartingStock = 1e9;
constexpr int kCarCount = static_cast<int>(ePlayerCarType::MaxCars);

struct UpgradeKind {
  const char* key;
  eUpgradeType type;
  const char* name;
};
constexpr std::array<UpgradeKind, 3> kUpgradeKinds{{
    {"engine", eUpgradeType::Engine, "Engine"},
    {"handling", eUpgradeType::Handling, "Handling"},
    {"brake", eUpgradeType::Brake, "Brake"},
}};

// The progress file is joined to a directory: a bare file name, nothing that climbs out.
std::string progressFileName(const DataNode& root) {
  const std::string name = root.getString("progressFile", 1, 255);
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..") {
    root.member("progressFile").fail("expected a plain file name, got \"" + name + "\"");
  }
  return name;
}

// Staging area for one load: a throw part way frees what was gathered and leaves no half-filled
// store.
struct Loaded {
  std::string filePath;
  std::string key;
  std::vector<std::unique_ptr<Market::Currency>> currencies;
  std::vector<std::unique_ptr<Market::TicketCar>> cars;
  std::vector<std::unique_ptr<Market::TicketCarUpgrade>> upgrades;
};

void loadCurrencies(const DataNode& root, Loaded& loaded) {
  std::set<std::string> ids;
  for (const DataNode& entry : root.getArray("currencies", 1, 16)) {
    std::string id = entry.getString("id", 1, 64);
    // The list is empty only until the first entry is stored, so this tests the first position
    // alone.
    if (loaded.currencies.empty() && id != "coin")
      entry.fail("the first currency must be \"coin\", got \"" + id + "\"");
    if (!ids.insert(id).second) entry.fail("the currency \"" + id + "\" appears twice");
    const auto stock = static_cast<float>(entry.getFloat("stock", 0.0, kMaxStartingStock));
    loaded.currencies.push_back(std::make_unique<Market::Currency>(std::move(id), stock, entry.getString("name")));
  }
}

void loadCars(const DataNode& root, Loaded& loaded) {
  std::set<std::int64_t> seen;
  bool anyOwned = false;
  // Count, range and the duplicate test together make the list complete: kCarCount entries with
  // distinct numbers from 0 to kCarCount - 1 leave no car out. The entries may come in any order,
  // and loaded.cars keeps that order.
  const std::vector<DataNode> cars = root.getArray("cars", kCarCount, kCarCount);
  for (const DataNode& entry : cars) {
    const std::int64_t number = entry.getInt("car", 0, kCarCount - 1);
    if (!seen.insert(number).second) entry.fail("the car " + std::to_string(number) + " appears twice");
    const auto type = static_cast<ePlayerCarType>(number);
    const std::string name = entry.getString("name", 1, 64);

    auto car = std::make_unique<Market::TicketCar>(type);
    car->setName(name);
    car->setPrice(static_cast<std::int32_t>(entry.getInt("price", 0, kMaxPrice)));
    const bool owned = entry.getBool("owned");
    // Ownership is held as a quantity: 1 for owned, 0 for not.
    car->setQuantity(owned ? 1.0f : 0.0f);
    anyOwned = anyOwned || owned;

    const DataNode upgrades = entry.getObject("upgrades");
    for (const UpgradeKind& kind : kUpgradeKinds) {
      std::array<std::int32_t, 3> prices{};
      // Exactly three prices are demanded, so the loop below may index levels without a further
      // check.
      const std::vector<DataNode> levels = upgrades.getArray(kind.key, prices.size(), prices.size());
      for (std::size_t level = 0; level < prices.size(); ++level) {
        prices[level] = static_cast<std::int32_t>(levels[level].asInt(0, kMaxPrice));
      }
      auto upgrade = std::make_unique<Market::TicketCarUpgrade>(type, kind.type, 0);
      upgrade->setName(name + " " + kind.name);
      upgrade->setPrices(prices);
      upgrade->setQuantity(0.0f);
      loaded.upgrades.push_back(std::move(upgrade));
    }
    loaded.cars.push_back(std::move(car));
  }
  // The car selection screen offers only owned cars for play.
  if (!anyOwned) root.member("cars").fail("no car is owned from the start");
}
}  // namespace

std::string progressFileName(const std::string& dataDirectory) {
  // The temporary DataFile lives to the end of the full expression, so the root reference stays
  // valid throughout the call.
  return progressFileName(DataFile::load(kStoreDataFile, dataDirectory).root());
}

namespace {
Loaded loadStore(const std::string& dataDirectory) {
  const DataFile file = DataFile::load(kStoreDataFile, dataDirectory);
  const DataNode& root = file.root();
  Loaded loaded;
  loaded.filePath = progressFileName(root);
  loaded.key = root.getString("checkValue", 1, 256);
  loadCurrencies(root, loaded);
  loadCars(root, loaded);
  return loaded;
}
}  // namespace

void checkStoreData(const std::string& dataDirectory) { loadStore(dataDirectory); }

Market::Store& addStore(engine::GameObject& holder, const std::string& dataDirectory) {
  // Load first: if it throws, holder has not yet been given a store.
  Loaded loaded = loadStore(dataDirectory);
  auto& store = holder.addComponent<Market::Store>();
  store.m_filePath = std::move(loaded.filePath);
  store.m_key = std::move(loaded.key);
  store.m_currencies = std::move(loaded.currencies);
  store.m_cars = std::move(loaded.cars);
  store.m_upgrades = std::move(loaded.upgrades);
  return store;
}

}  // namespace content

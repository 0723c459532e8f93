/*
 * Builds the game's store from its JSON data and checks both the shipped file and damaged copies
 * of it. A store is added to an object while a template is instantiated, and the tests look at the
 * component that results or at the error text. The shipped data must hold all cars and upgrades at
 * prices that rise along the selection order. The damaged copies each carry one change and must
 * leave no store behind.
 */
#include "content/StoreContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "tests/support/TestRuntime.h"

using Json = nlohmann::ordered_json;
using Market::Store;

namespace {

// The order in which prices must rise; the first entry is the car owned from the start. A car
// added to the data needs a place here too, or its ticket goes unchecked.
constexpr ePlayerCarType kSelectionOrder[] = {
    ePlayerCarType::CarFalcon,  ePlayerCarType::CarPontiac,   ePlayerCarType::CarHummer, ePlayerCarType::CarShelby,
    ePlayerCarType::CarTruck,   ePlayerCarType::CarF100,      ePlayerCarType::CarMercedes, ePlayerCarType::CarNascar,
    ePlayerCarType::CarMcLaren, ePlayerCarType::CarCharger,   ePlayerCarType::CarAventador, ePlayerCarType::CarBugatti,
    ePlayerCarType::CarPorsche, ePlayerCarType::CarF1,
};

class StoreContentTest : public ::testing::Test {
 protected:
  // The switch is not part of the fixture's own state, so the destructor has to turn it back on
  // for the tests that follow.
  StoreContentTest() { engine::log::setStandardErrorEnabled(false); }
  ~StoreContentTest() override { engine::log::setStandardErrorEnabled(true); }

  // Adds the store inside a template build, as a scene does; none when it threw.
  Store* build(const std::string& dataDirectory, std::string* error = nullptr) {
    // Set from inside the callback to reach the object that received the store. It is read after
    // instantiate, when the callback has run.
    engine::GameObject* holder = nullptr;
    const auto recipe = engine::makeTemplate("Store", [&](engine::GameObject& root) {
      holder = &root;
      try {
        // The error is caught inside the callback, so instantiation completes and the holder can
        // still be examined.
        content::addStore(root, dataDirectory);
      } catch (const content::DataFileError& fault) {
        if (error) *error = fault.what();
      }
    });
    runtime_.world().instantiate(*recipe);
    // Looking the component up, rather than noting whether addStore threw, also exposes a store
    // that was added before the error.
    return holder->getComponent<Store>();
  }

  testing_support::TestRuntime runtime_;
};

}  // namespace

TEST_F(StoreContentTest, TheShippedDataMakeACompleteStoreWorthPlayingFor) {
  Store* store = build(content::DataFile::defaultDirectory());
  ASSERT_NE(store, nullptr);
  // The store must also be the one that the rest of the game reaches through Instance.
  ASSERT_EQ(Store::Instance(), store);
  EXPECT_TRUE(store->Initialized());
  EXPECT_FALSE(store->FilePath().empty());
  EXPECT_FALSE(store->Key().empty());
  ASSERT_NE(store->FindCoin(), nullptr);
  EXPECT_EQ(store->m_currencies.front()->Id(), "coin");
  EXPECT_EQ(store->m_cars.size(), 14u);
  // 14 cars with three upgrade kinds each make 42 tickets.
  EXPECT_EQ(store->m_upgrades.size(), 42u);

  // The car the selection screen shows first is owned; the others cost more and more.
  std::int32_t previousPrice = -1;
  // The check is strict and previousPrice starts at -1, so the first car may cost 0 while two
  // equal prices in a row fail.
  for (const ePlayerCarType car : kSelectionOrder) {
    const Market::TicketCar* ticket = store->FindCarTicket(car);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->Id(), Market::TicketCar::IdFor(car));
    EXPECT_EQ(ticket->IsBought(), car == kSelectionOrder[0]) << ticket->Id();
    EXPECT_GT(ticket->getPrice(), previousPrice) << ticket->Id();
    previousPrice = ticket->getPrice();
    for (const eUpgradeType kind : {eUpgradeType::Engine, eUpgradeType::Handling, eUpgradeType::Brake}) {
      const Market::TicketCarUpgrade* upgrade = store->FindUpgradeTicket(car, kind);
      ASSERT_NE(upgrade, nullptr);
      EXPECT_EQ(upgrade->Id(), Market::TicketCarUpgrade::IdFor(car, kind));
      EXPECT_EQ(upgrade->upgradeLevel(), 0);
      EXPECT_FALSE(upgrade->IsBought()) << upgrade->Id();
      // An upgrade has three prices, one per level, and each level must cost more than the one
      // before.
      EXPECT_LT(upgrade->prices()[0], upgrade->prices()[1]) << upgrade->Id();
      EXPECT_LT(upgrade->prices()[1], upgrade->prices()[2]) << upgrade->Id();
    }
  }
  // A run pays a few hundred to a few thousand coins: the last car takes a hundred good runs.
  EXPECT_GE(previousPrice, 100 * 3000);
  // The starting coins must not cover the second car, so nobody can buy a car before playing.
  EXPECT_LT(store->Coins(), static_cast<float>(store->FindCarTicket(kSelectionOrder[1])->getPrice()));

  store->Save();
  // FilePath is relative to the runtime's data directory, so the two are joined to find the saved
  // file.
  EXPECT_TRUE(std::ifstream(runtime_.dataDir() + "/" + store->FilePath()).good());
}

TEST_F(StoreContentTest, AFaultyDataFileStopsWithOneMessageAndAddsNoStore) {
  std::ifstream shippedFile(content::DataFile::defaultDirectory() + "/store.json");
  // The cases start from the shipped data, so everything apart from the one change is valid and
  // the message can only come from that change.
  const Json shipped = Json::parse(shippedFile);
  struct Case {
    std::function<void(Json&)> change;
    std::string message;  // after "<path>: "
  };
  // The changes rely on the layout of the shipped file. Setting the second car's number to 0, for
  // example, repeats the number of the first, and the fault is reported at the later entry,
  // cars[1].
  const Case cases[] = {
      {[](Json& d) { d["cars"].erase(13); }, "cars: expected an array of 14, got 13 elements"},
      {[](Json& d) { d["cars"][1]["car"] = 0; }, "cars[1]: the car 0 appears twice"},
      {[](Json& d) { d["cars"][3]["price"] = "abc"; },
       R"(cars[3].price: expected an integer in 0..100000000, got "abc")"},
      {[](Json& d) { d["cars"][2]["car"] = 14; }, "cars[2].car: expected an integer in 0..13, got 14"},
      {[](Json& d) { d["cars"][0]["upgrades"]["brake"].erase(2); },
       "cars[0].upgrades.brake: expected an array of 3, got 2 elements"},
      {[](Json& d) { d["cars"][5]["upgrades"].erase("handling"); }, "cars[5].upgrades.handling: missing"},
      {[](Json& d) {
         for (auto& car : d["cars"]) car["owned"] = false;
       },
       "cars: no car is owned from the start"},
      {[](Json& d) { d["progressFile"] = "../progress.json"; },
       R"(progressFile: expected a plain file name, got "../progress.json")"},
      {[](Json& d) { d["progressFile"] = ""; }, R"(progressFile: expected a string of 1 to 255 characters, got "")"},
      {[](Json& d) { d.erase("checkValue"); }, "checkValue: missing"},
      {[](Json& d) { d["currencies"][0]["id"] = "gem"; }, R"(currencies[0]: the first currency must be "coin", got "gem")"},
      {[](Json& d) { d["currencies"][0]["stock"] = -1; }, "currencies[0].stock: expected a number in 0.0..1000000000.0, got -1"},
  };
  testing_support::TempDir data;
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the changes from adding up.
    Json faulty = shipped;
    c.change(faulty);
    std::ofstream(data.file("store.json")) << faulty.dump(2);
    std::string error;
    // All cases share one world, but build looks only at its own new object, so earlier cases
    // don't affect the result.
    EXPECT_EQ(build(data.path(), &error), nullptr) << c.message;
    EXPECT_EQ(error, data.file("store.json") + ": " + c.message);
  }
}

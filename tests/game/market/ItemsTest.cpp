/*
 * Checks the market's records without a store: their identifiers, their equality, the JSON nodes
 * they write with Node() and take back with Parse(), and the price of the next upgrade level. Node
 * values are strings even for numbers and flags, and the StoredValue test covers that text form
 * directly. Parse() merges into a record that already has values: a ticket's stored quantity is
 * added to its count, while a currency's stock, a car number and an upgrade level are replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/market/Currency.h"
#include "game/market/StoredValue.h"
#include "game/market/TicketCar.h"
#include "game/market/TicketCarUpgrade.h"
#include "game/market/TicketPack.h"

using Json = nlohmann::ordered_json;
using namespace Market;

// An identifier is "C" plus the car's number, and an upgrade appends one letter for its kind: car
// 3 with Handling gives "C3H". A kind outside the enum, here 7, gives "0" in place of the letter,
// hence "C120" for car 12.
TEST(Items, CarAndUpgradeIdentifiersFollowTheConvention) {
  struct Case {
    ePlayerCarType car;
    std::optional<eUpgradeType> kind;  // none: the car itself
    const char* id;
  };
  const Case cases[] = {
      {ePlayerCarType::CarPontiac, std::nullopt, "C0"},
      {ePlayerCarType::CarFalcon, std::nullopt, "C13"},
      {ePlayerCarType::CarPontiac, eUpgradeType::Engine, "C0E"},
      {ePlayerCarType::CarTruck, eUpgradeType::Handling, "C3H"},
      {ePlayerCarType::CarF1, eUpgradeType::Brake, "C12B"},
      {ePlayerCarType::CarF1, static_cast<eUpgradeType>(7), "C120"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Ticket> ticket;
    if (c.kind) {
      auto upgrade = std::make_unique<TicketCarUpgrade>(c.car, *c.kind, 2);
      EXPECT_EQ(upgrade->upgradeLevel(), 2);
      EXPECT_EQ(upgrade->upgradeType(), *c.kind);
      EXPECT_EQ(upgrade->carType(), c.car);
      // The move leaves upgrade null, so its own getters have to be checked before this line; the
      // checks after the branches go through the base class.
      ticket = std::move(upgrade);
    } else {
      auto car = std::make_unique<TicketCar>(c.car);
      EXPECT_EQ(car->carType(), c.car);
      ticket = std::move(car);
    }
    EXPECT_EQ(ticket->Id(), c.id);
    EXPECT_EQ(ticket->Quantity(), 1.0f) << c.id;
    EXPECT_FALSE(ticket->Equipped()) << c.id;
    EXPECT_EQ(ticket->Name(), "") << c.id;
    EXPECT_EQ(ticket->Description(), "") << c.id;
  }
}

// The plain ticket and the car share "C0" but differ in name and quantity, and are equal in both
// directions with equal hash codes, as a hash lookup requires. The currency with the same
// identifier is still unequal.
TEST(Items, TicketsAreEqualByIdentifierAloneAndNeverEqualACurrency) {
  const Ticket plain("C0", "a", "b", 0.0f);
  const TicketCar car(ePlayerCarType::CarPontiac);
  const TicketCarUpgrade upgrade(ePlayerCarType::CarPontiac, eUpgradeType::Engine, 0);
  const Currency currency("C0", 5.0f, "");

  EXPECT_TRUE(plain.Equals(&car));
  EXPECT_TRUE(car.Equals(&plain));
  EXPECT_EQ(plain.GetHashCode(), car.GetHashCode());
  EXPECT_FALSE(car.Equals(&upgrade));
  EXPECT_FALSE(plain.Equals(&currency));
  EXPECT_FALSE(plain.Equals(nullptr));
  EXPECT_FALSE(Ticket("c0", "", "", 0.0f).Equals(&plain));  // exact characters
}

TEST(Items, NodesHoldTheStoredMembersInOrderAndNoIdentifier) {
  Ticket plain("I1", "name", "text", 3.0f);
  TicketCar car(ePlayerCarType::CarFalcon);
  car.setEquipped(true);
  car.setPrice(5000);
  TicketCarUpgrade upgrade(ePlayerCarType::CarF1, eUpgradeType::Brake, 2);
  upgrade.setQuantity(2.0f);
  // The pack's contents, 100 coins, do not appear in its node; just the members common to tickets
  // do.
  TicketPack pack("P1", "", "", 0.5f, {{"coin", 100.0f}});
  Currency coins("coin", 1250000.0f, "Coins");

  struct Case {
    // Holds references, so the records must outlive the table and are named locals rather than
    // temporaries.
    const IItemStorageable& record;
    const char* node;
  };
  const Case cases[] = {
      {plain, R"({"Equipped":"False","Quantity":"3"})"},
      {car, R"({"Equipped":"True","Quantity":"1","Car":"13"})"},
      {upgrade, R"({"Equipped":"False","Quantity":"2","Car":"12","Upgrade Type":"2","Upgrade Level":"2"})"},
      {pack, R"({"Equipped":"False","Quantity":"0.5"})"},
      {coins, R"({"Stock":"1250000"})"},
  };
  // Comparing the dumped text makes the order of the members part of the check, which works
  // because ordered_json keeps insertion order.
  for (const Case& c : cases) EXPECT_EQ(c.record.Node().dump(), c.node);
}

// A count of 1 with a stored "1" becomes 2, and unreadable text such as "abc" adds nothing. A
// stored "True" equips the ticket if the resulting count is above 0, so it has no effect at 0 but
// does at 2. A stored "False" does not take off a ticket that is already equipped.
TEST(Items, TicketParseAddsTheStoredQuantityAndEquipsOnlyWhatIsOwned) {
  struct Case {
    float quantity;
    bool equipped;
    const char* node;  // nullptr: no entry in the file
    float quantityAfter;
    bool equippedAfter;
  };
  const Case cases[] = {
      {1, false, R"({"Quantity":"1"})", 2, false},
      {1, false, R"({"Quantity":"0"})", 1, false},
      {0, false, R"({"Equipped":"True","Quantity":"0"})", 0, false},
      {0, false, R"({"Equipped":"tRUE","Quantity":"2"})", 2, true},
      {1, true, R"({"Equipped":"False","Quantity":"1"})", 2, true},
      {1, false, nullptr, 1, false},
      {1, false, R"({})", 1, false},
      {1, false, R"({"Quantity":"abc","Equipped":"maybe"})", 1, false},
      {0, false, R"({"Quantity":"1.5e1"})", 15, false},
  };
  for (const Case& c : cases) {
    Ticket ticket("I1", "", "", c.quantity);
    ticket.setEquipped(c.equipped);
    const std::optional<Json> node = c.node ? std::optional<Json>(Json::parse(c.node)) : std::nullopt;
    // A null pointer stands for a missing entry and leaves the ticket as it was, with the same
    // outcome as an empty object.
    ticket.Parse(node ? &*node : nullptr);
    const std::string label = c.node ? c.node : "no entry";
    EXPECT_EQ(ticket.Quantity(), c.quantityAfter) << label;
    EXPECT_EQ(ticket.Equipped(), c.equippedAfter) << label;
    EXPECT_EQ(ticket.IsBought(), c.quantityAfter > 0) << label;
  }
}

TEST(Items, CurrencyAndCarFieldsAreReplacedWhileQuantitiesAdd) {
  Currency coins("coin", 500.0f, "");
  coins.Parse(nullptr);
  // No entry at all keeps the configured 500, unlike the empty entry further down.
  EXPECT_EQ(coins.Stock(), 500.0f);
  const Json stock = Json::parse(R"({"Stock":"120"})");
  coins.Parse(&stock);
  EXPECT_EQ(coins.Stock(), 120.0f);
  const Json empty = Json::object();
  coins.Parse(&empty);
  EXPECT_EQ(coins.Stock(), 0.0f);  // an entry without a stock empties it

  TicketCarUpgrade upgrade(ePlayerCarType::CarTruck, eUpgradeType::Handling, 1);
  const Json level = Json::parse(R"({"Quantity":"2","Car":"3","Upgrade Type":"1","Upgrade Level":"2"})");
  upgrade.Parse(&level);
  EXPECT_EQ(upgrade.upgradeLevel(), 2);
  // The upgrade starts with a quantity of 1 and the stored 2 is added, giving 3, while the level
  // goes from 1 to 2 by replacement.
  EXPECT_EQ(upgrade.Quantity(), 3.0f);
  const Json noLevel = Json::parse(R"({"Car":"3","Upgrade Type":"1"})");
  upgrade.Parse(&noLevel);
  // An entry without a level resets it to 0 instead of keeping the 2 read before.
  EXPECT_EQ(upgrade.upgradeLevel(), 0);
  EXPECT_EQ(upgrade.carType(), ePlayerCarType::CarTruck);

  TicketCar car(ePlayerCarType::CarShelby);
  const Json other = Json::parse(R"({"Car":"4"})");
  car.Parse(&other);
  // Parse() itself takes over a different car number without complaint: the Shelby's record
  // becomes car 4.
  EXPECT_EQ(car.carType(), ePlayerCarType::CarF100);
}

// The level is the index of the next price: level 0 costs 100 and level 2 costs 600. Level 3 has
// used up the three prices and yields 0 instead of reading past the end.
TEST(Items, UpgradePriceIsTheNextLevelsAndNoneAtTheTop) {
  TicketCarUpgrade upgrade(ePlayerCarType::CarPontiac, eUpgradeType::Engine, 0);
  upgrade.setPrices({100, 250, 600});
  const std::int32_t expected[] = {100, 250, 600, 0};
  for (std::int32_t level = 0; level <= 3; ++level) {
    upgrade.setUpgradeLevel(level);
    EXPECT_EQ(upgrade.actualPrice(), expected[level]) << level;
  }
}

TEST(StoredValue, NumbersAndFlagsWriteInPlainFormAndReadBackInEveryCommonForm) {
  // 16777216 is 2 to the 24th, the end of the range in which a float holds every whole number
  // exactly. Negative zero loses its sign in the text, yet the read-back still passes because 0
  // and -0 compare equal.
  const std::pair<float, const char*> written[] = {
      {1250000.0f, "1250000"}, {0.0f, "0"}, {-0.0f, "0"}, {3.0f, "3"}, {0.5f, "0.5"},
      {16777216.0f, "16777216"}, {-42.0f, "-42"}, {1e20f, "1e+20"},
  };
  for (const auto& [value, text] : written) {
    EXPECT_EQ(StoredValue::Text(value), text);
    EXPECT_EQ(StoredValue::ReadFloat(text), value) << text;
  }
  EXPECT_EQ(StoredValue::Text(true), "True");
  EXPECT_EQ(StoredValue::Text(false), "False");

  // An empty optional keeps unreadable text apart from a real 0. "1e39" is well formed but exceeds
  // the largest float, about 3.4e38, so it is refused rather than turned into infinity.
  const std::pair<const char*, std::optional<float>> floats[] = {
      {" 7 ", 7.0f}, {"+3", 3.0f}, {"1.5E3", 1500.0f}, {"2e-1", 0.2f}, {"-5", -5.0f}, {".5", 0.5f},
      {"abc", std::nullopt}, {"", std::nullopt}, {"1e39", std::nullopt}, {"inf", std::nullopt},
      {"NaN", std::nullopt}, {"12x", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt},
      {"++1", std::nullopt}, {"+-1", std::nullopt},
  };
  for (const auto& [text, value] : floats) EXPECT_EQ(StoredValue::ReadFloat(text), value) << text;

  // 2147483647 is the largest 32-bit value, and one more is refused instead of wrapping. "2.0" and
  // "1e3" are refused too, although ReadFloat accepts such forms.
  const std::pair<const char*, std::optional<std::int32_t>> ints[] = {
      {"12", 12}, {"-5", -5}, {"+2", 2}, {"2147483647", 2147483647},
      {"2147483648", std::nullopt}, {"2.0", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt},
  };
  for (const auto& [text, value] : ints) EXPECT_EQ(StoredValue::ReadInt(text), value) << text;

  // Case and a trailing space are ignored, but "1" and "yes" are not taken for true.
  const std::pair<const char*, std::optional<bool>> flags[] = {
      {"True", true}, {"FALSE", false}, {"false ", false}, {"yes", std::nullopt}, {"1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, value] : flags) EXPECT_EQ(StoredValue::ReadBool(text), value) << text;
}

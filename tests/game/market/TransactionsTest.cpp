/*
 * Runs each kind of market transaction and judges it by its return value, the events it raises and
 * the counts it leaves behind. Cars, upgrades, gifts and compounds work on local currencies and
 * tickets with no store at all. Packs name their contents by id, so their tests build a live store
 * in which those ids can be found. A helper registers on both the success and the fail event
 * before a transaction runs and tallies what arrives.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/market/Currency.h"
#include "game/market/TicketCar.h"
#include "game/market/TicketCarUpgrade.h"
#include "game/market/TicketPack.h"
#include "game/market/TransactionCar.h"
#include "game/market/TransactionGift.h"
#include "game/market/TransactionMultiple.h"
#include "game/market/TransactionUpgrade.h"
#include "game/market/TransactionVirtual.h"
#include "game/market/TransactionVirtualPack.h"
#include "tests/game/market/StoreFixture.h"

using namespace Market;

namespace {

// Counts how often each outcome of a transaction was raised, and with what.
struct Outcomes {
  // The handlers are declared further down but are initialized before this body runs, so they can
  // be registered here. They capture this object's address, so it must stay where it is and
  // outlive every run of the transaction.
  explicit Outcomes(ITransaction& transaction) : watched(&transaction) {
    transaction.Success().add(onSuccess);
    transaction.Fail().add(onFail);
  }
  ITransaction* watched;
  int successes = 0;
  int failures = 0;
  bool reportedItself = true;
  TransactionHandler onSuccess{[this](ITransaction& t) {
    ++successes;
    // Once an event has arrived from another transaction the flag stays false, whatever follows.
    reportedItself = reportedItself && &t == watched;
  }};
  TransactionHandler onFail{[this](ITransaction& t) {
    ++failures;
    reportedItself = reportedItself && &t == watched;
  }};
};

}  // namespace

TEST(Transactions, EventsCallHandlersInOrderAndRemoveTheLatestRegistration) {
  Currency coins("coin", 0.0f, "");
  Ticket ticket("I1", "", "", 0.0f);
  TransactionGift gift(1.0f, &ticket, false);
  std::string calls;
  const TransactionHandler a([&](ITransaction&) { calls += "a"; });
  const TransactionHandler b([&](ITransaction&) { calls += "b"; });
  // A copy counts as the same handler when removing, while a handler built anew does not, as the
  // removal of the empty one shows.
  const TransactionHandler sameAsA = a;

  gift.Success().add(a);
  gift.Success().add(b);
  gift.Success().add(a);
  // The list is a, b, a at this point. Dropping the latest a leaves "ab"; dropping the first would
  // give "ba".
  gift.Success().remove(sameAsA);
  gift.Success().remove(TransactionHandler([](ITransaction&) {}));  // never added: nothing happens
  EXPECT_EQ(gift.Success().count(), 2u);
  EXPECT_TRUE(gift.Excecute());
  EXPECT_EQ(calls, "ab");
}

TEST(Transactions, PaidPurchasesSucceedWholeOrChangeNothing) {
  enum class Kind { Car, Virtual };
  struct Case {
    const char* name;
    Kind kind;
    float coins;
    float ownedBefore;
    float price;     // Virtual only; a car costs 1000
    float quantity;  // Virtual only
    bool buyOnce;    // Virtual only
    bool withCurrency;
    bool withTicket;
    bool succeeds;
    float coinsAfter;
    float ownedAfter;
  };
  // The price is per unit: three at 10 use up exactly 30 coins, and the owned count goes from 1 to
  // 4. Having exactly the price is enough, one coin less is not. A quantity of 0 fails although it
  // would cost nothing.
  const Case cases[] = {
      {"car with exactly its price", Kind::Car, 1000, 0, 0, 0, false, true, true, true, 0, 1},
      {"car one coin short", Kind::Car, 999, 0, 0, 0, false, true, true, false, 999, 0},
      {"car already owned", Kind::Car, 50000, 1, 0, 0, false, true, true, false, 50000, 1},
      {"car without a currency", Kind::Car, 5000, 0, 0, 0, false, false, true, false, 5000, 0},
      {"car without a ticket", Kind::Car, 5000, 0, 0, 0, false, true, false, false, 5000, 0},
      {"three at once", Kind::Virtual, 30, 1, 10, 3, false, true, true, true, 0, 4},
      {"nothing bought", Kind::Virtual, 30, 0, 10, 0, false, true, true, false, 30, 0},
      {"buy once, not yet bought", Kind::Virtual, 30, 0, 10, 1, true, true, true, true, 20, 1},
      {"buy once without a ticket", Kind::Virtual, 30, 0, 10, 1, true, true, false, false, 30, 0},
  };
  for (const Case& c : cases) {
    Currency coins("coin", c.coins, "");
    TicketCar car(ePlayerCarType::CarHummer);
    car.setPrice(1000);
    car.setQuantity(c.ownedBefore);
    // A missing party is passed as null, but the local coins and car still exist, so the checks at
    // the end can show that they were not touched.
    Currency* currency = c.withCurrency ? &coins : nullptr;
    TicketCar* ticket = c.withTicket ? &car : nullptr;
    std::unique_ptr<ITransaction> transaction;
    if (c.kind == Kind::Car) {
      transaction = std::make_unique<TransactionCar>(ticket, currency);
      EXPECT_TRUE(transaction->BuyOnce());
      // The price of a car transaction comes from its ticket, so without one it is 0.
      EXPECT_EQ(transaction->Price(), c.withTicket ? 1000.0f : 0.0f);
    } else {
      transaction = std::make_unique<TransactionVirtual>(c.price, c.quantity, ticket, currency, c.buyOnce);
    }
    Outcomes outcomes(*transaction);
    EXPECT_EQ(transaction->Excecute(), c.succeeds) << c.name;
    EXPECT_EQ(outcomes.successes, c.succeeds ? 1 : 0) << c.name;
    // Together with the line above, this requires exactly one event per run, also when a party is
    // missing.
    EXPECT_EQ(outcomes.failures, c.succeeds ? 0 : 1) << c.name;
    EXPECT_TRUE(outcomes.reportedItself) << c.name;
    EXPECT_EQ(coins.Stock(), c.coinsAfter) << c.name;
    EXPECT_EQ(car.Quantity(), c.ownedAfter) << c.name;
  }
}

TEST(Transactions, UpgradeLevelRisesAfterTheSuccessHandlersAndNeverPastTheTop) {
  struct Case {
    std::int32_t level;
    float coins;
    bool succeeds;
    std::int32_t levelAfter;
    float coinsAfter;
  };
  // The current level picks the price: at level 2 the third price applies, 700 - 600 = 100. At
  // level 3 no price is left, so the purchase fails however many coins there are.
  const Case cases[] = {
      {2, 700, true, 3, 100},   // the third level costs 600
      {0, 100, true, 1, 0},     // the first costs 100
      {1, 249, false, 1, 249},  // the second costs 250
      {3, 5000, false, 3, 5000},
  };
  for (const Case& c : cases) {
    Currency coins("coin", c.coins, "");
    TicketCarUpgrade upgrade(ePlayerCarType::CarNascar, eUpgradeType::Engine, c.level);
    upgrade.setPrices({100, 250, 600});
    // An upgrade's quantity is 1 unless set, so it is cleared to make the purchase visible in the
    // count.
    upgrade.setQuantity(0.0f);
    TransactionUpgrade transaction(&upgrade, &coins);
    EXPECT_FALSE(transaction.BuyOnce());
    std::int32_t levelSeen = -1;
    // The handler notes the level while the success event is being raised. Starting from 2 it
    // still sees 2, and only after the handlers does the level become 3, so a handler that needs
    // the new level cannot read it here. When the purchase fails the -1 remains.
    transaction.Success().add(TransactionHandler([&](ITransaction&) { levelSeen = upgrade.upgradeLevel(); }));
    Outcomes outcomes(transaction);

    EXPECT_EQ(transaction.Excecute(), c.succeeds) << c.level;
    EXPECT_EQ(outcomes.failures, c.succeeds ? 0 : 1) << c.level;
    EXPECT_EQ(levelSeen, c.succeeds ? c.level : -1) << c.level;
    EXPECT_EQ(upgrade.upgradeLevel(), c.levelAfter) << c.level;
    EXPECT_EQ(upgrade.Quantity(), c.succeeds ? 1.0f : 0.0f) << c.level;
    EXPECT_EQ(coins.Stock(), c.coinsAfter) << c.level;
  }
}

TEST(Transactions, GiftsCostNothingAndRespectBuyOnce) {
  struct Case {
    float quantity;
    float ownedBefore;
    bool buyOnce;
    bool withTicket;
    bool succeeds;
    float ownedAfter;
  };
  const Case cases[] = {
      {0, 0, false, true, false, 0},
      {1, 0, true, true, true, 1},
      {1, 1, true, true, false, 1},
      {2, 1, false, true, true, 3},
      {1, 0, true, false, false, 0},
  };
  for (const Case& c : cases) {
    Ticket ticket("I1", "", "", c.ownedBefore);
    TransactionGift gift(c.quantity, c.withTicket ? &ticket : nullptr, c.buyOnce);
    // A price and a currency are set on purpose: a gift ignores both, so its price stays 0 and its
    // exchange null.
    gift.setPrice(10.0f);
    Currency coins("coin", 5.0f, "");
    gift.setExchange(&coins);
    EXPECT_EQ(gift.Price(), 0.0f);
    EXPECT_EQ(gift.Exchange(), nullptr);
    Outcomes outcomes(gift);
    EXPECT_EQ(gift.Excecute(), c.succeeds);
    // Success and failure are mutually exclusive, so a single event arrives in each case; the
    // return value above tells which one.
    EXPECT_EQ(outcomes.successes + outcomes.failures, 1);
    EXPECT_EQ(ticket.Quantity(), c.ownedAfter);
  }
}

class PackTransactions : public market_test::StoreTest {
 protected:
  Store& storeWith(float coins, std::vector<PackItem> contents) {
    Store* store = market_test::instantiateStore<Store>([&](Store& s) {
      market_test::configureFullStore(s, coins);
      s.m_items.push_back(std::make_unique<Ticket>("I1", "", "", 0.0f));
      // Moving the contents out is fine because the configuration runs once per store. The store
      // belongs to the world, so the returned reference is valid only until stop.
      s.m_items.push_back(std::make_unique<TicketPack>("P1", "", "", 0.0f, std::move(contents)));
    });
    return *store;
  }
};

TEST_F(PackTransactions, EachRepetitionGrantsTheContentsThenPaysUntilTheMoneyRunsOut) {
  struct Case {
    const char* name;
    float coins;
    std::int32_t repetitions;
    std::vector<PackItem> contents;
    bool succeeds;
    float packsAfter;
    float itemsAfter;
    float coinsAfter;
  };
  // Each round first checks that the price of 100 is there, then grants the pack and its contents,
  // then pays. From 250 coins two rounds leave 50 and the third grants nothing. Contents can
  // change the money in between: 150 passes the check, a line of -60 leaves 90, and the payment
  // fails with the pack already granted. Nothing granted is taken back, and an unknown id is
  // passed over.
  const Case cases[] = {
      {"no repetition", 250, 0, {{"I1", 1}}, true, 0, 0, 250},
      {"the third cannot be paid", 250, 3, {{"I1", 2}, {"nothing", 5}}, false, 2, 4, 50},
      {"all paid", 300, 3, {{"I1", 1}}, true, 3, 3, 0},
      {"coins inside come first", 100, 2, {{"coin", 50}}, false, 1, 0, 50},
      {"contents that cost coins leave it unpaid", 150, 1, {{"coin", -60}}, false, 1, 0, 90},
      {"a line of zero grants nothing", 100, 1, {{"I1", 0}}, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Store& store = storeWith(c.coins, c.contents);
    auto* pack = store.FindTicket<TicketPack>("P1");
    ASSERT_NE(pack, nullptr);
    TransactionVirtualPack transaction(100.0f, c.repetitions, pack, store.FindCoin(), false);
    Outcomes outcomes(transaction);
    EXPECT_EQ(transaction.Excecute(), c.succeeds) << c.name;
    EXPECT_EQ(outcomes.successes, c.succeeds ? 1 : 0) << c.name;
    EXPECT_EQ(outcomes.failures, c.succeeds ? 0 : 1) << c.name;
    EXPECT_EQ(pack->Quantity(), c.packsAfter) << c.name;
    EXPECT_EQ(store.FindTicket("I1")->Quantity(), c.itemsAfter) << c.name;
    EXPECT_EQ(store.Coins(), c.coinsAfter) << c.name;
    stop();
  }
}

TEST_F(PackTransactions, BuyOnceRefusesABoughtPackAndOnlyPacksAreTaken) {
  Store& store = storeWith(1000, {{"I1", 1}});
  auto* pack = store.FindTicket<TicketPack>("P1");
  pack->setQuantity(1.0f);
  // The coins would cover the price ten times over, so only the pack's existing count of 1 can
  // cause the refusal.
  TransactionVirtualPack transaction(100.0f, 1, pack, store.FindCoin(), true);
  EXPECT_FALSE(transaction.Excecute());
  EXPECT_EQ(store.Coins(), 1000.0f);

  // I1 is a plain ticket. Setting it does not keep the earlier pack but leaves the transaction
  // with no ticket.
  transaction.setTicket(store.FindTicket("I1"));
  EXPECT_EQ(transaction.Ticket(), nullptr);
  // Quantities are cut towards zero, not rounded, and held within the 32-bit range: 2.9 becomes 2,
  // -1.5 becomes -1 and 1e20 the largest integer.
  const std::pair<float, float> quantities[] = {{2.9f, 2.0f}, {-1.5f, -1.0f}, {1e20f, 2147483647.0f}};
  for (const auto& [set, read] : quantities) {
    transaction.setQuantity(set);
    EXPECT_EQ(transaction.Quantity(), read) << set;
  }
}

TEST(Transactions, CompoundSucceedsOnceAllDoAndFailsOncePerFailure) {
  struct Case {
    float firstQuantity;
    float secondQuantity;
    bool succeeds;
    int successes;
    int failures;
  };
  // Every part runs even after one has failed, so two zero gifts raise two failures, while success
  // is raised once and only if all parts succeed.
  const Case cases[] = {
      {1, 1, true, 1, 0},
      {1, 0, false, 0, 1},
      {0, 0, false, 0, 2},
  };
  for (const Case& c : cases) {
    Ticket first("I1", "", "", 0.0f), second("I2", "", "", 0.0f);
    TransactionGift a(c.firstQuantity, &first, false), b(c.secondQuantity, &second, false);
    // The compound is given pointers to its parts, so both gifts are declared before it and
    // outlive it.
    TransactionMultiple compound({&a, &b});
    EXPECT_EQ(compound.Price(), 0.0f);
    EXPECT_EQ(compound.Ticket(), nullptr);
    Outcomes outcomes(compound);
    EXPECT_EQ(compound.Excecute(), c.succeeds);
    EXPECT_EQ(outcomes.successes, c.successes);
    EXPECT_EQ(outcomes.failures, c.failures);
    // There is no rollback: in the second case the first ticket keeps its 1 although the compound
    // failed.
    EXPECT_EQ(first.Quantity(), c.firstQuantity);  // what succeeded stays
  }
}

/*
 * Checks the store from purchase to saved file and back: counts change in memory, a save writes
 * them as JSON, and a restarted store reads them again. Tests act on the store through its own
 * methods, then compare its tickets, the parsed progress file and the captured log. The progress
 * file outlives a store within a test, so the order of save, stop and start decides what the next
 * store sees. A subclass that swaps the searched directories covers which of several copies is
 * read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/platform/Application.h"
#include "game/market/DateTimeText.h"
#include "game/market/TicketPack.h"
#include "game/market/TransactionGift.h"
#include "tests/game/market/StoreFixture.h"

using namespace Market;
using market_test::StoreTest;
using Json = nlohmann::ordered_json;

namespace {
// ordered_json keeps members in the order of the text, so the names come back in file order and a
// test can check that order too.
std::vector<std::string> memberNames(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

// Every date and time of the file's shape ("12/31/2026 23:59:59") written as "DATE". By
// hand, as inside std::regex g++ 12 with the sanitizers warns of an uninitialised
// std::function that is not.
std::string maskDates(const std::string& text) {
  constexpr std::string_view kShape = "00/00/0000 00:00:00";  // a 0 for each digit
  const auto fits = [&](std::size_t at) {
    // The loop below calls this only with at inside the text, so the subtraction cannot wrap. It
    // also keeps the index in the next loop within the text.
    if (text.size() - at < kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
      const char c = text[at + i];
      // The conditional binds more loosely than ||, so a '0' in the shape asks for any digit and
      // every other character has to match itself.
      if (kShape[i] == '0' ? c < '0' || c > '9' : c != kShape[i]) return false;
    }
    return true;
  };
  std::string masked;
  for (std::size_t at = 0; at < text.size();) {
    if (fits(at)) {
      masked += "DATE";
      // The whole date is skipped at once, so its digits are not looked at again.
      at += kShape.size();
    } else {
      masked += text[at++];
    }
  }
  return masked;
}
}  // namespace

TEST_F(StoreTest, FirstStartKeepsTheConfiguredCountsAndPurchasesSaveTheirOutcome) {
  Store* store = start(100000.0f);
  ASSERT_EQ(Store::Instance(), store);
  EXPECT_TRUE(store->Initialized());
  // With no file to read the configured counts stand, and starting alone writes none.
  EXPECT_TRUE(logged("SKVL: Store - Read from path: EMPTY!"));
  EXPECT_FALSE(std::filesystem::exists(progressPath()));
  EXPECT_EQ(store->Coins(), 100000.0f);
  EXPECT_TRUE(store->FindCarTicket(market_test::kOwnedCar)->IsBought());

  store->buyCar(store->FindCarTicket(ePlayerCarType::CarHummer));  // costs 2000
  // 100000 - 2000 = 98000. The file holds the same number as text without a decimal point.
  EXPECT_EQ(store->Coins(), 98000.0f);
  EXPECT_TRUE(logged("SKVL: Store - Save to path: " + progressPath()));
  const Json afterCar = Json::parse(readProgress());
  EXPECT_EQ(memberNames(afterCar), (std::vector<std::string>{"Key", "Reward Date", "Currencies", "Tickets"}));
  EXPECT_EQ(afterCar["Currencies"]["coin"]["Stock"], "98000");
  EXPECT_EQ(afterCar["Tickets"]["C1"]["Quantity"], "1");

  TicketCarUpgrade* engine = store->FindUpgradeTicket(ePlayerCarType::CarHummer, eUpgradeType::Engine);
  // The first level costs 200, which leaves the 97800 coins checked after the refused purchase.
  store->buyCarUpgrade(engine);
  EXPECT_EQ(engine->upgradeLevel(), 1);
  const Json afterUpgrade = Json::parse(readProgress());
  EXPECT_EQ(afterUpgrade["Tickets"]["C1E"]["Upgrade Level"], "1");  // the save after the level rose
  EXPECT_EQ(afterUpgrade["Tickets"]["C1E"]["Quantity"], "1");

  // Refused: the car is owned already, and the file is written again unchanged.
  const std::string before = readProgress();
  // Clearing the log here lets the counts below cover only the saves that follow.
  clearLog();
  store->buyCar(store->FindCarTicket(ePlayerCarType::CarHummer));
  EXPECT_EQ(store->Coins(), 97800.0f);
  EXPECT_EQ(loggedCount("Save to path: "), 1);
  EXPECT_EQ(readProgress(), before);

  // Buy saves what succeeds and answers only whether there was a transaction at all.
  EXPECT_FALSE(store->Buy(nullptr));
  // A gift of 0 cars gives nothing, so Buy returns true for the transaction but the save count
  // stays at 1 from the refused purchase.
  TransactionGift refused(0.0f, store->FindTicket("C2"), false);
  EXPECT_TRUE(store->Buy(&refused));
  EXPECT_EQ(loggedCount("Save to path: "), 1);
  TransactionGift gift(1.0f, store->FindTicket("C2"), false);
  EXPECT_TRUE(store->Buy(&gift));
  EXPECT_EQ(Json::parse(readProgress())["Tickets"]["C2"]["Quantity"], "1");
}

// The first store has 100 coins and the copy in the scene 5, so the balance shows which one
// survived. The creation line is logged twice because the copy gets as far as logging it before it
// goes.
TEST_F(StoreTest, OneStoreLivesAcrossSceneLoadsAndASecondCopyRemovesItself) {
  Store* first = start();
  runtime_.world().registerScene("Again", [] {
    market_test::instantiateStore<Store>([](Store& s) { market_test::configureFullStore(s, 5.0f); });
  });
  runtime_.world().loadScene("Again");
  // These frames let the loaded scene build its store and the copy disappear before the objects
  // are counted.
  runtime_.frames(2);
  EXPECT_EQ(Store::Instance(), first);
  EXPECT_EQ(runtime_.world().findObjectsOfType<Store>().size(), 1u);
  EXPECT_EQ(first->Coins(), 100.0f);
  EXPECT_EQ(loggedCount("SKVL: Store - Store created"), 2);
}

// Ids are C and the car's number, followed by a letter for an upgrade: C13 is the Falcon and C5B
// the Mercedes brake. Matching is case sensitive, and a miss gives a null pointer.
TEST_F(StoreTest, LookUpsFindTheFirstExactMatchOfTheirKind) {
  Store* store = start();
  EXPECT_EQ(store->FindCoin(), store->FindCurrency("coin"));
  EXPECT_EQ(store->FindCurrency("Coin"), nullptr);
  EXPECT_EQ(store->FindTicket("C5B"), store->FindUpgradeTicket(ePlayerCarType::CarMercedes, eUpgradeType::Brake));
  EXPECT_EQ(store->FindTicket("C13"), store->FindCarTicket(ePlayerCarType::CarFalcon));
  EXPECT_EQ(store->FindTicket<TicketCar>("C13"), store->FindCarTicket(ePlayerCarType::CarFalcon));
  // The id exists, but the ticket is a car, so asking for the upgrade type finds nothing.
  EXPECT_EQ(store->FindTicket<TicketCarUpgrade>("C13"), nullptr);
  EXPECT_EQ(store->FindTicket("c13"), nullptr);
  // Currencies are kept apart from tickets, so a currency id is not found here.
  EXPECT_EQ(store->FindTicket("coin"), nullptr);
  EXPECT_EQ(store->FindCarTicket(ePlayerCarType::MaxCars), nullptr);
  // The kind after Brake, which the file writes as 2, belongs to no ticket.
  EXPECT_EQ(store->FindUpgradeTicket(ePlayerCarType::CarF1, static_cast<eUpgradeType>(3)), nullptr);
}

// Each case acts once on a new store and states both the answer and the counts left behind, so an
// operation that refuses but still changes something fails too. Coins and tickets differ at zero:
// giving 0 coins succeeds, giving 0 cars does not.
TEST_F(StoreTest, CountingOperationsTellWhetherAnythingWasDone) {
  struct Case {
    const char* name;
    std::function<bool(Store&)> act;
    bool done;
    float coinsAfter;     // 100 before
    float hummerAfter;    // C1: 0 before
    bool hummerEquipped;  // false before
  };
  // These look the ticket up in the store they are handed, because every case has a store of its
  // own.
  const auto coin = [](Store& s) { return s.FindCoin(); };
  const auto hummer = [](Store& s) { return s.FindCarTicket(ePlayerCarType::CarHummer); };
  const Case cases[] = {
      {"give no coins", [](Store& s) { return s.Give("coin", 0); }, true, 100, 0, false},
      {"give no car", [](Store& s) { return s.Give("C1", 0); }, false, 100, 0, false},
      {"give to nobody", [](Store& s) { return s.Give("X9", 5); }, false, 100, 0, false},
      {"give a car by id", [](Store& s) { return s.Give("C1", 2); }, true, 100, 2, false},
      {"give negative coins", [&](Store& s) { return s.Give(coin(s), -30); }, true, 70, 0, false},
      {"take every coin", [&](Store& s) { return s.Take(coin(s), 100); }, true, 0, 0, false},
      {"take one coin too many", [&](Store& s) { return s.Take(coin(s), 101); }, false, 100, 0, false},
      {"take an unowned car", [&](Store& s) { return s.Take(hummer(s), 1); }, false, 100, 0, false},
      {"take nothing", [&](Store& s) { return s.Give(hummer(s), 1) && s.Take(hummer(s), 0); }, false, 100, 1, false},
      {"take an owned car", [&](Store& s) { return s.Give(hummer(s), 1) && s.Take(hummer(s), 1); }, true, 100, 0,
       false},
      {"enough coins", [&](Store& s) { return s.Enough(coin(s), 100); }, true, 100, 0, false},
      {"not enough coins", [&](Store& s) { return s.Enough(coin(s), 100.5f); }, false, 100, 0, false},
      {"equip an unowned car", [&](Store& s) { return s.Equip(hummer(s)); }, false, 100, 0, false},
      {"equip an owned car", [&](Store& s) { return s.Give(hummer(s), 1) && s.Equip(hummer(s)); }, true, 100, 1, true},
      {"unequip what is not", [&](Store& s) { return s.Unequip(hummer(s)); }, false, 100, 0, false},
      {"equipped needs owned",
       [&](Store& s) {
         // Setting the flag directly goes past Equip, which refuses an unowned car. IsEquipped
         // still answers false, as it needs ownership as well as the flag.
         hummer(s)->setEquipped(true);
         return s.IsEquipped(hummer(s));
       },
       false, 100, 0, true},
      {"coins set",
       [](Store& s) {
         s.setCoins(42);
         return true;
       },
       true, 42, 0, false},
      {"coins gained",
       [](Store& s) {
         s.GainCoins(8);
         return true;
       },
       true, 108, 0, false},
  };
  for (const Case& c : cases) {
    Store* store = start();
    EXPECT_EQ(c.act(*store), c.done) << c.name;
    EXPECT_EQ(store->Coins(), c.coinsAfter) << c.name;
    EXPECT_EQ(hummer(*store)->Quantity(), c.hummerAfter) << c.name;
    EXPECT_EQ(hummer(*store)->Equipped(), c.hummerEquipped) << c.name;
    // Without this the next start would build a second store beside the living one, and the new
    // copy would remove itself.
    stop();
  }
}

// The file takes each kind of count differently: the stored coins replace the configured ones,
// while stored quantities are added to them. The Falcon is configured with 1 and saved with 1, so
// it comes back as 2, and the other tickets, configured with 0, come back as saved.
TEST_F(StoreTest, ARoundTripGivesTheSameCountsAddedToTheConfiguredOnes) {
  Store* store = start(100000.0f);
  store->buyCar(store->FindCarTicket(ePlayerCarType::CarF1));
  for (int i = 0; i < 3; ++i)
    store->buyCarUpgrade(store->FindUpgradeTicket(ePlayerCarType::CarF1, eUpgradeType::Brake));
  store->buyCarUpgrade(store->FindUpgradeTicket(ePlayerCarType::CarFalcon, eUpgradeType::Handling));
  store->Equip(store->FindCarTicket(ePlayerCarType::CarF1));
  // The half coin checks that fractions survive the text. The car costs 13000, its brakes 200 +
  // 400 + 600 and the Falcon's handling 200, so 85600.5 coins are saved.
  store->GainCoins(0.5f);
  store->Save();
  struct Count {
    std::string id;
    float quantity;
    std::int32_t level;
    bool equipped;
  };
  // The values are copied out because the restart destroys the tickets they come from.
  std::vector<Count> saved;
  // A level of -1 marks a car, which has none, so the level check below skips it.
  for (const auto& car : store->m_cars) saved.push_back({car->Id(), car->Quantity(), -1, car->Equipped()});
  for (const auto& upgrade : store->m_upgrades) {
    saved.push_back({upgrade->Id(), upgrade->Quantity(), upgrade->upgradeLevel(), upgrade->Equipped()});
  }
  const float coins = store->Coins();
  const auto rewardDate = store->RewardDate();

  // The 7 configured coins differ from the saved balance, so equality can come only from the file.
  store = restart(7.0f);
  EXPECT_TRUE(logged("Read from path: " + progressPath()));
  EXPECT_EQ(store->Coins(), coins);
  // The dates are compared as text because the file keeps them only to the second.
  EXPECT_EQ(DateTimeText::Format(store->RewardDate()), DateTimeText::Format(rewardDate));
  for (const Count& count : saved) {
    const Ticket* ticket = store->FindTicket(count.id);
    const bool ownedFromStart = count.id == "C13";
    EXPECT_EQ(ticket->Quantity(), count.quantity + (ownedFromStart ? 1.0f : 0.0f)) << count.id;
    EXPECT_EQ(ticket->Equipped(), count.equipped) << count.id;
    if (count.level >= 0) {
      EXPECT_EQ(dynamic_cast<const TicketCarUpgrade*>(ticket)->upgradeLevel(), count.level) << count.id;
    }
    EXPECT_TRUE(logged("PRUEBA TIKER: " + count.id + " | equipped: " + (count.equipped ? "True" : "False")));
  }
  EXPECT_EQ(store->FindUpgradeTicket(ePlayerCarType::CarF1, eUpgradeType::Brake)->upgradeLevel(), 3);
}

// The first half compares a small store's file character by character, and the second checks the
// shape of a full one. The exact text fixes member order, indentation, the final line break and
// numbers written as strings.
TEST_F(StoreTest, TheFileHasItsDocumentedTextAndReadsBackInAnotherParser) {
  Store* store = market_test::instantiateStore<Store>([](Store& s) {
    s.m_filePath = "progress.json";
    s.m_key = "k-1";
    s.m_currencies.push_back(std::make_unique<Currency>("coin", 1250000.0f, "Coins"));
    s.m_currencies.push_back(std::make_unique<Currency>("gem", 2.5f, "Gems"));
    // Tickets are written as items, then upgrades, then cars, which is the order they appear in
    // below.
    s.m_items.push_back(std::make_unique<TicketPack>("P1", "", "", 0.0f, std::vector<PackItem>{{"coin", 5}}));
    s.m_upgrades.push_back(std::make_unique<TicketCarUpgrade>(ePlayerCarType::CarF1, eUpgradeType::Brake, 2));
    s.m_cars.push_back(std::make_unique<TicketCar>(ePlayerCarType::CarFalcon));
  });
  // No quantity was set, yet the car can be equipped: a car or upgrade ticket starts with 1, as
  // the expected text shows, while the pack starts with 0.
  store->Equip(store->FindTicket("C13"));
  store->Save();
  // The reward date is not fixed by the test, so it is masked before the comparison.
  const std::string text = maskDates(readProgress());
  EXPECT_EQ(text, R"({
  "Key": "k-1",
  "Reward Date": "DATE",
  "Currencies": {
    "coin": {
      "Stock": "1250000"
    },
    "gem": {
      "Stock": "2.5"
    }
  },
  "Tickets": {
    "P1": {
      "Equipped": "False",
      "Quantity": "0"
    },
    "C12B": {
      "Equipped": "False",
      "Quantity": "1",
      "Car": "12",
      "Upgrade Type": "2",
      "Upgrade Level": "2"
    },
    "C13": {
      "Equipped": "True",
      "Quantity": "1",
      "Car": "13"
    }
  }
}
)");

  // A full file, read by Python's own JSON parser: four members in order, 56 tickets in
  // the store's order (upgrades, then cars), every leaf a string.
  stop();
  // The file left by the first half has the key k-1, while this store uses test-key. The check
  // that C13 has quantity 1 and is not equipped holds only if those older counts were not taken
  // over.
  store = start();
  store->Save();
  // Skipping returns from the test here, after the exact text has been checked.
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3 to cross-check with";
  // 14 cars with 3 upgrades each give 42 upgrade tickets at 0 to 41, and the cars follow at 42 to
  // 55. A failed assert ends Python with a non-zero status, which fails the check on std::system.
  const std::string script =
      "import json,sys\n"
      "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
      "assert list(d)==['Key','Reward Date','Currencies','Tickets'],list(d)\n"
      "t=list(d['Tickets'])\n"
      "assert len(t)==56 and t[0]=='C0E' and t[41]=='C13B' and t[42]=='C0' and t[55]=='C13',t\n"
      "leaves=[d['Key'],d['Reward Date']]+[v for n in list(d['Currencies'].values())+list(d['Tickets'].values()) "
      "for v in n.values()]\n"
      "assert all(isinstance(v,str) for v in leaves)\n"
      "assert d['Tickets']['C13']=={'Equipped':'False','Quantity':'1','Car':'13'}\n";
  const std::string scriptPath = runtime_.dataDir() + "/check.py";
  std::FILE* out = std::fopen(scriptPath.c_str(), "w");
  std::fputs(script.c_str(), out);
  // Closing flushes the script to disk before Python opens it.
  std::fclose(out);
  EXPECT_EQ(std::system(("/usr/bin/python3 " + scriptPath + " " + progressPath()).c_str()), 0);
}

TEST_F(StoreTest, ResetEmptiesTheInventoryUntilConfiguredOwnershipReturnsAtTheNextStart) {
  Store* store = start(50000.0f);
  store->buyCar(store->FindCarTicket(ePlayerCarType::CarShelby));
  TicketCarUpgrade* engine = store->FindUpgradeTicket(ePlayerCarType::CarShelby, eUpgradeType::Engine);
  store->buyCarUpgrade(engine);
  store->Equip(store->FindCarTicket(ePlayerCarType::CarShelby));
  // The purchases logged saves as well, so the log is cleared to show that the reset itself saves.
  clearLog();

  store->resetStore();
  EXPECT_TRUE(logged("ENTRO AL RESET"));
  EXPECT_TRUE(logged("Save to path: "));
  EXPECT_EQ(store->Coins(), 0.0f);
  EXPECT_EQ(engine->upgradeLevel(), 0);
  EXPECT_EQ(engine->Quantity(), 0.0f);
  // This includes the Falcon, which was configured as owned.
  for (const auto& car : store->m_cars) EXPECT_FALSE(car->IsBought()) << car->Id();
  EXPECT_TRUE(store->FindCarTicket(ePlayerCarType::CarShelby)->Equipped());  // flags stay

  store = restart(50000.0f);
  EXPECT_EQ(store->Coins(), 0.0f);  // the stored stock replaces the configured one
  // The reset stored 0 for the Falcon, and loading adds that to the configured 1, so it is owned
  // again. The Shelby has 0 on both sides and stays lost.
  EXPECT_EQ(store->FindCarTicket(market_test::kOwnedCar)->Quantity(), 1.0f);
  EXPECT_FALSE(store->FindCarTicket(ePlayerCarType::CarShelby)->IsBought());
  EXPECT_EQ(store->FindUpgradeTicket(ePlayerCarType::CarShelby, eUpgradeType::Engine)->upgradeLevel(), 0);
}

namespace {
// A store whose candidate directories a test chooses.
class StoreWithCandidates : public Store {
 public:
  // The directories arrive through the constructor because the creation hooks run only after
  // instantiateStore has built and configured the store, and Initialize needs them by then.
  explicit StoreWithCandidates(std::vector<std::string> directories) : directories_(std::move(directories)) {}
  std::vector<Location> defaults;

 protected:
  // Keeps the list the game would search, then puts the test's directories in its place. This has
  // to come before the base Initialize, which does the reading from that list.
  void Initialize() override {
    defaults = locations;
    locations.clear();
    for (const std::string& directory : directories_) locations.emplace_back(directory, LocationSource::External);
    Store::Initialize();
  }

 private:
  std::vector<std::string> directories_;
};
}  // namespace

// Three files with 1, 2 and 3 coins make the balance tell which copy was read: 1 on the card, 2 in
// the second directory, 3 where the store saves.
TEST_F(StoreTest, TheSaveLocationIsReadFirstSoThatAnOlderCopyNeverHidesANewerSave) {
  const std::string card = runtime_.dataDir() + "/card";
  const std::string second = runtime_.dataDir() + "/second";
  std::filesystem::create_directories(card);
  std::filesystem::create_directories(second);
  // The key matches the one configureFullStore sets. The text has no Tickets member, so only the
  // coins come from it.
  const auto fileWithCoins = [](int coins) {
    return R"({"Key":"test-key","Reward Date":"01/02/2025 03:04:05","Currencies":{"coin":{"Stock":")" +
           std::to_string(coins) + R"("}}})";
  };
  const auto write = [](const std::string& path, const std::string& text) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), out);
    std::fclose(out);
  };
  struct Case {
    bool onCard;
    bool inSecond;
    bool saved;
    float coinsRead;
  };
  const Case cases[] = {
      {true, true, true, 3},   // the save wins over every candidate
      {true, true, false, 1},  // otherwise the first candidate that holds one
      {false, true, false, 2},
      {false, false, false, 100},  // none: the configured coins
  };
  for (const Case& c : cases) {
    // Each case saves to progressPath, and that file would win in the next case if it stayed.
    std::filesystem::remove(card + "/progress.json");
    std::filesystem::remove(second + "/progress.json");
    std::filesystem::remove(progressPath());
    if (c.onCard) write(card + "/progress.json", fileWithCoins(1));
    if (c.inSecond) write(second + "/progress.json", fileWithCoins(2));
    if (c.saved) write(progressPath(), fileWithCoins(3));

    auto* store = market_test::instantiateStore<StoreWithCandidates>(
        [](Store& s) { market_test::configureFullStore(s, 100.0f); }, std::vector<std::string>{card, second});
    EXPECT_EQ(store->Coins(), c.coinsRead) << c.onCard << c.inSecond << c.saved;
    // Adding 10 makes the new save differ from every file written above: a store that read 1 from
    // the card saves 11 to progressPath, while the card keeps 1.
    store->GainCoins(10.0f);
    store->Save();
    EXPECT_EQ(Json::parse(readProgress())["Currencies"]["coin"]["Stock"], std::to_string(int(c.coinsRead) + 10));
    if (c.onCard) {  // an older copy is left as it was
      EXPECT_EQ(Json::parse(std::ifstream(card + "/progress.json"))["Currencies"]["coin"]["Stock"], "1");
    }
    stop();
  }

  // The candidates the game searches, in order.
  auto* store = market_test::instantiateStore<StoreWithCandidates>(
      [](Store& s) { market_test::configureFullStore(s, 0.0f); }, std::vector<std::string>{});
  std::vector<std::string> paths;
  for (const Store::Location& location : store->defaults) {
    paths.push_back(location.Path());
    // The path is added before the check, so paths 1 to 6 have to be external and the remaining
    // ones internal.
    EXPECT_EQ(location.Source(), paths.size() <= 6 ? Store::LocationSource::External : Store::LocationSource::Internal);
  }
  const std::string tail = "/Android/data/com.dunmoreworks.skarvel/files/";
  // The last two entries are both the runtime's data directory, so the expected list names it
  // twice.
  EXPECT_EQ(paths, (std::vector<std::string>{"/mnt/ext_card" + tail, "/mnt/external_sd" + tail, "/mnt/ext_sd" + tail,
                                             "/mnt/external" + tail, "/mnt/extSdCard" + tail,
                                             "/mnt/externalSdCard" + tail, runtime_.dataDir(), runtime_.dataDir()}));
}

/*
 * Exercises how a store loads and saves its progress when the file is sound, damaged, replaced by
 * a link or impossible to write. A damaged file is set aside, and the store turns first to the
 * last good copy, then to what can be read of the damaged file, and last to its configured counts.
 * Most tests write a file by hand, start a store on it and compare its counts, its log and the
 * contents of the data directory. The loops over damaged files share one directory, so they clean
 * it after each case. The date text used in the file is tested here as well.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Runtime.h"
#include "game/market/DateTimeText.h"
#include "tests/game/market/StoreFixture.h"

using namespace Market;
using market_test::StoreTest;
using Json = nlohmann::ordered_json;

namespace {

// A sound file that changes what a store reads: 777 coins and one Hummer.
Json goodFile() {
  // Numbers and flags are written as strings, and a bare number in their place counts as damage.
  // C1 holds the Hummer and C1E its engine upgrade, here at level 2.
  return Json::parse(R"({
    "Key": "test-key",
    "Reward Date": "12/23/2026 08:15:42",
    "Currencies": {"coin": {"Stock": "777"}},
    "Tickets": {
      "C1": {"Equipped": "False", "Quantity": "1", "Car": "1"},
      "C1E": {"Equipped": "False", "Quantity": "2", "Car": "1", "Upgrade Type": "0", "Upgrade Level": "2"}
    }
  })");
}

// Builds a new sound file for each call, so a change made for one case cannot reach another.
std::string with(const std::function<void(Json&)>& change) {
  Json file = goodFile();
  change(file);
  return file.dump();
}

std::string fileText(const std::string& path) {
  // Binary mode keeps every byte, so even a file with invalid UTF-8 compares equal to what was
  // written. A file that cannot be opened reads as an empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST_F(StoreTest, AFileOfWhichNothingCanBeReadIsKeptAsideAndTheProgressStartsAfresh) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The cut at 60 characters falls inside the name Currencies, after a whole key and date. The
  // invalid bytes go in after dump(), which would throw on them; position 8 is the first letter of
  // KEY in {"Key":"KEY". The large file is sound JSON followed by 2 MiB of blanks, so only its
  // size is wrong.
  const Case cases[] = {
      {"empty", ""},
      {"blank", " \n\t"},
      {"not JSON", "progress: lots"},
      {"cut short", goodFile().dump().substr(0, 60)},
      {"not an object", "[1, 2, 3]"},
      {"another game's key", with([](Json& f) { f["Key"] = "other"; })},
      {"no key", with([](Json& f) { f.erase("Key"); })},
      {"a key that is a number", with([](Json& f) { f["Key"] = 5; })},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
      {"invalid UTF-8", with([](Json& f) { f["Key"] = "KEY"; }).replace(8, 3, "\xff\xfe\x80")},
      {"too large", goodFile().dump() + std::string(2u << 20, ' ')},
  };
  for (const Case& c : cases) {
    clearLog();
    writeProgress(c.text);
    Store* store = start(100.0f);
    // 100 is the configured count. The 777 of the file would mean that some of it had been
    // applied.
    EXPECT_EQ(store->Coins(), 100.0f) << c.name;
    EXPECT_FALSE(store->FindCarTicket(ePlayerCarType::CarHummer)->IsBought()) << c.name;
    EXPECT_EQ(store->FindUpgradeTicket(ePlayerCarType::CarHummer, eUpgradeType::Engine)->upgradeLevel(), 0) << c.name;
    EXPECT_TRUE(logged("Store: the progress file " + progressPath() + " cannot be used")) << c.name;
    EXPECT_TRUE(logged("the progress starts afresh")) << c.name;
    EXPECT_FALSE(logged("PRUEBA TIKER")) << c.name;

    const std::vector<std::string> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_EQ(fileText(aside[0]), c.text) << c.name;
    // The damaged file was moved and not copied, so its old place is empty until the next save.
    EXPECT_FALSE(std::filesystem::exists(progressPath())) << c.name;

    // The next save writes the current state; the damaged file stays where it was put.
    EXPECT_TRUE(store->Save()) << c.name;
    EXPECT_EQ(Json::parse(readProgress())["Currencies"]["coin"]["Stock"], "100") << c.name;
    EXPECT_EQ(fileText(aside[0]), c.text) << c.name;
    stop();
    // A file left aside would be counted again in the next case, which expects exactly one.
    std::filesystem::remove(aside[0]);
    std::filesystem::remove(progressPath());
  }
}

// A link in place of the progress file is not followed, as for every file the game
// keeps: saving through it would change a file elsewhere.
TEST_F(StoreTest, ALinkInPlaceOfTheProgressFileIsSetAsideAndItsTargetLeftAlone) {
  testing_support::TempDir elsewhere;
  const std::string target = elsewhere.file("progress.json");
  std::ofstream(target) << goodFile().dump();
  // The target is a sound file outside the data directory, so the link is the only thing wrong:
  // following it would give 777 coins.
  std::filesystem::create_symlink(target, progressPath());
  Store* store = start(100.0f);
  EXPECT_EQ(store->Coins(), 100.0f);
  EXPECT_TRUE(logged("Store: the progress file " + progressPath() + " cannot be used (it is a symbolic link"));
  ASSERT_EQ(asideFiles().size(), 1u);
  // The link itself was moved, not the file it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(asideFiles()[0]));
  EXPECT_TRUE(store->Save());
  // The save put a regular file where the link had been, and the target below still holds its old
  // text.
  EXPECT_FALSE(std::filesystem::is_symlink(progressPath()));
  EXPECT_EQ(fileText(target), goodFile().dump());
  stop();
}

// With no good copy to go back to, a damaged file of this game gives what can be read
// of it: a member that cannot be read reads as 0 (or false), the rest applies, and no
// record changes which car or upgrade it is.
TEST_F(StoreTest, ADamagedFileWithoutAGoodCopyGivesWhatCanBeReadOfIt) {
  struct Case {
    const char* name;
    std::string text;
    float coins;
    float hummers;
    int engineLevel;
  };
  // The numbers after the text are coins, Hummers and engine level. An unreadable stock gives 0
  // coins, but when Currencies as a whole is unreadable there is no coin entry to apply and the
  // configured 100 stay. A number out of range, such as level 7 or 1e30 cars, gives 0 and is not
  // cut down to the nearest limit.
  const Case cases[] = {
      {"no date", with([](Json& f) { f.erase("Reward Date"); }), 777, 1, 2},
      {"an unreadable date", with([](Json& f) { f["Reward Date"] = "yesterday"; }), 777, 1, 2},
      {"an impossible date", with([](Json& f) { f["Reward Date"] = "02/30/2026 10:00:00"; }), 777, 1, 2},
      {"currencies of the wrong type", with([](Json& f) { f["Currencies"] = "abc"; }), 100, 1, 2},
      {"a ticket that is no object", with([](Json& f) { f["Tickets"]["C1"] = "x"; }), 777, 0, 2},
      {"a stock that is a number", with([](Json& f) { f["Currencies"]["coin"]["Stock"] = 5; }), 0, 1, 2},
      {"a quantity that is no number", with([](Json& f) { f["Tickets"]["C1"]["Quantity"] = "lots"; }), 777, 0, 2},
      {"a negative stock", with([](Json& f) { f["Currencies"]["coin"]["Stock"] = "-5"; }), 0, 1, 2},
      {"a huge quantity", with([](Json& f) { f["Tickets"]["C1"]["Quantity"] = "1e30"; }), 777, 0, 2},
      {"a quantity beyond a float", with([](Json& f) { f["Tickets"]["C1"]["Quantity"] = "1e39"; }), 777, 0, 2},
      {"an infinite stock", with([](Json& f) { f["Currencies"]["coin"]["Stock"] = "Infinity"; }), 0, 1, 2},
      {"a flag that is no flag", with([](Json& f) { f["Tickets"]["C1"]["Equipped"] = "sometimes"; }), 777, 1, 2},
      {"a level above the top", with([](Json& f) { f["Tickets"]["C1E"]["Upgrade Level"] = "7"; }), 777, 1, 0},
      {"a level beyond 32 bits", with([](Json& f) { f["Tickets"]["C1E"]["Upgrade Level"] = "99999999999999999999"; }),
       777, 1, 0},
      {"a ticket moved to another car", with([](Json& f) { f["Tickets"]["C1"]["Car"] = "5"; }), 777, 1, 2},
      {"an upgrade of another kind", with([](Json& f) { f["Tickets"]["C1E"]["Upgrade Type"] = "2"; }), 777, 1, 2},
      {"a car entry without its car", with([](Json& f) { f["Tickets"]["C1"].erase("Car"); }), 777, 1, 2},
      {"damage after sound entries", with([](Json& f) {
         f["Tickets"]["C13"] = {{"Quantity", "x"}};
       }),
       777, 1, 2},
  };
  for (const Case& c : cases) {
    clearLog();
    writeProgress(c.text);
    Store* store = start(100.0f);
    const auto expectTheSalvagedCounts = [&](Store& s) {
      EXPECT_EQ(s.Coins(), c.coins) << c.name;
      EXPECT_EQ(s.FindCarTicket(ePlayerCarType::CarHummer)->Quantity(), c.hummers) << c.name;
      EXPECT_EQ(s.FindUpgradeTicket(ePlayerCarType::CarHummer, eUpgradeType::Engine)->upgradeLevel(), c.engineLevel)
          << c.name;
      EXPECT_EQ(s.FindCarTicket(ePlayerCarType::CarFalcon)->Quantity(), market_test::kOwnedCarQuantity) << c.name;
      // Each ticket must still be found under its own id, also after a record that names another
      // car.
      for (const auto& car : s.m_cars) EXPECT_EQ(s.FindTicket(car->Id()), car.get()) << c.name;
      // Had the changed Upgrade Type of C1E been taken over, two upgrades could share a car and a
      // kind, and one lookup would return the wrong ticket.
      for (const auto& upgrade : s.m_upgrades) {
        EXPECT_EQ(s.FindUpgradeTicket(upgrade->carType(), upgrade->upgradeType()), upgrade.get()) << c.name;
      }
    };
    expectTheSalvagedCounts(*store);
    EXPECT_TRUE(logged("what could be read of " + progressPath() + " was applied")) << c.name;
    const std::vector<std::string> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_EQ(fileText(aside[0]), c.text) << c.name;

    // What was recovered was saved at once, as a sound file: the next start reads it
    // (on top of the configured counts, as ever) without complaint.
    clearLog();
    // No coins are configured this time, so a count such as 777 has to come from the file saved at
    // the recovery.
    store = restart(0.0f);
    EXPECT_FALSE(logged("cannot be used")) << c.name;
    EXPECT_EQ(store->Coins(), c.coins) << c.name;
    EXPECT_EQ(store->FindCarTicket(ePlayerCarType::CarHummer)->Quantity(), c.hummers) << c.name;
    stop();
    std::filesystem::remove(aside[0]);
    std::filesystem::remove(progressPath());
    // The copy has to go too, or the next case would fall back to it and never read its own
    // damaged file.
    std::filesystem::remove(progressPath() + ".backup");
  }
}

TEST_F(StoreTest, ADamagedFileFallsBackToTheLastGoodCopy) {
  Store* store = start(100.0f);
  EXPECT_TRUE(store->Save());  // 100 coins
  store->GainCoins(50.0f);
  EXPECT_TRUE(store->Save());  // 150 coins; the file of 100 is the last good copy
  EXPECT_EQ(Json::parse(fileText(progressPath() + ".backup"))["Currencies"]["coin"]["Stock"], "100");
  stop();

  writeProgress("{\"Key\": \"test-key\", \"Curr");  // torn by something else
  clearLog();
  // 5 differs from both saved counts, so 100 can only come from the copy. The 150 of the newer
  // save were lost with the torn file.
  store = start(5.0f);
  EXPECT_EQ(store->Coins(), 100.0f);
  EXPECT_TRUE(logged("Store: the progress was restored from the last good copy " + progressPath() + ".backup"));
  ASSERT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(fileText(asideFiles()[0]), "{\"Key\": \"test-key\", \"Curr");
  // Put back in place at once, so the next start reads it even if nothing is saved.
  EXPECT_EQ(Json::parse(readProgress())["Currencies"]["coin"]["Stock"], "100");
  stop();

  // A damaged copy is no fallback: the damaged file gives what can be read of it.
  writeProgress(with([](Json& f) { f["Tickets"]["C1"]["Quantity"] = "lots"; }));
  std::ofstream(progressPath() + ".backup", std::ios::trunc) << "not JSON";
  clearLog();
  store = start(5.0f);
  EXPECT_TRUE(logged("the last good copy " + progressPath() + ".backup cannot be used either"));
  // 777 comes from the damaged file itself: its unreadable Hummer count does not keep the coins
  // from being applied. A fresh start would give 5.
  EXPECT_EQ(store->Coins(), 777.0f);
}

TEST_F(StoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
  // Any name for it aside is longer than the system allows, while the file itself and
  // the writer's temporaries still fit.
  const std::string name(236, 'p');
  const std::string path = runtime_.dataDir() + "/" + name;
  std::ofstream(path) << "not JSON";
  clearLog();
  Store* store = market_test::instantiateStore<Store>([&](Store& s) {
    market_test::configureFullStore(s, 100.0f);
    // Set while the store is being configured, so the name is known before the store looks for its
    // file.
    s.m_filePath = name;
  });
  EXPECT_TRUE(logged("it could be neither moved nor copied aside, so it is not saved over"));
  store->GainCoins(10.0f);
  // The damaged file is the only copy of what it holds, so the store gives up saving and does not
  // replace it.
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(store->lastSaveFailed());
  EXPECT_TRUE(logged("Store: the progress is not saved: " + path + " is damaged and could not be kept aside"));
  EXPECT_EQ(fileText(path), "not JSON");
  // The one entry is the damaged file; the refused save left neither a temporary nor a copy beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runtime_.dataDir()), {}), 1);
}

TEST_F(StoreTest, TemporariesOfKilledSavesAreRemovedAtStart) {
  for (const char* leftover : {"/.progress.json.a1B2c3", "/.progress.json.backup.Zz9yX8"}) {
    std::ofstream(runtime_.dataDir() + leftover) << "half a file";
  }
  // Begins like the two leftovers but ends in four letters where they have six characters, so a
  // clean-up that looked only at the beginning would remove it too.
  std::ofstream(runtime_.dataDir() + "/.progress.json.keep") << "not one of ours";
  start(100.0f);
  EXPECT_FALSE(std::filesystem::exists(runtime_.dataDir() + "/.progress.json.a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(runtime_.dataDir() + "/.progress.json.backup.Zz9yX8"));
  EXPECT_TRUE(std::filesystem::exists(runtime_.dataDir() + "/.progress.json.keep"));
}

TEST_F(StoreTest, ASoundFileIsAppliedWhateverElseItHolds) {
  struct Case {
    const char* name;
    std::string text;
    float coins;
    float hummers;
  };
  // Without Currencies the configured 100 coins stay, but a coin entry without a stock sets them
  // to 0. Blanks, an exponent and a plus sign are read, so " 1.5e3 " gives 1500 and "+2" gives 2.
  const Case cases[] = {
      {"as written", goodFile().dump(), 777, 1},
      {"members no record reads", with([](Json& f) {
         f["Tickets"]["C99"] = "anything";
         f["Extra"] = {{"a", 1}};
         f["Currencies"]["gem"] = 5;
       }),
       777, 1},
      {"no currencies", with([](Json& f) { f.erase("Currencies"); }), 100, 1},
      {"no tickets", with([](Json& f) { f.erase("Tickets"); }), 777, 0},
      {"a coin entry without a stock", with([](Json& f) { f["Currencies"]["coin"] = Json::object(); }), 0, 1},
      {"other number forms", with([](Json& f) {
         f["Currencies"]["coin"]["Stock"] = " 1.5e3 ";
         f["Tickets"]["C1"]["Quantity"] = "+2";
         f["Tickets"]["C1"]["Equipped"] = "TRUE";
       }),
       1500, 2},
      {"a date without leading zeros", with([](Json& f) { f["Reward Date"] = "1/2/2026 8:05:09"; }), 777, 1},
  };
  for (const Case& c : cases) {
    writeProgress(c.text);
    Store* store = start(100.0f);
    EXPECT_EQ(store->Coins(), c.coins) << c.name;
    EXPECT_EQ(store->FindCarTicket(ePlayerCarType::CarHummer)->Quantity(), c.hummers) << c.name;
    // A file set aside would mean that something unusual but allowed had been taken for damage.
    EXPECT_TRUE(asideFiles().empty()) << c.name;
    stop();
  }
}

TEST_F(StoreTest, ASaveThatCannotBeWrittenKeepsThePreviousFileAndSaysSo) {
  Store* store = start(100.0f);
  store->Save();
  const std::string previous = readProgress();
  store->GainCoins(50.0f);

  // A full disk: no file may grow past a few bytes.
  rlimit original{};
  ::getrlimit(RLIMIT_FSIZE, &original);
  rlimit tiny = original;
  // Only the soft limit is lowered, so the process may raise it again afterwards. 64 bytes are too
  // few for a progress file.
  tiny.rlim_cur = 64;
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write fails with an error that Save can report.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  // Kept in a variable and checked later, so the limit and the handler are back before a failed
  // check writes output of its own.
  const bool saved = store->Save();
  ::setrlimit(RLIMIT_FSIZE, &original);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(store->lastSaveFailed());
  EXPECT_TRUE(logged("Store: the progress could not be saved to " + progressPath()));
  EXPECT_EQ(readProgress(), previous);
  EXPECT_EQ(std::filesystem::directory_iterator(runtime_.dataDir()) == std::filesystem::directory_iterator(), false);
  for (const auto& entry : std::filesystem::directory_iterator(runtime_.dataDir())) {
    // rfind from position 0 finds the text only at the start of a name. progress.json itself has
    // no leading dot and passes.
    EXPECT_EQ(entry.path().filename().string().rfind(".progress.json", 0), std::string::npos) << "temporary file left";
  }
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->lastSaveFailed());
  // The failed save lost nothing in memory: the 100 and the 50 coins gained since reach the file
  // together.
  EXPECT_EQ(Json::parse(readProgress())["Currencies"]["coin"]["Stock"], "150");
}

TEST_F(StoreTest, ADataDirectoryThatCannotExistFailsEverySaveWithoutHarm) {
  const std::string blocker = runtime_.dataDir() + "/blocker";
  std::ofstream(blocker) << "a file where a directory should be";
  engine::Runtime::Options options;
  // The parent of this directory is a plain file, so creating it fails whatever rights the user
  // has.
  options.dataDir = blocker + "/skarvel";
  engine::Runtime elsewhere(options);
  Store* store = market_test::instantiateStore<Store>([](Store& s) { market_test::configureFullStore(s, 5000.0f); });
  store->buyCar(store->FindCarTicket(ePlayerCarType::CarPontiac));
  // The purchase took 1000 of the 5000 coins and stands in memory, although its save failed.
  EXPECT_EQ(store->Coins(), 4000.0f);
  EXPECT_TRUE(logged("Store: the progress could not be saved to " + blocker + "/skarvel/progress.json"));
  store->GainCoins(5.0f);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->Coins(), 4005.0f);
}

TEST(DateTimeText, WritesOneFixedFormAndReadsOnlyRealDates) {
  const auto written = DateTimeText::Parse("12/23/2026 08:15:42");
  ASSERT_TRUE(written);
  EXPECT_EQ(DateTimeText::Format(*written), "12/23/2026 08:15:42");
  // Reading takes blanks around the text and a month, day or hour of one digit. Writing pads them
  // to two and the year to four.
  EXPECT_EQ(DateTimeText::Format(*DateTimeText::Parse(" 1/2/0987 8:05:09 ")), "01/02/0987 08:05:09");
  EXPECT_EQ(DateTimeText::Format(*DateTimeText::Parse("02/29/2024 23:59:59")), "02/29/2024 23:59:59");
  const auto now = DateTimeText::Now();
  // Holds only while Now() carries nothing finer than a second, since the text ends at seconds.
  EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(now)), now);

  // Minutes and seconds need two digits, unlike the hour, so 8:5:42 is refused while 8:05:09 above
  // is read. 2023 is no leap year, and a year of two digits or 0000 is refused as well.
  for (const char* bad :
       {"", "02/29/2023 10:00:00", "13/01/2026 10:00:00", "00/10/2026 10:00:00", "12/23/2026 24:00:00",
        "12/23/2026 08:60:00", "12/23/2026 08:15:60", "12/23/26 08:15:42", "2026-12-23 08:15:42",
        "12/23/2026 08:15:42 PM", "12/23/2026 8:5:42", "12/23/0000 08:15:42", "12/23/2026T08:15:42"}) {
    EXPECT_FALSE(DateTimeText::Parse(bad)) << bad;
  }
}

TEST_F(StoreTest, AStoreWithoutAFileNameNeitherReadsNorWrites) {
  Store* store = market_test::instantiateStore<Store>([](Store& s) {
    market_test::configureFullStore(s, 5.0f);
    // Cleared after the configuring call, so that a name set there cannot remain.
    s.m_filePath.clear();
  });
  store->Save();
  EXPECT_TRUE(logged("Store: no progress file name is configured"));
  EXPECT_TRUE(std::filesystem::is_directory(runtime_.dataDir()));
  EXPECT_TRUE(asideFiles().empty());
  // The save left no progress file, copy or temporary behind: the directory exists and is empty.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runtime_.dataDir()), {}), 0);
}

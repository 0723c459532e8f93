/*
 * Runs the preferences store against real files in temporary directories: when values reach the
 * disk, what a restart reads back, and what happens to a file that is damaged, replaced by a link,
 * unwritable, too large or cut off by a kill. Many checks open a second Preferences on the same
 * directory, because only a fresh object shows what the file holds rather than what the first one
 * remembers. Where warnings are counted, the LogCapture is made before the store, since loading
 * alone can log. Two tests go through engine::Runtime, where the end of a frame does the writing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

using engine::Preferences;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

std::string prefsFile(const TempDir& dir) { return dir.file(Preferences::kFileName); }

// "k0", "k1", ...: the keys that fill the store.
std::string numberedKey(int i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

// Gives bare names in the order the directory yields them, which the standard leaves open. A
// caller that expects more than one file has to search for the one it wants.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(Preferences, ValuesSetInAFrameAreOnDiskWhenTheFrameEndsAndSurviveARestart) {
  TempDir dir;
  {
    engine::Runtime::Options options;
    options.dataDir = dir.path();
    engine::Runtime runtime(options);
    struct Setter : engine::Component {
      void update() override {
        auto& prefs = engine::preferences();
        prefs.setInt("Sound", 0);
        prefs.setFloat("Volume", 0.25f);
        prefs.setString("Name", "Žofia \"quoted\"");
      }
    };
    runtime.world().createObject("s").addComponent<Setter>();
    // One call both runs the update that sets the values and writes them out; the test itself
    // never flushes here.
    runtime.frame(1.0 / 60);
    // Another reader sees the values before the runtime goes: nothing waits for shutdown.
    Preferences reader(dir.path());
    EXPECT_EQ(reader.getInt("Sound", 1), 0);
    EXPECT_FLOAT_EQ(reader.getFloat("Volume"), 0.25f);
    EXPECT_EQ(reader.getString("Name"), "Žofia \"quoted\"");
  }
  Preferences restarted(dir.path());
  EXPECT_EQ(restarted.getInt("Sound", 1), 0);
  EXPECT_EQ(restarted.getInt("Missing", 7), 7);
  EXPECT_EQ(restarted.getFloat("Sound", 3.0f), 3.0f);  // a key read as another type gives the fallback
  restarted.deleteKey("Sound");
  restarted.flush();
  // The temporary store reads the file afresh, so this shows that the deletion reached the disk
  // and not just the memory of restarted.
  EXPECT_FALSE(Preferences(dir.path()).hasKey("Sound"));
  restarted.deleteAll();
  restarted.flush();
  EXPECT_FALSE(Preferences(dir.path()).hasKey("Name"));
}

TEST(Preferences, ADamagedFileIsSetAsideNotOverwritten) {
  // Damage ranges from text that is no JSON to JSON of the wrong shape: an array at the root, a
  // string under "int", 99999999999 where a 32-bit int ends at 2147483647, two types for one key,
  // 1e300 which no float holds, a key with a byte that is not UTF-8, and 1048576 nested brackets,
  // which could exhaust the stack of a parser that recursed without a limit.
  const std::vector<std::string> damaged = {
      "",
      "not json at all",
      "[1, 2, 3]",
      R"({"values": {"Sound": {"int": "one"}}})",
      R"({"values": {"Sound": {"int": 99999999999}}})",
      R"({"values": {"Sound": {"int": 1, "float": 2}}})",
      R"({"values": {"Sound": {"float": 1e300}}})",
      std::string("{\"values\": {\"S\xff\": {\"int\": 1}}}"),
      R"({"values": {"Sound": {"int": )" + std::string(1u << 20, '[') + std::string(1u << 20, ']') + "}}}",
  };
  for (const std::string& contents : damaged) {
    TempDir dir;
    { std::ofstream(prefsFile(dir)) << contents; }
    LogCapture log;
    Preferences prefs(dir.path());
    EXPECT_FALSE(prefs.hasKey("Sound")) << contents;
    EXPECT_EQ(log.count(engine::log::Level::Warning), 1) << contents;
    // The damaged text is kept beside, under a name that says so.
    const auto names = filesIn(dir.path());
    // A single name means the file was moved rather than copied, so the usual name is free for the
    // flush below.
    ASSERT_EQ(names.size(), 1u) << contents;
    EXPECT_NE(names[0].find("preferences.json.damaged-"), std::string::npos);
    EXPECT_EQ(engine::files::readWhole(dir.file(names[0])).value(), contents);
    prefs.setInt("Sound", 1);
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(Preferences(dir.path()).getInt("Sound"), 1);
  }
}

// The game follows no link in place of its own files: it would write elsewhere through
// it, or cut it at the first save.
TEST(Preferences, ALinkInPlaceOfTheFileIsSetAsideAndItsTargetLeftAlone) {
  TempDir dir, elsewhere;
  const std::string target = elsewhere.file("mine.json");
  const std::string contents = R"({"values": {"Sound": {"int": 0}}})";
  { std::ofstream(target) << contents; }
  std::filesystem::create_symlink(target, prefsFile(dir));
  LogCapture log;
  Preferences prefs(dir.path());
  EXPECT_FALSE(prefs.hasKey("Sound"));
  EXPECT_EQ(log.countContaining(prefsFile(dir) + " cannot be used (it is a symbolic link"), 1);
  prefs.setInt("Sound", 1);
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(engine::files::readWhole(target), contents);
  const auto names = filesIn(dir.path());
  ASSERT_EQ(names.size(), 2u);
  // Directory order is open, so the set-aside name is picked by its marker. is_symlink looks at
  // the entry itself and not at its target, which proves that the link was moved as a link.
  EXPECT_TRUE(
      std::filesystem::is_symlink(dir.file(names[0].find(".damaged-") != std::string::npos ? names[0] : names[1])));
}

TEST(Preferences, AValueReadAsAnotherTypeGivesTheDefaultWithAWarningOncePerKey) {
  TempDir dir;
  {
    std::ofstream(prefsFile(dir)) << R"({"values": {"Consent_value": {"string": "1"}, "Sound": {"float": 1.5},
                                        "Car": {"int": 3}}})";
  }
  LogCapture log;
  const Preferences prefs(dir.path());
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(prefs.getInt("Consent_value", 0), 0);
    EXPECT_EQ(prefs.getInt("Sound", 1), 1);
    EXPECT_EQ(prefs.getString("Car", "x"), "x");
    EXPECT_EQ(prefs.getInt("Car", 0), 3);
    EXPECT_EQ(prefs.getInt("Absent", 7), 7);
  }
  // Nine of the fifteen reads ask for the wrong type, three for each of three keys, yet each key
  // warns once. Reading "Car" as the int it is, or a key that is absent, adds no warning.
  EXPECT_EQ(log.count(engine::log::Level::Warning), 3);
  EXPECT_EQ(log.countContaining(R"("Consent_value" in )" + prefsFile(dir) + " is a string, read as an int"), 1);
  EXPECT_EQ(log.countContaining(R"("Sound" in )" + prefsFile(dir) + " is a float, read as an int"), 1);
  EXPECT_EQ(log.countContaining(R"("Car" in )" + prefsFile(dir) + " is an int, read as a string"), 1);
}

TEST(Preferences, AFailedWriteIsReportedOnceAndKeepsTheValues) {
  TempDir dir;
  // The data directory would have to lie inside a regular file, so the write fails for any user,
  // root included, without a change of permissions.
  const std::string notADirectory = dir.file("file");
  { std::ofstream(notADirectory) << "x"; }
  LogCapture log;
  Preferences prefs(notADirectory + "/sub");
  prefs.setInt("A", 1);
  EXPECT_FALSE(prefs.flush());
  prefs.setInt("B", 2);
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(log.count(engine::log::Level::Error), 1);
  // The store stays dirty after a failure, so the values still count as unsaved, and both can be
  // read from memory meanwhile.
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.getInt("B"), 2);
}

TEST(Preferences, AStoreInAFileOfItsOwnIsKeptApartAndWrittenAtTheFrameEnd) {
  TempDir dir;
  engine::Runtime::Options options;
  options.dataDir = dir.path();
  {
    engine::Runtime runtime(options);
    // Asking by the default name or by none gives the same object, and so does asking twice for
    // "other.json": users of one file share one store instead of overwriting each other.
    EXPECT_EQ(&runtime.preferences(Preferences::kFileName), &runtime.preferences());
    Preferences& other = runtime.preferences("other.json");
    EXPECT_EQ(&runtime.preferences("other.json"), &other);
    other.setInt("Sound", 0);
    runtime.preferences().setInt("Sound", 1);
    runtime.frame(1.0 / 60);
    EXPECT_EQ(Preferences(dir.path(), "other.json").getInt("Sound", 5), 0);
    // Set after the last frame, so no frame end can write it. The check below the block passes
    // only if the runtime saves this store as it goes.
    other.setInt("Late", 2);
  }
  EXPECT_EQ(Preferences(dir.path(), "other.json").getInt("Late"), 2);  // and when the runtime ends
  EXPECT_EQ(Preferences(dir.path()).getInt("Sound", 5), 1);
  EXPECT_FALSE(Preferences(dir.path()).hasKey("Late"));
}

TEST(Preferences, MoveToTakesOnlyTheKeysNamedWithTheirValues) {
  Preferences from("");
  Preferences to("");
  from.setInt("a", 1);
  from.setString("b", "text");
  from.setFloat("c", 0.5f);
  from.setInt("kept", 4);
  // "absent" is in neither store and has to be skipped, not created with a default; "kept" is not
  // named and has to stay behind.
  from.moveTo(to, {"a", "b", "c", "absent"});
  EXPECT_EQ(to.getInt("a"), 1);
  EXPECT_EQ(to.getString("b"), "text");
  EXPECT_FLOAT_EQ(to.getFloat("c"), 0.5f);
  EXPECT_FALSE(to.hasKey("absent"));
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(from.hasKey(key)) << key;
  EXPECT_EQ(from.getInt("kept"), 4);
  EXPECT_FALSE(to.hasKey("kept"));
}

// Control characters take six bytes each in the file, quotes and backslashes two, a
// broken UTF-8 byte three: a store that took every value would write a file that its
// own next start refuses.
TEST(Preferences, TheFileNeverGrowsPastWhatTheStoreReadsBack) {
  TempDir dir;
  std::string chunk;
  // Each round adds 8 bytes, 160000 in all, which more than double once escaped. The literal is
  // split after \xff because a hex escape swallows every hex digit that follows, and the e would
  // become part of it.
  for (int i = 0; i < 20000; ++i)
    chunk +=
        "\x01\"\\\xff"
        "e\xc3\xa9\n";
  const std::string more(400u << 10, 'm');
  int kept = 0;
  {
    LogCapture log;
    Preferences prefs(dir.path());
    // A refused value leaves no key behind, which ends the loop with k0 to k(kept - 1) stored. The
    // bound of 100 makes a store without a limit fail the check below instead of running on.
    while (kept < 100) {
      prefs.setString(numberedKey(kept), chunk);
      if (!prefs.hasKey(numberedKey(kept))) break;
      ++kept;
    }
    EXPECT_GT(kept, 10);
    EXPECT_LT(kept, 100);
    prefs.setString("more again", chunk);
    EXPECT_EQ(log.count(engine::log::Level::Warning), 1);  // said once
    prefs.setInt("k0", 1);                                 // what takes no more room is kept
    EXPECT_EQ(prefs.getInt("k0"), 1);
    EXPECT_TRUE(prefs.flush());
  }
  EXPECT_LE(std::filesystem::file_size(prefsFile(dir)), Preferences::kMaxFileBytes);
  {
    LogCapture log;
    Preferences prefs(dir.path());
    EXPECT_EQ(log.count(engine::log::Level::Warning), 0);
    // Starts at 1 because k0 now holds an int, checked on the next line.
    for (int i = 1; i < kept; ++i) EXPECT_TRUE(prefs.hasKey(numberedKey(i))) << i;
    EXPECT_EQ(prefs.getInt("k0"), 1);
    // Making room lets a value in.
    prefs.setString("more", more);
    EXPECT_FALSE(prefs.hasKey("more"));
    // With kept at 11, for example, k1 to k5 go, and each frees more than twice its 160000 bytes
    // in the file.
    for (int i = 1; i <= kept / 2; ++i) prefs.deleteKey(numberedKey(i));
    prefs.setString("more", more);
    EXPECT_EQ(prefs.getString("more"), more);
    EXPECT_TRUE(prefs.flush());
  }
  EXPECT_EQ(Preferences(dir.path()).getString("more"), more);
}

TEST(Preferences, AProcessKilledWhileWritingLeavesTheOldOrTheNewFile) {
  TempDir dir;
  // The rounds wait from 500 microseconds up to 10400 (500 + 11 * 900) before the kill, so that it
  // lands at different points of the child's writing.
  for (int round = 0; round < 12; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this branch except by SIGKILL. That matters: returning would run the
    // destructor of its copy of dir and the rest of the tests in a second process.
    if (child == 0) {
      engine::log::setStandardErrorEnabled(false);
      ::close(ready[0]);
      Preferences prefs(dir.path());
      // Every write keeps the two keys equal and adds a long value, so that a torn file
      // would show as unreadable or unequal.
      for (int i = prefs.getInt("a") + 1;; ++i) {
        prefs.setInt("a", i);
        // The length runs from 20000 to 20996 with i, so successive files differ in size as well
        // as in content.
        prefs.setString("padding", std::string(20000 + i % 997, 'x'));
        prefs.setInt("b", i);
        prefs.flush();
        if (ready[1] >= 0) {
          // The parent kills only after a first full write, so every round makes progress.
          (void)!::write(ready[1], "x", 1);
          ::close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child has flushed once. The parent closed its own write end first, so if
    // the child dies early the read returns 0 and the assertion fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(500 + round * 900));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    LogCapture log;
    Preferences survivor(dir.path());
    EXPECT_EQ(log.count(engine::log::Level::Warning), 0) << "round " << round;
    // Each round adds at least one full write to what the last one left, so after round 0 the
    // value is at least 1, after round 1 at least 2.
    EXPECT_GT(survivor.getInt("a", -1), round) << "round " << round;
    // The fallbacks differ on purpose: with both keys missing, -1 against -2 still fails.
    EXPECT_EQ(survivor.getInt("a", -1), survivor.getInt("b", -2)) << "round " << round;
  }
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{Preferences::kFileName});  // no half-written leftovers
}

}  // namespace

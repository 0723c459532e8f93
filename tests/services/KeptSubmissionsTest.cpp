/*
 * Checks two things kept on disk for the leaderboard: the runs waiting to be sent and the player's
 * token. Waiting runs are numbered files in one folder, held to a count and a total size, and read
 * oldest first. The tests close one store and open another on the same directory to stand for the
 * next program start, and damage files in between. Both kinds of file must be readable by their
 * owner alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "services/KeptSubmissions.h"
#include "services/LeaderboardToken.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using services::KeptSubmissions;

// The score makes each body different, so a test can tell which run is left. In the raw string \n
// stays two characters, as JSON needs it.
std::string run(int n) {
  return R"({"replay": "skarvel-replay 1\n", "claimed": {"score": )" + std::to_string(n) + "}}";
}

TEST(KeptSubmissions, AreHeldToTheirCountAndBytesTheOldestGoingFirst) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  {
    KeptSubmissions kept(dir.path(), 3, 1000);
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(kept.keep(run(n), nullptr));
    EXPECT_EQ(kept.count(), 3);
    EXPECT_EQ(kept.oldest()->body, run(3));
    std::string why;
    EXPECT_FALSE(kept.keep(std::string(1001, 'x'), &why));
    EXPECT_EQ(why, "the run is larger than the 1000 bytes kept for waiting runs");
    // 900 spaces and the 57 bytes of the run make 957, so even one more 57-byte run would pass
    // 1000 and all three older ones go.
    ASSERT_TRUE(kept.keep(std::string(900, ' ') + run(6), nullptr));  // leaves room for none beside it
    EXPECT_EQ(kept.count(), 1);
  }
  // Runs 1 and 2 went for the count, then 3, 4 and 5 for the bytes. The refused run dropped
  // nothing.
  EXPECT_EQ(log.countContaining("is dropped: more runs wait than are kept"), 5);
  // The next program finds them in order, and numbers on after them.
  KeptSubmissions again(dir.path(), 3, 1000);
  EXPECT_EQ(again.count(), 1);
  again.remove(again.oldest()->name);
  EXPECT_EQ(again.count(), 0);
  ASSERT_TRUE(again.keep(run(7), nullptr));
  ASSERT_EQ(again.count(), 1);
  EXPECT_EQ(again.oldest()->body, run(7));
  // Six runs were kept before, so this is number 7, although the folder was empty by then: a
  // number is not used again.
  EXPECT_EQ(again.oldest()->name, "run-00000000000000000007.json");
  struct stat info {};
  ASSERT_EQ(::stat((again.folder() + "/" + again.oldest()->name).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST(KeptSubmissions, ATornFileIsSetAsideAndAWritersTemporaryRemoved) {
  testing_support::TempDir dir;
  {
    KeptSubmissions kept(dir.path());
    ASSERT_TRUE(kept.keep(run(1), nullptr));
    ASSERT_TRUE(kept.keep(run(2), nullptr));
  }
  const std::string folder = dir.file(KeptSubmissions::kFolderName);
  const std::string first = folder + "/run-00000000000000000001.json";
  ASSERT_TRUE(engine::files::exists(first));
  ASSERT_TRUE(engine::files::writeAtomically(first, run(1).substr(0, 20)));  // cut short
  ASSERT_TRUE(engine::files::writeAtomically(folder + "/.run-00000000000000000003.json.Ab12Cd", run(3)));
  testing_support::LogCapture log;
  KeptSubmissions kept(dir.path());
  // Opening counts the torn file too. It is found unreadable only when oldest() reads it, which
  // sets it aside and moves on to run 2, so the count falls to 1 afterwards.
  EXPECT_EQ(kept.count(), 2);
  EXPECT_EQ(kept.oldest()->body, run(2));
  EXPECT_EQ(kept.count(), 1);
  EXPECT_EQ(log.countContaining("cannot be read and is not sent"), 1);
  EXPECT_FALSE(engine::files::exists(folder + "/.run-00000000000000000003.json.Ab12Cd"));
}

TEST(LeaderboardToken, OnlyAWellFormedTokenIsReadAndItIsKeptForTheUserAlone) {
  const std::string token(64, 'a');
  struct Case {
    std::string json;
    bool read;
  };
  // Only the first is well formed. The others have a token of 63 characters, a letter past f, a
  // path as player, a number as player, no player, deep nesting, and no JSON at all.
  const Case cases[] = {
      {R"({"player": "p1", "token": ")" + token + "\"}", true},
      {R"({"player": "p1", "token": ")" + token.substr(1) + "\"}", false},
      {R"({"player": "p1", "token": ")" + std::string(64, 'g') + "\"}", false},
      {R"({"player": "../x", "token": ")" + token + "\"}", false},
      {R"({"player": 1, "token": ")" + token + "\"}", false},
      {R"({"token": ")" + token + "\"}", false},
      {"[[[[[[[[[[]]]]]]]]]]", false},
      {"not json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(services::LeaderboardToken::read(c.json).has_value(), c.read) << c.json;

  testing_support::TempDir dir;
  // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
  ASSERT_TRUE((services::LeaderboardToken{"p1", token}.save(dir.path(), nullptr)));
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("leaderboard_token").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(services::LeaderboardToken::load(dir.path())->token, token);
  services::LeaderboardToken::forget(dir.path());
  EXPECT_FALSE(services::LeaderboardToken::load(dir.path()));
}

}  // namespace

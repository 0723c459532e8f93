/*
 * Drives the score store and the service built on it against real SQLite files in temporary
 * folders. The store tests add scores, read them back through the store, and check the same file
 * through separate sqlite3 connections, so a store that misreported its own contents would be
 * caught. Damage is arranged before a store opens the path, and the store must then move the old
 * file aside and carry on. The service tests add frames and a worker thread: a call is made,
 * settle() lets the thread finish its work, and a later frame delivers the answer.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/Files.h"
#include "services/LeaderboardStore.h"
#include "services/LocalLeaderboardService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using services::LeaderboardStore;
using services::LocalLeaderboardService;
using Added = services::LeaderboardStore::Added;
using Status = services::ILeaderboardService::SignInStatus;

// Counts rows with the sqlite3 library itself, apart from the store under test.
std::int64_t rowsIn(const std::string& path, const std::string& where = "1") {
  // Opened read-only, so counting can neither create the file nor change it. If the file or table
  // is missing, the prepare fails and leaves a null statement; stepping that gives no row, so the
  // result is -1 and can't be confused with an empty table's 0.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, ("SELECT count(*) FROM scores WHERE " + where).c_str(), -1, &statement, nullptr);
  const std::int64_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

// Drops the time of each score but keeps the order, so comparing the result checks the ranking as
// well as the content.
std::vector<std::int64_t> values(const std::vector<LeaderboardStore::Score>& scores) {
  std::vector<std::int64_t> out;
  for (const auto& score : scores) out.push_back(score.value);
  return out;
}

// Returns bare names, not paths, in whatever order the directory yields them; a caller joins a
// name to the folder again before reading it.
std::vector<std::string> asideFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) names.push_back(name);
  }
  return names;
}

// Creates the file if it is absent and otherwise runs the SQL on the database already there, which
// is how a trigger gets added beneath an open store. Errors are not reported, so a mistake in the
// SQL shows up only in the expectations that follow.
void makeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST(LeaderboardStoreTest, KeepsEveryReportPerBoardBestFirstAndPrunesTheLowestPastTheCap) {
  testing_support::TempDir dir;
  const std::string path = dir.file(LeaderboardStore::kFileName);
  LeaderboardStore store(path, 3);
  EXPECT_TRUE(store.top("a", 10).empty());
  EXPECT_FALSE(engine::files::exists(path));  // looking makes no file

  // With a cap of 3, the five scores 5, 9, 1, 9, 7 leave 9, 9, 7: the lowest two, 1 and 5, are
  // gone. The equal nines stay as two rows, so a repeated score is not merged.
  for (int value : {5, 9, 1, 9, 7}) ASSERT_EQ(store.add("a", value), Added::Stored);
  ASSERT_EQ(store.add("b", -4), Added::Stored);
  EXPECT_EQ(values(store.top("a", 10)), (std::vector<std::int64_t>{9, 9, 7}));
  EXPECT_EQ(values(store.top("a", 1)), (std::vector<std::int64_t>{9}));
  EXPECT_EQ(values(store.top("b", 10)), (std::vector<std::int64_t>{-4}));
  // Three rows for "a" and one for "b": pruned scores are deleted from the file, not just hidden
  // by top(), and the cap counts per board.
  EXPECT_EQ(rowsIn(path), 4);
  // When, in UTC: "2026-12-23T18:30:00Z".
  const std::string when = store.top("b", 1).at(0).reportedAt;
  // Ten characters of date, the T, eight of time and the Z make 20.
  EXPECT_EQ(when.size(), 20u) << when;
  EXPECT_EQ(when.back(), 'Z');

  // A board id is data, never SQL.
  const std::string hostile = "x'); DROP TABLE scores; --";
  ASSERT_EQ(store.add(hostile, 3), Added::Stored);
  EXPECT_EQ(values(store.top(hostile, 10)), (std::vector<std::int64_t>{3}));
  // The four earlier rows and this one. Had the board id run as SQL and dropped the table, rowsIn
  // would give -1.
  EXPECT_EQ(rowsIn(path), 5);

  // The schema version is read over a second connection while the store is still open, so it must
  // already be in the file and not just in the store's memory.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* version = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
  ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(version, 0), LeaderboardStore::kSchemaVersion);
  sqlite3_finalize(version);
  sqlite3_close(db);
}

// A file the store cannot trust is moved aside, never written over, and a fresh one
// takes the score.
TEST(LeaderboardStoreTest, ADamagedFileIsSetAsideWithAWarningAndAFreshOneStarted) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  // Each entry leaves something different at the path before any store under test exists: wrong
  // bytes, a sound database with the wrong contents, or something that is not a regular file.
  const Case cases[] = {
      {"not a database", [](const std::string& path) { std::ofstream(path) << "these are not the scores"; }},
      {"a page overwritten",
       [](const std::string& path) {
         {
           // The inner block closes this store before the bytes are overwritten, so it can't write
           // its own pages back over the junk. The 400 rows are there to make the file reach past
           // its first page.
           LeaderboardStore filler(path);
           for (int i = 0; i < 400; ++i) filler.add("board-with-a-long-name-" + std::to_string(i % 7), i);
         }
         // Opening for both in and out keeps the existing contents; out alone would truncate the
         // file, and the first page would no longer look like a database.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(4096);  // all of the second page, its header too
         const std::string junk(4096, '\x5a');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      {"a newer schema",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE other (x); PRAGMA user_version = 7;", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"another program's scores table",
       [](const std::string& path) { makeDatabase(path, "CREATE TABLE scores (player TEXT, points REAL);"); }},
      {"other tables and no scores table",
       [](const std::string& path) { makeDatabase(path, "CREATE TABLE notes (text TEXT);"); }},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a link to a database elsewhere",
       [](const std::string& path) {
         // The target is a valid store file holding a 7. If the link were followed, top() would
         // return 42 and 7 instead of just 42. The temporary store is destroyed at the end of its
         // statement, so the file is closed before it is renamed.
         const std::string elsewhere = path + "-elsewhere";
         LeaderboardStore(elsewhere).add("a", 7);
         std::filesystem::rename(elsewhere, path + ".outside");
         std::filesystem::create_symlink(path + ".outside", path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = dir.file(LeaderboardStore::kFileName);
    c.damage(path);
    // Read before the store touches the path, to compare with the file set aside later. It stays
    // an optional so that a path which yields no contents can be compared too.
    const std::optional<std::string> before = engine::files::readWhole(path);
    testing_support::LogCapture log;
    LeaderboardStore store(path);
    EXPECT_EQ(store.add("a", 42), Added::Stored);
    EXPECT_EQ(values(store.top("a", 10)), (std::vector<std::int64_t>{42}));
    EXPECT_EQ(log.countContaining("cannot be used"), 1);
    // Together with the line above, this means the whole recovery logs a single warning: later
    // calls on the fresh file add none.
    EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
    const std::vector<std::string> aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(aside[0].rfind("leaderboards.sqlite.damaged-", 0), 0u);
    EXPECT_EQ(engine::files::readWhole(dir.file(aside[0])), before);
  }
}

// A trigger added over another connection makes the next insert fail inside SQLite while the file
// itself stays sound. The store must return Failed, and its log line must carry the board, the
// path and the trigger's own text.
TEST(LeaderboardStoreTest, AScoreTheFileRefusesIsNamedWithTheFileAndTheCause) {
  testing_support::TempDir dir;
  const std::string path = dir.file(LeaderboardStore::kFileName);
  LeaderboardStore store(path);
  ASSERT_EQ(store.add("a", 1), Added::Stored);
  makeDatabase(path, "CREATE TRIGGER refuse BEFORE INSERT ON scores BEGIN SELECT RAISE(ABORT, 'no more'); END;");
  testing_support::LogCapture log;
  EXPECT_EQ(store.add("a", 2), Added::Failed);
  EXPECT_EQ(log.countContaining("Leaderboards: a score of a was not stored in " + path + ": no more"), 1);
}

// Each thread has its own store, and so its own connection, and no file exists when they start, so
// creating the table is contested as well as adding rows. The counts of 150 also rely on the
// default cap per board being at least that high.
TEST(LeaderboardStoreTest, TwoGamesOnOneFileWritingAtOnceLoseNoRow) {
  testing_support::TempDir dir;
  const std::string path = dir.file(LeaderboardStore::kFileName);
  constexpr int kEach = 150;
  auto writer = [&path](const std::string& board) {
    LeaderboardStore store(path);
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(store.add(board, i), Added::Stored);
  };
  std::thread first(writer, "first");
  std::thread second(writer, "second");
  first.join();
  second.join();
  EXPECT_EQ(rowsIn(path, "board = 'first'"), kEach);
  EXPECT_EQ(rowsIn(path, "board = 'second'"), kEach);
}

TEST(LocalLeaderboardServiceTest, AnswersOnALaterFrameAsItsSettingsSay) {
  struct Case {
    const char* settings;
    Status signIn;
    bool reported;
  };
  // Empty settings behave like "ok" for both calls. A failed or cancelled sign-in also makes the
  // later report answer false, though "report" is not set there.
  const Case cases[] = {
      {"", Status::Success, true},
      {R"({"sign_in": "ok", "report": "fail"})", Status::Success, false},
      {R"({"sign_in": "fail"})", Status::InternalError, false},
      {R"({"sign_in": "cancel"})", Status::Canceled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    testing_support::TestRuntime t;
    const std::string settingsPath = engine::files::join(t.dataDir(), services::LeaderboardServiceSettings::kFileName);
    // An empty text means no file is written, so that case checks that loading a missing file
    // succeeds with the defaults.
    if (*c.settings) {
      ASSERT_TRUE(engine::files::writeAtomically(settingsPath, c.settings));
    }
    std::string error;
    const auto settings = services::LeaderboardServiceSettings::load(settingsPath, &error);
    ASSERT_TRUE(settings) << error;
    LocalLeaderboardService service(t.dataDir(), *settings);

    std::optional<Status> status;
    service.signIn([&](Status s) { status = s; });
    EXPECT_FALSE(status);  // never in the frame of the call
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_EQ(service.signInsInFlight(), 1);
    t.frames(1);
    ASSERT_EQ(status, c.signIn);
    EXPECT_EQ(service.isSignedIn(), c.signIn == Status::Success);

    std::optional<bool> reported;
    service.reportScore(812, "leaderboard_best_score", [&](bool r) { reported = r; });
    EXPECT_FALSE(reported);
    // Order matters: settle() lets the service's thread finish with the report, and the frame
    // after it runs the callback. Without the first, the frame could come too early.
    service.settle();
    t.frames(1);
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(service.signInsInFlight(), 0);
    // A report answered with false must leave nothing on the board either.
    EXPECT_EQ(service.top("leaderboard_best_score", 10).size(), c.reported ? 1u : 0u);
  }
}

// Each bad file must make load() fail with a message that starts with the path and names the
// offending key. In the last case the key holds an escape character, which must appear in the
// message as the visible text \x1b.
TEST(LocalLeaderboardServiceTest, SettingsFileNamesWhatItCannotUse) {
  testing_support::TempDir dir;
  const std::string path = dir.file(services::LeaderboardServiceSettings::kFileName);
  for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
           {R"({"sign_in": "maybe"})", "\"sign_in\" must be one of \"ok\", \"fail\", \"cancel\""},
           {R"({"report": true})", "\"report\" must be one of \"ok\", \"fail\""},
           {R"({"signin": "ok"})", "\"signin\" must be one of the known settings"},
           {"[]", "is not a JSON object"},
           {"{\"sign\\u001b[2J\": 1}", "\"sign\\x1b[2J\" must be one of the known settings"},
       }) {
    ASSERT_TRUE(engine::files::writeAtomically(path, text));
    std::string error;
    EXPECT_FALSE(services::LeaderboardServiceSettings::load(path, &error)) << text;
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// Another program holding the file's write lock holds up no frame and loses no score:
// the scores wait on the service's thread and are stored once the file is free.
TEST(LocalLeaderboardServiceTest, AFileHeldByAnotherProgramKeepsTheScoresToStoreLater) {
  testing_support::TempDir dir;
  testing_support::TestRuntime t;
  const std::string path = dir.file(LeaderboardStore::kFileName);
  LocalLeaderboardService service(dir.path(), {}, LeaderboardStore::kKeptPerBoard, 20);
  service.signIn(nullptr);
  t.frames(1);
  // The file must exist before the other connection can lock it, and settle() makes sure this
  // write is over before the lock is taken.
  service.reportScore(1, "a", nullptr);  // the file is made
  service.settle();

  sqlite3* other = nullptr;
  sqlite3_open(path.c_str(), &other);
  // Takes SQLite's write lock without changing anything. Reading stays possible, which is why
  // top() below still returns the 1 already stored.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing_support::LogCapture log;
  std::vector<bool> answers;
  for (int value : {40, 30, 20, 10}) service.reportScore(value, "a", [&](bool r) { answers.push_back(r); });
  service.settle();
  t.frames(2);
  EXPECT_EQ(service.waiting(), 4u);
  EXPECT_TRUE(answers.empty());  // answered once stored, not dropped
  // Four scores are held up, but the lock is reported once, not once per score.
  EXPECT_EQ(log.countContaining(path + " is held by another program (database is locked)"), 1);
  EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
  EXPECT_EQ(values(service.top("a", 10)), (std::vector<std::int64_t>{1}));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // At 60 frames a second this is 9 s, just short of the retry, so all four still wait although
  // the lock is gone. The 2 s that follow bring the total to 11 s, past the 10.
  t.frames(9 * 60);
  service.settle();
  EXPECT_EQ(service.waiting(), 4u);
  t.frames(2 * 60);  // tried again 10 s on, with no report to wake it
  service.settle();
  t.frames(1);
  EXPECT_EQ(service.waiting(), 0u);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(values(service.top("a", 10)), (std::vector<std::int64_t>{40, 30, 20, 10, 1}));
  EXPECT_EQ(rowsIn(path), 5);
}

}  // namespace

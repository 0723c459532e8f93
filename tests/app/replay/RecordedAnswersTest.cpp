#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/Program.h"
#include "app/cli/CommandLine.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/RecordedHttp.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayingHttpClient.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/LocalConfigServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

constexpr const char* kSucceeded = "Connecting to Ads Server -> Connection succeeded";

std::string preferencesNaming(const std::string& address) {
  return R"({"values": {"ads_server_url": {"string": ")" + address + R"("}}})";
}

// A window's frames, with a little real time for the server's thread, until the game
// was handed the ads server's answer (20 s of real time at most) and a while after.
int playUntilAnswered(engine::Runtime& runtime, InputRecorder* recorder, const testing_support::LogCapture& log) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int after = 0;
  for (int frame = 0; after < 240; ++frame) {
    const double seconds = 1.0 / 60 + (frame % 7) * 1e-3;
    runtime.frame(seconds);
    if (recorder) recorder->frameDone(runtime, seconds);
    if (log.countContaining(kSucceeded) > 0 || std::chrono::steady_clock::now() > deadline) ++after;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}

void recordAndReplayOnline(bool inSettings) {
  testing_support::TempDir dir;
  services::LocalConfigServer server;
  ASSERT_TRUE(server.start());
  server.setReply("257#IPCOUNTRY#de#SETPROP#ad_repeat_win#2#SETPROP#rate_frequency#9#dip#1#admob");
  LaunchOptions window;
  window.seed = 6;
  window.dataDir = dir.file("data");
  window.record = dir.file("run.replay");
  window.summary = dir.file("window.json");
  ASSERT_TRUE(engine::files::makeDirectories(window.dataDir));
  if (inSettings) {
    ASSERT_TRUE(engine::files::writeAtomically(engine::files::join(window.dataDir, "preferences.json"),
                                               preferencesNaming(server.baseUrl())));
  } else {
    window.adsServer = server.baseUrl();
  }
  {
    testing_support::LogCapture log;
    ASSERT_EQ(runProgram(window, [&](engine::Runtime& runtime,
                                     InputRecorder* recorder) { return playUntilAnswered(runtime, recorder, log); }),
              0);
    ASSERT_EQ(log.countContaining(kSucceeded), 1);
  }
  const std::size_t asked = server.requests().size();
  ASSERT_GE(asked, 1u);
  const std::string text = engine::files::readWhole(window.record).value();
  EXPECT_NE(text.find(" http 0 200 ok "), std::string::npos) << text.substr(0, 2000);

  LaunchOptions replay;
  replay.headless = true;
  replay.replay = window.record;
  for (const bool serverUp : {true, false}) {
    SCOPED_TRACE(serverUp ? "server up" : "server gone");
    if (!serverUp) server.stop();
    replay.summary = dir.file(serverUp ? "up.json" : "gone.json");
    testing_support::LogCapture log;
    ASSERT_EQ(runProgram(replay), 0);
    EXPECT_EQ(log.countContaining(kSucceeded), 1);
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(engine::files::readWhole(replay.summary), engine::files::readWhole(window.summary));
  }
}

// A run recorded while the ads server answered replays as it was played, from the
// recording's answers alone: with the server still up it sees no request of the
// replay's, though the recording names it (in the copied settings or as the command
// line's address), and with it gone nothing changes.
TEST(RecordedAnswers, ARunRecordedOnlineReplaysFromItsAnswersWithoutTheNetwork) {
  for (const bool inSettings : {true, false}) {
    SCOPED_TRACE(inSettings ? "address in the settings" : "address on the command line");
    recordAndReplayOnline(inSettings);
  }
}

// What reaches the game through the recording's client is what the recording holds: an
// answer it cannot hold is handed over as failed, alike to both.
TEST(RecordedAnswers, TheRecordingHoldsWhatTheGameWasHandedOfEachAnswer) {
  struct Case {
    const char* name;
    std::string url;
    services::IHttpClient::Response given;
    bool succeeded;
    std::string error;
  };
  const std::string big((1u << 20) + 1, 'x');
  const Case cases[] = {
      {"an answer", "http://a/b", {true, 200, "257#", ""}, true, ""},
      {"a failure", "http://a/b", {false, 503, "busy", "status 503"}, false, "status 503"},
      {"a wait asked", "http://a/b", {false, 429, "", "status 429", 30}, false, "status 429"},
      {"over 1 MiB", "http://a/b", {true, 200, big, ""}, false, "larger than the 1 MiB"},
      {"not UTF-8", "http://a/b", {true, 200, "\xff\xfe", ""}, false, "not UTF-8"},
      {"a long address",
       "http://a/" + std::string(64u << 10, 'p'),
       {true, 200, "never fetched", ""},
       false,
       "longer than the 64 KiB"},
  };
  // Answers at once, as a test stand-in for the platform's client.
  struct Answering : services::IHttpClient {
    Response response;
    int asked = 0;
    void get(const std::string&, Completion done) override {
      ++asked;
      done(response);
    }
    void send(const Request&, Completion done) override { get("", std::move(done)); }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestRuntime test;
    auto platform = std::make_shared<Answering>();
    platform->response = c.given;
    std::vector<RecordedAnswer> heard;
    RecordingHttpClient client(platform, [&](const RecordedAnswer& answer) { heard.push_back(answer); });
    std::vector<services::IHttpClient::Response> handed;
    client.get("http://first/", [&](const services::IHttpClient::Response& r) { handed.push_back(r); });
    client.get(c.url, [&](const services::IHttpClient::Response& r) { handed.push_back(r); });
    test.frames(1);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].succeeded, c.succeeded);
    EXPECT_NE(handed[1].error.find(c.error), std::string::npos) << handed[1].error;
    const bool fetched = c.url.size() <= kLongestRecordedAddress;
    EXPECT_EQ(platform->asked, fetched ? 2 : 1);
    ASSERT_EQ(heard.size(), fetched ? 2u : 1u);
    if (!fetched) continue;
    EXPECT_EQ(heard[1].request, 1u);
    EXPECT_EQ(heard[1].url, c.url);
    EXPECT_EQ(heard[1].response.body, handed[1].body);
    // And reads back from its line to the same answer.
    const std::string line = httpLine(0.5, heard[1]);
    const Recording read = parseRecording("skarvel-replay 1\n" + line + "0.5 frame 0.1\n", "rec");
    ASSERT_EQ(read.frames.size(), 1u);
    ASSERT_EQ(read.frames[0].answers.size(), 1u);
    const RecordedAnswer& back = read.frames[0].answers[0];
    EXPECT_EQ(back.request, 1u);
    EXPECT_EQ(back.url, c.url);
    EXPECT_EQ(back.response.succeeded, handed[1].succeeded);
    EXPECT_EQ(back.response.status, handed[1].status);
    EXPECT_EQ(back.response.body, handed[1].body);
    EXPECT_EQ(back.response.error, handed[1].error);
    EXPECT_EQ(back.response.retryAfterSeconds, c.given.retryAfterSeconds);
  }
}

// The replay's client answers a request from the recording only, on the frame handed
// over, and only the request the recorded run made at that place in its order.
TEST(RecordedAnswers, AReplayAnswersOnlyTheRequestsTheRecordedRunMade) {
  testing_support::TestRuntime test;
  ReplayingHttpClient client;
  std::vector<std::string> handed;
  auto keep = [&](const services::IHttpClient::Response& r) { handed.push_back(r.body); };
  client.get("http://a/0", keep);
  client.get("http://a/1", keep);
  client.get("http://a/other", keep);
  test.frames(3);
  EXPECT_TRUE(handed.empty());  // nothing without the recording's answer
  client.handOver({{1, 0, "http://a/1", {true, 200, "one", ""}},
                   {2, 0, "http://a/2", {true, 200, "not this request's", ""}},
                   {7, 0, "http://a/7", {true, 200, "never asked", ""}}});
  EXPECT_TRUE(handed.empty());  // handed over as the next frame starts
  test.frames(1);
  EXPECT_EQ(handed, std::vector<std::string>{"one"});
  client.handOver({{1, 0, "http://a/1", {true, 200, "twice", ""}}, {0, 0, "http://a/0", {false, 0, "", "down"}}});
  test.frames(1);
  EXPECT_EQ(handed, (std::vector<std::string>{"one", ""}));

  // Each at its place among the frame's other main-thread work, as the network's ran.
  client.get("http://a/3", keep);
  client.get("http://a/4", keep);
  test.runtime().mainThread().post([&] { handed.push_back("other work"); });
  client.handOver({{3, 0, "http://a/3", {true, 200, "first", ""}}, {4, 2, "http://a/4", {true, 200, "last", ""}}});
  test.frames(1);
  EXPECT_EQ(handed, (std::vector<std::string>{"one", "", "first", "other work", "last"}));
  // The place is the one the recording's client noted as the network's answer ran.
  struct Posting : services::IHttpClient {
    void get(const std::string&, Completion done) override {
      engine::mainThread().post([done] { done({true, 200, "posted", ""}); });
    }
    void send(const Request&, Completion done) override { get("", std::move(done)); }
  };
  std::vector<RecordedAnswer> heard;
  RecordingHttpClient recording(std::make_shared<Posting>(), [&](const RecordedAnswer& a) { heard.push_back(a); });
  test.runtime().mainThread().post([] {});
  recording.get("http://a/0", keep);
  test.frames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].place, 1u);

  // A recording from before answers were kept, played offline: each request fails on
  // the next frame, as the platform's client failed it then.
  ReplayingHttpClient offline(true);
  std::vector<std::string> failed;
  offline.get("http://a/0", [&](const services::IHttpClient::Response& r) { failed.push_back(r.error); });
  test.frames(1);
  EXPECT_EQ(failed, std::vector<std::string>{"the internet is not reachable"});
}

}  // namespace

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/Application.h"
#include "services/CurlHttpClient.h"
#include "services/LocalConfigServer.h"
#include "tests/support/StandInBoardsServer.h"
#include "tests/support/TestRuntime.h"

namespace {

using Response = services::IHttpClient::Response;

// Runs frames until the GET completes; none when it did not in 20 s of real time.
std::optional<Response> get(testing_support::TestRuntime& t, services::IHttpClient& http, const std::string& url) {
  std::optional<Response> result;
  http.get(url, [&](const Response& response) { result = response; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The callback runs only while frames are stepped, so waiting without them would never fill
  // `result`. The short sleep gives the transfer real time between frames, and the deadline turns
  // a lost reply into an empty result instead of a hang.
  while (!result && std::chrono::steady_clock::now() < deadline) {
    t.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return result;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.runtime().application().setOffline(false);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    ASSERT_TRUE(server.start());
  }
  testing_support::TestRuntime t;
  services::LocalConfigServer server;
};

TEST_F(CurlHttpClientTest, ReplyReachesTheMainThreadWithItsStatus) {
  struct Case {
    const char* what;
    int status;
    bool succeeded;
    const char* error;
  };
  // Any status outside the successful ones gives an error text and an empty body, even though the
  // server sends the same body each time. A 302 is reported as it is and not followed.
  const Case cases[] = {
      {"ok", 200, true, ""},
      {"server error", 500, false, "HTTP status 500"},
      {"not found", 404, false, "HTTP status 404"},
      {"redirect", 302, false, "HTTP status 302"},
      {"created", 201, true, ""},
  };
  services::CurlHttpClient http;
  for (const Case& c : cases) {
    server.setReply("257#SETPROP#x#1", c.status);
    const auto response = get(t, http, server.baseUrl() + services::LocalConfigServer::kPath + "?package=a%20b");
    ASSERT_TRUE(response) << c.what;
    EXPECT_EQ(response->succeeded, c.succeeded) << c.what;
    EXPECT_EQ(response->status, c.status) << c.what;
    EXPECT_EQ(response->body, c.succeeded ? "257#SETPROP#x#1" : "") << c.what;
    EXPECT_EQ(response->error, c.error) << c.what;
  }
  // The server saw "%20" just as it was written: the client neither decodes the address nor
  // encodes it a second time.
  EXPECT_EQ(server.requests().back(), std::string(services::LocalConfigServer::kPath) + "?package=a%20b");
}

TEST_F(CurlHttpClientTest, FailuresAreReportedNotThrown) {
  services::CurlHttpClient::Limits limits;
  limits.maxBodyBytes = 64;
  services::CurlHttpClient http(limits);
  // 1000 bytes against a limit of 64: the reply is given up as a failure, not cut to fit.
  server.setReply(std::string(1000, '#'));
  const auto large = get(t, http, server.baseUrl() + services::LocalConfigServer::kPath);
  ASSERT_TRUE(large);
  EXPECT_FALSE(large->succeeded);
  EXPECT_EQ(large->error, "the reply is larger than 64 bytes");

  // The port is read while the server still runs; once it is stopped the same address has no
  // listener, which makes the connection fail. The wording of that failure is left open below, and
  // only has to be there.
  const int closedPort = server.port();
  server.stop();
  const auto refused = get(t, http, "http://127.0.0.1:" + std::to_string(closedPort) + "/x");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->succeeded);
  EXPECT_FALSE(refused->error.empty());

  const auto scheme = get(t, http, "file:///etc/hostname");
  ASSERT_TRUE(scheme);
  EXPECT_FALSE(scheme->succeeded);

  t.runtime().application().setOffline(true);
  std::optional<Response> offline;
  http.get("http://127.0.0.1:1/x", [&](const Response& response) { offline = response; });
  // Even an answer known at once, without any network, is held for the next frame, so a caller can
  // rely on get returning before its callback runs.
  EXPECT_FALSE(offline);  // never in the frame of the call
  t.frames(1);
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->error, "the internet is not reachable");
}

TEST_F(CurlHttpClientTest, HeadlessAnAnswerLandsInTheNextFrameHoweverLongTheServerTakes) {
  services::CurlHttpClient http;
  server.setReply("late but there");
  // The reply takes 300 ms of real time, yet a single frame has to deliver it: headless, the frame
  // waits for the transfer, so results do not depend on the server's speed.
  server.setReplyDelay(std::chrono::milliseconds(300));
  std::optional<Response> result;
  http.get(server.baseUrl() + services::LocalConfigServer::kPath, [&](const Response& response) { result = response; });
  EXPECT_FALSE(result);  // never in the frame of the call
  t.frames(1);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, "late but there");
}

TEST_F(CurlHttpClientTest, SendCarriesItsMethodHeadersAndBodyAndKeepsAnErrorsWords) {
  boards_fixture::StandInBoardsServer boards;
  ASSERT_TRUE(boards.start());
  boards.runs = [](const boards_fixture::StandInBoardsServer::Seen& seen) {
    // The third value comes back as the reply's retryAfterSeconds, 7. Unlike the failed GETs
    // above, a failed send keeps the body, so the caller can read the server's own words.
    return boards_fixture::StandInBoardsServer::Answer{422, R"({"error": "no"})", "7"};
  };
  services::CurlHttpClient http;
  services::IHttpClient::Request request;
  request.method = "POST";
  request.url = boards.url() + "/v1/runs";
  request.headers = {{"Authorization", "Bearer abc"}, {"Content-Type", "application/json"}};
  request.body = std::string(100000, 'x');
  std::optional<Response> result;
  http.send(request, [&](const Response& response) { result = response; });
  t.frames(1);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->succeeded);
  EXPECT_EQ(result->status, 422);
  EXPECT_EQ(result->body, R"({"error": "no"})");
  EXPECT_EQ(result->retryAfterSeconds, 7);
  const auto seen = boards.seen("POST", "/v1/runs");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].authorization, "Bearer abc");
  EXPECT_EQ(seen[0].body, request.body);
}

TEST_F(CurlHttpClientTest, ARequestThatWouldBreakItsLinesOrBoundsIsRefusedUnsent) {
  services::CurlHttpClient::Limits limits;
  limits.maxRequestBytes = 10;
  services::CurlHttpClient http(limits);
  const std::string url = server.baseUrl() + "/x";
  struct Case {
    services::IHttpClient::Request request;
    const char* error;
  };
  // Each case breaks one rule and keeps the others, so the error names the rule under test. A line
  // break in a header's name or value could start another header, and the 11-byte body is one over
  // the limit of 10.
  const Case cases[] = {
      {{"POST", url, {{"X-A", "1\r\nX-B: 2"}}, "", 0}, "a header would break the request"},
      {{"POST", url, {{"X-A\n", "1"}}, "", 0}, "a header would break the request"},
      {{"PO ST", url, {}, "", 0}, "the method is not a plain HTTP method"},
      {{"POST", url, {}, std::string(11, 'x'), 0}, "the request is larger than 10 bytes"},
      {{"POST", "ftp://127.0.0.1/x", {}, "", 0}, "only http and https addresses are fetched"},
  };
  for (const Case& c : cases) {
    std::optional<Response> result;
    http.send(c.request, [&](const Response& response) { result = response; });
    t.frames(1);
    ASSERT_TRUE(result) << c.error;
    EXPECT_EQ(result->error, c.error);
  }
  // The refusals come before anything is sent: the server whose address most cases carry has seen
  // no request.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace

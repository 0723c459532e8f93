#include <gtest/gtest.h>

#include "services/leaderboard_load/LoopbackUrl.h"

namespace {

using services::LoopbackUrl;

TEST(LoopbackUrl, TakesOnlyAddressesOfThisMachine) {
  const std::pair<const char*, const char*> taken[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://127.9.8.7:1/", "http://127.9.8.7:1"},
      {"http://localhost:65535", "http://127.0.0.1:65535"},
      {"http://[::1]:80", "http://[::1]:80"},
  };
  for (const auto& [text, base] : taken) {
    std::string problem;
    const std::optional<LoopbackUrl> url = LoopbackUrl::read(text, problem);
    ASSERT_TRUE(url) << text << ": " << problem;
    EXPECT_EQ(url->base(), base);
  }
  const char* refused[] = {
      "https://127.0.0.1:443",            // a proxy's scheme: not this tool's to test
      "http://10.0.0.1:80",               // another machine
      "http://example.com:80",            // a name a resolver could send anywhere
      "http://127.0.0.1.example.com:80",  // looks loopback, is not
      "http://0177.0.0.1:80",             // octal forms a resolver widens
      "http://127.1:80",                  // short forms too
      "http://[::ffff:10.0.0.1]:80",      // another machine behind an IPv6 form
      "http://user@127.0.0.1:80",
      "http://127.0.0.1:80/v1",
      "http://127.0.0.1",
      "http://127.0.0.1:0",
      "http://127.0.0.1:65536",
      "http://127.0.0.1:99999999999999999999",
      "http://127.0.0.1:8o",
  };
  for (const char* text : refused) {
    std::string problem;
    EXPECT_FALSE(LoopbackUrl::read(text, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
}

}  // namespace

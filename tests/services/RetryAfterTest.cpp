/*
 * Gives whole header lines to retryAfterSeconds and compares the optional it returns, where
 * nullopt means no usable delay and differs from a delay of 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/RetryAfter.h"

namespace {

TEST(RetryAfter, OnlyAPlainDelayInSecondsIsTaken) {
  struct Case {
    std::string line;
    std::optional<long> seconds;
  };
  // Six digits, 999999, are cut to 86400, while seven digits, 1234567, are refused outright.
  const Case cases[] = {
      {"Retry-After: 30\r\n", 30},
      {"retry-after:\t5", 5},
      {"RETRY-AFTER: 0\r\n", 0},
      {"Retry-After: 999999\r\n", 86400},  // at most a day
      {"Retry-After: Wed, 21 Oct 2026 07:28:00 GMT\r\n", std::nullopt},
      {"Retry-After: -5\r\n", std::nullopt},
      {"Retry-After: \r\n", std::nullopt},
      {"Retry-After: 1234567\r\n", std::nullopt},
      {"Content-Length: 30\r\n", std::nullopt},
      {"Retry", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(services::retryAfterSeconds(c.line), c.seconds) << c.line;
}

}  // namespace

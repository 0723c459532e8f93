#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/leaderboard_load/SubmissionBody.h"

namespace {

using services::SubmissionBody;

TEST(SubmissionBody, ClaimsTheFourReportedValuesUnderTheServersNames) {
  const std::string summary = R"({"score": 99.5, "reported": {"leaderboard_best_score": 1234,
      "leaderboard_max_high_speed_time": 7, "leaderboard_total_distance": 5400,
      "leaderboard_total_opposite_distance": 800}})";
  std::string problem;
  const std::optional<std::string> body = SubmissionBody::make("game 0.1.0\nsimulation 2\n", summary, problem);
  ASSERT_TRUE(body) << problem;
  const nlohmann::json read = nlohmann::json::parse(*body);
  EXPECT_EQ(read["replay"], "game 0.1.0\nsimulation 2\n");
  EXPECT_EQ(read["claimed"],
            nlohmann::json({{"score", 1234}, {"distance", 5400}, {"oppositeDistance", 800}, {"maxHighSpeedTime", 7}}));
}

TEST(SubmissionBody, RefusesASummaryWithoutFourWholeReportedValues) {
  const char* summaries[] = {
      "not json",
      R"({"score": 10})",
      R"({"reported": null})",
      R"({"reported": {"leaderboard_best_score": 1, "leaderboard_max_high_speed_time": 2,
          "leaderboard_total_distance": 3}})",
      R"({"reported": {"leaderboard_best_score": 1.5, "leaderboard_max_high_speed_time": 2,
          "leaderboard_total_distance": 3, "leaderboard_total_opposite_distance": 4}})",
  };
  for (const char* summary : summaries) {
    std::string problem;
    EXPECT_FALSE(SubmissionBody::make("recording", summary, problem)) << summary;
    EXPECT_FALSE(problem.empty()) << summary;
  }
}

}  // namespace

#include "services/leaderboard_load/SubmissionBody.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace services {

namespace {

// The game's board ids and the names the server gives them.
const std::pair<const char*, const char*> kBoards[] = {
    {"leaderboard_best_score", "score"},
    {"leaderboard_total_distance", "distance"},
    {"leaderboard_total_opposite_distance", "oppositeDistance"},
    {"leaderboard_max_high_speed_time", "maxHighSpeedTime"},
};

}  // namespace

std::optional<std::string> SubmissionBody::make(const std::string& recording, const std::string& summary,
                                                std::string& problem) {
  const nlohmann::json read = nlohmann::json::parse(summary, nullptr, false);
  if (!read.is_object()) {
    problem = "the run summary is not a JSON object";
    return std::nullopt;
  }
  const auto reported = read.find("reported");
  if (reported == read.end() || !reported->is_object()) {
    problem = "the run summary has no \"reported\" values: its run reported nothing to the boards";
    return std::nullopt;
  }
  nlohmann::json claimed = nlohmann::json::object();
  for (const auto& [boardId, name] : kBoards) {
    const auto value = reported->find(boardId);
    if (value == reported->end() || !value->is_number_integer()) {
      problem = std::string("the run summary's \"reported\" has no whole number for ") + boardId;
      return std::nullopt;
    }
    claimed[name] = *value;
  }
  const nlohmann::json body = {{"replay", recording}, {"claimed", claimed}};
  try {
    return body.dump();
  } catch (const nlohmann::json::type_error&) {
    problem = "the recording is not UTF-8 text";
    return std::nullopt;
  }
}

}  // namespace services

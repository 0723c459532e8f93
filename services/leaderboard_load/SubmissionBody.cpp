/*
 * Joins a recording and the values its run summary reports into the JSON text of a submission,
 * refusing a summary that lacks any board's value.
 */
#include "services/leaderboard_load/SubmissionBody.h"

#include <nlohmann/json.hpp>

#include "services/leaderboard_server/VerifiedRun.h"

namespace services {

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
  for (const leaderboard_server::Board& board : leaderboard_server::kBoards) {
    const auto value = reported->find(board.gameId);
    // A value such as 12.0 is refused too, since it parses as a floating-point number.
    if (value == reported->end() || !value->is_number_integer()) {
      problem = std::string("the run summary's \"reported\" has no whole number for ") + board.gameId;
      return std::nullopt;
    }
    // The summary names a value by the board's gameId, the claim by its name.
    claimed[board.name] = *value;
  }
  const nlohmann::json body = {{"replay", recording}, {"claimed", claimed}};
  // Bytes that are not valid UTF-8 are only found when the JSON is written out, where dump()
  // throws.
  try {
    return body.dump();
  } catch (const nlohmann::json::type_error&) {
    problem = "the recording is not UTF-8 text";
    return std::nullopt;
  }
}

}  // namespace services

/*
 * Turns the JSON summary printed by a re-play into a VerifiedRun, refusing it with a reason at the
 * first thing that does not fit. Checks go from the outside in: nesting depth, JSON syntax, the
 * reported values, then mode, night and car. Upgrade levels are the exception, as missing or
 * unusable ones stay 0 and do not refuse the run. The order of kBoards ties each reported value to
 * its place in the result.
 */
#include "services/leaderboard_server/VerifiedRun.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonNesting.h"

namespace leaderboard_server {

namespace {

// A summary nests three deep; anything much deeper is not one.
constexpr int kMostNesting = 16;

bool readInt(const nlohmann::json& value, long long low, long long high, long long* out) {
  // A number written as 5.0 is a floating-point value in this library and is refused too. On
  // refusal `out` keeps what it had.
  if (!value.is_number_integer()) return false;
  const long long number = value.get<long long>();
  if (number < low || number > high) return false;
  *out = number;
  return true;
}

}  // namespace

const Board* boardNamed(std::string_view name) {
  for (const Board& board : kBoards) {
    if (name == board.name) return &board;
  }
  return nullptr;
}

std::optional<VerifiedRun> readVerifiedRun(std::string_view summary, std::string* problem) {
  const auto refuse = [problem](const char* why) {
    *problem = why;
    return std::nullopt;
  };
  // The depth is measured on the raw text, before a tree is built from it.
  if (engine::jsonNestingDepth(summary) > kMostNesting) return refuse("its summary nests too deeply");
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so is refused by the next line.
  const nlohmann::json json = nlohmann::json::parse(summary, nullptr, false);
  if (!json.is_object()) return refuse("its summary is not a JSON object");
  const auto reported = json.find("reported");
  if (reported == json.end()) return refuse("its summary has no reported values");
  if (reported->is_null()) return refuse("the recorded run reported nothing to the leaderboards");
  if (!reported->is_object()) return refuse("its reported values are not an object");
  VerifiedRun run;
  // values[i] belongs to kBoards[i]. The values must fit an int although they are kept as long
  // long.
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    const auto value = reported->find(kBoards[i].gameId);
    if (value == reported->end() ||
        !readInt(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &run.values[i]))
      return refuse("the recorded run did not report all four values");
  }
  const auto mode = json.find("mode");
  const auto night = json.find("night");
  const auto car = json.find("car");
  long long carType = 0;
  // Each lookup is compared with end() before it is dereferenced, so the order within every pair
  // of conditions matters.
  if (mode == json.end() || !mode->is_string() || night == json.end() || !night->is_boolean() || car == json.end() ||
      !readInt(*car, 0, 1000, &carType))
    return refuse("its summary lacks the run's mode, night or car");
  run.mode = mode->get<std::string>();
  if (run.mode != "oneway" && run.mode != "twoway" && run.mode != "race") return refuse("its run has no known mode");
  run.night = night->get<bool>();
  run.car = static_cast<int>(carType);
  // A car never upgraded has no levels in the summary: all 0.
  const auto upgrades = json.find("upgrades");
  // Levels are keyed by the car's number written as text: for car 3 they are read from
  // upgrades["3"].
  if (upgrades != json.end() && upgrades->is_object()) {
    const auto levels = upgrades->find(std::to_string(run.car));
    if (levels != upgrades->end() && levels->is_object()) {
      for (auto [key, level] :
           {std::pair{"engine", &run.engine}, std::pair{"handling", &run.handling}, std::pair{"brake", &run.brake}}) {
        long long read = 0;
        if (const auto found = levels->find(key); found != levels->end() && readInt(*found, 0, 1000, &read))
          *level = static_cast<int>(read);
      }
    }
  }
  return run;
}

}  // namespace leaderboard_server

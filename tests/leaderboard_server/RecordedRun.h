#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace server_fixture {

// A window run recorded as `skarvel --record` records it, without a window: a two-way
// run whose car keeps to the oncoming lane until the run ends, and a few seconds more
// (the scores are reported as the end screen comes up).
struct RecordedRun {
  std::string recording;
  nlohmann::json reported;  // the summary's: what the run handed to the boards
  nlohmann::json summary;
};

// `seed` makes another run, and so another recording.
RecordedRun recordRun(std::uint64_t seed);

// The claim of a submission, by the server's names of the boards.
nlohmann::json claimOf(const nlohmann::json& reported);

}  // namespace server_fixture

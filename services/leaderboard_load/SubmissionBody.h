#pragma once

#include <optional>
#include <string>

namespace services {

// The body of POST /v1/runs for one recording: its text and the claim, the four values
// that the run summary of the recording's headless replay says the run reported.
struct SubmissionBody {
  // `summary` is the JSON run summary; nothing, with `problem` saying why, when it holds
  // no reported values or the recording is not text a JSON string can carry.
  static std::optional<std::string> make(const std::string& recording, const std::string& summary,
                                         std::string& problem);
};

}  // namespace services

#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "services/leaderboard_load/LoadRun.h"

namespace services {

// The figures of a load: a table for a person and JSON for scripts. Latencies are of
// the 2xx answers, in milliseconds; verified submissions are those answered 201.
struct LoadReport {
  static std::string table(LoadFigures& figures, const LoadOptions& options);
  static nlohmann::json json(LoadFigures& figures, const LoadOptions& options);
};

}  // namespace services

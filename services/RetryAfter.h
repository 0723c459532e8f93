#pragma once

#include <optional>
#include <string_view>

namespace services {

// The seconds a "Retry-After: N" header line asks a client to wait (the name in any
// case; the delay in seconds, at most a day); none for another line, or a date.
std::optional<long> retryAfterSeconds(std::string_view headerLine);

}  // namespace services

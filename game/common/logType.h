/*
 * Severity of a log message, stored as a fixed 32-bit value.
 */
#pragma once

#include <cstdint>

enum class logType : std::int32_t { debug = 0, warning = 1, error = 2 };

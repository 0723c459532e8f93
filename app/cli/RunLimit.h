#pragma once

#include <cstdint>

#include "app/cli/CommandLine.h"

// A program that nobody watches (headless, or taking a screenshot) ends after this
// much frame time at the latest, even when a run is paused by a script forever.
inline constexpr double kLongestUnattendedSeconds = 15 * 60;

// The 1/60 s frames a headless program runs: --frames or --seconds, whichever ends
// first, and never more than kLongestUnattendedSeconds (a longer ask is cut short,
// with a warning).
std::int64_t headlessFrameLimit(const LaunchOptions& options);

// Whether a program with a window has run the --frames or --seconds (of unscaled frame
// time) it was given.
bool windowRunOver(const LaunchOptions& options, std::uint64_t frames, double seconds);

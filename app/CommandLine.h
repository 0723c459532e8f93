#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::string dataDir;
  std::uint64_t seed = 1;
  std::string logFile;
  bool offline = false;
  // Desktop window.
  bool fullscreen = false;
  std::optional<std::pair<int, int>> size;  // width, height
  std::string screenshot;                   // PNG of the frame at screenshotAt seconds, then exit
  double screenshotAt = 0;
};

struct ParsedCommandLine {
  LaunchOptions options;
  // Set when the program should exit at once with this code (help, version, errors);
  // `output` is what to print, on standard output for code 0, standard error else.
  std::optional<int> exitCode;
  std::string output;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

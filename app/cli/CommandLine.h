#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/cli/RunChoices.h"

// What the command line asked for: the run choices, and how to run.
struct LaunchOptions : RunChoices {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::string dataDir;
  std::string gameData;  // the shipped data files, when not where the installation keeps them
  std::string logFile;
  // Platform services.
  std::string adsServer;          // base address of the ads configuration server
  std::string remoteConfig;       // remote values: an http(s) address or a JSON file
  std::string leaderboardServer;  // the online boards' server, http(s); kept for the next starts
  std::string playerName;         // the online boards' player, made without asking when there is none
  // Desktop window.
  bool fullscreen = false;
  std::optional<std::pair<int, int>> size;  // width, height
  std::string screenshot;                   // PNG of the frame at screenshotAt seconds, then exit
  double screenshotAt = 0;
  bool firstFrameClock = false;  // print the steady clock when the first frame is shown
  std::optional<int> fps;        // frames a second held without vsync, 0 unlimited; none: the display's
  // Headless input, and the summary.
  bool autopilot = false;
  bool autopilotRevive = false;  // the autopilot pays the revive offer instead of declining it
  std::string script;            // input script file
  std::string summary;           // run summary file, "-" for standard output
  // Record and replay.
  std::string record;  // window: write what the player does to this file
  std::string replay;  // headless: play a recorded window run again
};

struct ParsedCommandLine {
  LaunchOptions options;
  // Set when the program should exit at once with this code (help, version, errors);
  // `output` is what to print, on standard output for code 0, standard error else.
  std::optional<int> exitCode;
  std::string output;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

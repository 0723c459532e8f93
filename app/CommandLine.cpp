/*
 * Turns argv into a ParsedCommandLine with CLI11 and prints nothing itself. A call ends in one of
 * two ways: with exitCode set and the text to print in output, for help, a version request or a
 * bad argument; or with exitCode empty and the options ready for a run.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <sstream>

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  LaunchOptions& o = parsed.options;
  CLI::App cli{"Skarvel - an arcade driving game on an endless highway", "skarvel"};
  bool version = false;
  std::int64_t frames = 0;
  double seconds = 0;
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_flag("--headless", o.headless, "No window and no sound device; fixed 1/60 s frames");
  auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after S seconds of frame time")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", o.dataDir, "Preferences, progress and local service data (default $XDG_DATA_HOME/skarvel)");
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--log", o.logFile, "Copy the log to this file");
  cli.add_flag("--offline", o.offline, "The internet reads as unreachable");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError in CLI11, so its handler has to come first; otherwise
    // --help would exit with 2.
    parsed.exitCode = 0;
    parsed.output = cli.help();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.exitCode = 2;
    parsed.output = std::string("skarvel: ") + error.what() + "\nRun 'skarvel --help' for the options.\n";
    return parsed;
  }
  if (version) {
    parsed.exitCode = 0;
    parsed.output = std::string("skarvel ") + SKARVEL_VERSION + "\n";
    return parsed;
  }
  // Copied only when given, so that "--frames 0" stays distinct from leaving the option out.
  if (*framesOption) o.frames = frames;
  if (*secondsOption) o.seconds = seconds;
  return parsed;
}

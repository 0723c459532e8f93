/*
 * Turns the arguments into a ParsedCommandLine: either options to run with, or an exit code and
 * the text to print. The options are registered on a CLI11 parser, which writes each value
 * straight into the result or into a local and refuses bad values while it parses. Values that
 * need a further check, or whose absence must stay visible, go through the locals and reach the
 * result later. Rules between options are mostly tested by hand after the parse, and the first one
 * broken decides the message.
 */
#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "app/cli/RunLimit.h"
#include "app/cli/StrictOption.h"
#include "game/ads/AdsServerAddress.h"
#include "game/common/Configuration.h"
#include "services/PlayerName.h"

namespace {

// "WxH": one to five digits each side of an x or X, nothing else. Read by hand, as inside
// std::regex g++ 12 with the sanitizers warns of an uninitialised std::function that is not.
std::optional<std::pair<int, int>> readWindowSize(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<int> {
    // The cap of five digits keeps the value at 99999 or less, so the sum below cannot overflow an
    // int. Empty text is refused here, which is what rejects "x768" and "1280x".
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (const char digit : digits) {
      if (digit < '0' || digit > '9') return std::nullopt;
      // Each digit moves the earlier ones up a decimal place: "768" goes 7, 76, 768.
      value = value * 10 + (digit - '0');
    }
    return value;
  };
  // Splits at the first x only. In "1280x768x2" the height text is "768x2", which fails on its own
  // x.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  // With the x at the very end, x + 1 equals the length, which substr still accepts and answers
  // with empty text.
  const std::optional<int> width = number(text.substr(0, x)), height = number(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

}  // namespace

// The parser holds references to the fields of `o` and to the locals below, so all of them must
// outlive the call to parse. A result with no exitCode means the program goes on to run with the
// options.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  LaunchOptions& o = parsed.options;
  CLI::App cli{"Skarvel - an arcade driving game on an endless highway", "skarvel"};
  bool version = false;
  std::int64_t frames = 0;
  double seconds = 0;
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_flag("--headless", o.headless, "No window and no sound device; fixed 1/60 s frames");
  // The option itself is kept to ask later whether it was given: 0 is an accepted count, so the
  // value alone cannot tell.
  auto* framesOption = addNumberOption(cli, "--frames", frames, std::int64_t{0},
                                       std::numeric_limits<std::int64_t>::max(), "Stop after N frames");
  auto* secondsOption = addNumberOption(cli, "--seconds", seconds, 0.0, std::numeric_limits<double>::max(),
                                        "Stop after S seconds of frame time")
                            ->type_name("S");
  addTextOption(cli, "--data-dir", o.dataDir,
                "Preferences, progress and local service data (default $XDG_DATA_HOME/skarvel)")
      ->type_name("DIR");
  addTextOption(cli, "--game-data", o.gameData,
                "The game's own data files (default: beside the installed program, or SKARVEL_GAME_DATA)")
      ->type_name("DIR");
  addNumberOption(cli, "--seed", o.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                  "Seed of the random source");
  addTextOption(cli, "--log", o.logFile, "Copy the log to this file")->type_name("FILE");
  cli.add_flag("--offline", o.offline, "The internet reads as unreachable");
  // CLI11 takes non-empty text from a check as the reason to refuse the value, so returning empty
  // text accepts it.
  cli.add_option("--ads-server", o.adsServer, "Base address of the ads configuration server (http or https)")
      ->check([](const std::string& value) {
        return AdsServerAddress::IsValid(value) ? "" : "must be an http(s) address";
      });
  cli.add_option("--leaderboard-server", o.leaderboardServer,
                 "The online leaderboards' server (http or https), kept for the next starts")
      ->type_name("URL")
      ->check([](const std::string& value) {
        return AdsServerAddress::IsValid(value) ? "" : "must be an http(s) address";
      });
  cli.add_option("--player-name", o.playerName,
                 "The name of the player made on the online leaderboards, when there is none yet (without it the "
                 "window asks)")
      ->type_name("NAME")
      ->check([](const std::string& value) { return services::PlayerName::problem(value); });
  addTextOption(cli, "--remote-config", o.remoteConfig,
                "Remote values: an http(s) address or a JSON file (default: remote_config.json in the data directory)")
      ->type_name("URL|FILE");
  bool fullscreen = false, windowed = false;
  std::string size;
  cli.add_flag("--fullscreen", fullscreen, "Open the window full screen (F11 toggles)");
  cli.add_flag("--windowed", windowed, "Open the window in a window (the default)");
  addTextOption(cli, "--size", size, "Window size in window units, WxH (default 1280x768)")->type_name("WxH");
  addTextOption(cli, "--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds and exit")
      ->type_name("FILE");
  // The frames up to the screenshot run unwatched, so they are held to the same cap.
  auto* atOption =
      addNumberOption(cli, "--at", o.screenshotAt, 0.0, kLongestUnattendedSeconds, "Time of the screenshot in seconds")
          ->type_name("S");
  int fps = 0;
  auto* fpsOption = addNumberOption(cli, "--fps", fps, 0, Configuration::kHighestFrameRate,
                                    "Window: hold N frames a second without waiting for the display's refresh, 0 for "
                                    "as many as it can (default: the display's, with vsync)");
  cli.add_flag("--first-frame-clock", o.firstFrameClock,
               "Print the steady clock (ns) on standard error once the first frame is shown, to time start-up");
  int car = 0;
  addTextOption(cli, "--scene", o.scene, "Start in this scene (SceneInGame: a run with the choices below)")
      ->type_name("NAME");
  auto* modeOption = cli.add_option("--mode", o.mode, "Run mode: oneway, twoway or race (default oneway)")
                         ->check(CLI::IsMember({"oneway", "twoway", "race"}));
  auto* nightOption = cli.add_flag("--night", o.night, "Run at night");
  auto* carOption = addNumberOption(cli, "--car", car, 0, kLastCarType, "Car type 0..13 (default the stored choice)");
  auto* autopilotOption =
      cli.add_flag("--autopilot", o.autopilot, "Drive through the on-screen controls, as a player would");
  auto* scriptOption =
      addTextOption(cli, "--script", o.script, "Play the timed input actions of this file")->type_name("FILE");
  addTextOption(cli, "--summary", o.summary, "Write the run summary (JSON) to this file at exit, - for standard output")
      ->type_name("FILE");
  // The parser enforces this whichever of the two comes first, and the failure arrives as a
  // ParseError below.
  autopilotOption->excludes(scriptOption);
  // How the autopilot answers the run's screens.
  cli.add_flag("--autopilot-revive", o.autopilotRevive,
               "The autopilot pays the revive offer (coins when it can, else the video) instead of declining it")
      ->needs(autopilotOption);
  addTextOption(cli, "--record", o.record, "Window: write what the player does to this file, for --replay")
      ->type_name("FILE");
  addTextOption(cli, "--replay", o.replay,
                "Play a run recorded with --record again: in the window to watch, or with --headless")
      ->type_name("FILE");
  // --help (and the manual page made from it) shows the options by what they are for.
  const std::pair<const char*, std::vector<const char*>> groups[] = {
      {"Run",
       {"--scene", "--mode", "--night", "--car", "--seed", "--frames", "--seconds", "--data-dir", "--game-data",
        "--log"}},
      {"Window",
       {"--fullscreen", "--windowed", "--size", "--fps", "--screenshot", "--at", "--record", "--first-frame-clock"}},
      {"Headless", {"--headless", "--autopilot", "--autopilot-revive", "--script", "--summary", "--replay"}},
      {"Services", {"--offline", "--ads-server", "--remote-config", "--leaderboard-server", "--player-name"}},
  };
  // get_option throws for a name that was not registered, and this loop stands outside the try, so
  // an option renamed above must be renamed in the table too. One left out of the table, like
  // --version, stays in the parser's default group.
  for (const auto& [group, names] : groups) {
    for (const char* name : names) cli.get_option(name)->group(group);
  }
  // CallForHelp derives from ParseError, so its handler has to come first; the other way round
  // --help would end with code 2 and an error text.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.exitCode = 0;
    parsed.output = cli.help();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.exitCode = 2;
    parsed.output = std::string("skarvel: ") + error.what() + "\nRun 'skarvel --help' for the options.\n";
    return parsed;
  }
  // Marks the shared result as failed and returns a copy, so that a check can refuse in one
  // statement. Values already parsed stay in that copy; exitCode is what tells the caller to stop.
  auto fail = [&](const std::string& message) {
    parsed.exitCode = 2;
    parsed.output = "skarvel: " + message + "\nRun 'skarvel --help' for the options.\n";
    return parsed;
  };
  // --windowed has no effect beyond this clash, since fullscreen is false when neither flag is
  // given.
  if (fullscreen && windowed) return fail("--fullscreen and --windowed exclude each other");
  o.fullscreen = fullscreen;
  if (!size.empty()) {
    const std::optional<std::pair<int, int>> read = readWindowSize(size);
    if (!read) return fail("--size wants WxH, for example 1280x768");
    const auto [w, h] = *read;
    // The reader lets through anything from 0x0 to 99999x99999, so the usable range is set here:
    // 100x768 is well formed but too narrow.
    if (w < 160 || h < 120 || w > 16384 || h > 16384) return fail("--size must be from 160x120 to 16384x16384");
    o.size = std::make_pair(w, h);
  }
  // An option converts to true when it was given. --fps 0 is a real choice, no limit, and must
  // differ from no --fps at all, which leaves o.fps empty.
  if (*fpsOption) {
    if (o.headless) return fail("--fps needs the window; drop --headless");
    o.fps = fps;
  }
  // The time defaults to 0, which is also a valid time, so the test is on the option's presence
  // and not on its value.
  if (*atOption && o.screenshot.empty()) return fail("--at needs --screenshot FILE");
  if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs the window; drop --headless");
  // Being a plain flag, it is answered only after the parse, unlike --help. A bad value or a clash
  // found above therefore wins over it, while the checks below are not reached.
  if (version) {
    parsed.exitCode = 0;
    parsed.output = std::string("skarvel ") + SKARVEL_VERSION + "\n";
    return parsed;
  }
  if (!o.record.empty() && o.headless) return fail("--record records a window run; drop --headless");
  if (o.firstFrameClock && o.headless) return fail("--first-frame-clock needs the window; drop --headless");
  if (!o.replay.empty()) {
    if (!o.record.empty()) return fail("--record and --replay exclude each other");
    // count looks at the arguments and not at the values, so an option is refused even when it
    // repeats its default.
    for (const char* recorded :
         {"--scene", "--mode", "--night", "--car", "--seed", "--offline", "--data-dir", "--autopilot", "--script"}) {
      if (cli.count(recorded) > 0)
        return fail(std::string(recorded) + " comes from the recording; drop it with --replay");
    }
  }
  // Without --scene the program runs the launch: loading, then the menus, which a script
  // can walk; the run choices and the autopilot belong to a run opened straight.
  if (o.scene.empty()) {
    // --autopilot-revive needs no entry, as the parser already ties it to --autopilot. --script is
    // left out because it may also walk the menus.
    for (const CLI::Option* runChoice : {modeOption, nightOption, carOption, autopilotOption}) {
      if (*runChoice) return fail(runChoice->get_name() + " needs --scene");
    }
  }
  // Comes after the scene check, so --autopilot alone is first told that it needs --scene.
  if (!o.headless && (o.autopilot || !o.script.empty())) return fail("--autopilot and --script need --headless");
  // Car type 0 is a valid choice, so o.car is written only when --car was given; the frame and
  // time limits likewise stay empty without their options.
  if (*carOption) o.car = car;
  if (*framesOption) o.frames = frames;
  if (*secondsOption) o.seconds = seconds;
  return parsed;
}

/*
 * Turns the command line into checked LoadOptions, or into an exit code and a text to print. CLI11
 * writes most values straight into parsed.options, where the struct's defaults stay for options
 * not given. The server, the mode and the kind of read land in strings first and are converted
 * after parsing. The rules that depend on the mode come last, since they need the converted value.
 */
#include "services/leaderboard_load/LoadOptions.h"

#include <CLI/CLI.hpp>
#include <map>

namespace services {

namespace {

const char* kDescription =
    "skarvel-leaderboard-load: a bounded load on a leaderboard server on this machine.\n"
    "It sends at most --requests requests (after making the players) and stops after --seconds at the latest.";

}  // namespace

ParsedLoadOptions parseLoadOptions(int argc, const char* const* argv) {
  ParsedLoadOptions parsed;
  LoadOptions& o = parsed.options;
  CLI::App cli{kDescription, "skarvel-leaderboard-load"};
  std::string url;
  std::string mode = "submissions";
  std::string read = "top";
  // Parsing only makes sure that the option is there; LoopbackUrl::read judges the address
  // afterwards.
  cli.add_option("--server", url, "The server, http://127.0.0.1:PORT (loopback only)")->required();
  cli.add_option("--mode", mode, "submissions, reads or mixed")
      ->check(CLI::IsMember({"submissions", "reads", "mixed"}));
  // Both ends of a range are allowed: 1 and 1000000 pass, while 0 and 1000001 end with exit code
  // 2.
  cli.add_option("--requests", o.requests, "Submissions and reads to send")
      ->check(CLI::Range(1, LoadOptions::kMaxRequests));
  cli.add_option("--seconds", o.seconds, "Stop after this long at the latest")
      ->check(CLI::Range(0.1, LoadOptions::kMaxSeconds));
  cli.add_option("--clients", o.clients, "Requests in flight at once")->check(CLI::Range(1, LoadOptions::kMaxClients));
  cli.add_option("--players", o.players, "Players to make (submissions)")
      ->check(CLI::Range(1, LoadOptions::kMaxPlayers));
  // Recordings and claims are matched by position: the second --claim belongs to the second
  // --recording, wherever the two stand on the command line.
  cli.add_option("--recording", o.recordings, "A recording to submit (repeatable)")->check(CLI::ExistingFile);
  cli.add_option("--claim", o.claims, "The run summary of each --recording's replay, in the same order")
      ->check(CLI::ExistingFile);
  cli.add_option("--read", read, "Reads: top (the first page), deep (random offsets) or around (a player)")
      ->check(CLI::IsMember({"top", "deep", "around"}));
  cli.add_option("--board", o.board, "score, distance, oppositeDistance, maxHighSpeedTime or all")
      ->check(CLI::IsMember({"score", "distance", "oppositeDistance", "maxHighSpeedTime", "all"}));
  cli.add_option("--limit", o.limit, "Entries a page asks for")->check(CLI::Range(1, 100));
  cli.add_option("--around", o.around, "Entries above and below the player")->check(CLI::Range(0, 50));
  cli.add_option("--read-share", o.readShare, "Mixed: the share of requests that are reads")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--request-seconds", o.requestSeconds, "Give up on one request after this long")
      ->check(CLI::Range(0.1, LoadOptions::kMaxRequestSeconds));
  cli.add_flag("--fresh-connections", o.freshConnections,
               "Open a connection for every request (as a proxy without kept connections does)");
  cli.add_option("--seed", o.seed, "Seed of the random offsets and players read");
  cli.add_option("--name-prefix", o.namePrefix, "Players' names start with it (at most 9 characters)");
  // Kept so that --reuse-players can exclude it: giving both options is a parse error.
  auto* save = cli.add_option("--save-players", o.savePlayers, "Write the players made (id, token) to this file");
  cli.add_option("--reuse-players", o.reusePlayers, "Submit as the players of this file instead of making them")
      ->check(CLI::ExistingFile)
      ->excludes(save);
  cli.add_option("--outcomes", o.outcomes, "Write one line per submission: player, recording, status, run");
  cli.add_option("--json", o.json, "Write the figures as JSON to this file");
  try {
    // CallForHelp is itself a kind of ParseError, so its handler must stand first; in the other
    // order --help would end with 2 and print to standard error.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.exitCode = 0;
    parsed.output = cli.help();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.exitCode = 2;
    parsed.output = std::string("skarvel-leaderboard-load: ") + error.what() + "\n";
    return parsed;
  }
  // Hands back a copy of parsed with the failure filled in. When no check calls it, exitCode keeps
  // its -1 and the caller goes on.
  auto fail = [&](const std::string& message) {
    parsed.exitCode = 2;
    parsed.output = "skarvel-leaderboard-load: " + message + "\n";
    return parsed;
  };
  std::string problem;
  const std::optional<LoopbackUrl> server = LoopbackUrl::read(url, problem);
  if (!server) return fail(problem);
  o.server = *server;
  const std::map<std::string, LoadMode> modes = {
      {"submissions", LoadMode::Submissions}, {"reads", LoadMode::Reads}, {"mixed", LoadMode::Mixed}};
  const std::map<std::string, ReadKind> reads = {
      {"top", ReadKind::Top}, {"deep", ReadKind::Deep}, {"around", ReadKind::Around}};
  // at() finds its key here and for the reads, because the defaults and the names IsMember lets
  // through are all in the maps. A new mode has to be added in both places.
  o.mode = modes.at(mode);
  o.read = reads.at(read);
  // Mixed counts as submitting whatever --read-share says, so it needs a recording even with a
  // share of 1.
  const bool submits = o.mode != LoadMode::Reads;
  if (submits && o.recordings.empty()) return fail("submissions need at least one --recording");
  if (o.recordings.size() != o.claims.size()) return fail("give one --claim for every --recording, in the same order");
  // Claims need no test here: with reads, one --claim and no --recording, the sizes 1 and 0 have
  // already failed the check above.
  if (!submits && (!o.recordings.empty() || !o.reusePlayers.empty() || !o.savePlayers.empty()))
    return fail("--recording, --claim and the players' files are for submissions");
  if (o.namePrefix.size() > 9) return fail("--name-prefix has at most 9 characters");
  return parsed;
}

}  // namespace services

/*
 * Builds the server's settings from the command line with CLI11. Most options write straight into
 * one settings object; those whose field is a duration or a byte count go through plain local
 * numbers, which start from the object's defaults and are converted back after a successful parse.
 * Options with a syntax of their own use helpers that return an empty string on success, or else
 * the end of an error sentence, which the option's callback throws as a validation error. Help and
 * errors leave by the same path, as text and an exit code.
 */
#include "services/leaderboard_server/ServerSettings.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace leaderboard_server {

namespace {

// "N/min" or "N": a count a minute, 1 or more.
std::string readPerMinute(const std::string& text, int* value) {
  std::string_view digits = text;
  // The suffix is cut only when something stands before it: "30/min" becomes "30", while "/min"
  // alone stays whole and fails as a number.
  if (digits.size() > 4 && digits.substr(digits.size() - 4) == "/min") digits.remove_suffix(4);
  int read = 0;
  const auto end = std::from_chars(digits.data(), digits.data() + digits.size(), read);
  // Trailing characters, overflow and counts below 1 are all refused, and `value` is written only
  // after these checks, so a refused text leaves the default in place.
  if (end.ec != std::errc() || end.ptr != digits.data() + digits.size() || read < 1)
    return "a count a minute, N/min with N from 1, not '" + text + "'";
  *value = read;
  return "";
}

// "HOST:PORT", the host an address of this machine's.
std::string readListen(const std::string& text, ServerSettings* settings) {
  // The last colon separates the port, so a host that itself has colons stays in one piece:
  // "[::1]:8080" gives "[::1]" and 8080.
  const std::size_t colon = text.rfind(':');
  int port = -1;
  // A missing colon or an empty host, as in ":80", leaves the port at -1, which the range check
  // below refuses.
  if (colon != std::string::npos && colon > 0) {
    const std::string_view digits = std::string_view(text).substr(colon + 1);
    const auto end = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // A partial parse has already stored its number: "80x" leaves 80 in `port`, so it must be set
    // back to -1 here.
    if (end.ec != std::errc() || end.ptr != digits.data() + digits.size()) port = -1;
  }
  if (port < 0 || port > 65535) return "HOST:PORT with a port from 0 to 65535, not '" + text + "'";
  settings->host = text.substr(0, colon);
  settings->port = port;
  return "";
}

}  // namespace

std::optional<ServerSettings> parseServerSettings(int argc, const char* const* argv, std::string* message,
                                                  int* exitCode) {
  ServerSettings s;
  CLI::App cli{"Skarvel's online leaderboards: every run re-played before it is stored", "skarvel-leaderboard-server"};
  // The locals must begin with the struct's defaults, because an option that is not given leaves
  // its local untouched and the value is still copied back at the end.
  int cpu = s.verifier.cpuSeconds, wall = static_cast<int>(s.verifier.wallTime.count());
  // Milliseconds to whole seconds: the default of 20000 becomes 20.
  int waitSeconds = static_cast<int>(s.workerWait.count() / 1000);
  // A shift by 20 turns bytes into MiB: 1073741824 bytes become 1024.
  std::uint64_t memoryMiB = s.verifier.memoryBytes >> 20;
  cli.add_option("--database", s.database, "PostgreSQL connection string (host=... dbname=...)")
      ->required()
      ->type_name("CONNINFO");
  // The callback keeps a reference to `s`, which is sound because it runs inside the parse call
  // below, while `s` is still alive.
  cli.add_option_function<std::string>(
         "--listen",
         [&s](const std::string& text) {
           if (const std::string problem = readListen(text, &s); !problem.empty())
             throw CLI::ValidationError("--listen must be " + problem);
         },
         "Address and port to listen on (port 0: any free one; default 127.0.0.1:0)")
      ->type_name("HOST:PORT");
  cli.add_option("--verifier", s.verifier.program, "The game's program that re-plays recordings")
      ->required()
      ->check(CLI::ExistingFile)
      ->type_name("PATH/skarvel");
  cli.add_option("--game-data", s.verifier.gameData, "The verifier's --game-data")
      ->check(CLI::ExistingDirectory)
      ->type_name("DIR");
  cli.add_option("--workers", s.workers, "Verifications at once (default 2)")->check(CLI::Range(1, 256));
  cli.add_option("--worker-wait", waitSeconds, "Seconds a submission waits for a free worker before 503 (default 20)")
      ->check(CLI::Range(0, 600));
  cli.add_option("--verify-cpu", cpu, "CPU seconds a verification may use (default 20)")->check(CLI::Range(1, 3600));
  cli.add_option("--verify-memory", memoryMiB,
                 "Address space of a verification in MiB (default 1536; 0: unbounded, for sanitizer builds)")
      ->check(CLI::Range(0, 1 << 20));
  cli.add_option("--verify-time", wall, "Wall-clock seconds a verification may take (default 60)")
      ->check(CLI::Range(1, 3600));
  cli.add_option("--threads", s.threads, "Requests served at once (default 32)")->check(CLI::Range(2, 1024));
  cli.add_option("--allow-origin", s.allowedOrigins, "A web page origin allowed to call (repeatable)")
      ->type_name("ORIGIN");
  cli.add_option("--trusted-proxy", s.trustedProxies,
                 "Address of a reverse proxy whose X-Forwarded-For names the client (repeatable)")
      ->type_name("ADDRESS");
  cli.add_option("--max-body", s.maxBody, "Largest request body in bytes (default 8 MiB)")
      ->check(CLI::Range(std::size_t{1024}, std::size_t{1} << 30))
      ->type_name("BYTES");
  struct PerMinute {
    const char* name;
    int* target;
    const char* help;
  };
  // Both limits share one syntax, so they differ only in name, target and help text. Each callback
  // copies its entry: this temporary list is gone by the time the parse calls them, while the
  // targets point into `s` and are still valid.
  for (const PerMinute& limit :
       {PerMinute{"--player-limit", &s.playerLimit, "Submissions a minute of one player (default 30/min)"},
        PerMinute{"--address-limit", &s.addressLimit, "Posts a minute from one address (default 120/min)"}}) {
    cli.add_option_function<std::string>(
           limit.name,
           [limit](const std::string& text) {
             if (const std::string problem = readPerMinute(text, limit.target); !problem.empty())
               throw CLI::ValidationError(std::string(limit.name) + " must be " + problem);
           },
           limit.help)
        ->type_name("N/min");
  }
  try {
    // Both the requests for help and the refused values arrive as exceptions derived from
    // ParseError.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // The same stream is passed for output and for errors, so `message` gets the text in either
    // case; the exit code tells the caller which it is, 0 meaning help.
    std::ostringstream out;
    *exitCode = cli.exit(error, out, out);
    *message = out.str();
    return std::nullopt;
  }
  s.verifier.cpuSeconds = cpu;
  s.verifier.wallTime = std::chrono::seconds(wall);
  // Zero stays zero, which the verifier takes as no limit. The shift is done in 64 bits, so the
  // largest accepted value, 1048576 MiB, becomes 2^40 without overflow.
  s.verifier.memoryBytes = memoryMiB << 20;
  s.workerWait = std::chrono::seconds(waitSeconds);
  return s;
}

}  // namespace leaderboard_server

// skarvel-leaderboard-load: a bounded load of submissions and reads on a leaderboard
// server of this machine, for measuring it. See --help.
#include <fstream>
#include <iostream>

#include "services/leaderboard_load/LoadOptions.h"
#include "services/leaderboard_load/LoadReport.h"
#include "services/leaderboard_load/LoadRun.h"

int main(int argc, char** argv) {
  const services::ParsedLoadOptions parsed = services::parseLoadOptions(argc, argv);
  // The program ends with 0 after the help text, 2 for a command line that is refused and 1 when
  // the run gives no figures.
  if (parsed.exitCode >= 0) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    return parsed.exitCode;
  }
  const services::LoadOptions& options = parsed.options;
  std::string problem;
  std::optional<services::LoadFigures> figures = services::LoadRun(options, std::cerr).run(problem);
  if (!figures) {
    std::cerr << "skarvel-leaderboard-load: " << problem << "\n";
    return 1;
  }
  // The table goes out before the files are opened, so the figures are seen even if a file cannot
  // be written. Such a failure is reported, but the exit code stays 0.
  std::cout << services::LoadReport::table(*figures, options);
  if (!options.outcomes.empty()) {
    std::ofstream outcomes(options.outcomes);
    for (const std::string& line : figures->outcomes) outcomes << line << '\n';
    // A stream that could not be opened ignores the writes and fails this test.
    if (!outcomes) std::cerr << "skarvel-leaderboard-load: " << options.outcomes << ": cannot be written\n";
  }
  if (!options.json.empty()) {
    std::ofstream json(options.json);
    json << services::LoadReport::json(*figures, options).dump(2) << '\n';
    if (!json) std::cerr << "skarvel-leaderboard-load: " << options.json << ": cannot be written\n";
  }
  return 0;
}

/*
 * Puts the figures of a finished load into two forms: a text table for the terminal and a JSON
 * object for other programs. Both take their times from percentile(), multiplied by 1000 for
 * milliseconds, and share verifiedPerSecond(), so the two agree. They differ in what they do with
 * nothing: the table leaves out empty groups, the JSON keeps them.
 */
#include "services/leaderboard_load/LoadReport.h"

#include <cstdio>

namespace services {

namespace {

nlohmann::json requestJson(RequestFigures& figures) {
  // Starts as an object so that a group without answers gives {} and not null. Its keys must be
  // strings, hence to_string.
  nlohmann::json statuses = nlohmann::json::object();
  for (const auto& [status, n] : figures.statuses) statuses[std::to_string(status)] = n;
  return {{"sent", figures.sent},
          {"statuses", statuses},
          {"noAnswer", figures.noAnswer},
          {"cutAtDeadline", figures.cutAtDeadline},
          {"medianMs", figures.percentile(0.5) * 1000},
          {"p99Ms", figures.percentile(0.99) * 1000},
          {"maxMs", figures.percentile(1) * 1000}};
}

// The space goes before each entry but the first, so the list neither starts nor ends with one.
void appendCount(std::string& text, const std::string& what, int n) {
  if (!text.empty()) text += ' ';
  text += what;
  text += ':';
  text += std::to_string(n);
}

// Zero counts of the last two kinds are left out: 95 answers of 201, 2 requests without an answer
// and none cut give "201:95 none:2".
std::string row(const std::string& what, RequestFigures& figures) {
  std::string statuses;
  for (const auto& [status, n] : figures.statuses) appendCount(statuses, std::to_string(status), n);
  if (figures.noAnswer) appendCount(statuses, "none", figures.noAnswer);
  if (figures.cutAtDeadline) appendCount(statuses, "cut", figures.cutAtDeadline);
  char line[512];
  std::snprintf(line, sizeof line, "%-16s %7d %10.2f %10.2f %10.2f  %s\n", what.c_str(), figures.sent,
                figures.percentile(0.5) * 1000, figures.percentile(0.99) * 1000, figures.percentile(1) * 1000,
                statuses.c_str());
  return line;
}

// Only answers with status 201 count as verified: 30 of them in 60 s give 0.5. A run of no length
// gives 0 instead of a division by zero.
double verifiedPerSecond(const LoadFigures& figures) {
  return figures.seconds > 0 ? figures.submissions.count(201) / figures.seconds : 0;
}

}  // namespace

std::string LoadReport::table(LoadFigures& figures, const LoadOptions& options) {
  std::string text = "requests         sent    median ms     p99 ms     max ms  answers (status:count)\n";
  if (figures.makingPlayers.sent) text += row("make player", figures.makingPlayers);
  if (figures.learningBoards.sent) text += row("learn boards", figures.learningBoards);
  if (figures.submissions.sent) text += row("submit run", figures.submissions);
  for (auto& [kind, read] : figures.reads) text += row(std::string("read ").append(kind), read);
  char line[256];
  // This line ends without a line break, because the rate of submissions may follow on it; the
  // return adds the break.
  std::snprintf(line, sizeof line, "%d clients (%s), %.2f s of load%s", options.clients,
                options.freshConnections ? "a connection a request" : "kept connections", figures.seconds,
                figures.outOfTime ? " (time ran out before every request was sent)" : "");
  text += line;
  if (figures.submissions.sent) {
    std::snprintf(line, sizeof line, "; %.2f verified submissions per second", verifiedPerSecond(figures));
    text += line;
  }
  return text + "\n";
}

nlohmann::json LoadReport::json(LoadFigures& figures, const LoadOptions& options) {
  nlohmann::json reads = nlohmann::json::object();
  for (auto& [kind, read] : figures.reads) reads[kind] = requestJson(read);
  // Only the number of players goes in, not the players themselves. The groups are present even
  // when nothing was sent, so a reader can rely on the keys.
  return {{"clients", options.clients},
          {"freshConnections", options.freshConnections},
          {"seconds", figures.seconds},
          {"outOfTime", figures.outOfTime},
          {"players", figures.players.size()},
          {"makingPlayers", requestJson(figures.makingPlayers)},
          {"learningBoards", requestJson(figures.learningBoards)},
          {"submissions", requestJson(figures.submissions)},
          {"verifiedPerSecond", verifiedPerSecond(figures)},
          {"reads", reads}};
}

}  // namespace services

/*
 * Passes scores to the local boards and also sends finished runs to an online server, whose
 * standings it fetches. reportScore gathers a run's four values in claim_; a frame later takeRun
 * joins them with the recording and stores the run in kept_. sendNext posts one run at a time, and
 * answered decides from the HTTP status whether it is removed, kept for a retry or held until
 * there is a new player. Sending needs the token in player_, so without one askForName or
 * chooseName leads to createPlayer, which resumes the sending. Each HTTP callback checks the
 * shared alive flag before it touches the object.
 */
#include "services/OnlineLeaderboardService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PrintableText.h"
#include "services/OnlineBoardNames.h"
#include "services/PlayerName.h"

namespace services {

namespace {
constexpr int kDeepestAnswer = 8;
// Bounds the entries taken from one answer, before the top list is cut to kShownPerBoard.
constexpr std::size_t kMostEntries = 100;
constexpr int kShownPerBoard = 10;

std::optional<nlohmann::json> readAnswer(const std::string& body) {
  // Depth is measured on the raw text, before the parser builds a tree from it.
  if (engine::jsonNestingDepth(body) > kDeepestAnswer) return std::nullopt;
  nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  // Malformed text is covered too: with exceptions off it parses to a discarded value, which is
  // not an object.
  if (!document.is_object()) return std::nullopt;
  return document;
}

// The words of the server's error, fit for a log line or the player's screen.
std::string errorWords(const IHttpClient::Response& response) {
  const std::optional<nlohmann::json> answer = readAnswer(response.body);
  if (answer && answer->contains("error") && (*answer)["error"].is_string())
    return engine::printableText((*answer)["error"].get<std::string>(), 200);
  return response.error;
}

// Rank, name and value must all be present with the right type, since get would throw on a wrong
// one; a real such as 1.0 is refused as a rank. The run id is optional.
std::optional<IOnlineBoards::Entry> readEntry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto rank = entry.find("rank"), name = entry.find("name"), value = entry.find("value");
  if (rank == entry.end() || name == entry.end() || value == entry.end() || !rank->is_number_integer() ||
      !name->is_string() || !value->is_number_integer())
    return std::nullopt;
  IOnlineBoards::Entry read;
  read.rank = rank->get<long long>();
  read.name = engine::printableText(name->get<std::string>(), PlayerName::kMaxLength * 4);
  read.value = value->get<long long>();
  if (const auto run = entry.find("run"); run != entry.end() && run->is_string())
    read.runId = engine::printableText(run->get<std::string>(), 64);
  return read;
}
}  // namespace

// kept_ and player_ read settings_.dataDir because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so settings_ must be declared before
// both.
OnlineLeaderboardService::OnlineLeaderboardService(Settings settings, std::shared_ptr<ILeaderboardService> local,
                                                   std::shared_ptr<IHttpClient> http, int keptRuns,
                                                   std::uintmax_t keptBytes)
    : settings_(std::move(settings)),
      local_(std::move(local)),
      http_(std::move(http)),
      kept_(settings_.dataDir, keptRuns, keptBytes),
      player_(LeaderboardToken::load(settings_.dataDir)) {
  // The runs an earlier program could not send go first.
  if (kept_.count() > 0) timer_.schedule(0, [this] { sendNext(); });
}

// Clearing the flag turns answers still on their way into no-ops. A run held only in unkept_ is
// lost here.
OnlineLeaderboardService::~OnlineLeaderboardService() {
  *alive_ = false;
  if (kept_.count() > 0)
    engine::log::info("Online boards: " + std::to_string(kept_.count()) + " runs wait in " + kept_.folder());
}

void OnlineLeaderboardService::activate(bool debugLogging) {
  debugLogging_ = debugLogging;
  local_->activate(debugLogging);
  if (debugLogging_) engine::log::info("Online boards: runs go to " + settings_.server);
}

void OnlineLeaderboardService::reportScore(int value, const std::string& boardId, std::function<void(bool)> done) {
  // `done` hears only of the local boards; nothing about the online sending reaches it.
  local_->reportScore(value, boardId, std::move(done));
  if (serverBoardName(boardId).empty()) return;
  // A second report for a board overwrites the first. If the last board comes while another is
  // missing, the values stay here and no run is taken.
  claim_[boardId] = value;
  // A run reports its four values in order: the last one ends its claim.
  if (boardId != kOnlineBoards.back().boardId || claim_.size() != kOnlineBoards.size()) return;
  runFinished_ = true;
  // Taken on the next frame: the recording holds the frame of the report only once it is over.
  timer_.schedule(0, [this] { takeFinishedRun(); });
}

// The flag makes the taking happen once: a second call for the same run finds it cleared and
// returns, where takeRun would fail on the emptied claim.
void OnlineLeaderboardService::takeFinishedRun() {
  if (!runFinished_) return;
  runFinished_ = false;
  takeRun();
}

void OnlineLeaderboardService::takeRun() {
  nlohmann::json claimed = nlohmann::json::object();
  // at() throws for a missing board, so this may run only with all four values present.
  for (const OnlineBoardName& board : kOnlineBoards) claimed[board.serverName] = claim_.at(board.boardId);
  // Cleared before the early returns, so a run that is not sent leaves nothing behind for the next
  // claim.
  claim_.clear();
  if (!settings_.chosen()) {
    engine::log::info("Online boards: switched off; the run stays on the local boards");
    return;
  }
  const std::optional<std::string> recording = settings_.recording ? settings_.recording() : std::nullopt;
  if (!recording) {
    engine::log::warning("Online boards: the run is not sent: its recording reached its limit before the run ended");
    return;
  }
  const nlohmann::json body = {{"replay", *recording}, {"claimed", claimed}};
  // With `replace`, bytes that are not valid UTF-8 are substituted; the default handler would
  // throw on them.
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string why;
  // Stored before it is sent, so a run outlives a failed request or the end of the program.
  if (!kept_.keep(text, &why)) {
    engine::log::error("Online boards: the run could not be kept until it is sent: " + why);
    unkept_ = text;  // sent from memory, once
  }
  sendNext();
}

void OnlineLeaderboardService::sendNext() {
  // One request at a time. A call during a request can be dropped because answered goes on with
  // the next run or arranges a retry.
  if (sending_) return;
  if (!player_) {
    if (unkept_ || kept_.count() > 0) askForName();
    return;
  }
  // A run held in memory goes first, under an empty name, by which answered knows that there is no
  // stored copy to remove.
  std::optional<KeptSubmissions::Kept> next = unkept_ ? KeptSubmissions::Kept{"", *unkept_} : kept_.oldest();
  if (!next) return;
  sending_ = true;
  IHttpClient::Request request;
  request.method = "POST";
  request.url = settings_.server + "/v1/runs";
  request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + player_->token}};
  request.body = std::move(next->body);
  request.timeoutSeconds = settings_.submitTimeoutSeconds;
  http_->send(request, [this, alive = alive_, name = next->name](const IHttpClient::Response& response) {
    if (*alive) answered(name, response);
  });
}

void OnlineLeaderboardService::answered(const std::string& kept, const IHttpClient::Response& response) {
  sending_ = false;
  // Status 0 stands for no HTTP answer at all; an error status still shows that the server was
  // reached.
  reachable_ = response.status != 0;
  // Called only when the server has settled the run, by taking or refusing it. On other answers
  // the run stays where it is.
  const auto done = [&] {
    if (kept.empty()) {
      unkept_.reset();
    } else {
      kept_.remove(kept);
    }
  };
  const long status = response.status;
  if (status == 200 || status == 201) {
    done();
    ++sent_;
    // A success ends the back-off, so the next failure starts again from the shortest wait.
    retrySeconds_ = kFirstRetrySeconds;
    engine::log::info("Online boards: the server took a run (HTTP " + std::to_string(status) + ")");
    if (!ending_) sendNext();
  } else if (status == 400 || status == 409 || status == 413 || status == 422) {
    // The same run would be refused again: it is dropped.
    done();
    ++refused_;
    engine::log::warning("Online boards: the server refused a run (HTTP " + std::to_string(status) +
                         "): " + errorWords(response));
    if (!ending_) sendNext();
  } else if (status == 401) {
    engine::log::warning("Online boards: the server does not know this player's token; the run waits for a new name");
    // The token is dropped from memory and from disk, or the next start would load it and be
    // refused again. The run is not removed; createPlayer sends it once there is a new token.
    player_.reset();
    LeaderboardToken::forget(settings_.dataDir);
    askForName();
  } else {
    engine::log::info("Online boards: a run waits to be sent: " + response.error);
    retryLater(static_cast<double>(response.retryAfterSeconds));
  }
}

void OnlineLeaderboardService::retryLater(double serverAsked) {
  // One timer at a time, or repeated failures would pile up retries and double the wait for each.
  if (retryScheduled_) return;
  retryScheduled_ = true;
  // The server's wish counts between the present wait and the cap. With a wait of 10 and a cap
  // above 25, a wish of 0 gives 10 and one of 25 gives 25; the next wait is then at least 20, cap
  // permitting.
  timer_.schedule(std::clamp(serverAsked, retrySeconds_, kLastRetrySeconds), [this] {
    retryScheduled_ = false;
    sendNext();
  });
  // The cap also keeps the lower bound of the clamp from passing its upper one, which std::clamp
  // requires.
  retrySeconds_ = std::min(retrySeconds_ * 2, kLastRetrySeconds);
}

void OnlineLeaderboardService::askForName() {
  if (player_ || creatingPlayer_) return;
  if (settings_.playerName.empty()) {
    // Logged only when the asking begins, as sendNext and refresh may come here many times.
    if (!askingForName_) engine::log::info("Online boards: a player's name is needed before runs can be sent");
    askingForName_ = true;
    return;
  }
  const std::string name = settings_.playerName;
  // Captures `this` without the flag, because createPlayer checks the flag before it calls back.
  createPlayer(name, [this, name](const std::string& problem) {
    if (problem.empty()) return;
    // Not tried again: the screen asks, where there is one.
    engine::log::error("Online boards: no player " + engine::printableText(name) + ": " + problem);
    // With the name emptied, the next askForName takes the branch above instead of posting the
    // same name again.
    settings_.playerName.clear();
    askingForName_ = true;
  });
}

// `done` receives an empty text on success and otherwise words for the player. A problem found
// here is posted to the main thread, so `done` does not run inside this call.
void OnlineLeaderboardService::chooseName(const std::string& name, std::function<void(const std::string&)> done) {
  std::string problem = PlayerName::problem(name);
  if (problem.empty() && creatingPlayer_) problem = "A name is on its way to the server already";
  if (problem.empty() && player_) problem = "The player exists already";
  if (!problem.empty()) {
    engine::mainThread().post([alive = alive_, done = std::move(done), problem] {
      if (*alive && done) done(problem);
    });
    return;
  }
  createPlayer(name, std::move(done));
}

void OnlineLeaderboardService::createPlayer(const std::string& name, std::function<void(const std::string&)> done) {
  // Holds off a second creation until the answer arrives, whatever its status.
  creatingPlayer_ = true;
  IHttpClient::Request request;
  request.method = "POST";
  request.url = settings_.server + "/v1/players";
  request.headers = {{"Content-Type", "application/json"}};
  request.body = nlohmann::json{{"name", name}}.dump();
  if (ending_) request.timeoutSeconds = settings_.submitTimeoutSeconds;
  http_->send(request, [this, alive = alive_, name, done = std::move(done)](const IHttpClient::Response& response) {
    if (!*alive) return;
    creatingPlayer_ = false;
    reachable_ = response.status != 0;
    std::string problem;
    if (response.status == 201) {
      player_ = LeaderboardToken::read(response.body);
      // A 201 with an unreadable body still counts as a failure, since without the token no run
      // can be sent.
      if (!player_) problem = "The server's answer could not be read";
    } else if (response.status == 409) {
      problem = "That name is taken: choose another";
    } else if (response.status == 422) {
      problem = errorWords(response);
    } else if (response.status == 429) {
      problem = "Too many tries: wait a minute and try again";
    } else if (response.status == 0) {
      problem = "The server cannot be reached: " + response.error;
    } else {
      problem = "The server could not make the player (HTTP " + std::to_string(response.status) + ")";
    }
    if (player_) {
      std::string why;
      // Kept for this program even so; the next one asks for a name again.
      if (!player_->save(settings_.dataDir, &why))
        engine::log::error("Online boards: the player's token could not be kept: " + why);
      askingForName_ = false;
      engine::log::info("Online boards: playing as " + engine::printableText(name));
    }
    if (done) done(problem);
    // Starts the runs that waited for a player, after `done` has heard the result.
    if (player_) sendNext();
  });
}

void OnlineLeaderboardService::showLeaderboards() {
  local_->showLeaderboards();
  refresh();
}

// Asks for the top list of each board and, with a player, for that player's own place. Every
// answer updates its part of standings_ separately, so one failure leaves the others intact.
void OnlineLeaderboardService::refresh() {
  if (!settings_.chosen()) return;
  if (!player_) askForName();
  for (const OnlineBoardName& board : kOnlineBoards) {
    const std::string base = settings_.server + "/v1/boards/" + board.serverName;
    fetchBoard(board.boardId, base + "?limit=" + std::to_string(kShownPerBoard), false);
    if (player_) fetchBoard(board.boardId, base + "/around/" + player_->player + "?n=0", true);
  }
}

void OnlineLeaderboardService::fetchBoard(const std::string& boardId, const std::string& url, bool own) {
  IHttpClient::Request request;
  request.url = url;
  // Copied when the request is made: a 401 to a run could reset player_ before this answer
  // arrives.
  const std::string player = player_ ? player_->player : "";
  http_->send(request, [this, alive = alive_, boardId, own, player](const IHttpClient::Response& response) {
    if (!*alive) return;
    reachable_ = response.status != 0;
    const std::optional<nlohmann::json> answer =
        response.succeeded ? readAnswer(response.body) : std::optional<nlohmann::json>();
    // Without a run of the player's on the board, the server says so with a 404.
    if (!answer && !(own && response.status == 404)) return;
    // The first usable answer creates a standing for every board, so the search below finds one
    // for any id from kOnlineBoards. Its result is used unchecked, so other ids must not be passed
    // in.
    if (standings_.empty()) {
      for (const OnlineBoardName& board : kOnlineBoards)
        standings_.push_back(Standing{board.boardId, {}, std::nullopt});
    }
    const auto standing = std::find_if(standings_.begin(), standings_.end(),
                                       [&](const Standing& kept) { return kept.boardId == boardId; });
    std::vector<Entry> entries;
    if (answer && answer->contains("entries") && (*answer)["entries"].is_array()) {
      for (const nlohmann::json& item : (*answer)["entries"]) {
        if (entries.size() >= kMostEntries) break;
        std::optional<Entry> entry = readEntry(item);
        if (!entry) continue;
        // Entries of other players are dropped, so the first one left is the player's own.
        if (own && !(item.contains("player") && item["player"].is_string() && item["player"] == player)) continue;
        entries.push_back(std::move(*entry));
      }
    }
    if (own) {
      // After a 404 there are no entries, and an earlier place is cleared.
      standing->own = entries.empty() ? std::nullopt : std::optional<Entry>(entries.front());
    } else {
      // The limit in the address is only a request; a longer answer is cut here.
      if (entries.size() > static_cast<std::size_t>(kShownPerBoard)) entries.resize(kShownPerBoard);
      standing->top = std::move(entries);
    }
  });
}

}  // namespace services

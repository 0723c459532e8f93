/*
 * Answers the leaderboard's HTTP requests: it makes players, takes in runs and reads the boards
 * and recordings back out. `install` binds the routes to the handlers, which lease a database
 * connection, wrap it in a BoardsDatabase and write their answer through `answer` or `fail`. A
 * submitted run goes through the rate limits, the token, the body, a look for an earlier copy and
 * the recording's header, then is re-played by the verifier under a worker slot, compared with the
 * claim and stored on a second lease. Requests share only the settings, pool, verifier and slots
 * that the API refers to.
 */
#include "services/leaderboard_server/LeaderboardApi.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonNesting.h"
#include "engine/platform/Log.h"
#include "services/PlayerName.h"
#include "services/leaderboard_server/BoardsDatabase.h"
#include "services/leaderboard_server/Postgres.h"
#include "services/leaderboard_server/RecordingHeader.h"
#include "services/leaderboard_server/Tokens.h"
#include "services/leaderboard_server/Verifier.h"
#include "services/leaderboard_server/WorkerSlots.h"

namespace leaderboard_server {

namespace {

using Json = nlohmann::ordered_json;

// A request body nests two deep; deeper is not ours.
constexpr int kMostNesting = 8;

// `dump` throws on a string that is not UTF-8, so text put in `body` has to be UTF-8 already.
void answer(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

// An empty `field` leaves the key out. A taken name gives {"error":"this name is
// taken","field":"name"}.
void fail(httplib::Response& response, int status, const std::string& error, const std::string& field = {}) {
  Json body{{"error", error}};
  if (!field.empty()) body["field"] = field;
  answer(response, status, body);
}

// A 503 means the same request may work later, and `retryAfter` is that wait in seconds. The
// header stays because `fail` sets only the status and the content.
void busy(httplib::Response& response, const std::string& error, int retryAfter) {
  response.set_header("Retry-After", std::to_string(retryAfter));
  fail(response, 503, error);
}

// The depth is measured on the raw text, so text nested deeper than the limit does not reach the
// parser. With exceptions off, `parse` gives a discarded value for malformed text; that is no
// object either, so bad JSON, arrays and bare values all end as none.
std::optional<Json> readBody(const std::string& text) {
  if (engine::jsonNestingDepth(text) > kMostNesting) return std::nullopt;
  Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  return json;
}

// A query parameter as a whole number within a range; `fallback` when absent.
std::optional<long long> numberParameter(const httplib::Request& request, const char* name, long long fallback,
                                         long long low, long long high) {
  // The fallback is returned as it is, without the range check. A parameter that is present but
  // empty does not fall back: `from_chars` finds no digits and the result is none.
  if (!request.has_param(name)) return fallback;
  const std::string text = request.get_param_value(name);
  long long value = 0;
  const auto end = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to fill the whole text: for "10x" the parse gives 10 but stops at the x, so it
  // is refused. A leading space or plus sign is refused too, as `from_chars` skips neither.
  if (end.ec != std::errc() || end.ptr != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Ids start at 1, so "0" gives none. The routes let through at most 18 digits, which fit a long
// long.
std::optional<long long> idIn(const std::string& text) {
  long long id = 0;
  const auto end = std::from_chars(text.data(), text.data() + text.size(), id);
  if (end.ec != std::errc() || end.ptr != text.data() + text.size() || id < 1) return std::nullopt;
  return id;
}

// The ids go out as text, since a reader that keeps JSON numbers as doubles loses digits above
// 2^53. Rank and value stay numbers.
Json entryJson(const BoardEntry& entry) {
  return {{"rank", entry.rank},
          {"player", std::to_string(entry.player)},
          {"name", entry.name},
          {"value", entry.value},
          {"run", std::to_string(entry.run)},
          {"time", entry.time},
          {"mode", entry.mode},
          {"car", entry.car}};
}

// Looks up the player's entry once per board, so it needs a live connection, and after a store it
// has to run on the finished transaction to show the new ranks. A board that gives no entry gets a
// null rank.
Json runJson(BoardsDatabase& boards, long long player, const StoredRun& stored) {
  Json values = Json::object(), ranks = Json::object();
  // `values` has no names of its own: index i is the value for `kBoards[i]`, here and in the
  // claim, so both have to keep one order.
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    values[kBoards[i].name] = stored.run.values[i];
    // The player's standing on the board: their best run's, this one's or an earlier one.
    const std::optional<BoardEntry> entry = boards.entryOf(kBoards[i], player);
    ranks[kBoards[i].name] = entry ? Json(entry->rank) : Json();
  }
  return {
      {"run", std::to_string(stored.id)},
      {"values", values},
      {"ranks", ranks},
      {"mode", stored.run.mode},
      {"night", stored.run.night},
      {"car", stored.run.car},
      {"upgrades", {{"engine", stored.run.engine}, {"handling", stored.run.handling}, {"brake", stored.run.brake}}}};
}

// The first claimed value that is not the re-played one, as the claim's key; "" when
// all four are.
std::string firstDifference(const std::array<long long, 4>& claimed, const VerifiedRun& run, std::string* words) {
  // Stops at the first board that differs and writes `words` only then. A claim of 1200 against a
  // re-played 1150 reads "... 1200 is not the re-played 1150". The caller takes an empty result as
  // agreement.
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    if (claimed[i] == run.values[i]) continue;
    *words = std::string("the claimed ") + kBoards[i].name + " " + std::to_string(claimed[i]) +
             " is not the re-played " + std::to_string(run.values[i]);
    return kBoards[i].name;
  }
  return "";
}

// Runs from 60 on the minute itself down to 1, never 0: at 45 seconds past, it gives 15.
int secondsToNextMinute() { return 60 - static_cast<int>(std::time(nullptr) % 60); }

// One more request of `key` this minute: false, with 429 or 503 answered, when over `limit`.
bool withinLimit(BoardsDatabase& boards, const std::string& key, int limit, httplib::Response& response,
                 const char* who) {
  // Counting comes before the comparison, so refused requests count as well. The limit is
  // inclusive: with 30, the 30th request in the minute passes and the 31st gets 429. Without a
  // count the request is refused, not let through. After false the answer is already written and
  // the caller has only to return.
  const std::optional<long long> count = boards.countRequest(key);
  if (!count) {
    busy(response, "the leaderboards cannot be reached; try again shortly", 5);
    return false;
  }
  if (*count <= limit) return true;
  response.set_header("Retry-After", std::to_string(secondsToNextMinute()));
  fail(response, 429, std::string("too many requests from this ") + who + "; try again in a minute");
  return false;
}

}  // namespace

// Call this before the server starts to listen. The handlers keep `this`, so the API has to
// outlive the server's use of them.
void LeaderboardApi::install(httplib::Server& server) {
  server.set_payload_max_length(settings_.maxBody);
  // Runs before routing, so error answers carry the origin headers too and a browser page can read
  // them. Unhandled lets the request go on to its route. `Vary` tells caches that the answer
  // depends on the Origin.
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (allowedOrigin(request)) {
      response.set_header("Access-Control-Allow-Origin", request.get_header_value("Origin"));
      response.set_header("Vary", "Origin");
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // The library's own errors (no such address, a body too large) in the API's words.
  server.set_error_handler(
      httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& response) {
        // The library calls this for the API's own error answers as well. Those already have a
        // body; without this check a 404 for an unknown board would be reworded as a missing
        // address.
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (response.status == 413) {
          fail(response, 413, "the request is larger than " + std::to_string(settings_.maxBody) + " bytes");
        } else if (response.status == 404) {
          fail(response, 404, "there is nothing at this address");
        } else {
          fail(response, response.status, "the request could not be read");
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  // The browser's question before a cross-origin POST. An origin that is not listed gets the same
  // 204 without the allow headers, which makes the browser hold back the real request. Listed ones
  // may reuse the answer for 600 seconds.
  server.Options(R"(/v1/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    response.status = 204;
    if (!allowedOrigin(request)) return;
    response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.set_header("Access-Control-Max-Age", "600");
  });
  server.Post("/v1/players", [this](const auto& q, auto& r) { createPlayer(q, r); });
  server.Post("/v1/runs", [this](const auto& q, auto& r) { submitRun(q, r); });
  // A pattern has to match the whole path, so this route does not catch the longer `around`
  // addresses below. The handlers read the captured groups by number: `matches[1]` is the board or
  // run, `matches[2]` the player.
  server.Get(R"(/v1/boards/([A-Za-z]{1,32}))", [this](const auto& q, auto& r) { board(q, r); });
  server.Get(R"(/v1/boards/([A-Za-z]{1,32})/around/(\d{1,18}))", [this](const auto& q, auto& r) { around(q, r); });
  server.Get(R"(/v1/runs/(\d{1,18})/replay)", [this](const auto& q, auto& r) { replay(q, r); });
}

// Compares the whole Origin text, so scheme and port have to match a listed entry too. False only
// leaves out the cross-origin headers; the request itself is still served.
bool LeaderboardApi::allowedOrigin(const httplib::Request& request) const {
  if (!request.has_header("Origin")) return false;
  const std::string origin = request.get_header_value("Origin");
  return std::find(settings_.allowedOrigins.begin(), settings_.allowedOrigins.end(), origin) !=
         settings_.allowedOrigins.end();
}

// Gives the address that requests are counted under. The forwarded header is read only when the
// direct peer is a listed proxy; otherwise a client could name a new address with each request and
// escape its limit.
std::string LeaderboardApi::clientAddress(const httplib::Request& request) const {
  const bool proxied = std::find(settings_.trustedProxies.begin(), settings_.trustedProxies.end(),
                                 request.remote_addr) != settings_.trustedProxies.end();
  if (!proxied || !request.has_header("X-Forwarded-For")) return request.remote_addr;
  // The proxy appends the address it saw last; what comes before is the client's say.
  std::string forwarded = request.get_header_value("X-Forwarded-For");
  // Keeps what follows the last comma: "a, b, c" becomes " c", and the next step drops the space.
  // Without a comma the whole value stays.
  const std::size_t comma = forwarded.rfind(',');
  if (comma != std::string::npos) forwarded.erase(0, comma + 1);
  // If only spaces are left, the search gives npos and the erase empties the text, so the peer's
  // own address is used. The cut at 64 characters bounds the length of the counting key.
  forwarded.erase(0, forwarded.find_first_not_of(' '));
  return forwarded.empty() ? request.remote_addr : forwarded.substr(0, 64);
}

// Makes a player and hands out their token. The database is given only the token's SHA-256, so
// this answer is where the client has to keep the token from.
void LeaderboardApi::createPlayer(const httplib::Request& request, httplib::Response& response) {
  PgPool::Lease db = pool_.take();
  if (!db) return busy(response, "the leaderboards cannot be reached; try again shortly", 5);
  BoardsDatabase boards(*db);
  // Counted before the body is read, so malformed requests use up the address's limit too.
  if (!withinLimit(boards, "address " + clientAddress(request), settings_.addressLimit, response, "address")) return;
  const std::optional<Json> body = readBody(request.body);
  // `contains` has to come before the lookup: on a const object, `[]` with a missing key is
  // undefined behaviour.
  if (!body || !body->contains("name") || !(*body)["name"].is_string())
    return fail(response, 400, "expected a JSON object with a \"name\" text", "name");
  const std::string name = (*body)["name"].get<std::string>();
  if (const std::string problem = services::PlayerName::problem(name); !problem.empty())
    return fail(response, 422, problem, "name");
  const std::optional<std::string> token = newToken();
  if (!token) return busy(response, "no token could be made; try again shortly", 5);
  long long id = 0;
  // `id` is read only in the Made case. A taken name is the client's to change, hence 409, while a
  // failed database is worth a retry, hence 503.
  switch (boards.createPlayer(name, sha256Hex(*token), &id)) {
    case BoardsDatabase::Created::Made:
      engine::log::info("Leaderboard server: player " + std::to_string(id) + " made");
      return answer(response, 201, {{"player", std::to_string(id)}, {"token", *token}});
    case BoardsDatabase::Created::NameTaken: return fail(response, 409, "this name is taken", "name");
    case BoardsDatabase::Created::Failed:
      return busy(response, "the leaderboards cannot be reached; try again shortly", 5);
  }
}

void LeaderboardApi::submitRun(const httplib::Request& request, httplib::Response& response) {
  // Held in an optional so that the connection can go back before the re-play, which may take
  // long. The test below looks at the lease inside, as the optional itself is filled here.
  std::optional<PgPool::Lease> db = pool_.take();
  if (!*db) return busy(response, "the leaderboards cannot be reached; try again shortly", 5);
  BoardsDatabase boards(**db);
  // The address is counted before the token is looked up, so requests with a missing or unknown
  // token count too. The player's own limit can only come after the token has named them.
  if (!withinLimit(boards, "address " + clientAddress(request), settings_.addressLimit, response, "address")) return;
  const std::optional<std::string> token = bearerToken(request.get_header_value("Authorization"));
  // A missing token and an unknown one both end as no player and get the same 401.
  const std::optional<long long> player = token ? boards.playerWithToken(sha256Hex(*token)) : std::nullopt;
  if (!player) {
    response.set_header("WWW-Authenticate", "Bearer");
    return fail(response, 401, "a player's token is needed: Authorization: Bearer TOKEN");
  }
  // Serves as both the counting key and the name in the log. The "player " and "address " prefixes
  // keep the two kinds of key apart in the counts.
  const std::string who = "player " + std::to_string(*player);
  if (!withinLimit(boards, who, settings_.playerLimit, response, "player")) return;

  const std::optional<Json> body = readBody(request.body);
  if (!body || !body->contains("replay") || !(*body)["replay"].is_string())
    return fail(response, 400, "expected a JSON object with the \"replay\" text and the \"claimed\" values", "replay");
  // Without a "claimed" key this is null, which fails the object test below and reports the first
  // board's field.
  const Json claimedJson = body->value("claimed", Json());
  std::array<long long, 4> claimed{};
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    const std::string field = std::string("claimed.") + kBoards[i].name;
    // The order of the tests matters, as the const lookup needs an object that has the key. A
    // value of 12 passes, but 12.0 is parsed as a floating number and refused.
    if (!claimedJson.is_object() || !claimedJson.contains(kBoards[i].name) ||
        !claimedJson[kBoards[i].name].is_number_integer())
      return fail(response, 400, "the claim needs the four values as whole numbers", field);
    claimed[i] = claimedJson[kBoards[i].name].get<long long>();
  }
  const std::string recording = (*body)["replay"].get<std::string>();
  // True means the refusal is counted, logged and answered, so the caller returns at once. The
  // database comes in as a parameter because the claim is checked at two points, on two different
  // leases.
  const auto refuseClaim = [&](BoardsDatabase& on, const VerifiedRun& run) {
    std::string words;
    const std::string field = firstDifference(claimed, run, &words);
    if (field.empty()) return false;
    on.countRefusal(*player);
    engine::log::info("Leaderboard server: a claim of " + who + " refused: " + words);
    fail(response, 422, words, field);
    return true;
  };

  // A resend after a lost answer: the run stored the first time.
  const std::string fingerprint = sha256Hex(recording);
  // Comes before the version check and the re-play, so a resend takes no worker and is answered
  // even if the server has since moved to another simulation version. The claim is still compared,
  // now with the stored values, and the status is 200, not 201.
  if (const std::optional<StoredRun> stored = boards.storedRun(*player, fingerprint)) {
    if (!refuseClaim(boards, stored->run)) answer(response, 200, runJson(boards, *player, *stored));
    return;
  }
  // The database keeps text without NUL: such a recording could not be stored as it was re-played.
  const RecordingHeader header = readRecordingHeader(recording);
  if (!header.readable || recording.find('\0') != std::string::npos) {
    return fail(response, 422,
                "the recording cannot be read: " + (header.readable ? std::string("it holds a NUL") : header.problem),
                "replay");
  }
  // Compared before a worker is taken, since the values can only be expected to come out the same
  // on the version that made the recording.
  if (header.simulation != SKARVEL_SIMULATION_VERSION) {
    return fail(response, 422,
                "the recording was made on simulation version " + std::to_string(header.simulation) +
                    "; this server re-plays version " + std::to_string(SKARVEL_SIMULATION_VERSION),
                "replay");
  }

  // `boards` refers to this connection and must not be used from here on; the rest works through
  // `store` on a new lease.
  db.reset();  // no connection waits for a re-play
  Verifier::Result verified;
  {
    // The slot lives to the end of this block, so it is free again before the database work
    // starts. If none comes free within `workerWait`, nothing has been stored and the client may
    // send the same run again.
    WorkerSlots::Held slot = slots_.take(settings_.workerWait);
    if (!slot) return busy(response, "every worker is busy; send the run again later", 10);
    verified = verifier_.verify(recording);
  }
  // Stopped says nothing about the recording, so the client is told to retry with a 503. Refused
  // is a verdict on the recording itself and gets a 422.
  if (verified.outcome == Verifier::Outcome::Stopped) {
    engine::log::warning("Leaderboard server: a run of " + who + " was not re-played: " + verified.why);
    return busy(response, "the run could not be re-played now; send it again later", 10);
  }
  if (verified.outcome == Verifier::Outcome::Refused) {
    engine::log::info("Leaderboard server: a recording of " + who + " could not be re-played: " + verified.why);
    return fail(response, 422, "the recording could not be re-played: " + verified.why, "replay");
  }
  // The result exists only in memory until it is stored: if no connection can be had now, a resend
  // is re-played from the start.
  PgPool::Lease again = pool_.take();
  if (!again) return busy(response, "the run could not be stored now; send it again later", 5);
  BoardsDatabase store(*again);
  if (refuseClaim(store, verified.run)) return;
  bool fresh = false;
  // What is stored are the re-played values, not the claimed ones. `fresh` stays false when
  // another request stored the same recording during the re-play, and the answer is then 200 with
  // that run.
  const std::optional<StoredRun> stored =
      store.storeRun(*player, recording, fingerprint, verified.run, SKARVEL_SIMULATION_VERSION, &fresh);
  if (!stored) return busy(response, "the run could not be stored now; send it again later", 5);
  engine::log::info("Leaderboard server: run " + std::to_string(stored->id) + " of " + who + " stored, re-played in " +
                    std::to_string(verified.wallSeconds) + " s (" + std::to_string(verified.cpuSeconds) + " s CPU)");
  answer(response, fresh ? 201 : 200, runJson(store, *player, *stored));
}

// The name and the parameters are checked before a connection is taken, so a bad request costs the
// pool nothing.
void LeaderboardApi::board(const httplib::Request& request, httplib::Response& response) {
  const Board* board = boardNamed(request.matches[1].str());
  if (!board) return fail(response, 404, "there is no such board", "board");
  const std::optional<long long> limit = numberParameter(request, "limit", 10, 1, 100);
  const std::optional<long long> offset = numberParameter(request, "offset", 0, 0, 1000000000);
  if (!limit) return fail(response, 400, "limit is a whole number from 1 to 100", "limit");
  if (!offset) return fail(response, 400, "offset is a whole number of 0 or more", "offset");
  PgPool::Lease db = pool_.take();
  if (!db) return busy(response, "the leaderboards cannot be reached; try again shortly", 5);
  BoardsDatabase boards(*db);
  long long total = 0;
  // `offset` counts the entries skipped: limit 10 with offset 20 asks for ranks 21 to 30. `total`
  // is filled by the same call.
  const auto entries = boards.page(*board, *limit, *offset, &total);
  if (!entries) return busy(response, "the board cannot be read now; try again shortly", 5);
  Json list = Json::array();
  for (const BoardEntry& entry : *entries) list.push_back(entryJson(entry));
  answer(response, 200, {{"board", board->name}, {"total", total}, {"entries", list}});
}

// Finds the player's own entry first and uses it as the middle of the window. With the default n
// of 5 the list has at most 11 entries, fewer near the top or the end of the board.
void LeaderboardApi::around(const httplib::Request& request, httplib::Response& response) {
  const Board* board = boardNamed(request.matches[1].str());
  if (!board) return fail(response, 404, "there is no such board", "board");
  const std::optional<long long> player = idIn(request.matches[2].str());
  const std::optional<long long> n = numberParameter(request, "n", 5, 0, 50);
  if (!n) return fail(response, 400, "n is a whole number from 0 to 50", "n");
  PgPool::Lease db = pool_.take();
  if (!db) return busy(response, "the leaderboards cannot be reached; try again shortly", 5);
  BoardsDatabase boards(*db);
  // A player id of 0 passes the route but not `idIn`, and is answered as a player without a run,
  // with 404.
  const std::optional<BoardEntry> entry = player ? boards.entryOf(*board, *player) : std::nullopt;
  if (!entry) return fail(response, 404, "this player has no run on this board", "player");
  const auto entries = boards.around(*board, *entry, *n);
  const std::optional<long long> total = boards.totalOf(*board);
  if (!entries || !total) return busy(response, "the board cannot be read now; try again shortly", 5);
  Json list = Json::array();
  for (const BoardEntry& e : *entries) list.push_back(entryJson(e));
  answer(response, 200,
         {{"board", board->name},
          {"total", *total},
          {"entries", list},
          {"player", {{"id", std::to_string(*player)}, {"rank", entry->rank}}}});
}

// Sends the recording back as plain text just as it is stored, not wrapped in JSON. Errors are
// still JSON.
void LeaderboardApi::replay(const httplib::Request& request, httplib::Response& response) {
  const std::optional<long long> run = idIn(request.matches[1].str());
  PgPool::Lease db = pool_.take();
  if (!db) return busy(response, "the leaderboards cannot be reached; try again shortly", 5);
  const std::optional<std::string> text = run ? BoardsDatabase(*db).replayOf(*run) : std::nullopt;
  if (!text) return fail(response, 404, "there is no such run", "run");
  response.status = 200;
  response.set_content(*text, "text/plain; charset=utf-8");
}

}  // namespace leaderboard_server

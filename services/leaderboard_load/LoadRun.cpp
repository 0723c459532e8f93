/*
 * Builds the submission bodies, players and board samples that a load needs, then fires its
 * requests from several threads and gathers the figures. LoadRun::run sets one deadline first, and
 * the preparing and the load both draw on it. Requests are numbered slots handed out by onClients,
 * and a slot's number decides whether it reads or submits, and with which player, recording or
 * offset. Threads share the figures under a mutex, while results kept per slot go into vectors
 * sized beforehand and need no lock. A preparing step that fails ends the run with its reason in
 * `problem`.
 */
#include "services/leaderboard_load/LoadRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <sstream>
#include <thread>

#include "services/leaderboard_load/LoadClient.h"
#include "services/leaderboard_load/SubmissionBody.h"
#include "services/leaderboard_server/VerifiedRun.h"

namespace services {

namespace {

using Clock = std::chrono::steady_clock;

// `ok` tells whether the file could be opened; an empty file that opens still counts as read and
// gives empty text.
std::string readFile(const std::string& path, bool& ok) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  ok = static_cast<bool>(file);
  return text.str();
}

// An id from the server's JSON, which may be a string or a number.
std::string idText(const nlohmann::json& id) {
  // Any other kind of value gives empty text, which makePlayers takes as no player made.
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return std::to_string(id.get<long long>());
  return "";
}

// Percent-encodes each byte outside the listed characters, so that an id cannot break the path:
// "a/b" becomes "a%2Fb". The loop takes unsigned bytes because a negative char would index `hex`
// out of range.
std::string pathSegment(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A random number that depends only on the seed and the request's slot, so that a load
// reads the same offsets and players whatever the threads' timing.
std::uint64_t slotRandom(unsigned seed, int slot) {
  // The seed fills the upper 32 bits and the slot the lower ones, so each pair starts from its own
  // value. The steps below can all be undone (xor with a shift, multiplying by an odd number), so
  // two slots of one seed never get the same result.
  std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) + static_cast<std::uint64_t>(slot) + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

// Runs `work(client, slot)` for the slots 0..count-1 on `clients` threads, each with a
// connection of its own, until the slots are done or the deadline has passed; says how
// far it is every two seconds.
void onClients(const LoadOptions& options, int count, Clock::time_point deadline, std::ostream& progress,
               const std::string& label, const std::function<void(LoadClient&, int, double)>& work) {
  // `next` hands each slot to exactly one thread, `done` feeds the progress lines, and `ended`
  // tells the waiting loop below when to stop.
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::atomic<int> ended{0};
  std::vector<std::thread> threads;
  // No more threads than slots: 8 clients with 3 slots give 3 threads. The inner max keeps one
  // thread for a count of 0; it finds no slot and ends.
  const int clients = std::min(options.clients, std::max(count, 1));
  for (int t = 0; t < clients; ++t) {
    // Capturing by reference holds because the threads are joined before this function returns.
    threads.emplace_back([&] {
      LoadClient client(options.server, options.freshConnections);
      for (;;) {
        // The slot is taken before the clock is read, so a slot drawn after the deadline is
        // dropped without being worked or tallied. run() relies on this to tell that time ran out.
        const int slot = next.fetch_add(1);
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (slot >= count || left <= 0) break;
        // A request gets its usual limit or what is left of the run, whichever is shorter: with a
        // limit of 5 s and 1.5 s left, it gets 1.5 s.
        work(client, slot, std::min(options.requestSeconds, left));
        done.fetch_add(1);
      }
      // Both ways out of the loop lead here; a thread that did not count itself would keep the
      // waiting loop below running forever.
      ended.fetch_add(1);
    });
  }
  // The calling thread alone writes progress, so the stream needs no lock. The short sleep lets it
  // notice the end soon, although it prints far less often.
  for (auto reported = Clock::now(); ended.load() < clients;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Clock::now() - reported >= std::chrono::seconds(2)) {
      reported = Clock::now();
      progress << label << ": " << done.load() << "/" << count << " answered" << std::endl;
    }
  }
  for (std::thread& thread : threads) thread.join();
  progress << label << ": " << done.load() << "/" << count << " answered" << std::endl;
}

// Each request lands in exactly one of `statuses`, `noAnswer` and `cutAtDeadline`, which therefore
// add up to `sent`. Status 0 stands for no HTTP answer, and the clock at this moment decides which
// of the two it counts as. Worker threads must hold their lock here, since the map and the vector
// may grow.
void tally(RequestFigures& figures, const LoadClient::Answer& answer, Clock::time_point deadline) {
  ++figures.sent;
  if (answer.status == 0) {
    if (Clock::now() >= deadline) {
      ++figures.cutAtDeadline;
    } else {
      ++figures.noAnswer;
    }
    return;
  }
  ++figures.statuses[answer.status];
  if (answer.status / 100 == 2) figures.seconds.push_back(answer.seconds);
}

// The device's value is mixed in, so the same seed does not bring back the same names, which the
// server would refuse as taken. The mask and the padding give four hex digits: 0x2a makes
// "load002a".
std::string randomPrefix(unsigned seed) {
  std::random_device device;
  std::mt19937 random(device() ^ seed);
  std::ostringstream prefix;
  prefix << "load" << std::hex << std::setw(4) << std::setfill('0') << (random() & 0xffff);
  return prefix.str();
}

// What the reads need to know of a board before they start: its size, and some of its
// players for "around".
struct BoardSample {
  long long total = 0;
  // The sampled pages may overlap, so a player can be listed twice and is then picked more often.
  std::vector<std::string> players;
};
using BoardSamples = std::map<std::string, BoardSample>;

// recordings[i] belongs with claims[i], so `claims` must be at least as long as `recordings`.
// run() calls this before anything is sent, so an unreadable file ends the load before any player
// is made.
bool readSubmissionBodies(const LoadOptions& o, std::vector<std::string>& bodies, std::string& problem) {
  for (std::size_t i = 0; i < o.recordings.size(); ++i) {
    bool readRecording = false;
    bool readClaim = false;
    const std::string recording = readFile(o.recordings[i], readRecording);
    const std::string claim = readFile(o.claims[i], readClaim);
    if (!readRecording || !readClaim) {
      problem = (readRecording ? o.claims[i] : o.recordings[i]) + ": cannot be read";
      return false;
    }
    std::optional<std::string> body = SubmissionBody::make(recording, claim, problem);
    if (!body) {
      // SubmissionBody::make knows only the texts, so the file's name is put in front of its
      // reason here.
      problem = o.claims[i] + ": " + problem;
      return false;
    }
    bodies.push_back(std::move(*body));
  }
  return true;
}

bool makePlayers(const LoadOptions& o, Clock::time_point deadline, std::ostream& progress, LoadFigures& figures,
                 std::string& problem) {
  const std::string prefix = o.namePrefix.empty() ? randomPrefix(o.seed) : o.namePrefix;
  // One place per slot, sized before the threads start: each thread writes only its own element,
  // and the vector never moves.
  std::vector<std::optional<LoadPlayer>> made(static_cast<std::size_t>(o.players));
  std::mutex lock;
  onClients(o, o.players, deadline, progress, "making players", [&](LoadClient& client, int slot, double left) {
    const std::string name = prefix + "-" + std::to_string(slot);
    const LoadClient::Answer answer = client.send("/v1/players", nlohmann::json{{"name", name}}.dump(), "", left);
    // With exceptions turned off, a body that is not JSON gives a discarded value, which fails the
    // is_object test below instead of throwing in a worker thread.
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status == 201 && body.is_object() && body.contains("player") && body.contains("token") &&
        body["token"].is_string()) {
      made[static_cast<std::size_t>(slot)] = LoadPlayer{idText(body["player"]), body["token"].get<std::string>(), name};
    }
    const std::lock_guard<std::mutex> hold(lock);
    tally(figures.makingPlayers, answer, deadline);
  });
  // Collecting in slot order keeps the players' order independent of which answer came first.
  // Slots that failed, or whose id or token is empty, are left out.
  for (auto& player : made) {
    if (player && !player->id.empty() && !player->token.empty()) figures.players.push_back(std::move(*player));
  }
  // A load goes on with fewer players than asked for; only having none stops it, because
  // submissions pick a player modulo their number.
  if (figures.players.empty()) {
    problem = "no player could be made (" + std::to_string(figures.makingPlayers.noAnswer) + " without answer, " +
              std::to_string(figures.makingPlayers.inClass(4)) + " refused, " +
              std::to_string(figures.makingPlayers.inClass(5)) + " server errors)";
    return false;
  }
  return o.savePlayers.empty() || LoadPlayers::save(o.savePlayers, figures.players, problem);
}

// Runs on the calling thread before the load starts, so it tallies without a lock. Only deep and
// around reads need it.
bool learnBoards(const LoadOptions& o, Clock::time_point deadline, LoadFigures& figures, BoardSamples& samples,
                 std::string& problem) {
  LoadClient client(o.server, o.freshConnections);
  std::mt19937 random(o.seed);
  auto timeLeft = [&] {
    return std::min(o.requestSeconds, std::chrono::duration<double>(deadline - Clock::now()).count());
  };
  for (const leaderboard_server::Board& named : leaderboard_server::kBoards) {
    const char* board = named.name;
    if (o.board != "all" && o.board != board) continue;
    // Once the deadline has passed, the boards left without a sample do no harm: onClients sends
    // nothing after it, so readPath never looks them up.
    if (timeLeft() <= 0) break;
    const std::string path = std::string("/v1/boards/") + board;
    LoadClient::Answer answer = client.send(path + "?limit=1", "", "", timeLeft());
    tally(figures.learningBoards, answer, deadline);
    const nlohmann::json page = nlohmann::json::parse(answer.body, nullptr, false);
    BoardSample& sample = samples[board];
    if (page.is_object() && page.contains("total") && page["total"].is_number_integer())
      sample.total = page["total"].get<long long>();
    // Ten pages at random places: players from the whole board, not only its top.
    for (int i = 0; o.read == ReadKind::Around && sample.total > 0 && i < 10 && timeLeft() > 0; ++i) {
      // The loop's condition keeps the total above 0, so the range is valid. The generator is
      // seeded from the options, so the same seed and totals give the same offsets.
      const long long offset = std::uniform_int_distribution<long long>(0, sample.total - 1)(random);
      answer = client.send(path + "?limit=100&offset=" + std::to_string(offset), "", "", timeLeft());
      tally(figures.learningBoards, answer, deadline);
      const nlohmann::json more = nlohmann::json::parse(answer.body, nullptr, false);
      // A page that failed is passed over; the other pages can still supply enough players.
      if (!more.is_object() || !more.contains("entries") || !more["entries"].is_array()) continue;
      for (const nlohmann::json& entry : more["entries"]) {
        if (entry.is_object() && entry.contains("player")) sample.players.push_back(idText(entry["player"]));
      }
    }
    // A failed first request also leaves the total at 0, so the message carries the last answer's
    // status or error to tell an empty board from a failure.
    if (sample.total == 0 || (o.read == ReadKind::Around && sample.players.empty())) {
      problem = std::string("the board ") + board + " holds no runs to read (" +
                (answer.status ? "HTTP " + std::to_string(answer.status) : answer.error) + ")";
      return false;
    }
  }
  return true;
}

// The lowest two bits choose the board and the bits from the eighth up choose the offset or
// player, so the two choices are not tied together. The 4 must match the length of kBoards.
std::string readPath(const LoadOptions& o, const BoardSamples& samples, std::uint64_t random) {
  const std::string board = o.board == "all" ? leaderboard_server::kBoards[random % 4].name : o.board;
  const std::string path = "/v1/boards/" + board;
  // Top reads must return before the lookup: no samples are learnt for them, and at() would throw.
  if (o.read == ReadKind::Top) return path + "?limit=" + std::to_string(o.limit);
  const BoardSample& sample = samples.at(board);
  if (o.read == ReadKind::Deep) {
    // The last offset that still fills a page: 250 entries with a limit of 100 give offsets 0 to
    // 150, and 40 entries give only 0. The + 1 below makes that last offset reachable and keeps
    // the divisor above 0.
    const long long last = std::max(0LL, sample.total - o.limit);
    return path + "?limit=" + std::to_string(o.limit) +
           "&offset=" + std::to_string(static_cast<long long>((random >> 8) % static_cast<std::uint64_t>(last + 1)));
  }
  // learnBoards refuses a board without sampled players, so the divisor here is not 0.
  return path + "/around/" + pathSegment(sample.players[(random >> 8) % sample.players.size()]) +
         "?n=" + std::to_string(o.around);
}

}  // namespace

// Both are kept as references, so the options and the stream must outlive this object.
LoadRun::LoadRun(const LoadOptions& options, std::ostream& progress) : options_(options), progress_(progress) {}

std::optional<LoadFigures> LoadRun::run(std::string& problem) {
  const LoadOptions& o = options_;
  // Taken before any preparing, so making players and learning boards shorten the time left for
  // the load itself.
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  LoadFigures figures;
  const bool submits = o.mode != LoadMode::Reads;
  std::vector<std::string> bodies;
  if (submits && !readSubmissionBodies(o, bodies, problem)) return std::nullopt;
  if (submits && !o.reusePlayers.empty()) {
    std::optional<std::vector<LoadPlayer>> players = LoadPlayers::load(o.reusePlayers, problem);
    if (!players) return std::nullopt;
    figures.players = std::move(*players);
  } else if (submits && !makePlayers(o, deadline, progress_, figures, problem)) {
    return std::nullopt;
  }
  BoardSamples samples;
  if (o.mode != LoadMode::Submissions && o.read != ReadKind::Top &&
      !learnBoards(o, deadline, figures, samples, problem))
    return std::nullopt;

  const char* readLabel = o.read == ReadKind::Top ? "top" : o.read == ReadKind::Deep ? "deep" : "around";
  const double share = o.mode == LoadMode::Submissions ? 0.0 : o.mode == LoadMode::Reads ? 1.0 : o.readShare;
  // One line per slot, written without the lock because no two threads share a slot.
  std::vector<std::string> outcomes(static_cast<std::size_t>(o.requests));
  std::mutex lock;
  const Clock::time_point loadStart = Clock::now();
  onClients(o, o.requests, deadline, progress_, submits ? "submissions" : "reads",
            [&](LoadClient& client, int slot, double left) {
              // Spreads the reads evenly without a shared counter: a slot reads when the running
              // total slot * share passes a whole number. With a share of 0.25, slots 3, 7 and 11
              // read; a share of 1 makes every slot read, and 0 none.
              if (std::floor((slot + 1) * share) > std::floor(slot * share)) {
                const LoadClient::Answer answer =
                    client.send(readPath(o, samples, slotRandom(o.seed, slot)), "", "", left);
                // The lock is taken only once the answer is in, so requests still overlap.
                const std::lock_guard<std::mutex> hold(lock);
                tally(figures.reads[readLabel], answer, deadline);
                return;
              }
              // Takes off the reads before this slot, which numbers the submissions without gaps:
              // with a share of 0.25, slot 4 has one read before it and is submission 3.
              const int submission = slot - static_cast<int>(std::floor(slot * share));
              // Players take turns, and each one keeps to a single recording: with 3 players and 2
              // recordings, submissions 0 to 3 use players 0, 1, 2, 0 and recordings 0, 1, 0, 0. A
              // player's second turn therefore sends the same recording again.
              const std::size_t player = static_cast<std::size_t>(submission) % figures.players.size();
              const std::size_t recording = player % bodies.size();
              const LoadClient::Answer answer =
                  client.send("/v1/runs", bodies[recording], figures.players[player].token, left);
              const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
              const std::string run = body.is_object() && body.contains("run") ? idText(body["run"]) : "";
              // Tab-separated: player id, index of the recording, status (0 without an answer) and
              // run id, which is empty when the answer names none.
              outcomes[static_cast<std::size_t>(slot)] = figures.players[player].id + '\t' + std::to_string(recording) +
                                                         '\t' + std::to_string(answer.status) + '\t' + run;
              const std::lock_guard<std::mutex> hold(lock);
              tally(figures.submissions, answer, deadline);
            });
  figures.seconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
  int sent = figures.submissions.sent;
  for (const auto& [kind, read] : figures.reads) sent += read.sent;
  // Slots dropped at the deadline were never tallied, so a smaller sum means that the time ran
  // out.
  figures.outOfTime = sent < o.requests;
  // Empty lines are slots that read or were never reached; the rest stay in slot order.
  for (std::string& line : outcomes) {
    if (!line.empty()) figures.outcomes.push_back(std::move(line));
  }
  return figures;
}

}  // namespace services

/*
 * Starts a leaderboard server as a child process and talks to it over HTTP. The constructor builds
 * the arguments, forks and blocks until the child has printed its first line, which holds the
 * address the requests go to. Each request opens a client of its own and turns the result into an
 * Answer; newPlayer and submit are built on post. The destructor ends the child through stop.
 */
#include "tests/leaderboard_server/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "tests/support/SystemLibraryAllocations.h"

namespace server_fixture {

namespace {

// Without a response the status stays 0, which no HTTP answer has. Parsing does not throw: a body
// that is not JSON gives a discarded value, while text still holds it as it came.
ServerProcess::Answer answerOf(const httplib::Result& result) {
  ServerProcess::Answer answer;
  if (!result) return answer;
  answer.status = result->status;
  answer.text = result->body;
  answer.headers = result->headers;
  answer.body = nlohmann::json::parse(result->body, nullptr, false);
  return answer;
}

}  // namespace

std::string gameProgram() { return std::string(SKARVEL_BINARY_DIR) + "/app/skarvel"; }

ServerProcess::ServerProcess(const std::string& database, std::vector<std::string> options) {
  // Port 0 lets the system pick a free port, so the real one is known only from the line the
  // server prints.
  std::vector<std::string> arguments{
      std::string(SKARVEL_BINARY_DIR) + "/services/leaderboard_server/skarvel-leaderboard-server", "--database",
      database, "--listen", "127.0.0.1:0"};
  bool verifier = false;
  for (const std::string& option : options) verifier = verifier || option == "--verifier";
  if (!verifier) options.insert(options.end(), {"--verifier", gameProgram()});
#ifdef SKARVEL_TEST_ADDRESS_SANITIZER
  // AddressSanitizer maps terabytes of shadow memory: no address-space bound holds it.
  options.insert(options.end(), {"--verify-memory", "0"});
#endif
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // argv points into the strings of arguments, so that vector must not change between here and
  // execv.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string logPath = dir_.file("server.log");
  int out[2];
  if (::pipe(out) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out[1], 1);
    ::dup2(log, 2);
    ::close(out[0]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // Its first line says where it listens; it comes once it accepts requests.
  std::string line;
  // Reading stops at the newline, or at end of file if the child exits first; the parent sees that
  // end only because it closed its own write end above.
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  const std::string prefix = "listening on ";
  if (line.rfind(prefix, 0) == 0) url_ = line.substr(prefix.size());
}

ServerProcess::~ServerProcess() { stop(); }

bool ServerProcess::running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

int ServerProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Lets a second call, such as the destructor's after a test's own, return -1 without signalling
  // a process already waited for.
  pid_ = -1;
  return status;
}

std::string ServerProcess::log() const { return engine::files::readWhole(dir_.file("server.log")).value_or(""); }

ServerProcess::Answer ServerProcess::get(const std::string& path, const httplib::Headers& headers) const {
  httplib::Client client(url_);
  return answerOf(client.Get(path, headers));
}

ServerProcess::Answer ServerProcess::post(const std::string& path, const std::string& body,
                                          const httplib::Headers& headers) const {
  httplib::Client client(url_);
  client.set_read_timeout(120);
  return answerOf(client.Post(path, headers, body, "application/json"));
}

ServerProcess::Answer ServerProcess::options(const std::string& path, const httplib::Headers& headers) const {
  httplib::Client client(url_);
  return answerOf(client.Options(path, headers));
}

std::pair<std::string, std::string> ServerProcess::newPlayer(const std::string& name) const {
  const Answer made = post("/v1/players", nlohmann::json{{"name", name}}.dump());
  // A post that got no response has status 0 and ends here too, with two empty strings.
  if (made.status != 201) return {};
  return {made.body.value("player", ""), made.body.value("token", "")};
}

ServerProcess::Answer ServerProcess::submit(const std::string& token, const std::string& recording,
                                            const nlohmann::json& claimed) const {
  return post("/v1/runs", nlohmann::json{{"replay", recording}, {"claimed", claimed}}.dump(),
              {{"Authorization", "Bearer " + token}});
}

}  // namespace server_fixture

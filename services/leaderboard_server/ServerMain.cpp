// skarvel-leaderboard-server: the online leaderboards, every run re-played by the game
// itself before it is stored.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"
#include "services/leaderboard_server/BoardsDatabase.h"
#include "services/leaderboard_server/LeaderboardApi.h"
#include "services/leaderboard_server/Migrations.h"
#include "services/leaderboard_server/Postgres.h"
#include "services/leaderboard_server/ServerSettings.h"
#include "services/leaderboard_server/Verifier.h"
#include "services/leaderboard_server/WorkerSlots.h"

namespace {

using namespace leaderboard_server;

// Old request counts go once a minute.
class CountSweeper {
 public:
  explicit CountSweeper(PgPool& pool)
      : thread_([this, &pool] {
          std::unique_lock lock(mutex_);
          while (!ended_) {
            if (ending_.wait_for(lock, std::chrono::minutes(1), [this] { return ended_; })) break;
            lock.unlock();
            if (PgPool::Lease db = pool.take()) BoardsDatabase(*db).forgetOldCounts();
            lock.lock();
          }
        }) {}
  ~CountSweeper() {
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    ending_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ending_;
  bool ended_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string message;
  int exitCode = 2;
  const std::optional<ServerSettings> settings = parseServerSettings(argc, argv, &message, &exitCode);
  if (!settings) {
    (exitCode == 0 ? std::cout : std::cerr) << message;
    return exitCode;
  }
  if (::access(settings->verifier.program.c_str(), X_OK) != 0) {
    std::cerr << "skarvel-leaderboard-server: the verifier " << settings->verifier.program
              << " is not a program that can be run\n";
    return 2;
  }
  // Every thread made from here on leaves SIGINT and SIGTERM to the one that waits for them.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  {
    std::string error;
    std::unique_ptr<PgConnection> connection = PgConnection::open(settings->database, &error);
    if (!connection) {
      std::cerr << "skarvel-leaderboard-server: cannot reach the database: " << error;
      return 1;
    }
    if (!migrate(*connection, &error)) {
      std::cerr << "skarvel-leaderboard-server: the database's schema cannot be brought up to date: " << error << "\n";
      return 1;
    }
  }

  Verifier verifier(settings->verifier);
  // A recording of no frames on the server's simulation: a verifier of another (or one
  // that cannot run at all) would refuse every run, so the server does not start on it.
  const Verifier::Result probe =
      verifier.verify("skarvel-replay 1\nsimulation " + std::to_string(SKARVEL_SIMULATION_VERSION) + "\n");
  if (!probe.ranToItsEnd) {
    std::cerr << "skarvel-leaderboard-server: the verifier " << settings->verifier.program
              << " does not re-play recordings of simulation version " << SKARVEL_SIMULATION_VERSION << ": "
              << probe.why << "\n";
    return 1;
  }
  PgPool pool(settings->database);
  WorkerSlots slots(settings->workers);
  LeaderboardApi api(*settings, pool, verifier, slots);
  httplib::Server server;
  // An answer on a kept connection is not held back for the next write (40 ms each).
  server.set_tcp_nodelay(true);
  const int threads = settings->threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  api.install(server);
  int port = settings->port;
  if (port == 0) {
    port = server.bind_to_any_port(settings->host);
  } else if (!server.bind_to_port(settings->host, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "skarvel-leaderboard-server: cannot listen on " << settings->host << ":" << settings->port << "\n";
    return 1;
  }
  CountSweeper sweeper(pool);
  std::atomic<bool> signalled = false;
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&ending, &signal);
    if (signalled.exchange(true)) return;  // the server had ended by itself
    engine::log::info("Leaderboard server: ending (signal " + std::to_string(signal) + ")");
    // Requests in flight are answered; a run being re-played is asked again later (503).
    slots.close();
    verifier.stopAll();
    server.stop();
  });
  engine::log::info("Leaderboard server: " + std::to_string(settings->workers) + " workers, verifier " +
                    settings->verifier.program);
  std::cout << "listening on http://" << settings->host << ":" << port << "\n" << std::flush;
  const bool listened = server.listen_after_bind();
  // Ended by itself (the socket failed), the waiting thread is woken to end too.
  if (!signalled.exchange(true)) ::kill(::getpid(), SIGTERM);
  stopper.join();
  engine::log::info("Leaderboard server: ended");
  return listened ? 0 : 1;
}

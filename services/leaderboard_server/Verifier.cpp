/*
 * Runs the game's program on one recording in a child process with limits on time, CPU, memory and
 * output, and turns how it ended into a Result. The recording goes through a file in a scratch
 * folder, and the summary comes back through a pipe. Each call does its own forking, reading and
 * reaping, so calls share only the set of running children and the stopping flag, both under the
 * mutex. Through these, stopAll can end verifications that other threads are waiting for.
 * Outcome::Stopped marks trouble on the server's side, as opposed to a failed recording.
 */
#include "services/leaderboard_server/Verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace leaderboard_server {

namespace {

bool writeWhole(int fd, const std::string& text) {
  std::size_t done = 0;
  // A write may take only part of the text, so it goes on from where the last one ended.
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The child's exit code when the verifier cannot be run, as a shell's.
constexpr int kNotStarted = 127;

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The folder and everything the child left in it go when the verification ends.
struct ScratchFolder {
  std::string path;
  ~ScratchFolder() {
    std::error_code ignored;
    // An empty path means there is nothing to remove. Errors are swallowed because a destructor
    // has no one to report them to.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

Verifier::Result Verifier::verify(const std::string& recording) {
  Result result;
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-verify-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so from here on `pattern` holds the real folder name.
  if (!::mkdtemp(pattern.data())) {  // made 0700
    result.outcome = Outcome::Stopped;
    result.why = std::string("no scratch folder: ") + std::strerror(errno);
    return result;
  }
  // From here every return removes the folder. On the last one that happens after run() has
  // returned, when the child has been reaped and no longer needs the file.
  ScratchFolder folder{pattern};
  const std::string path = folder.path + "/run.replay";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const bool written = fd >= 0 && writeWhole(fd, recording);
  if (fd >= 0) ::close(fd);
  if (!written) {
    result.outcome = Outcome::Stopped;
    result.why = "the recording could not be written to the scratch folder";
    return result;
  }
  return run(folder.path, path);
}

Verifier::Result Verifier::run(const std::string& folder, const std::string& recordingPath) {
  Result result;
  // Everything the child needs is made before it is forked: after the fork it only
  // calls what is safe in a child of a threaded program.
  std::vector<std::string> arguments{settings_.program, "--headless", "--replay", recordingPath, "--summary", "-"};
  if (!settings_.gameData.empty()) {
    arguments.push_back("--game-data");
    arguments.push_back(settings_.gameData);
  }
  // This is the child's whole environment; nothing is inherited from the server's. Home, data and
  // temporary paths all lead into the scratch folder, so files put there are deleted with it.
  const std::vector<std::string> environment{"HOME=" + folder, "XDG_DATA_HOME=" + folder + "/data", "TMPDIR=" + folder,
                                             "LC_ALL=C"};
  // These arrays point into the strings above, so `arguments` and `environment` must stay
  // unchanged until the child has called execve.
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // The soft limit sends SIGXCPU, which is recognised below as too much CPU; the hard limit, one
  // second later, kills a child that survives it. With 20 set, these are 20 and 21 seconds.
  const rlimit cpu{static_cast<rlim_t>(settings_.cpuSeconds), static_cast<rlim_t>(settings_.cpuSeconds) + 1};
  const rlim_t space = settings_.memoryBytes ? settings_.memoryBytes : RLIM_INFINITY;
  const rlimit memory{space, space};
  const rlimit noCore{0, 0};
  sigset_t noSignals;
  sigemptyset(&noSignals);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;

  int out[2];
  // O_CLOEXEC keeps a child started by another thread at the same moment from holding this pipe
  // open after its exec, which would delay the end of file awaited below. The copy dup2 makes for
  // the child's output does not carry the flag.
  if (::pipe2(out, O_CLOEXEC) != 0) {
    result.outcome = Outcome::Stopped;
    result.why = std::string("no pipe: ") + std::strerror(errno);
    return result;
  }
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  pid_t child = -1;
  {
    // Forking and registering under one lock leaves stopAll no gap: either it finds the child in
    // the set, or it has already set the flag and no child is forked.
    std::lock_guard lock(mutex_);
    if (!stopping_) child = ::fork();
    if (child > 0) running_.insert(child);
  }
  if (child == 0) {
    ::setpgid(0, 0);
    // The server's blocked and ignored signals are not the game's.
    ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
    ::sigaction(SIGPIPE, &byDefault, nullptr);
    ::dup2(devNull, 0);
    ::dup2(out[1], 1);
    ::dup2(devNull, 2);
    ::close_range(3, ~0u, 0);
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(kNotStarted);
  }
  if (child > 0) ::setpgid(child, child);  // also here: a kill may come before the child's own call
  ::close(out[1]);
  if (devNull >= 0) ::close(devNull);
  if (child < 0) {
    ::close(out[0]);
    result.outcome = Outcome::Stopped;
    result.why = stopping_ ? "the server is ending" : std::string("no child process: ") + std::strerror(errno);
    return result;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + settings_.wallTime;
  std::string summary;
  bool timedOut = false, flooded = false;
  char buffer[65536];
  // Reads until end of file, which comes when the last write end is closed; that is why the parent
  // closes its own copy first.
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd ready{out[0], POLLIN, 0};
    // One wait lasts a second at most, and the time left is worked out anew on each round. This
    // also keeps the value within poll's int.
    const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) continue;
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    summary.append(buffer, static_cast<std::size_t>(got));
    // Checked after appending, so the text can pass the limit by up to one buffer, 65536 bytes,
    // before reading stops.
    if (summary.size() > settings_.summaryBytes) {
      flooded = true;
      break;
    }
  }
  ::close(out[0]);
  // The wait below has no time limit of its own, so a child given up on must be killed first. The
  // negative number addresses its whole process group.
  if (timedOut || flooded) ::kill(-child, SIGKILL);
  // Anything it started goes with it, while its group still has its number.
  siginfo_t ended{};
  // WNOWAIT waits for the end but leaves the child unreaped, so its process id, which is also the
  // group's, cannot be given to another process before the kill that follows.
  while (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  ::kill(-child, SIGKILL);
  int status = 0;
  rusage usage{};
  // This call does the reaping, and it also reports the CPU time used.
  while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  bool stopped = false;
  {
    std::lock_guard lock(mutex_);
    running_.erase(child);
    stopped = stopping_;
  }
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // The order of these cases matters: a child killed by stopAll, by the deadline or for its output
  // also ended on SIGKILL, and would otherwise be reported as ended on signal 9. Branches that set
  // no outcome keep the one Result starts with.
  if (stopped) {
    result.outcome = Outcome::Stopped;
    result.why = "the server is ending";
  } else if (timedOut) {
    result.why = "it ran longer than " + std::to_string(settings_.wallTime.count()) + " s";
  } else if (flooded) {
    result.why = "it wrote more than " + std::to_string(settings_.summaryBytes) + " bytes";
  } else if (WIFSIGNALED(status)) {
    result.why = WTERMSIG(status) == SIGXCPU ? "it used more than " + std::to_string(settings_.cpuSeconds) + " s of CPU"
                                             : "it ended on signal " + std::to_string(WTERMSIG(status));
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kNotStarted) {
    // The server's fault (a verifier being replaced, say), not the recording's: asked again later.
    result.outcome = Outcome::Stopped;
    result.why = "the verifier " + settings_.program + " could not be started";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.why = "it ended with exit code " + std::to_string(WEXITSTATUS(status));
  } else {
    // Set before the summary is read, because a clean exit and a usable run are separate answers.
    // The server's start-up probe has no frames and looks only at this flag.
    result.ranToItsEnd = true;
    // When the summary is refused, readVerifiedRun has put the reason into `why`.
    if (std::optional<VerifiedRun> run = readVerifiedRun(summary, &result.why)) {
      result.outcome = Outcome::Verified;
      result.run = *run;
    }
  }
  return result;
}

void Verifier::stopAll() {
  std::lock_guard lock(mutex_);
  // The flag is set before the kills and under the same lock, so no new child can slip in after
  // the loop. The children are only killed here; the threads in run() reap them and take them out
  // of the set.
  stopping_ = true;
  for (const pid_t child : running_) ::kill(-child, SIGKILL);
}

}  // namespace leaderboard_server

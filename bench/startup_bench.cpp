// How long the program takes to start, each time a fresh process as a player's start
// is: a headless start straight into a run (exec to exit after its first frame), and a
// window's start from exec to its first frame shown. The window case needs a display;
// under xvfb-run it measures Mesa's software rasteriser (llvmpipe). With
// SKARVEL_BASELINE_PROGRAM naming another build's skarvel, that one is timed alongside.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  int status = -1;
  std::string errors;  // its standard error
};

// Runs `program` to its end with `args`, its standard output thrown away.
Child runProgram(std::string program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  Child child;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) child.errors.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  if (spawned == 0) waitpid(pid, &child.status, 0);
  return child;
}

bool succeeded(const Child& child) { return WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0; }

std::string freshDataDirectory(const char* name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  return dir.string();
}

void HeadlessStartIntoARun(benchmark::State& state, const std::string& program) {
  const std::vector<std::string> args = {"--headless", "--scene", "SceneInGame", "--seconds", "0",
                                         "--data-dir", freshDataDirectory("skarvel-startup-bench")};
  runProgram(program, args);  // the first start also makes the data directory's files
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const Child child = runProgram(program, args);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!succeeded(child)) {
      state.SkipWithError(("the program failed: " + child.errors).c_str());
      break;
    }
  }
}

// The steady clock the program printed when it showed its first frame.
std::optional<Clock::time_point> firstFrameShown(const std::string& errors) {
  const std::string marker = "first frame shown at ";
  const std::size_t at = errors.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return Clock::time_point(std::chrono::nanoseconds(std::strtoll(errors.c_str() + at + marker.size(), nullptr, 10)));
}

void WindowStartToFirstFrame(benchmark::State& state, const std::string& program) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("needs a display: run it under xvfb-run");
    return;
  }
  const std::vector<std::string> args = {"--frames", "1", "--first-frame-clock", "--data-dir",
                                         freshDataDirectory("skarvel-startup-window-bench")};
  runProgram(program, args);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const Child child = runProgram(program, args);
    const std::optional<Clock::time_point> shown = firstFrameShown(child.errors);
    if (!succeeded(child) || !shown) {
      state.SkipWithError(("the window did not show a frame: " + child.errors).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*shown - start).count());
  }
}
const bool registered = [] {
  std::vector<std::pair<std::string, std::string>> programs = {{"this_build", SKARVEL_PROGRAM}};
  if (const char* baseline = std::getenv("SKARVEL_BASELINE_PROGRAM")) programs.emplace_back("baseline", baseline);
  for (const auto& [label, program] : programs) {
    benchmark::RegisterBenchmark(("HeadlessStartIntoARun/" + label).c_str(), HeadlessStartIntoARun, program)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark(("WindowStartToFirstFrame/" + label).c_str(), WindowStartToFirstFrame, program)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  return true;
}();

}  // namespace

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/cli/CommandLine.h"
#include "app/replay/InputScript.h"
#include "app/summary/RunSummary.h"

namespace engine {
class DirectoryLock;
class Runtime;
}  // namespace engine
namespace services {
class DesktopServices;
}
class InputRecorder;
class ReportedScores;
class ReplaySession;
class ScriptKeys;

// The program between its start and its end: the locked data directory, the runtime,
// the services and the first scene, made from the options. Whoever drives the frames
// (the headless loop, the desktop window, the browser's animation frames) ends it with
// finish().
class ProgramSession {
 public:
  // Nothing, with the exit code in `exitCode`, when the options, the replay or the data
  // directory forbid a start. Throws content::DataFileError and InputScriptError as the
  // game's files are read.
  static std::unique_ptr<ProgramSession> start(const LaunchOptions& given, int* exitCode);
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  const LaunchOptions& options() const { return options_; }
  engine::Runtime& runtime() { return *runtime_; }
  services::DesktopServices& services() { return *services_; }
  InputRecorder* recorder() { return recorder_.get(); }
  ReplaySession* replay() { return replay_.get(); }
  ScriptPlayer* script() { return script_ ? &*script_ : nullptr; }
  ScriptKeys* scriptKeys() { return scriptKeys_.get(); }
  RunFacts& facts() { return facts_; }
  // Notes the scene built since the last call, if any.
  void noteScene();

  // Writes the summary and stores the progress and settings; returns `code`, or the code
  // of what failed there.
  int finish(int code);

 private:
  ProgramSession() = default;

  std::unique_ptr<ReplaySession> replay_;
  LaunchOptions options_;
  std::unique_ptr<engine::DirectoryLock> dataDirLock_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<InputRecorder> recorder_;
  // Made after the runtime and gone before it: the services post to its main thread.
  std::unique_ptr<services::DesktopServices> services_;
  std::shared_ptr<ReportedScores> reported_;  // in the service locator, over the services' boards
  std::unique_ptr<ScriptKeys> scriptKeys_;    // before the script, which presses them
  std::optional<ScriptPlayer> script_;
  RunFacts facts_;
  std::uint64_t scenesSeen_ = 0;
};

#pragma once

#include <memory>
#include <string>

#include "app/cli/CommandLine.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayingHttpClient.h"

namespace engine {
class Runtime;
}
namespace services {
class SimulatedAdNetwork;
}

// Plays a recorded window run again, headless: the recorded data files go into a
// scratch data directory of its own (removed with the session), so that neither the
// player's settings nor progress are read or touched, and the recorded frames run with
// their own real times, input and network answers. Make it before the runtime and let it outlive it.
class ReplaySession {
 public:
  // Throws ReplayFileError when the file cannot be read or used.
  explicit ReplaySession(const std::string& path);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  const Recording& recording() const { return recording_; }
  // `given` with the recorded run choices and the scratch data directory.
  LaunchOptions launchOptions(const LaunchOptions& given) const;
  // The game's HTTP client while it replays: never the network's.
  std::shared_ptr<services::IHttpClient> http() const { return http_; }
  // Runs the recorded frames until they end, the game quits, or the limits of
  // --frames and --seconds (real frame time) are reached.
  void play(engine::Runtime& runtime, services::SimulatedAdNetwork& ads, const LaunchOptions& limits) const;
  // The recorded frame `index` alone: what the player did before it, then the frame.
  // The ads are set as the window had them first.
  void playFrame(std::size_t index, engine::Runtime& runtime, services::SimulatedAdNetwork& ads) const;

 private:
  Recording recording_;
  std::string dataDir_;
  std::shared_ptr<ReplayingHttpClient> http_;
};

// Feeds arbitrary text to what the leaderboard server reads of a submission before and
// after its re-play: the recording's header and the re-play's summary. Neither may crash;
// and a recording the game itself reads is one the server reads too, of the game's
// simulation or of none named (version 1, which the server refuses before a re-play).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/replay/ReplayFile.h"
#include "app/replay/SimulationVersion.h"
#include "engine/platform/Log.h"
#include "services/leaderboard_server/RecordingHeader.h"
#include "services/leaderboard_server/VerifiedRun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  leaderboard_server::readVerifiedRun(text, &problem);
  const leaderboard_server::RecordingHeader header = leaderboard_server::readRecordingHeader(text);
  try {
    parseRecording(text, "fuzz");
    if (!header.readable || (header.simulation != kSimulationVersion && header.simulation != 1)) __builtin_trap();
  } catch (const ReplayFileError&) {
  }
  return 0;
}

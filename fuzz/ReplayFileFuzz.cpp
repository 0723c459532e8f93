// Feeds arbitrary text to the recording reader: it must never crash, read past the
// end or take more memory than the text warrants; a bad line is an error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/replay/ReplayFile.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Recording recording = parseRecording(text, "fuzz");
    // What was read writes back and reads again to the same frames.
    std::string again = recordingHeader(recording.choices, recording.played, recording.files);
    for (const ReplayFrame& frame : recording.frames) {
      for (const ReplayEvent& event : frame.before) again += recordingLine(0, event);
      again += frameLine(0, frame.seconds);
    }
    if (parseRecording(again, "again").frames.size() != recording.frames.size()) __builtin_trap();
  } catch (const ReplayFileError&) {
  }
  return 0;
}

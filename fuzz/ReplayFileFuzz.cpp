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
    // What was read writes back and reads again to the same frames and answers.
    std::string again = recordingHeader(recording.choices, recording.played, recording.files) +
                        addressLines(recording.adsServer, recording.remoteConfig);
    std::size_t answers = 0;
    for (const ReplayFrame& frame : recording.frames) {
      for (const RecordedAnswer& answer : frame.answers) again += httpLine(0, answer);
      for (const ReplayEvent& event : frame.before) again += recordingLine(0, event);
      again += frameLine(0, frame.seconds);
      answers += frame.answers.size();
    }
    const Recording read = parseRecording(again, "again");
    std::size_t readAnswers = 0;
    for (const ReplayFrame& frame : read.frames) readAnswers += frame.answers.size();
    if (read.frames.size() != recording.frames.size() || readAnswers != answers ||
        read.adsServer != recording.adsServer || read.remoteConfig != recording.remoteConfig)
      __builtin_trap();
  } catch (const ReplayFileError&) {
  }
  return 0;
}

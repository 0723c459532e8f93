#pragma once

#include <string>
#include <string_view>

namespace leaderboard_server {

// What the server reads of a recording itself, before a worker re-plays it: that it is
// one, and the simulation version its header names.
struct RecordingHeader {
  bool readable = false;
  int simulation = 1;   // a header without the line was made on version 1
  std::string problem;  // why it is not readable
};

RecordingHeader readRecordingHeader(std::string_view text);

}  // namespace leaderboard_server

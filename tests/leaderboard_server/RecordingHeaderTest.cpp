/*
 * Runs readRecordingHeader over a table of recording texts and checks which are readable and which
 * simulation number the readable ones give: the one named in the header, or 1 when the header
 * names none.
 */
#include <gtest/gtest.h>

#include "services/leaderboard_server/RecordingHeader.h"

namespace {

using leaderboard_server::readRecordingHeader;

TEST(RecordingHeader, NamesTheSimulationOfTheHeaderOnly) {
  struct Case {
    const char* text;
    bool readable;
    int simulation;
  };
  const Case cases[] = {
      {"# a comment\n\nskarvel-replay 1\ngame 0.1.0\nsimulation 2\nseed 3\n0 frame 0.01\n", true, 2},
      {"skarvel-replay 1\nseed 3\n0 frame 0.01\n", true, 1},        // made before the line was written
      {"skarvel-replay 1\n0 frame 0.01\nsimulation 7\n", true, 1},  // a line of the frames is no header's
      {"skarvel-replay 1\r\nsimulation\t12\r\n", true, 12},
      {"skarvel-replay 1\nsimulation two\n", false, 1},
      {"skarvel-replay 1\nsimulation 2 3\n", false, 1},
      {"skarvel-replay 2\nsimulation 2\n", false, 1},
      {"simulation 2\nskarvel-replay 1\n", false, 1},
      {"", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto header = readRecordingHeader(c.text);
    EXPECT_EQ(header.readable, c.readable) << header.problem;
    // The number is compared for readable texts only, so the 1 in the unreadable rows is a filler
    // that checks nothing.
    if (c.readable) {
      EXPECT_EQ(header.simulation, c.simulation);
    }
  }
}

}  // namespace

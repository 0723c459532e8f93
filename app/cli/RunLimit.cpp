/*
 * Decides when a run given --frames or --seconds is over. For a headless program the answer is a
 * frame count worked out before the first frame; for a window it is a test of the frames and
 * seconds counted so far.
 */
#include "app/cli/RunLimit.h"

#include <algorithm>
#include <cmath>

#include "app/cli/StrictOption.h"
#include "engine/platform/Log.h"

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr std::int64_t kLongestFrames = 54000;
// 15 minutes at 60 frames a second is 15 * 60 * 60 = 54000; changing the cap in the header without
// this count stops the build.
static_assert(kLongestFrames * kHeadlessFrame == kLongestUnattendedSeconds);
}  // namespace

std::int64_t headlessFrameLimit(const LaunchOptions& options) {
  const bool tooManyFrames = options.frames && *options.frames > kLongestFrames;
  // Compared before converting: 1e30 s has no frame count.
  const bool tooManySeconds = options.seconds && *options.seconds > kLongestUnattendedSeconds;
  std::int64_t limit = kLongestFrames;
  if (options.frames) limit = std::min(limit, *options.frames);
  if (options.seconds && !tooManySeconds) {
    // Rounded, not truncated, since the division can land just below a whole number: 2.5 s gives
    // 150 frames.
    limit = std::min(limit, static_cast<std::int64_t>(std::llround(*options.seconds / kHeadlessFrame)));
  }
  // Cut short only when no limit that was given is within the cap.
  const bool cut =
      (options.frames || options.seconds) && (!options.frames || tooManyFrames) && (!options.seconds || tooManySeconds);
  // With --frames 60000 and --seconds 10 the run ends at frame 600 as asked, so there is no
  // warning; --frames 60000 alone stops at 54000 and warns.
  if (cut) {
    std::string asked;
    if (options.frames) asked = "--frames " + std::to_string(*options.frames);
    if (options.seconds) asked += (asked.empty() ? "--seconds " : " and --seconds ") + numberText(*options.seconds);
    engine::log::warning("A headless program runs 15 minutes of frame time at the most: stopping after " +
                         std::to_string(kLongestFrames) + " frames, not after " + asked);
  }
  return limit;
}

bool windowRunOver(const LaunchOptions& options, std::uint64_t frames, double seconds) {
  constexpr double kSlack = 1e-9;  // frame times are sums of 1/60
  if (options.frames && frames >= static_cast<std::uint64_t>(*options.frames)) return true;
  // Without the slack, a sum that rounding left just under the asked time would cost one frame
  // more.
  return options.seconds && seconds + kSlack >= *options.seconds;
}

#include "app/hosts/FramePacer.h"

#include <algorithm>

namespace {
// Frames judged before the display's waits are trusted, and how much faster than its
// refresh the quicker quarter of them may come: vsync never lets that many through.
constexpr std::size_t kJudgedFrames = 24;
constexpr double kFasterThanRefresh = 0.8;
}  // namespace

FramePacer::FramePacer(double rate, bool displayWaits)
    : interval_(rate > 0 ? 1.0 / rate : 0), watchDisplay_(displayWaits && rate > 0) {
  if (!watchDisplay_) displayPaces_ = false;
  gaps_.reserve(kJudgedFrames);
}

void FramePacer::judgeDisplay(double now) {
  if (lastShown_) gaps_.push_back(now - *lastShown_);
  lastShown_ = now;
  if (gaps_.size() < kJudgedFrames) return;
  std::nth_element(gaps_.begin(), gaps_.begin() + kJudgedFrames / 4, gaps_.end());
  displayPaces_ = gaps_[kJudgedFrames / 4] >= kFasterThanRefresh * interval_;
  gaps_.clear();
}

double FramePacer::waitAfter(double now) {
  if (interval_ == 0) return 0;
  if (!displayPaces_) {
    judgeDisplay(now);
    return 0;
  }
  if (*displayPaces_) return 0;
  if (!next_) next_ = now;
  *next_ += interval_;
  // More than a frame behind (a long load, a stall): the schedule starts over from now.
  if (now - *next_ > interval_) next_ = now;
  return std::max(0.0, *next_ - now);
}

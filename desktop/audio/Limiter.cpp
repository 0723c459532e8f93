#include "desktop/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : release_(1.0f - std::exp(-1.0f / (std::max(1, sampleRate) * std::max(releaseSeconds, 1e-3f)))) {}

void Limiter::process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    float* frame = samples + 2 * i;
    // Both channels share one gain, so a loud left side does not pull the picture over.
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    gain_ += (1.0f - gain_) * release_;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    frame[0] *= gain_;
    frame[1] *= gain_;
  }
}

}  // namespace desktop

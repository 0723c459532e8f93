#pragma once

namespace desktop {

// Keeps a stereo mix below full scale without the grind of clipping: the gain drops at
// once to hold the loudest sample at the ceiling and comes back slowly, so a horn over
// the engine and music just gets quieter for a moment.
class Limiter {
 public:
  static constexpr float kCeiling = 0.89f;  // about -1 dB of full scale

  explicit Limiter(int sampleRate, float releaseSeconds = 0.25f);

  // Limits `frames` interleaved stereo frames in place.
  void process(float* samples, int frames);
  float gain() const { return gain_; }

 private:
  float release_;  // per frame, towards unity
  float gain_ = 1;
};

}  // namespace desktop

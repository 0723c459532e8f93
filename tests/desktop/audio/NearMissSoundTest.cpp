// The near-miss cue: a sound of the front end's own, which no world source plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/NearMissClip.h"
#include "content/sounds/SoundClips.h"
#include "desktop/audio/AudioMixer.h"

namespace {

TEST(NearMissSound, IsAShortSwellBelowFullScaleThatTheMixerPlaysOnce) {
  const engine::AudioClipPtr clip = content::sounds::nearMissClip();
  const std::vector<float>& samples = clip->samples();
  // Has to stop the test here, because samples.back() below needs at least one sample.
  ASSERT_FALSE(samples.empty());
  EXPECT_EQ(clip->sampleRate(), content::sounds::SoundClips::kSampleRate);
  EXPECT_LT(static_cast<float>(samples.size()) / static_cast<float>(clip->sampleRate()), 1.0f);
  float peak = 0;
  for (float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 0.9f);
  EXPECT_LT(std::fabs(samples.back()), 1e-3f);  // no click where it stops

  // Running at the clip's own rate, the mixer takes one sample per frame, so the sample count also
  // gives the frames needed.
  desktop::AudioMixer mixer(clip->sampleRate());
  mixer.playOneShot(clip, 0.5f);
  EXPECT_EQ(mixer.playingVoices(), 1u);
  // The 100 extra frames carry the mix past the clip's end, so the voice finishes within this one
  // call.
  const int frames = static_cast<int>(samples.size()) + 100;
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.mix(out.data(), frames);
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::fabs(s));
  EXPECT_GT(loudest, 0.1f);
  // Volume 0.5 halves the clip: a peak of 0.8 may come out as 0.4 at most, plus rounding.
  EXPECT_LE(loudest, 0.5f * peak + 1e-3f);
  EXPECT_EQ(mixer.playingVoices(), 0u);
}

}  // namespace

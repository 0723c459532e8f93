#include "content/sounds/SoundClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "content/sounds/MusicComposer.h"
#include "content/sounds/Synth.h"

namespace content::sounds {

namespace {

using namespace synth;

constexpr float kRate = static_cast<float>(SoundClips::kSampleRate);

std::size_t sampleCount(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
std::vector<float> silence(float seconds) { return std::vector<float>(sampleCount(seconds), 0.0f); }

// Brought to `peak` at its loudest: the loudness of a sound says how big it is.
std::vector<float> finish(std::vector<float> samples, float peak) {
  normalise(samples, peak);
  return samples;
}

// A clip `seconds` long whose samples `recipe` makes when someone first needs them.
engine::AudioClipPtr clipOf(std::string name, float seconds, engine::AudioClip::Recipe recipe) {
  // The length is declared before any sample exists, so a recipe must build its buffer from the
  // same `seconds` that is given here.
  return std::make_shared<const engine::AudioClip>(std::move(name), SoundClips::kSampleRate, 1, sampleCount(seconds),
                                                   std::move(recipe));
}

// Two detuned square tones through a low-pass: the classic car horn.
std::vector<float> hornTone(float low, float high, float seconds, float cutoff) {
  std::vector<float> s = silence(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = (square(low * t) + 0.8f * square(high * t)) * envelope(t, 0.01f, seconds, 0.05f);
  }
  lowPass(s, cutoff, kRate);
  lowPass(s, cutoff * 1.5f, kRate);
  return s;
}

std::vector<float> noiseFor(float seconds, std::uint32_t seed) { return noise(sampleCount(seconds), seed); }

}  // namespace

engine::AudioClipPtr SoundClips::engine() {
  // Traffic: an ordinary family car, heard in passing.
  static const engine::AudioClipPtr clip = carEngine(EngineNote{120, 4, 0.35f});
  return clip;
}

engine::AudioClipPtr SoundClips::carEngine(const EngineNote& note) {
  static std::mutex lock;
  static std::map<EngineNote, engine::AudioClipPtr> clips;
  std::lock_guard<std::mutex> hold(lock);
  engine::AudioClipPtr& clip = clips[note];
  if (!clip) clip = clipOf(note.name(), 1.0f, [note] { return engineLoop(note, kSampleRate, 0.6f); });
  return clip;
}

engine::AudioClipPtr SoundClips::horn() {
  static const engine::AudioClipPtr clip =
      clipOf("horn", 0.6f, [] { return finish(hornTone(392, 494, 0.6f, 1400), 0.7f); });
  return clip;
}

engine::AudioClipPtr SoundClips::trafficHorn() {
  // Lower and duller than the player's own, and not as loud: it is someone else's.
  static const engine::AudioClipPtr clip =
      clipOf("traffic_horn", 0.45f, [] { return finish(hornTone(311, 370, 0.45f, 1000), 0.55f); });
  return clip;
}

engine::AudioClipPtr SoundClips::skid() {
  constexpr float seconds = 0.7f;
  static const engine::AudioClipPtr clip = clipOf("skid", seconds, [] {
    std::vector<float> s = noiseFor(seconds, 11);
    lowPass(s, 2500, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The squeal: a wavering tone riding on the tyre hiss.
      const float squeal = std::sin(kTwoPi * (900.0f * t + 3.0f * std::sin(kTwoPi * 7.0f * t)));
      s[i] = (s[i] * 0.6f + squeal * 0.5f) * envelope(t, 0.03f, seconds, 0.25f);
    }
    return finish(std::move(s), 0.55f);
  });
  return clip;
}

namespace {

// Bigger crashes last longer, go deeper, crunch more and end in falling glass.
engine::AudioClipPtr makeCrash(int variant) {
  const float size = static_cast<float>(variant);
  const float seconds = 0.5f + 0.45f * size;
  return clipOf("crash" + std::to_string(variant + 1), seconds, [variant, size, seconds] {
    std::vector<float> s = noiseFor(seconds, 21 + static_cast<std::uint32_t>(variant));
    lowPass(s, 1500.0f + 1500.0f * size, kRate);
    std::vector<float> glass = noiseFor(seconds, 41 + static_cast<std::uint32_t>(variant));
    std::vector<float> low = glass;
    lowPass(low, 4000, kRate);
    std::uint32_t state = 5u + static_cast<std::uint32_t>(variant);
    auto unit = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Metal: a few inharmonic rings that die off at their own rates.
    std::array<float, 5> rings{};
    for (float& f : rings) f = 250.0f + 1600.0f * unit();
    // The crunch: panels folding in a few bursts after the first blow.
    std::array<float, 4> bursts{};
    for (float& b : bursts) b = 0.03f + 0.25f * size * unit();
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      float metal = 0;
      for (std::size_t k = 0; k < rings.size(); ++k)
        metal += std::sin(kTwoPi * rings[k] * t) * std::exp(-t * (6.0f + 3.0f * k));
      float crunch = 0;
      for (float b : bursts) crunch += t > b ? std::exp(-(t - b) * 30.0f) : 0.0f;
      const float thump =
          std::sin(kTwoPi * (55.0f - 10.0f * size) * t) * std::exp(-t * (16.0f - 4.0f * size)) * (1.0f + size);
      const float tinkle = size > 1 && t > 0.15f ? (glass[i] - low[i]) * std::exp(-(t - 0.15f) * 4.0f) * 0.8f : 0.0f;
      s[i] = s[i] * (std::exp(-t * 7.0f / seconds) + 0.6f * crunch * size) + metal * 0.25f + thump + tinkle;
    }
    return finish(std::move(s), 0.6f + 0.12f * size);
  });
}

engine::AudioClipPtr makeTune(const TuneScore& score) {
  return clipOf(score.name, score.seconds(), [&score] { return performTune(score, SoundClips::kSampleRate, 0.7f); });
}

}  // namespace

engine::AudioClipPtr SoundClips::crash(int variant) {
  static const std::array<engine::AudioClipPtr, 3> clips{makeCrash(0), makeCrash(1), makeCrash(2)};
  // Numbers out of range take the nearest crash: -1 plays the first, 7 the last.
  return clips[static_cast<std::size_t>(std::clamp(variant, 0, 2))];
}

engine::AudioClipPtr SoundClips::nitro() {
  constexpr float seconds = 1.2f;
  static const engine::AudioClipPtr clip = clipOf("nitro", seconds, [] {
    std::vector<float> s = noiseFor(seconds, 31);
    std::vector<float> out = silence(seconds);
    // A whoosh: the cut-off of a low-pass sweeps up, and a low roar stays under it.
    float y = 0, roar = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float cutoff = 300.0f + 4000.0f * std::min(1.0f, t / 0.4f);
      const float a = lowPassCoefficient(cutoff, kRate);
      y += a * (s[i] - y);
      roar += 0.02f * (s[i] - roar);
      out[i] = (y * 0.7f + roar * 3.0f) * envelope(t, 0.05f, seconds, 0.5f);
    }
    return finish(std::move(out), 0.6f);
  });
  return clip;
}

engine::AudioClipPtr SoundClips::menuMusic() {
  static const engine::AudioClipPtr clip = makeTune(tuneScore(0));
  return clip;
}

engine::AudioClipPtr SoundClips::ingameMusic(int index) {
  static const std::array<engine::AudioClipPtr, 4> clips{makeTune(tuneScore(1)), makeTune(tuneScore(2)),
                                                         makeTune(tuneScore(3)), makeTune(tuneScore(4))};
  return clips[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

}  // namespace content::sounds

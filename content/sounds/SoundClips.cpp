/*
 * Synthesises sounds with arithmetic on float buffers. An accessor keeps its clip, or its set of
 * variants, in a function-local static, so the first call creates it and later calls return the
 * same pointer. Creating a clip records only a name, a length and a recipe. The recipe later fills
 * a buffer, shapes it with envelopes and low-passes, and ends in finish, which sets the peak.
 * Tunes go through compose, which adds tones and drum hits into one buffer. A recipe may run long
 * after the call that made it, so whatever it captures must still be valid then.
 */
#include "content/sounds/SoundClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace content::sounds {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(SoundClips::kSampleRate);

std::size_t sampleCount(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
std::vector<float> silence(float seconds) { return std::vector<float>(sampleCount(seconds), 0.0f); }

// Brought to `peak` at its loudest.
std::vector<float> finish(std::vector<float> samples, float peak = 0.8f) {
  // The peak is found by magnitude, so a deep trough counts as much as a crest. With a loudest
  // sample of 1.6 and a peak of 0.8, every sample is halved.
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // An all-silent buffer is returned as it is; scaling it would divide by zero.
  if (loudest > 0) {
    for (float& s : samples) s *= peak / loudest;
  }
  return samples;
}

// A clip `seconds` long whose samples `recipe` makes when someone first needs them.
engine::AudioClipPtr clipOf(std::string name, float seconds, engine::AudioClip::Recipe recipe) {
  // The length is declared before any sample exists, so a recipe must build its buffer from the
  // same `seconds` that is given here.
  return std::make_shared<const engine::AudioClip>(std::move(name), SoundClips::kSampleRate, 1, sampleCount(seconds),
                                                   std::move(recipe));
}

// Straight-line fade in and out, with full level between. For the 0.6 s horn with a 0.05 s
// release, t = 0.575 gives 0.025 / 0.05 = 0.5. An attack of 0 never reaches the division, as t is
// not negative by then.
float envelope(float t, float attack, float length, float release) {
  if (t < 0 || t > length) return 0;
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0f, (length - t) / release);
  return 1;
}

// A one-pole low-pass, run in place; `cutoff` in Hz.
void lowPass(std::vector<float>& s, float cutoff) {
  // The share of the gap to the input that is closed per sample: at 3000 Hz it is about 0.57, and
  // a lower cutoff gives a smaller share and a duller sound.
  const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
  float y = 0;
  for (float& x : s) x = y += a * (x - y);
}

// The same for a loop: primed with one pass so the end flows into the start.
void lowPassLooped(std::vector<float>& s, float cutoff) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
  float y = 0;
  // Takes each x by value, so this pass leaves the buffer untouched and only carries y to its
  // state at the end of the loop.
  for (float x : s) y += a * (x - y);
  for (float& x : s) x = y += a * (x - y);
}

// The same as fmod(phase, 1), which is exact, at a fraction of the cost of the library call.
float wrap(float phase) { return phase - std::trunc(phase); }
float square(float phase) { return wrap(phase) < 0.5f ? 1.0f : -1.0f; }
float saw(float phase) { return 2.0f * wrap(phase) - 1.0f; }

// Two detuned square tones through a low-pass: the classic car horn.
std::vector<float> hornTone(float low, float high, float seconds, float cutoff) {
  std::vector<float> s = silence(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Both phases come from t rather than from a running sum, and the envelope goes on before the
    // filters, which then also soften the edges of the fades.
    s[i] = (square(low * t) + 0.8f * square(high * t)) * envelope(t, 0.01f, seconds, 0.05f);
  }
  // Two one-pole filters in a row cut the harsh upper harmonics of the squares more steeply than
  // one would.
  lowPass(s, cutoff);
  lowPass(s, cutoff * 1.5f);
  return s;
}

// White noise between -1 and 1. The fixed seed makes a recipe yield the same samples each time it
// runs.
std::vector<float> noise(float seconds, std::uint32_t seed) {
  std::minstd_rand rng(seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<float> s = silence(seconds);
  for (float& x : s) x = unit(rng);
  return s;
}

// --- music --------------------------------------------------------------------------

struct Tune {
  const char* name;
  float bpm;
  int root;                   // MIDI note of the key
  // compose takes these by bar number modulo 4, so the progression repeats every four bars.
  std::array<int, 4> chords;  // degrees of the scale, one bar each
  bool minor;
  // Indexes `shapes` in compose, so it must stay within 0 to 2.
  int leadPattern;            // which of the arpeggio shapes the lead plays
  // Scales the kick and the noise hit on the second and fourth beats; the off-beat hats keep a
  // fixed level.
  float drive;                // how hard the drums push
};

// Equal temperament around note 69 at 440 Hz: twelve notes down halves it, so note 57 gives 220
// Hz.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

int scaleNote(int root, int degree, bool minor) {
  static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
  // Rounds towards minus infinity so that the index below stays in 0 to 6. Degree 9 gives octave
  // 1, index 2; degree -1 gives octave -1, index 6, the step just under the root.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int index = degree - octave * 7;
  return root + 12 * octave + (minor ? minorScale[index] : major[index]);
}

// Mixes one note into s by adding, so voices may overlap. Shape 0 is a sine, 1 a saw, anything
// else a square, the last two turned down. `start` must not be negative; a note that runs past the
// end of s is cut there.
void addTone(std::vector<float>& s, float start, float length, float hz, float volume, int shape) {
  const auto from = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  // One multiplication per sample replaces an exp call; after a second the note has faded to about
  // 0.08 of its level.
  const float decay = std::exp(-2.5f / kRate);
  float fade = 1.0f, phase = 0.0f;
  const float advance = hz / kRate;
  for (std::size_t k = 0; k < count && from + k < s.size(); ++k) {
    const float t = static_cast<float>(k) / kRate;
    const float wave = shape == 0 ? std::sin(kTwoPi * phase) : shape == 1 ? saw(phase) * 0.5f : square(phase) * 0.35f;
    s[from + k] += wave * volume * envelope(t, 0.005f, length, std::min(0.08f, length * 0.5f)) * fade;
    fade *= decay;
    phase += advance;
    // Keeps the phase in 0 to 1, so precision does not drop over a long note. One subtraction is
    // enough while hz is below the sample rate.
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

void addKick(std::vector<float>& s, float start, float volume) {
  const auto from = static_cast<std::size_t>(start * kRate);
  float phase = 0, sweep = 1, fade = volume;
  const float sweepDecay = std::exp(-30.0f / kRate), fadeDecay = std::exp(-12.0f / kRate);
  for (std::size_t k = 0; k < static_cast<std::size_t>(0.25f * kRate) && from + k < s.size(); ++k) {
    // The pitch falls from 170 Hz towards 50 Hz: after 0.1 s the sweep is down to 0.05, which
    // gives about 56 Hz. Summing the phase step by step keeps the wave continuous while the pitch
    // moves.
    phase += (50.0f + 120.0f * sweep) / kRate;
    s[from + k] += std::sin(kTwoPi * phase) * fade;
    sweep *= sweepDecay;
    fade *= fadeDecay;
  }
}

void addNoiseHit(std::vector<float>& s, const std::vector<float>& source, float start, float length, float volume) {
  const auto from = static_cast<std::size_t>(start * kRate);
  // The fade is tied to the length: whatever the length, the hit ends at exp(-5), under 1% of its
  // volume, so cutting it off there makes no click.
  const float decay = std::exp(-5.0f / length / kRate);
  float fade = volume;
  for (std::size_t k = 0; k < static_cast<std::size_t>(length * kRate) && from + k < s.size(); ++k) {
    // The noise is read at the hit's place in the tune and wraps round, so hits at different times
    // use different stretches of it. `source` must not be empty.
    s[from + k] += source[(from + k) % source.size()] * fade;
    fade *= decay;
  }
}

// Shared by makeTune and compose, so the declared length and the composed buffer agree. At 128 bpm
// a bar lasts 1.875 s and 16 bars last 30 s.
float tuneSeconds(const Tune& tune, int bars) {
  const float beat = 60.0f / tune.bpm;
  const float bar = beat * 4;
  return bar * static_cast<float>(bars);
}

std::vector<float> compose(const Tune& tune, int bars) {
  const float beat = 60.0f / tune.bpm;
  const float bar = beat * 4;
  std::vector<float> s = silence(tuneSeconds(tune, bars));
  std::vector<float> hiss = noise(1.0f, 99);
  std::vector<float> crisp = hiss;
  // High-passed noise for the hats: noise minus its low-passed self.
  std::vector<float> low = hiss;
  lowPass(low, 3000);
  for (std::size_t i = 0; i < crisp.size(); ++i) crisp[i] -= low[i];
  static const int shapes[3][8] = {{0, 2, 4, 7, 4, 2, 0, 2}, {0, 4, 2, 4, 7, 4, 2, 4}, {7, 4, 2, 0, 2, 4, 7, 9}};
  for (int b = 0; b < bars; ++b) {
    const float barStart = bar * static_cast<float>(b);
    const int degree = tune.chords[static_cast<std::size_t>(b % 4)];
    // Pad: the chord held through the bar.
    for (int voice : {0, 2, 4}) addTone(s, barStart, bar, noteHz(scaleNote(tune.root, degree + voice, tune.minor)), 0.06f, 1);
    // Bass on the beats, root and fifth.
    for (int q = 0; q < 4; ++q) {
      // Two octaves below the key; four scale degrees up is the fifth. On the menu tune's first
      // chord the root is note 33, 55 Hz.
      const int note = scaleNote(tune.root - 24, degree + (q % 2 ? 4 : 0), tune.minor);
      addTone(s, barStart + beat * q, beat * 0.9f, noteHz(note), 0.28f, 0);
      addTone(s, barStart + beat * q, beat * 0.5f, noteHz(note), 0.08f, 2);
    }
    // Lead arpeggio in eighths; the last bar of every four rests for breath.
    if (b % 4 != 3 || b == bars - 1) {
      for (int e = 0; e < 8; ++e) {
        const int note = scaleNote(tune.root + 12, degree + shapes[tune.leadPattern][e], tune.minor);
        addTone(s, barStart + beat * 0.5f * e, beat * 0.45f, noteHz(note), 0.1f, 2);
      }
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      // A kick on every beat, stronger on the first and third; the noise hit falls on the second
      // and fourth, and a short hat halfway through each beat.
      addKick(s, barStart + beat * q, q % 2 == 0 ? 0.5f * tune.drive : 0.2f * tune.drive);
      if (q % 2 == 1) addNoiseHit(s, hiss, barStart + beat * q, 0.18f, 0.22f * tune.drive);
      addNoiseHit(s, crisp, barStart + beat * q + beat * 0.5f, 0.05f, 0.12f);
    }
  }
  return s;
}

// Entry 0 is the menu tune and entries 1 to 4 are the run tunes; menuMusic and ingameMusic pick
// them by position, so the order matters.
constexpr std::array<Tune, 5> kTunes{{
    {"music_menu", 96, 57, {0, 5, 3, 4}, true, 0, 0.6f},
    {"music_tr1", 128, 52, {0, 3, 4, 3}, true, 1, 1.0f},
    {"music_tr2", 138, 55, {0, 4, 5, 3}, false, 2, 1.0f},
    {"music_tr3", 120, 50, {0, 6, 5, 4}, true, 2, 0.9f},
    {"music_tr4", 146, 53, {0, 5, 3, 4}, false, 1, 1.1f},
}};

}  // namespace

engine::AudioClipPtr SoundClips::engine() {
  static const engine::AudioClipPtr clip = clipOf("engine", 1.0f, [] {
    // 1 s holds whole periods of every partial, so the loop has no seam.
    constexpr float base = 40.0f;
    std::vector<float> s = silence(1.0f);
    std::vector<float> rumble = noise(1.0f, 3);
    // Raw noise does not join up at the ends, so it needs the looped filter; the plain one would
    // start from zero and leave a step at the seam.
    lowPassLooped(rumble, 300);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Firing pulses: four cylinders' worth of a sharp hump each period.
      const float firing = std::pow(0.5f + 0.5f * std::sin(kTwoPi * base * 2 * t), 6.0f);
      float tone = 0;
      // Partials at 40 to 240 Hz, weaker as they rise; the phase offsets keep their crests from
      // piling up at one instant.
      for (int h = 1; h <= 6; ++h) tone += std::sin(kTwoPi * base * h * t + h * 0.7f) / static_cast<float>(h);
      s[i] = tone * (0.4f + 0.6f * firing) + rumble[i] * 0.6f * firing;
    }
    lowPassLooped(s, 1800);
    return finish(std::move(s), 0.6f);
  });
  return clip;
}

engine::AudioClipPtr SoundClips::horn() {
  static const engine::AudioClipPtr clip = clipOf("horn", 0.6f, [] { return finish(hornTone(392, 494, 0.6f, 1400)); });
  return clip;
}

engine::AudioClipPtr SoundClips::trafficHorn() {
  // Lower notes, a lower cutoff and a lower peak than the player's horn make this one duller and
  // quieter.
  static const engine::AudioClipPtr clip =
      clipOf("traffic_horn", 0.45f, [] { return finish(hornTone(311, 370, 0.45f, 1000), 0.7f); });
  return clip;
}

engine::AudioClipPtr SoundClips::skid() {
  constexpr float seconds = 0.7f;
  static const engine::AudioClipPtr clip = clipOf("skid", seconds, [] {
    std::vector<float> s = noise(seconds, 11);
    lowPass(s, 2500);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The squeal: a wavering tone riding on the tyre hiss.
      const float squeal = std::sin(kTwoPi * (900.0f * t + 3.0f * std::sin(kTwoPi * 7.0f * t)));
      s[i] = (s[i] * 0.6f + squeal * 0.5f) * envelope(t, 0.03f, seconds, 0.25f);
    }
    return finish(std::move(s), 0.7f);
  });
  return clip;
}

namespace {

engine::AudioClipPtr makeCrash(int variant) {
  // Variants 0, 1 and 2 last 0.5, 0.85 and 1.2 s; the noise also gets brighter and the thump
  // heavier with the number.
  const float seconds = 0.5f + 0.35f * static_cast<float>(variant);
  return clipOf("crash" + std::to_string(variant + 1), seconds, [variant, seconds] {
    std::vector<float> s = noise(seconds, 21 + static_cast<std::uint32_t>(variant));
    lowPass(s, 1500.0f + 1500.0f * static_cast<float>(variant));
    std::minstd_rand rng(5 + static_cast<std::uint32_t>(variant));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Metal: a few inharmonic rings that die off at their own rates.
    std::array<float, 5> rings{};
    for (float& f : rings) f = 300.0f + 1800.0f * unit(rng);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      float metal = 0;
      for (std::size_t k = 0; k < rings.size(); ++k) metal += std::sin(kTwoPi * rings[k] * t) * std::exp(-t * (6.0f + 3.0f * k));
      const float thump = std::sin(kTwoPi * (60.0f * t)) * std::exp(-t * 14.0f) * (1.0f + variant);
      // Dividing by `seconds` stretches the noise fade to the clip, so it ends at exp(-7) in every
      // variant.
      s[i] = s[i] * std::exp(-t * 7.0f / seconds) + metal * 0.25f + thump;
    }
    return finish(std::move(s), 0.85f);
  });
}

engine::AudioClipPtr makeTune(const Tune& tune, int bars) {
  // `tune` is captured by reference and read when the recipe runs, so it must outlive the clip.
  // The entries of kTunes do; a local Tune would not.
  return clipOf(tune.name, tuneSeconds(tune, bars), [&tune, bars] { return finish(compose(tune, bars), 0.7f); });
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
    std::vector<float> s = noise(seconds, 31);
    std::vector<float> out = silence(seconds);
    // A whoosh: the cut-off of a low-pass sweeps up, and a low roar stays under it.
    float y = 0, roar = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float cutoff = 300.0f + 4000.0f * std::min(1.0f, t / 0.4f);
      // Worked out anew for each sample because the cutoff moves: 300 Hz at the start, 2300 Hz at
      // 0.2 s, 4300 Hz from 0.4 s on.
      const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
      y += a * (s[i] - y);
      // A fixed low-pass at roughly 70 Hz. So little of the noise is left that it is raised
      // threefold below.
      roar += 0.02f * (s[i] - roar);
      out[i] = (y * 0.7f + roar * 3.0f) * envelope(t, 0.05f, seconds, 0.5f);
    }
    return finish(std::move(out), 0.7f);
  });
  return clip;
}

engine::AudioClipPtr SoundClips::menuMusic() {
  static const engine::AudioClipPtr clip = makeTune(kTunes[0], 8);
  return clip;
}

engine::AudioClipPtr SoundClips::ingameMusic(int index) {
  static const std::array<engine::AudioClipPtr, 4> clips{makeTune(kTunes[1], 16), makeTune(kTunes[2], 16),
                                                         makeTune(kTunes[3], 16), makeTune(kTunes[4], 16)};
  // Index 0 is kTunes[1], since the menu tune comes first in the table; an index outside 0 to 3 is
  // clamped.
  return clips[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

}  // namespace content::sounds

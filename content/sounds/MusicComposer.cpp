/*
 * Turns a score into one buffer of samples. performTune walks the parts bar by bar, playBar
 * decides what the instruments play in that bar, and Player adds the waves into four buses as long
 * as the whole tune. Because notes are added and not written over, they may overlap and may even
 * start in a bar already played. Filtering, mixing and normalising come after the last bar, since
 * they need the finished buses. The hook is drawn from the score's own seed, so it does not change
 * from one rendering to the next.
 */
#include "content/sounds/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Synth.h"

namespace content::sounds {

namespace {

using Section = TuneScore::Section;
using namespace synth;

// Turns a scale degree counted from 0 into a note number in semitones; degrees outside 0..6 move
// by octaves. In minor, degree 9 is octave 1, index 2: root + 12 + 3 = root + 15.
int scaleNote(int root, int degree, bool minor) {
  static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
  // Rounds down for negative degrees, where plain division would round towards zero: -1 gives
  // octave -1 and index 6, -7 gives octave -1 and index 0.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int index = degree - octave * 7;
  return root + 12 * octave + (minor ? minorScale[index] : major[index]);
}

// The instruments play into buses of their own, so that the pad can be filtered as
// the sections change and the mix weighed as a whole.
struct Buses {
  explicit Buses(std::size_t count) : pad(count), bass(count), lead(count), drums(count) {}
  std::vector<float> pad, bass, lead, drums;
};

enum class Wave { Sine, Saw, Square, Triangle, Pluck };

class Player {
 public:
  // Keeps a reference to the score, which must outlive the player. crisp_ is copied from hiss_, so
  // hiss_ has to stay declared before it.
  Player(const TuneScore& score, int sampleRate, std::size_t count)
      : score_(score),
        rate_(static_cast<float>(sampleRate)),
        buses_(count),
        hiss_(noise(sampleRate, 99)),
        crisp_(hiss_) {
    // High-passed noise for the hats: noise minus its low-passed self.
    std::vector<float> low = hiss_;
    lowPass(low, 5000, rate_);
    for (std::size_t i = 0; i < crisp_.size(); ++i) crisp_[i] -= low[i];
  }

  Buses& buses() { return buses_; }
  float beat() const { return 60.0f / score_.bpm; }

  // Adds one note to a bus. Its level is the product of a steady exponential decay and an envelope
  // over `length`; samples past the end of the bus are dropped. `start` must not be negative, as
  // it becomes an unsigned index.
  void tone(std::vector<float>& bus, float start, float length, float hz, float volume, Wave wave,
            float decayPerSecond = 2.5f) {
    const auto from = static_cast<std::size_t>(start * rate_);
    const auto count = static_cast<std::size_t>(length * rate_);
    // The factor per sample that comes to exp(-decayPerSecond) after one second: 2.5 leaves about
    // 8 percent.
    const float decay = std::exp(-decayPerSecond / rate_);
    // A short note gives at most half its length to the release: one of 0.08 s has 0.04 s.
    const float release = std::min(0.08f, length * 0.5f);
    const float advance = hz / rate_;
    float fade = volume, phase = 0;
    for (std::size_t k = 0; k < count && from + k < bus.size(); ++k) {
      const float t = static_cast<float>(k) / rate_;
      float w = 0;
      switch (wave) {
        case Wave::Sine: w = std::sin(kTwoPi * phase); break;
        case Wave::Saw: w = saw(phase) * 0.5f; break;
        case Wave::Square: w = square(phase) * 0.3f; break;
        case Wave::Triangle: w = triangle(phase) * 0.7f; break;
        case Wave::Pluck: w = (triangle(phase) + 0.3f * saw(2 * phase)) * 0.6f; break;
      }
      bus[from + k] += w * fade * envelope(t, 0.004f, length, release);
      fade *= decay;
      phase += advance;
      // One subtraction is enough while hz is below the sample rate; a small phase also keeps its
      // float precision through long notes.
      if (phase >= 1.0f) phase -= 1.0f;
    }
  }

  void kick(float start, float volume) {
    std::vector<float>& bus = buses_.drums;
    const auto from = static_cast<std::size_t>(start * rate_);
    float phase = 0, sweep = 1, fade = volume;
    const float sweepDecay = std::exp(-30.0f / rate_), fadeDecay = std::exp(-12.0f / rate_);
    for (std::size_t k = 0; k < static_cast<std::size_t>(0.3f * rate_) && from + k < bus.size(); ++k) {
      // The pitch falls from 158 Hz towards 48: after 0.1 s the sweep is at exp(-3), about 0.05,
      // which gives some 53 Hz.
      phase += (48.0f + 110.0f * sweep) / rate_;
      bus[from + k] += std::sin(kTwoPi * phase) * fade;
      sweep *= sweepDecay;
      fade *= fadeDecay;
    }
  }

  void noiseHit(const std::vector<float>& source, float start, float length, float volume) {
    std::vector<float>& bus = buses_.drums;
    const auto from = static_cast<std::size_t>(start * rate_);
    // Scaled by the length, so that a short hat and a long cymbal both fade to exp(-5), under 1
    // percent, at their end; `length` must be above zero.
    const float decay = std::exp(-5.0f / length / rate_);
    float fade = volume;
    for (std::size_t k = 0; k < static_cast<std::size_t>(length * rate_) && from + k < bus.size(); ++k) {
      bus[from + k] += source[(from + k) % source.size()] * fade;
      fade *= decay;
    }
  }

  void snare(float start, float volume) {
    noiseHit(hiss_, start, 0.2f, 0.5f * volume);
    tone(buses_.drums, start, 0.08f, 190, 0.35f * volume, Wave::Triangle, 30);
  }
  void hat(float start, float volume, bool open) { noiseHit(crisp_, start, open ? 0.22f : 0.05f, volume); }
  void cymbal(float start, float volume) { noiseHit(crisp_, start, 1.6f, volume); }

  // Noise that swells over `length` into the next section.
  void riser(float start, float length, float volume) {
    std::vector<float>& bus = buses_.drums;
    const auto from = static_cast<std::size_t>(start * rate_);
    const auto count = static_cast<std::size_t>(length * rate_);
    for (std::size_t k = 0; k < count && from + k < bus.size(); ++k) {
      // Squared below, so the swell comes late: a quarter of the volume at half the length.
      const float rise = static_cast<float>(k) / static_cast<float>(count);
      bus[from + k] += crisp_[(from + k) % crisp_.size()] * volume * rise * rise;
    }
  }

  int note(int octaveShift, int degree) const {
    return scaleNote(score_.root + 12 * octaveShift, degree, score_.minor);
  }

 private:
  const TuneScore& score_;
  float rate_;
  Buses buses_;
  std::vector<float> hiss_;
  std::vector<float> crisp_;
};

// The chorus hook: a two-bar rhythm and contour drawn once per tune from its seed, laid
// over whatever chord each bar holds, so it is the same tune over changing harmony.
struct Hook {
  struct Step {
    int slot;    // eighth of the two bars
    int length;  // in eighths
    int tone;    // index into the chord tones
  };
  std::vector<Step> steps;

  // Steps an integer generator whose unsigned overflow wraps by definition, so a seed gives the
  // same hook on every platform. The number and order of the draws are part of the tune: one draw
  // more changes what follows.
  explicit Hook(std::uint32_t seed) {
    std::uint32_t state = seed * 747796405u + 2891336453u;
    auto draw = [&state](std::uint32_t n) {
      state = state * 1664525u + 1013904223u;
      return (state >> 16) % n;
    };
    int tone = 2;
    for (int slot = 0; slot < 16;) {
      const int length = slot % 4 == 0 ? 1 + static_cast<int>(draw(3)) : 1 + static_cast<int>(draw(2));
      const bool rest = slot != 0 && draw(5) == 0;
      // A rest still uses up its slots and moves the tone. The last note is cut to stay within the
      // two bars: slot 15 with length 2 becomes 1.
      if (!rest) steps.push_back({slot, std::min(length, 16 - slot), tone});
      // Moves by -1, 0 or 1, held to the five entries of kChordTones.
      tone = std::clamp(tone + static_cast<int>(draw(3)) - 1, 0, 4);
      slot += length;
    }
  }
};

// Scale steps above the chord's root: the triad, the octave and the third above that.
constexpr int kChordTones[5] = {0, 2, 4, 7, 9};

struct SectionPlay {
  Section section;
  int bar;         // within the section
  int bars;        // of the section
  int occurrence;  // 0 the first verse (chorus, …), 1 the second
  float start;     // seconds, the start of this bar
};

// Adds the instruments' notes for one bar, with patterns picked by the section. Some calls reach
// over the bar's edges, so a bar's sound is complete only once its neighbours are played.
void playBar(Player& p, const TuneScore& s, const Hook& hook, const SectionPlay& at) {
  Buses& b = p.buses();
  const float beat = p.beat();
  const float bar = beat * 4;
  const bool chorusLike = at.section == Section::Chorus || at.section == Section::Outro;
  const std::array<int, 4>& chords = chorusLike ? s.chorusChords : s.verseChords;
  // The breakdown lingers: each chord holds two bars.
  const int chordIndex = at.section == Section::Breakdown ? (at.bar / 2) % 4 : at.bar % 4;
  const int degree = chords[static_cast<std::size_t>(chordIndex)];
  const bool lastBar = at.bar == at.bars - 1;
  const float drive = s.drive;

  // Pad: the chord held through the bar, on every section.
  const float padVolume = at.section == Section::Chorus ? 0.07f : 0.06f;
  // Every other scale step makes a triad, so the scale decides its colour: in minor, degree 5
  // gives 5, 7 and 9, which are 8, 12 and 15 semitones, a major chord.
  for (int voice : {0, 2, 4})
    p.tone(b.pad, at.start, bar, noteHz(p.note(0, degree + voice)), padVolume, Wave::Saw, 0.4f);

  // Bass.
  switch (at.section) {
    case Section::Intro: break;
    case Section::Verse:
      // Eighths that alternate between the chord's root and the octave above, the off-beats
      // quieter; 0.45 of a beat in a slot of 0.5 leaves a gap.
      for (int e = 0; e < 8; ++e)
        p.tone(b.bass, at.start + beat * 0.5f * e, beat * 0.45f, noteHz(p.note(-2, degree + (e % 2 ? 7 : 0))),
               e % 2 ? 0.16f : 0.26f, Wave::Sine, 6);
      break;
    case Section::Chorus:
    case Section::Outro:
      for (int q = 0; q < 4; ++q) {
        const int step = q == 1 ? 4 : q == 3 ? 7 : 0;
        p.tone(b.bass, at.start + beat * q, beat * 0.9f, noteHz(p.note(-2, degree + step)), 0.28f, Wave::Sine, 3);
        p.tone(b.bass, at.start + beat * q, beat * 0.5f, noteHz(p.note(-2, degree + step)), 0.07f, Wave::Square, 6);
      }
      break;
    case Section::Breakdown:
      // Held for two bars, so it is struck on even bars alone, in step with the chord change.
      if (at.bar % 2 == 0) p.tone(b.bass, at.start, bar * 2, noteHz(p.note(-2, degree)), 0.3f, Wave::Sine, 0.6f);
      break;
  }

  // Arpeggio: a plucked instrument in the verse, sparse in the intro and breakdown,
  // in sixteenths under the second chorus.
  static const int shapes[2][8] = {{0, 2, 4, 7, 4, 2, 0, 2}, {0, 4, 7, 9, 7, 4, 2, 4}};
  const int* shape = shapes[at.occurrence % 2];
  if (at.section == Section::Verse || at.section == Section::Intro || at.section == Section::Breakdown) {
    const int step = at.section == Section::Verse ? 1 : 2;
    const float volume = at.section == Section::Verse ? 0.12f : 0.08f;
    // With a step of 2 just the even entries are played: the first shape becomes 0, 4, 4, 0 in
    // quarters.
    for (int e = 0; e < 8; e += step)
      p.tone(b.lead, at.start + beat * 0.5f * e, beat * 0.5f, noteHz(p.note(1, degree + shape[e])), volume, Wave::Pluck,
             9);
  }
  if (at.section == Section::Chorus && at.occurrence > 0) {
    for (int e = 0; e < 16; ++e)
      p.tone(b.lead, at.start + beat * 0.25f * e, beat * 0.25f, noteHz(p.note(1, degree + shape[e % 8])), 0.05f,
             Wave::Pluck, 14);
  }

  // The hook, over the chorus; the second verse hums it slowly as a counter-melody.
  if (at.section == Section::Chorus) {
    // The hook covers two bars: even bars play slots 0 to 7, odd bars 8 to 15. A note from slot 7
    // with length 2 runs on into the next bar over the old chord.
    const int half = at.bar % 2;
    for (const Hook::Step& step : hook.steps) {
      if (step.slot / 8 != half) continue;
      const float start = at.start + beat * 0.5f * static_cast<float>(step.slot % 8);
      const float length = beat * 0.5f * static_cast<float>(step.length) * 0.95f;
      const int n = p.note(1, degree + kChordTones[step.tone]);
      p.tone(b.lead, start, length, noteHz(n), 0.13f, Wave::Square, 1.5f);
      if (at.occurrence > 0) p.tone(b.lead, start, length, noteHz(n + 12), 0.05f, Wave::Triangle, 1.5f);
    }
  }
  // Takes the fifth of the even bar's chord and holds it for 1.9 bars.
  if (at.section == Section::Verse && at.occurrence > 0 && at.bar % 2 == 0)
    p.tone(b.lead, at.start, bar * 2 * 0.95f, noteHz(p.note(1, degree + 4)), 0.06f, Wave::Triangle, 0.5f);

  // Drums.
  switch (at.section) {
    case Section::Intro:
      for (int e = 1; e < 8; e += 2) p.hat(at.start + beat * 0.5f * e, 0.08f, false);
      if (lastBar)
        for (int q = 0; q < 4; ++q) p.kick(at.start + beat * q, 0.3f * drive);
      break;
    case Section::Verse:
    case Section::Chorus:
      for (int q = 0; q < 4; ++q) {
        const bool fill = lastBar && q == 3;
        p.kick(at.start + beat * q, (q % 2 == 0 ? 0.55f : 0.35f) * drive);
        // The fill replaces this beat's plain snare with four sixteenths at 0.5, 0.65, 0.8 and
        // 0.95 of the drive.
        if (fill) {
          for (int k = 0; k < 4; ++k) p.snare(at.start + beat * (3 + 0.25f * k), (0.5f + 0.15f * k) * drive);
        } else if (q % 2 == 1) {
          p.snare(at.start + beat * q, drive);
        }
        const bool open = at.section == Section::Chorus;
        p.hat(at.start + beat * (q + 0.5f), open ? 0.1f : 0.12f, open);
        if (at.section == Section::Verse) p.hat(at.start + beat * q, 0.05f, false);
      }
      if (at.bar == 0 && at.section == Section::Chorus) p.cymbal(at.start, 0.25f);
      break;
    case Section::Breakdown:
      if (lastBar) {
        for (int k = 0; k < 16; ++k) p.snare(at.start + beat * 0.25f * k, 0.15f + 0.05f * k);
        // Begins one bar early, inside a bar already played, and ends with the section. At least
        // one bar must come before this one, or the start would be negative.
        p.riser(at.start - bar, bar * 2, 0.3f);
      }
      break;
    case Section::Outro:
      if (at.bar < at.bars - 2) {
        for (int q = 0; q < 4; ++q) p.kick(at.start + beat * q, 0.4f * drive);
        for (int q = 0; q < 4; ++q) p.hat(at.start + beat * (q + 0.5f), 0.08f, false);
      }
      break;
  }
}

// The pad's filter opens through the intro, stays bright in the choruses, closes in
// the breakdown and again at the end, so that the loop closes into the intro.
float padCutoff(Section section, float progress) {
  switch (section) {
    case Section::Intro: return 300.0f + 2000.0f * progress;
    case Section::Verse: return 1600.0f;
    case Section::Chorus: return 2800.0f;
    // Squared so that it opens late: 600 at the start, 1050 halfway, 2400 at the end.
    case Section::Breakdown: return 600.0f + 1800.0f * progress * progress;
    case Section::Outro: return 2300.0f - 2000.0f * progress;
  }
  return 1600.0f;
}

TuneScore::Part intro(int bars) { return {Section::Intro, bars}; }
TuneScore::Part verse(int bars) { return {Section::Verse, bars}; }
TuneScore::Part chorus(int bars) { return {Section::Chorus, bars}; }
TuneScore::Part breakdown(int bars) { return {Section::Breakdown, bars}; }
TuneScore::Part outro(int bars) { return {Section::Outro, bars}; }

// Built once, on the first call, and kept for the rest of the program, so references into it stay
// valid. Chord entries are scale degrees counted from 0.
const std::array<TuneScore, kTuneCount>& scores() {
  static const std::array<TuneScore, kTuneCount> all{{
      {"music_menu",
       96,
       57,
       true,
       {0, 5, 3, 4},
       {5, 3, 0, 4},
       7,
       0.6f,
       {intro(4), verse(8), chorus(8), breakdown(8), verse(8), chorus(4), outro(4)}},
      {"music_tr1",
       128,
       52,
       true,
       {0, 3, 4, 3},
       {5, 3, 0, 4},
       11,
       1.0f,
       {intro(4), verse(8), chorus(8), breakdown(8), verse(8), chorus(8), chorus(4), outro(4)}},
      {"music_tr2",
       138,
       55,
       false,
       {0, 4, 5, 3},
       {3, 4, 0, 5},
       23,
       1.0f,
       {intro(4), verse(8), chorus(8), breakdown(8), verse(8), chorus(8), chorus(4), outro(8)}},
      {"music_tr3",
       120,
       50,
       true,
       {0, 6, 5, 4},
       {3, 4, 0, 0},
       37,
       0.9f,
       {intro(4), verse(8), chorus(8), breakdown(8), verse(8), chorus(8), outro(4)}},
      {"music_tr4",
       146,
       53,
       false,
       {0, 5, 3, 4},
       {3, 0, 4, 5},
       41,
       1.1f,
       {intro(4), verse(8), chorus(8), breakdown(8), verse(8), chorus(8), chorus(8), outro(8)}},
  }};
  return all;
}

}  // namespace

int TuneScore::bars() const {
  int total = 0;
  for (const Part& part : parts) total += part.bars;
  return total;
}

const TuneScore& tuneScore(int index) {
  return scores()[static_cast<std::size_t>(std::clamp(index, 0, kTuneCount - 1))];
}

std::vector<float> performTune(const TuneScore& score, int sampleRate, float peak) {
  const auto count = static_cast<std::size_t>(score.seconds() * static_cast<float>(sampleRate));
  Player player(score, sampleRate, count);
  const Hook hook(score.melodySeed);
  std::vector<float> cutoff(count, 1600.0f);
  const float rate = static_cast<float>(sampleRate);
  int bar = 0;
  // Counts how often each section has come, indexed by its enum value; a sixth section would need
  // a larger array.
  int seen[5] = {};
  for (const TuneScore::Part& part : score.parts) {
    const int occurrence = seen[static_cast<int>(part.section)]++;
    const float sectionStart = score.barSeconds() * static_cast<float>(bar);
    const float sectionLength = score.barSeconds() * static_cast<float>(part.bars);
    for (int b = 0; b < part.bars; ++b) {
      // Computed from the bar number and not summed up, so rounding does not build up over the
      // tune.
      const float start = score.barSeconds() * static_cast<float>(bar + b);
      playBar(player, score, hook, {part.section, b, part.bars, occurrence, start});
    }
    const auto from = static_cast<std::size_t>(sectionStart * rate);
    const auto to = std::min(count, static_cast<std::size_t>((sectionStart + sectionLength) * rate));
    for (std::size_t i = from; i < to; ++i)
      cutoff[i] = padCutoff(part.section, static_cast<float>(i - from) / static_cast<float>(to - from));
    bar += part.bars;
  }

  Buses& b = player.buses();
  // The pad through its moving filter, two poles for a softer slope.
  float y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The coefficient follows the cutoff sample by sample while y1 and y2 carry on, so a new
    // section does not restart the filter.
    const float a = lowPassCoefficient(cutoff[i], rate);
    y1 += a * (b.pad[i] - y1);
    y2 += a * (y1 - y2);
    b.pad[i] = y2;
  }
  lowPass(b.lead, 5000, rate);
  std::vector<float> mix(count);
  for (std::size_t i = 0; i < count; ++i)
    mix[i] = b.pad[i] * 2.4f + b.bass[i] * 0.7f + b.lead[i] * 1.5f + b.drums[i] * 0.8f;
  // Sets the level of the whole, so just the ratios between the four weights above matter.
  normalise(mix, peak);
  return mix;
}

}  // namespace content::sounds

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace content::sounds {

// One of the game's tunes, written out as sections that each change the instruments
// and the chords, so that a tune runs a minute and a half or more before it repeats.
struct TuneScore {
  enum class Section : std::uint8_t { Intro, Verse, Chorus, Breakdown, Outro };
  struct Part {
    Section section;
    int bars;
  };

  const char* name;
  float bpm;
  int root;  // MIDI note of the key
  bool minor;
  std::array<int, 4> verseChords;  // degrees of the scale, one bar each
  std::array<int, 4> chorusChords;
  std::uint32_t melodySeed;  // the chorus melody and the fills come from it
  float drive;               // how hard the drums push
  std::vector<Part> parts;

  float barSeconds() const { return 240.0f / bpm; }
  int bars() const;
  float seconds() const { return barSeconds() * static_cast<float>(bars()); }
};

// The menu tune (0) and the four tunes that take turns during runs (1 … 4).
const TuneScore& tuneScore(int index);
constexpr int kTuneCount = 5;

// The tune as mono samples at `sampleRate`, exactly round(seconds × rate) long, its
// peak brought to `peak`. Made from the score alone: the same samples every time.
std::vector<float> performTune(const TuneScore& score, int sampleRate, float peak);

}  // namespace content::sounds

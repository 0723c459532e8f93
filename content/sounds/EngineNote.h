#pragma once

#include <string>
#include <vector>

namespace content::sounds {

// What a car's engine sounds like: the note its firing makes at the engine speed the
// sound is recorded at, how many cylinders share a turn, and how heavy the car is.
struct EngineNote {
  int firingHz = 80;  // a multiple of 4, so that every partial fits a whole second
  int cylinders = 4;
  float heft = 0.5f;  // 0 a featherweight formula car … 1 a loaded truck

  // The car's engine: a firing note that follows its rev range (the sound at pitch 1 is
  // three quarters of the way to the rev limit, where the engine pitch rule puts it),
  // more cylinders with more gears, a lower and rougher voice with more mass.
  static EngineNote of(float maxRPM, int gears, float mass);

  std::string name() const;
  bool operator<(const EngineNote& other) const;
};

// One second of the engine that loops without a seam, at `sampleRate`, its peak at `peak`.
std::vector<float> engineLoop(const EngineNote& note, int sampleRate, float peak);

}  // namespace content::sounds

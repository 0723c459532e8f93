#include "content/sounds/EngineNote.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "content/sounds/Synth.h"

namespace content::sounds {

using namespace synth;

EngineNote EngineNote::of(float maxRPM, int gears, float mass) {
  EngineNote note;
  note.cylinders = std::clamp(2 * gears - 4, 4, 12);
  note.heft = std::clamp((mass - 700.0f) / 2500.0f, 0.0f, 1.0f);
  const float crankHz = 0.75f * maxRPM / 60.0f;
  // A heavy car's engine is a big, slow one: its note sits lower for the same revs.
  const float firing = crankHz * static_cast<float>(note.cylinders) / 2.0f * (1.0f - 0.5f * note.heft);
  note.firingHz = std::max(8, static_cast<int>(std::lround(firing / 4.0f)) * 4);
  return note;
}

std::string EngineNote::name() const {
  return "engine_" + std::to_string(firingHz) + "hz_" + std::to_string(cylinders) + "cyl_" +
         std::to_string(static_cast<int>(std::lround(heft * 100)));
}

bool EngineNote::operator<(const EngineNote& other) const {
  return std::tie(firingHz, cylinders, heft) < std::tie(other.firingHz, other.cylinders, other.heft);
}

std::vector<float> engineLoop(const EngineNote& note, int sampleRate, float peak) {
  const float rate = static_cast<float>(sampleRate);
  const auto count = static_cast<std::size_t>(sampleRate);
  const float f = static_cast<float>(note.firingHz);
  const float heft = note.heft;
  // Light engines keep their upper partials (a scream), heavy ones lose them (a rumble).
  const int partials = 4 + static_cast<int>(std::lround(8 * (1 - heft)));
  const float rolloff = 0.7f + 0.9f * heft;
  const float sharpness = 2.0f + 6.0f * (1 - heft);
  std::vector<float> rumble = noise(count, 3 + static_cast<std::uint32_t>(note.firingHz));
  lowPassLooped(rumble, 120.0f + 200.0f * (1 - heft), rate);
  normalise(rumble, 1.0f);
  std::vector<float> s(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    // Firing pulses: one sharp hump per firing; heavy engines fire unevenly, which
    // the half and quarter orders carry as the burble of a big engine.
    const float firing = std::pow(0.5f + 0.5f * std::sin(kTwoPi * f * t), sharpness);
    float tone = 0;
    for (int h = 1; h <= partials; ++h)
      tone += std::sin(kTwoPi * f * static_cast<float>(h) * t + static_cast<float>(h) * 0.7f) /
              std::pow(static_cast<float>(h), rolloff);
    const float burble = std::sin(kTwoPi * f * 0.5f * t) * 0.7f + std::sin(kTwoPi * f * 0.25f * t + 1.3f) * 0.5f;
    const float uneven = 1.0f + 0.35f * heft * std::sin(kTwoPi * f * 0.25f * t);
    s[i] = (tone * (0.45f + 0.55f * firing) + heft * burble + rumble[i] * (0.3f + 0.9f * heft) * firing) * uneven;
  }
  lowPassLooped(s, 900.0f + 4200.0f * (1 - heft), rate);
  normalise(s, peak);
  return s;
}

}  // namespace content::sounds

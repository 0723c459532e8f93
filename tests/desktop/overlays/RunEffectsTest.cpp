/*
 * Steps the driving effects at 60 frames a second with made-up signals and checks the field of
 * view, exhaust glows, speed streaks, shake, flash and near miss mark. Each test advances the
 * effects first and then reads their state, since that state builds up and fades over frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/overlays/RunEffects.h"
#include "desktop/render/FontAtlas.h"

namespace {

using desktop::RunEffects;
using desktop::RunSignals;

RunSignals driving(float kph) {
  RunSignals s;
  s.driving = true;
  s.kph = kph;
  s.exhausts.push_back({nullptr, {0.5f, 0.3f, -2}, {0, 0, -1}});
  return s;
}

// A frame or two past `seconds`, so that what lasts that long is surely over.
void run(RunEffects& effects, const RunSignals& signals, float seconds) {
  // One second gives 62 frames. The two extra ones cover the cut to a whole number and the
  // rounding in adding up sixtieths.
  for (int frame = 0, frames = static_cast<int>(seconds * 60) + 2; frame < frames; ++frame)
    effects.advance(signals, 1.0f / 60);
}

TEST(RunEffects, NitroWidensTheViewAndLightsTheExhaustsOnlyWhileItBurns) {
  RunEffects effects;
  run(effects, driving(100), 1);
  EXPECT_EQ(effects.view().extraFieldOfView, 0);
  EXPECT_TRUE(effects.view().glows.empty());
  RunSignals nitro = driving(100);
  nitro.nitro = true;
  run(effects, nitro, 1);
  EXPECT_GT(effects.view().extraFieldOfView, 8);
  EXPECT_FALSE(effects.view().glows.empty());
  run(effects, driving(100), 1);
  EXPECT_EQ(effects.view().extraFieldOfView, 0);
  EXPECT_TRUE(effects.view().glows.empty());
}

TEST(RunEffects, StreaksGrowWithSpeed) {
  const float speeds[] = {0, 100, 180, 250, 320};
  // Below any streak value, so the first speed passes with 0 and each later one is held against
  // the speed before it.
  float last = -1;
  for (float kph : speeds) {
    RunEffects effects;
    run(effects, driving(kph), 2);
    if (kph <= 100) {
      EXPECT_EQ(effects.streaks(), 0) << kph;
    }
    EXPECT_GE(effects.streaks(), last) << kph;
    last = effects.streaks();
  }
  EXPECT_EQ(last, 1);
}

TEST(RunEffects, AHitShakesByItsStrengthAndOnlyAHardOneFlashes) {
  struct Case {
    float impact;
    bool flashes;
  };
  float lastShake = 0;
  // The strengths must rise, because each shake has to beat the one before.
  for (const Case& c : {Case{0.1f, false}, Case{0.5f, true}, Case{1.0f, true}}) {
    RunEffects effects;
    RunSignals hit = driving(150);
    hit.impact = c.impact;
    float shake = 0;
    // The hit lasts a single frame. The frames after it carry no impact, so what they show is the
    // effect dying away.
    effects.advance(hit, 1.0f / 60);
    for (int frame = 0; frame < 20; ++frame) {
      effects.advance(driving(150), 1.0f / 60);
      // The peak is kept because a shake swings, and one frame alone could catch it near its
      // middle.
      shake = std::max(shake, glm::length(effects.view().shake));
    }
    EXPECT_GT(shake, lastShake) << c.impact;
    lastShake = shake;
    EXPECT_EQ(effects.flash() > 0, c.flashes) << c.impact;
    run(effects, driving(150), RunEffects::kShakeSeconds);
    EXPECT_EQ(effects.view().shake, desktop::vec3(0)) << c.impact;
    EXPECT_EQ(effects.flash(), 0) << c.impact;
  }
}

TEST(RunEffects, ANearMissIsMarkedForAWhileAndNothingShowsOffTheRoad) {
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  RunEffects effects;
  // At 50 km/h there are no streaks and no nitro, so the mark alone fills the overlay and its end
  // leaves no runs.
  RunSignals miss = driving(50);
  miss.nearMiss = 1;
  effects.advance(miss, 1.0f / 60);
  EXPECT_TRUE(effects.nearMissShown());
  const desktop::ScreenQuads marked = effects.overlay(font, 1280, 768);
  EXPECT_TRUE(std::any_of(marked.runs.begin(), marked.runs.end(),
                          [](const desktop::QuadRun& r) { return r.texture == desktop::QuadTexture::Font; }));
  run(effects, driving(50), RunEffects::kNearMissSeconds);
  EXPECT_FALSE(effects.nearMissShown());
  EXPECT_TRUE(effects.overlay(font, 1280, 768).runs.empty());

  // Paused, ended or off the road: the same signals draw nothing.
  RunEffects idle;
  RunSignals everything = driving(300);
  everything.nitro = true;
  everything.impact = 1;
  everything.nearMiss = -1;
  // Set last, over signals that would each show something on the road, to prove that this one
  // alone silences them.
  everything.driving = false;
  run(idle, everything, 1);
  EXPECT_TRUE(idle.overlay(font, 1280, 768).runs.empty());
  EXPECT_EQ(idle.view().extraFieldOfView, 0);
  EXPECT_TRUE(idle.view().glows.empty());
}

}  // namespace

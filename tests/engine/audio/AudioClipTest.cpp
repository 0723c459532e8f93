/*
 * Checks that a clip built from a recipe function works out its length from the declared counts
 * alone, runs the recipe when samples are first asked for, and refuses a recipe whose sample count
 * differs from the declared one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/audio/Audio.h"

namespace {

TEST(AudioClip, AClipByRecipeKnowsItsLengthBeforeItsSamplesAndMakesThemOnceWhoeverAsksFirst) {
  std::atomic<int> made{0};
  const engine::AudioClip clip("tone", 100, 2, 300, [&made] {
    ++made;
    return std::vector<float>(300, 0.5f);
  });
  EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 1.5);  // 300 samples, two channels, 100 frames a second
  EXPECT_EQ(made, 0);

  // Either thread may ask first. One run of the recipe must serve both, so the counter it raises
  // is atomic.
  std::thread device([&clip] { clip.samples(); });
  const std::vector<float>& samples = clip.samples();
  device.join();
  EXPECT_EQ(made, 1);
  ASSERT_EQ(samples.size(), 300u);
  EXPECT_EQ(&clip.samples(), &samples);
  EXPECT_EQ(samples.front(), 0.5f);
}

TEST(AudioClip, ARecipeThatMakesAnotherLengthThanItsClipSaysIsAProgrammingError) {
  const engine::AudioClip clip("short", 100, 1, 50, [] { return std::vector<float>(49); });
  EXPECT_THROW(clip.samples(), std::logic_error);
}

}  // namespace

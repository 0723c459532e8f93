/*
 * Checks the generated music and engine sounds by measuring their samples. The music tests walk
 * each score part by part, comparing the loudness of its sections, and perform one tune twice to
 * see that it repeats exactly. The engine test derives a note from each car's data, fetches its
 * clip, and compares notes between cars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/sounds/EngineNote.h"
#include "content/sounds/MusicComposer.h"
#include "content/sounds/SoundClips.h"
#include "content/vehicles/CarData.h"

namespace {

using content::sounds::EngineNote;
using content::sounds::SoundClips;
using content::sounds::TuneScore;

constexpr int kRate = SoundClips::kSampleRate;

// Root mean square of the samples between two times in seconds: samples of 0.5 and -0.5 give 0.5.
// The end is cut to the length of the clip, and the divisor is at least 1, so an empty span gives
// 0.
float rms(const std::vector<float>& samples, float from, float to) {
  const auto begin = static_cast<std::size_t>(from * kRate);
  const auto end = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, end - begin))));
}

// Every tune runs a minute and a half before it repeats, and its sections are heard:
// the intro and the breakdown hold back, the choruses are the loudest.
TEST(Music, EveryTuneRunsAMinuteAndAHalfInSectionsThatRiseAndFall) {
  for (int index = 0; index < content::sounds::kTuneCount; ++index) {
    const TuneScore& score = content::sounds::tuneScore(index);
    // Tune 0 is the menu's and the rest belong to the run, whose own numbering starts at 0: tune 3
    // is ingameMusic(2).
    const engine::AudioClipPtr clip = index == 0 ? SoundClips::menuMusic() : SoundClips::ingameMusic(index - 1);
    EXPECT_EQ(clip->name(), score.name);
    EXPECT_GE(clip->lengthSeconds(), 90.0) << score.name;
    const std::vector<float>& samples = clip->samples();
    float intro = 0, breakdown = 0, chorus = 0;
    // Start of the current part in seconds. Parts follow one another without gaps, so each length
    // moves it on to the next.
    float at = 0;
    for (const TuneScore::Part& part : score.parts) {
      const float length = score.barSeconds() * static_cast<float>(part.bars);
      const float level = rms(samples, at, at + length);
      if (part.section == TuneScore::Section::Intro) intro = level;
      if (part.section == TuneScore::Section::Breakdown) breakdown = level;
      // The loudest chorus is kept, while intro and breakdown keep the last one met.
      if (part.section == TuneScore::Section::Chorus) chorus = std::max(chorus, level);
      at += length;
    }
    // With a chorus at 0.2, the intro must stay below 0.14 and the breakdown below 0.18. A score
    // without a chorus leaves 0 here and fails.
    EXPECT_LT(intro, chorus * 0.7f) << score.name;
    EXPECT_LT(breakdown, chorus * 0.9f) << score.name;
    EXPECT_GT(breakdown, 0.01f) << score.name << ": the breakdown is not silence";
  }
}

TEST(Music, ATuneIsTheSameSamplesEveryTimeItIsMade) {
  const TuneScore& score = content::sounds::tuneScore(2);
  // The vectors are compared float for float, so anything random in the performance has to start
  // from the same state each time.
  EXPECT_EQ(content::sounds::performTune(score, kRate, 0.7f), content::sounds::performTune(score, kRate, 0.7f));
}

// Each car's engine follows its own numbers: the formula car screams highest, the truck
// and the off-roader rumble lowest and heaviest, and no two cars share a voice.
TEST(EngineNote, EachCarHasItsOwnEngineThatLoopsWithoutASeam) {
  const std::vector<content::CarRecord> cars = content::loadCarData();
  std::set<engine::AudioClipPtr> clips;
  auto noteOf = [](const content::CarRecord& car) {
    return EngineNote::of(car.maxRPM, static_cast<int>(car.gearRatios.size()), car.mass);
  };
  // The type must be in the list, since the result is dereferenced at once.
  auto find = [&cars](ePlayerCarType type) {
    return *std::find_if(cars.begin(), cars.end(), [type](const auto& car) { return car.type == type; });
  };
  int highest = 0;
  for (const content::CarRecord& car : cars) {
    const EngineNote note = noteOf(car);
    highest = std::max(highest, note.firingHz);
    const engine::AudioClipPtr clip = SoundClips::carEngine(note);
    // This compares pointers: asking twice for the same note must return the same clip object,
    // which also lets the set below count distinct voices.
    EXPECT_EQ(clip, SoundClips::carEngine(note)) << "one clip per note";
    clips.insert(clip);
    const std::vector<float>& s = clip->samples();
    // A looping clip goes from its last sample straight to its first, and a large jump between
    // them is heard as a click.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.15f) << clip->name() << " clicks where it wraps";
  }
  // Two cars sharing a clip would leave the set smaller than the list.
  EXPECT_EQ(clips.size(), cars.size());
  const EngineNote formula = noteOf(find(ePlayerCarType::CarF1));
  const EngineNote truck = noteOf(find(ePlayerCarType::CarTruck));
  const EngineNote starter = noteOf(find(ePlayerCarType::CarFalcon));
  EXPECT_EQ(formula.firingHz, highest);
  EXPECT_GT(formula.cylinders, starter.cylinders);
  EXPECT_LT(truck.firingHz, starter.firingHz);
  EXPECT_LT(noteOf(find(ePlayerCarType::CarHummer)).firingHz, starter.firingHz);
  EXPECT_GT(truck.heft, starter.heft);
  EXPECT_LT(formula.heft, starter.heft);
}

}  // namespace

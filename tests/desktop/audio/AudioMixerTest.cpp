#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "content/sounds/SoundClips.h"
#include "desktop/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

namespace {

using desktop::AudioMixer;

engine::AudioClipPtr constantClip(float value, int frames, int rate = 1000) {
  return std::make_shared<engine::AudioClip>("constant", rate, 1,
                                             std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Frames until the mix falls silent, and the level of the first frame (left channel).
struct Heard {
  int frames = 0;
  float level = 0;
};

Heard listen(AudioMixer& mixer, int maxFrames = 4000) {
  std::vector<float> out(static_cast<std::size_t>(maxFrames) * 2);
  mixer.mix(out.data(), maxFrames);
  Heard heard;
  heard.level = out[0];
  for (int i = 0; i < maxFrames; ++i) heard.frames += std::fabs(out[2 * static_cast<std::size_t>(i)]) > 1e-6f ? 1 : 0;
  return heard;
}

TEST(AudioMixer, PitchSetsHowFastAClipPlaysAndLoopsNeverEnd) {
  struct Case {
    float pitch;
    bool loop;
    int heardFrames;
  };
  const Case cases[] = {{1.0f, false, 1000}, {2.0f, false, 500}, {0.5f, false, 2000}, {1.0f, true, 4000}};
  for (const Case& c : cases) {
    AudioMixer mixer(1000);
    mixer.setVoices({{1, AudioMixer::Voice{constantClip(0.5f, 1000), 1.0f, c.pitch, c.loop, 1}}}, {});
    EXPECT_NEAR(listen(mixer).frames, c.heardFrames, 2) << "pitch " << c.pitch << " loop " << c.loop;
  }
}

TEST(AudioMixer, SourcesPlayOnUntilReplayedAndStopWhenGone) {
  AudioMixer mixer(1000);
  const auto clip = constantClip(0.25f, 1500);
  mixer.setVoices({{7, AudioMixer::Voice{clip, 1.0f, 1.0f, false, 1}}}, {});
  EXPECT_EQ(listen(mixer, 1000).frames, 1000);
  mixer.setVoices({{7, AudioMixer::Voice{clip, 1.0f, 1.0f, false, 1}}}, {});  // same play: carries on
  EXPECT_EQ(listen(mixer, 1000).frames, 500);
  mixer.setVoices({{7, AudioMixer::Voice{clip, 1.0f, 1.0f, false, 2}}}, {});  // played again: from the start
  EXPECT_EQ(listen(mixer, 1000).frames, 1000);
  mixer.setVoices({}, {});  // the source is gone
  EXPECT_EQ(listen(mixer, 1000).frames, 0);
}

TEST(AudioMixer, MasterVolumeReachesEffectsButNotMusicAndOneShotsPlayOnce) {
  testing_support::TestRuntime t;
  t.runtime().setMasterVolume(0.5f);
  auto& effects = t.world().createObject("Effects").addComponent<engine::AudioSource>();
  effects.clip = constantClip(0.4f, 100000);
  effects.loop = true;
  effects.volume = 0.5f;
  effects.play();
  auto& music = t.world().createObject("MusicSource").addComponent<engine::AudioSource>();
  music.ignoreListenerVolume = true;
  const auto shot = constantClip(0.2f, 300);
  music.playOneShot(shot, 1.0f);

  AudioMixer mixer(1000);
  mixer.update(t.world(), t.runtime().masterVolume());
  EXPECT_EQ(mixer.playingVoices(), 2u);
  std::vector<float> out(2 * 1000);
  mixer.mix(out.data(), 1000);
  EXPECT_NEAR(out[0], 0.4f * 0.5f * 0.5f + 0.2f, 1e-4f);  // effect at half volume and half master; music one-shot whole
  EXPECT_NEAR(out[2 * 500], 0.1f, 1e-4f);                 // the one-shot is over; the loop goes on
  mixer.update(t.world(), t.runtime().masterVolume());    // nothing new fired: nothing new plays
  EXPECT_EQ(mixer.playingVoices(), 1u);

  effects.setEnabled(false);
  mixer.update(t.world(), t.runtime().masterVolume());
  EXPECT_EQ(mixer.playingVoices(), 0u);
}

TEST(AudioMixer, SoundsFadeWithDistanceFromTheCameraToTheirMaxDistance) {
  struct Case {
    float distance;
    float spatialBlend;
    float gain;  // of the source's level
  };
  const float far = 100;
  const Case cases[] = {
      {0, 1, 1},          {1.5f, 1, 1}, {51, 1, 0.25f},
      {far, 1, 0},        {300, 1, 0},  {300, 0, 1},  // the run's own sounds are heard alike everywhere
      {51, 0.5f, 0.625f},                             // half placed: half the fall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m, blend " << c.spatialBlend);
    testing_support::TestRuntime t;
    t.world().createObject("Main Camera").transform().setPosition({10, 2, -5});
    engine::GameObject& horn = t.world().createObject("Horn");
    horn.transform().setPosition(engine::vec3{10, 2, -5} + glm::normalize(engine::vec3{1, 0, 2}) * c.distance);
    auto& source = horn.addComponent<engine::AudioSource>();
    source.clip = constantClip(0.4f, 100000);
    source.maxDistance = far;
    source.spatialBlend = c.spatialBlend;
    source.play();
    AudioMixer mixer(1000);
    mixer.update(t.world(), 1.0f);
    EXPECT_NEAR(listen(mixer, 100).level, 0.4f * c.gain, 2e-3f);
  }
  // Nearer is never quieter.
  float last = 1;
  for (float d = 0; d < 2 * far; d += 0.5f) {
    EXPECT_LE(AudioMixer::distanceGain(d, far), last);
    last = AudioMixer::distanceGain(d, far);
  }
}

TEST(SoundClips, EveryClipIsOnePerProgramMadeInRangeAndTheEngineLoopsWithoutASeam) {
  using content::sounds::SoundClips;
  const std::vector<engine::AudioClipPtr> clips = {
      SoundClips::engine(),      SoundClips::horn(),         SoundClips::trafficHorn(),  SoundClips::skid(),
      SoundClips::crash(0),      SoundClips::crash(1),       SoundClips::crash(2),       SoundClips::nitro(),
      SoundClips::menuMusic(),   SoundClips::ingameMusic(0), SoundClips::ingameMusic(1), SoundClips::ingameMusic(2),
      SoundClips::ingameMusic(3)};
  const std::vector<engine::AudioClipPtr> again = {
      SoundClips::engine(),      SoundClips::horn(),         SoundClips::trafficHorn(),  SoundClips::skid(),
      SoundClips::crash(0),      SoundClips::crash(1),       SoundClips::crash(2),       SoundClips::nitro(),
      SoundClips::menuMusic(),   SoundClips::ingameMusic(0), SoundClips::ingameMusic(1), SoundClips::ingameMusic(2),
      SoundClips::ingameMusic(3)};
  EXPECT_EQ(clips, again) << "every source that plays a sound shares its one clip";
  std::set<std::string> names;
  for (const auto& clip : clips) {
    ASSERT_TRUE(clip);
    names.insert(clip->name());
    EXPECT_GT(clip->lengthSeconds(), 0.3) << clip->name();
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f) << clip->name() << " is nearly silent";
    EXPECT_LE(peak, 0.9f) << clip->name();
  }
  EXPECT_EQ(names.size(), clips.size()) << "every clip has its own name";
  for (const auto& tune : {SoundClips::menuMusic(), SoundClips::ingameMusic(0), SoundClips::ingameMusic(1),
                           SoundClips::ingameMusic(2), SoundClips::ingameMusic(3)})
    EXPECT_GE(tune->lengthSeconds(), 90.0) << tune->name() << " repeats too soon";
  const auto engine = SoundClips::engine();
  const float jump = std::fabs(engine->samples().back() - engine->samples().front());
  EXPECT_LT(jump, 0.15f) << "the engine loop clicks where it wraps";
}

}  // namespace

namespace {

// A clip's samples may be made on first need; the mixer asks for them on the main
// thread when a sound is first heard, so the device thread never waits for a recipe.
TEST(AudioMixer, ClipsFirstHeardAreMadeWhenTheMainThreadSetsTheVoicesNotInTheMix) {
  int made = 0;
  std::thread::id madeOn;
  auto recipe = [&made, &madeOn] {
    ++made;
    madeOn = std::this_thread::get_id();
    return std::vector<float>(100, 0.25f);
  };
  const auto loop = std::make_shared<engine::AudioClip>("loop", 1000, 1, 100, recipe);
  const auto shot = std::make_shared<engine::AudioClip>("shot", 1000, 1, 100, recipe);
  AudioMixer mixer(1000);
  mixer.setVoices({{1, AudioMixer::Voice{loop, 1.0f, 1.0f, true, 1}}}, {AudioMixer::Voice{shot, 1.0f, 1.0f, false, 2}});
  EXPECT_EQ(made, 2);
  EXPECT_EQ(madeOn, std::this_thread::get_id());
  std::thread device([&mixer] { listen(mixer, 50); });
  device.join();
  EXPECT_EQ(made, 2);
}

// The horn over a heavy crash, the engine, a traffic horn and the music, all at full
// volume: far above full scale summed, yet the mix stays under it, and a quiet sound
// after them comes through whole once the limiter lets go.
TEST(AudioMixer, ALoudSumStaysBelowFullScaleAndQuietSoundsPassUntouched) {
  using content::sounds::SoundClips;
  constexpr int kRate = 22050;
  AudioMixer mixer(kRate);
  std::unordered_map<std::uintptr_t, AudioMixer::Voice> sources = {
      {1, {SoundClips::engine(), 1.0f, 1.0f, true, 1}}, {2, {SoundClips::ingameMusic(0), 1.0f, 1.0f, true, 1}}};
  mixer.setVoices(sources, {{SoundClips::horn(), 1.0f, 1.0f, false, 1},
                            {SoundClips::crash(2), 1.0f, 1.0f, false, 1},
                            {SoundClips::trafficHorn(), 1.0f, 1.0f, false, 1}});
  std::vector<float> out(2 * kRate);
  mixer.mix(out.data(), kRate);
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::fabs(s));
  EXPECT_LE(loudest, desktop::Limiter::kCeiling + 1e-6f);
  EXPECT_GT(loudest, 0.5f) << "the limiter holds the level, it does not silence it";

  mixer.setVoices({}, {});
  for (int i = 0; i < 3; ++i) mixer.mix(out.data(), kRate);  // the gain comes back
  mixer.setVoices({{9, AudioMixer::Voice{constantClip(0.25f, kRate, kRate), 1.0f, 1.0f, false, 1}}}, {});
  EXPECT_NEAR(listen(mixer, 100).level, 0.25f, 1e-3f);
}

// A gear change drops the engine's pitch at once: the note dips for a moment, as a
// throttle lifting does, and comes back; the engine slowing by itself does not dip.
TEST(AudioMixer, AnEngineDipsForAMomentAtAGearChangeAndNotWhileItSlows) {
  constexpr int kRate = 1000;
  struct Case {
    const char* what;
    float nextPitch;
    bool dips;
  } cases[] = {{"shift up", 0.75f, true}, {"slowing down", 0.97f, false}, {"revving up", 1.2f, false}};
  for (const Case& c : cases) {
    AudioMixer mixer(kRate);
    const auto engine = constantClip(0.5f, kRate, kRate);
    mixer.setVoices({{1, AudioMixer::Voice{engine, 1.0f, 1.0f, true, 1}}}, {});
    listen(mixer, 200);
    mixer.setVoices({{1, AudioMixer::Voice{engine, 1.0f, c.nextPitch, true, 1}}}, {});
    std::vector<float> out(2 * 400);
    mixer.mix(out.data(), 400);
    const float first = out[2 * 5];
    const float later = out[2 * 399];
    EXPECT_NEAR(later, 0.5f, 1e-2f) << c.what << ": the note comes back";
    if (c.dips) {
      EXPECT_LT(first, 0.3f) << c.what;
    } else {
      EXPECT_NEAR(first, 0.5f, 1e-3f) << c.what;
    }
  }
}

TEST(AudioMixer, TheLimiterCutsAtOnceAndRecoversSlowly) {
  desktop::Limiter limiter(1000, 0.1f);
  std::vector<float> loud(2 * 10, 2.0f);
  limiter.process(loud.data(), 10);
  for (float s : loud) EXPECT_LE(s, desktop::Limiter::kCeiling + 1e-6f);
  EXPECT_NEAR(limiter.gain(), desktop::Limiter::kCeiling / 2, 1e-3f);
  std::vector<float> quiet(2 * 100, 0.1f);
  limiter.process(quiet.data(), 100);  // one release time: about two thirds of the way back
  EXPECT_GT(limiter.gain(), 0.75f);
  EXPECT_LT(limiter.gain(), 0.95f);
}

}  // namespace

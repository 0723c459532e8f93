#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// PCM sound, mono or stereo float samples in [-1, 1]. A clip may be given as its length
// and a recipe: the samples are made at the first call of samples(), so a clip that is
// never heard (a run without a sound device) costs only its length.
class AudioClip {
 public:
  using Recipe = std::function<std::vector<float>()>;

  AudioClip() = default;
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // `recipe` must make exactly `sampleCount` samples; anything else is a programming error.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t sampleCount, Recipe recipe);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved; made here on the first call, once, from whichever thread asks first.
  const std::vector<float>& samples() const;
  double lengthSeconds() const;

 private:
  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::size_t sampleCount_ = 0;
  Recipe recipe_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound source on an object. The desktop mixer plays it; headless, its state is
// kept (playing, one-shots fired) so that tests can read it.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  float maxDistance = 500.0f;
  // 0: heard alike everywhere (the run's own sounds, music); 1: placed in the world,
  // fading with distance from the listener to silence at maxDistance.
  float spatialBlend = 0.0f;
  bool ignoreListenerVolume = false;  // music: not affected by the master volume

  void awake() override;
  void onDisable() override;

  void play();
  void stop();
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // Playing the main clip: true while looping, or until its length has passed.
  bool isPlaying() const;

  // --- mixer side -----------------------------------------------------------------
  struct OneShot {
    AudioClipPtr clip;
    float volumeScale;
    std::uint64_t serial;
  };
  const std::vector<OneShot>& pendingOneShots() const { return oneShots_; }
  std::vector<OneShot> takeOneShots();
  std::uint64_t playSerial() const { return playSerial_; }  // grows at every play()
  int oneShotsFired() const { return oneShotsFired_; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  std::uint64_t playSerial_ = 0;
  std::vector<OneShot> oneShots_;
  int oneShotsFired_ = 0;
};

// The master volume of every source that does not ignore it.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float volume);
};

}  // namespace engine

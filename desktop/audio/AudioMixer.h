#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "desktop/audio/Limiter.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace desktop {

// A small software mixer: the main thread tells it, once a frame, what every audio
// source is playing; the sound device's thread pulls mixed stereo samples from it.
class AudioMixer {
 public:
  struct Voice {
    engine::AudioClipPtr clip;
    float gain = 1;  // source volume times the master volume where it counts
    float pitch = 1;
    bool loop = false;
    std::uint64_t serial = 0;  // a new serial starts the clip over
  };

  // The game's object the world's sounds are heard from.
  static constexpr const char* kListenerName = "Main Camera";

  explicit AudioMixer(int sampleRate);

  // Main thread: the sources of the world this frame, and the one-shots they fired.
  // Sources placed in the world (spatialBlend) are heard from kListenerName;
  // without one, every source is heard alike.
  void update(const engine::World& world, float masterVolume);
  // Main thread: a sound of the front end's own, not of any world, played once.
  void playOneShot(const engine::AudioClipPtr& clip, float gain);
  // How loud a source `distance` away is: whole up close, falling to silence at its
  // `maxDistance`.
  static float distanceGain(float distance, float maxDistance);
  // Device thread: `frames` stereo frames, interleaved, never above the limiter's ceiling.
  void mix(float* out, int frames);

  int sampleRate() const { return sampleRate_; }
  std::size_t playingVoices() const;

  // What one source wants of the mixer this frame (exposed for tests of the mix).
  void setVoices(std::unordered_map<std::uintptr_t, Voice> sources, std::vector<Voice> oneShots);

 private:
  struct Playing {
    Voice voice;
    double position = 0;  // in clip frames
    float currentGain = 0;
    // Below 1 for a moment after a looping sound's pitch fell at once (a gear change):
    // the throttle lifts, so that the shift is heard as well as the drop in pitch.
    float shiftDuck = 1;
    bool finished = false;
  };
  static bool renderVoice(Playing& playing, float* out, int frames, double step);

  int sampleRate_;
  Limiter limiter_;  // device thread only
  mutable std::mutex mutex_;
  std::unordered_map<std::uintptr_t, Playing> sources_;
  std::vector<Playing> oneShots_;
};

}  // namespace desktop

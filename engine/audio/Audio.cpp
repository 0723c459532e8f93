/*
 * Keeps clip data and the playing state of sources; nothing here makes sound. play() only notes a
 * serial and a start time, and isPlaying() compares the clock with the clip's length, so no
 * per-frame update is needed. One-shots wait in a queue until takeOneShots() empties it. Main
 * plays and one-shots draw their serials from the same counter, so the two can be ordered against
 * each other.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::uint64_t g_serial = 0;
constexpr std::size_t kMaxQueuedOneShots = 32;  // a mixer that never drains must not grow without end
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), sampleCount_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t sampleCount, Recipe recipe)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), sampleCount_(sampleCount),
      recipe_(std::move(recipe)) {}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(made_, [this] {
    if (!recipe_) return;
    samples_ = recipe_();
    // Throwing inside call_once leaves the flag unset, so the next call of samples() runs the
    // recipe again.
    if (samples_.size() != sampleCount_) {
      throw std::logic_error("AudioClip " + name_ + ": the recipe made " + std::to_string(samples_.size()) +
                             " samples for a length of " + std::to_string(sampleCount_));
    }
  });
  return samples_;
}

double AudioClip::lengthSeconds() const {
  if (sampleRate_ <= 0 || channels_ <= 0) return 0;
  // The count covers all channels: 88200 stereo samples at 44100 Hz last 88200 / 2 / 44100 = 1
  // second.
  return static_cast<double>(sampleCount_) / channels_ / sampleRate_;
}

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { playing_ = false; }

void AudioSource::play() {
  playing_ = true;
  playSerial_ = ++g_serial;
  Runtime* runtime = Runtime::currentOrNull();
  startedAt_ = runtime ? runtime->time().unscaledTime() : 0;
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  Runtime* runtime = Runtime::currentOrNull();
  // Without a runtime the elapsed time is 0, so a started clip of positive length reads as
  // playing.
  const double now = runtime ? runtime->time().unscaledTime() : startedAt_;
  // Pitch shortens the play time: 2 seconds at pitch 2 or -2 last 1 second. The floor of 0.01
  // keeps pitch 0 from dividing by zero; the same clip then counts as playing for 200 seconds.
  const double length = clip->lengthSeconds() / std::max(0.01f, std::abs(pitch));
  return now - startedAt_ < length;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  ++oneShotsFired_;
  // When 32 are waiting the oldest gives way to the newest; oneShotsFired_ has counted it all the
  // same.
  if (oneShots_.size() >= kMaxQueuedOneShots) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back(OneShot{oneShot, volumeScale, ++g_serial});
}

std::vector<AudioSource::OneShot> AudioSource::takeOneShots() { return std::exchange(oneShots_, {}); }

float AudioListener::volume() {
  Runtime* runtime = Runtime::currentOrNull();
  return runtime ? runtime->masterVolume() : 1.0f;
}
void AudioListener::setVolume(float volume) { Runtime::current().setMasterVolume(volume); }

}  // namespace engine

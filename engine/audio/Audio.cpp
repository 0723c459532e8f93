#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::uint64_t g_serial = 0;
constexpr std::size_t kMaxQueuedOneShots = 32;  // a mixer that never drains must not grow without end
}  // namespace

double AudioClip::lengthSeconds() const {
  if (sampleRate <= 0 || channels <= 0) return 0;
  return static_cast<double>(samples.size()) / channels / sampleRate;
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
  const double now = runtime ? runtime->time().unscaledTime() : startedAt_;
  const double length = clip->lengthSeconds() / std::max(0.01f, std::abs(pitch));
  return now - startedAt_ < length;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  ++oneShotsFired_;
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

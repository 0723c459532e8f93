/*
 * Mixes the world's sounds into interleaved stereo floats. On the game's side, update takes a
 * snapshot of the audio sources and setVoices merges it into the playing state; on the device
 * thread, mix renders that state buffer by buffer. mutex_ guards sources_ and oneShots_, which
 * both sides touch. Sources are matched from one snapshot to the next by component address and
 * play serial, so a running sound keeps its position while its gain and pitch change. One-shots
 * are handed over once and then play to their end on their own.
 */
#include "desktop/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace desktop {

namespace {
constexpr std::size_t kMaxOneShots = 48;  // older ones give way when the road gets loud
constexpr float kMaxPitch = 4.0f;
constexpr float kMinPitch = 0.05f;
constexpr float kFullVolumeDistance = 2.0f;  // metres; nearer sounds are not louder
// A pitch that falls by more than this in one frame is a gear change, not the engine
// slowing down: the engine note dips to kShiftDuck and comes back over kShiftSeconds.
constexpr float kShiftPitchDrop = 0.93f;
constexpr float kShiftDuck = 0.45f;
constexpr double kShiftSeconds = 0.09;
}  // namespace

float AudioMixer::distanceGain(float distance, float maxDistance) {
  if (distance <= kFullVolumeDistance) return 1.0f;
  // Also catches a maxDistance of 2 or less, so the division below never meets a zero or negative
  // span.
  if (distance >= maxDistance) return 0.0f;
  // Squared so that it falls fast at first, as a sound does, and reaches nothing smoothly.
  const float t = (distance - kFullVolumeDistance) / (maxDistance - kFullVolumeDistance);
  // With maxDistance 50, a sound 26 metres away has t = 0.5 and a gain of 0.25.
  return (1.0f - t) * (1.0f - t);
}

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100), limiter_(sampleRate_) {}

void AudioMixer::update(const engine::World& world, float masterVolume) {
  std::unordered_map<std::uintptr_t, Voice> sources;
  std::vector<Voice> oneShots;
  const engine::GameObject* listener = world.find(kListenerName);
  const engine::vec3 ear = listener ? listener->transform().position() : engine::vec3{0};
  world.forEachLiveComponent([&](engine::Component& component) {
    auto* source = dynamic_cast<engine::AudioSource*>(&component);
    if (!source) return;
    // One-shots are taken every frame so that a silent or disabled source never
    // plays a pile of old ones later.
    std::vector<engine::AudioSource::OneShot> fired = source->takeOneShots();
    if (!source->isActiveAndEnabled()) return;
    const float master = source->ignoreListenerVolume ? 1.0f : masterVolume;
    // Without a listener there is nothing to measure from, so every source plays unplaced, at its
    // plain volume.
    const float placed = listener ? std::clamp(source->spatialBlend, 0.0f, 1.0f) : 0.0f;
    const float distance = placed > 0 ? glm::distance(source->transform().position(), ear) : 0.0f;
    // spatialBlend mixes between no distance effect and the full one: blend 0.5 with a distance
    // gain of 0.25 gives 0.625.
    const float gain = std::clamp(source->volume, 0.0f, 1.0f) * master *
                       (1.0f - placed + placed * distanceGain(distance, source->maxDistance));
    // The sign is dropped, so a negative pitch plays forwards, and the lower bound keeps a voice
    // from standing still.
    const float pitch = std::clamp(std::fabs(source->pitch), kMinPitch, kMaxPitch);
    for (const auto& shot : fired)
      oneShots.push_back(Voice{shot.clip, gain * std::max(0.0f, shot.volumeScale), pitch, false, shot.serial});
    if (source->clip && source->isPlaying())
      sources.emplace(reinterpret_cast<std::uintptr_t>(source),
                      Voice{source->clip, gain, pitch, source->loop, source->playSerial()});
  });
  setVoices(std::move(sources), std::move(oneShots));
}

void AudioMixer::setVoices(std::unordered_map<std::uintptr_t, Voice> sources, std::vector<Voice> oneShots) {
  // Clips first heard now are made here, before the lock: the device thread neither
  // makes one nor waits while one is made.
  for (const auto& [id, voice] : sources)
    if (voice.clip) voice.clip->samples();
  for (const Voice& voice : oneShots)
    if (voice.clip) voice.clip->samples();
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = sources_.begin(); it != sources_.end();) {
    // A source absent from the snapshot was stopped, disabled or removed, and goes silent at once.
    it = sources.count(it->first) ? std::next(it) : sources_.erase(it);
  }
  for (auto& [id, voice] : sources) {
    auto it = sources_.find(id);
    if (it != sources_.end() && it->second.voice.serial == voice.serial && it->second.voice.clip == voice.clip) {
      // A finished voice stays in the map as a marker; without it the same serial would look new
      // and the clip would start again.
      if (it->second.finished) continue;
      // Must come before the new pitch is stored, as it compares with the last one: from 1.0 a
      // fall to 0.9 ducks the note, a fall to 0.95 does not.
      if (voice.loop && voice.pitch < it->second.voice.pitch * kShiftPitchDrop) it->second.shiftDuck = kShiftDuck;
      it->second.voice.gain = voice.gain;
      it->second.voice.pitch = voice.pitch;
      it->second.voice.loop = voice.loop;
    } else {
      Playing playing{voice};
      // Starts at full gain; the glide is only for later changes and would blunt the attack of a
      // new sound.
      playing.currentGain = voice.gain;
      sources_[id] = playing;
    }
  }
  for (Voice& voice : oneShots) {
    if (!voice.clip || voice.clip->samples().empty()) continue;
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    Playing playing{voice};
    playing.currentGain = voice.gain;
    oneShots_.push_back(playing);
  }
}

// Plays outside the world's sources: no distance, master volume or pitch is applied, so the caller
// passes the final gain. A null or empty clip is ignored.
void AudioMixer::playOneShot(const engine::AudioClipPtr& clip, float gain) {
  if (!clip || clip->samples().empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
  Playing playing{Voice{clip, std::max(0.0f, gain), 1, false, 0}};
  playing.currentGain = playing.voice.gain;
  oneShots_.push_back(playing);
}

// Adds one voice to the buffer and returns false once a clip that does not loop has run out; what
// was rendered before the end stays in the buffer. Needs a voice with a clip, and mutex_ held by
// the caller.
bool AudioMixer::renderVoice(Playing& p, float* out, int frames, double rateRatio) {
  const engine::AudioClip& clip = *p.voice.clip;
  const std::vector<float>& samples = clip.samples();
  const int channels = std::max(1, clip.channels());
  const auto length = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  if (length == 0) return false;
  // Clip frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz device advances by
  // exactly 1.
  const double step = rateRatio * clip.sampleRate() * p.voice.pitch;
  // Gain glides over the buffer so that volume changes never click.
  const float gainStep = (p.voice.gain - p.currentGain) / static_cast<float>(std::max(1, frames));
  // Each output frame closes a fixed share of the gap to 1, so after 0.09 seconds a duck of 0.45
  // is back at about 0.8.
  const auto duckRecovery = static_cast<float>(1.0 - std::exp(-rateRatio / kShiftSeconds));
  for (int i = 0; i < frames; ++i) {
    if (p.position >= static_cast<double>(length)) {
      if (!p.voice.loop) return false;
      // The overshoot is kept, so that a loop does not drift or click at its seam.
      p.position = std::fmod(p.position, static_cast<double>(length));
    }
    const auto index = static_cast<std::int64_t>(p.position);
    const float frac = static_cast<float>(p.position - static_cast<double>(index));
    // The last frame blends into the first when looping and otherwise into itself, which keeps the
    // read inside the clip.
    const std::int64_t next = index + 1 < length ? index + 1 : (p.voice.loop ? 0 : index);
    float left, right;
    const float* a = &samples[static_cast<std::size_t>(index * channels)];
    const float* b = &samples[static_cast<std::size_t>(next * channels)];
    left = a[0] + (b[0] - a[0]) * frac;
    right = channels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
    p.currentGain += gainStep;
    p.shiftDuck += (1.0f - p.shiftDuck) * duckRecovery;
    const float gain = p.currentGain * p.shiftDuck;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    p.position += step;
  }
  // Sets the exact target, so that rounding in the many small steps does not build up.
  p.currentGain = p.voice.gain;
  return true;
}

void AudioMixer::mix(float* out, int frames) {
  // Voices add to the buffer, so it has to start out silent.
  std::fill(out, out + 2 * frames, 0.0f);
  const double rateRatio = 1.0 / sampleRate_;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, playing] : sources_) {
    if (!playing.finished && !renderVoice(playing, out, frames, rateRatio)) playing.finished = true;
  }
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [&](Playing& playing) { return !renderVoice(playing, out, frames, rateRatio); }),
                  oneShots_.end());
  // Runs after all voices are summed, since it is the sum that can grow too loud.
  limiter_.process(out, frames);
}

std::size_t AudioMixer::playingVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t count = oneShots_.size();
  for (const auto& [id, playing] : sources_) count += playing.finished ? 0 : 1;
  return count;
}

}  // namespace desktop

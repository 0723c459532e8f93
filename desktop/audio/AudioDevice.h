#pragma once

#include <SDL.h>

#include <memory>

#include "desktop/audio/AudioMixer.h"

namespace desktop {

// The sound card, fed by a mixer from SDL's audio thread. When there is no device the
// game runs silent: open() says so once in the log and returns nothing.
class AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> open();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  AudioMixer& mixer() { return mixer_; }

 private:
  explicit AudioDevice(int sampleRate) : mixer_(sampleRate) {}
  static void callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  AudioMixer mixer_;
};

}  // namespace desktop

#include "desktop/audio/AudioDevice.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/platform/Log.h"

namespace desktop {

namespace {
constexpr int kSampleRate = 44100;
}

std::unique_ptr<AudioDevice> AudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log::warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice(kSampleRate));
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &AudioDevice::callback;
  wanted.userdata = device.get();
  SDL_AudioSpec got{};
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device->device_ == 0) {
    engine::log::warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    // Not shut down here: that waits for SDL's device watcher, which sleeps a tenth of a
    // second at a time, and would hold the first frame back. It ends with the program.
    return nullptr;
  }
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  if (!device_) return;
#ifdef __EMSCRIPTEN__
  // SDL's browser driver closes the device but leaves its script node's handler on: a
  // block of sound the browser queued before would then be asked of the freed device
  // (and of this mixer) once the next device is open, in the page's next session.
  EM_ASM({
    var audio = Module['SDL2'] && Module['SDL2'].audio;
    if (audio && audio.scriptProcessorNode) audio.scriptProcessorNode.onaudioprocess = null;
  });
#endif
  SDL_CloseAudioDevice(device_);  // waits for the callback to finish
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace desktop

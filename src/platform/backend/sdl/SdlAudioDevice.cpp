#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

extern "C" void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                                const char* /*format*/, ...) {}

// ALSA writes its own errors to stderr: without a sound card that is nine
// lines before SDL reports the failure, which our one warning says already.
// SDL gives no way to ALSA's error handler, but the library it loads is the
// one loaded here by the same name, so the handler set here is the one ALSA
// uses. Unlike redirecting stderr around the open, this touches no other
// output and also covers messages from ALSA later, on the audio thread.
void SilenceAlsaErrors() {
  static const bool silenced = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return false;  // no ALSA, no noise
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set == nullptr) return false;
    set(&IgnoreAlsaError);
    // Kept open for good: unloading ALSA would forget the handler.
    return true;
  }();
  static_cast<void>(silenced);
}

// The devices open now, for SetAllPaused.
std::vector<SDL_AudioDeviceID>& OpenDevices() {
  static std::vector<SDL_AudioDeviceID> devices;
  return devices;
}
bool allPaused = false;

void Pull(void* user, Uint8* stream, int length) {
  auto* mixer = static_cast<AudioMixer*>(user);
  const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * AudioMixer::OutputChannels);
  // SDL hands a byte buffer laid out as the float format it was opened with.
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Start(AudioMixer& mixer, std::string& error) {
  if (_device != 0) return true;
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("could not start SDL audio: ") + SDL_GetError();
    Close();
    return false;
  }
  _audioStarted = true;
  _driver = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "";

  SDL_AudioSpec wanted{};
  wanted.freq = AudioMixer::Rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = AudioMixer::OutputChannels;
  wanted.samples = RequestedBufferFrames;
  wanted.callback = Pull;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the card wants, so the
  // callback always sees the mixer's format.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (_device == 0) {
    error = "could not open the audio device (driver \"" + _driver + "\"): " + SDL_GetError();
    Close();
    return false;
  }
  _mixer = &mixer;
  _bufferFrames = obtained.samples;
  Log::Info("Audio device: " + _driver + ", " + std::to_string(obtained.freq) + " Hz, " +
            std::to_string(obtained.channels) + " channels, " + std::to_string(obtained.samples) + " frames per block");
  OpenDevices().push_back(_device);
  SDL_PauseAudioDevice(_device, allPaused ? 1 : 0);
  return true;
}

void SdlAudioDevice::SetAllPaused(bool paused) {
  if (paused == allPaused) return;
  allPaused = paused;
  for (const SDL_AudioDeviceID device : OpenDevices()) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

bool SdlAudioDevice::AllPaused() { return allPaused; }

void SdlAudioDevice::Close() {
  // Closing waits for a running callback, so the mixer is free afterwards.
  if (_device != 0) {
    std::erase(OpenDevices(), _device);
    SDL_CloseAudioDevice(_device);
  }
  _device = 0;
  _mixer = nullptr;
  if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _audioStarted = false;
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace dots::platform

#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace dots::platform {

// The default sound card through SDL2, opened on its own (SDL's audio
// subsystem, apart from the window): 48 kHz float stereo, pulled from the
// mixer on SDL's audio thread in small blocks for low latency.
class SdlAudioDevice final : public AudioDevice {
 public:
  // 512 frames at 48 kHz: 10.7 ms per block.
  static constexpr int RequestedBufferFrames = 512;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Start(AudioMixer& mixer, std::string& error) override;
  // Holds every open device (and those opened later) still, or lets them
  // play on from where they stopped: sound waits while the game is out of
  // sight. The mixer's clock stands still meanwhile. Main thread only.
  static void SetAllPaused(bool paused);
  static bool AllPaused();
  int BufferFrames() const override { return _bufferFrames; }
  const std::string& DriverName() const { return _driver; }

 private:
  void Close();

  AudioMixer* _mixer = nullptr;
  std::uint32_t _device = 0;
  bool _audioStarted = false;
  int _bufferFrames = 0;
  std::string _driver;
};

}  // namespace dots::platform

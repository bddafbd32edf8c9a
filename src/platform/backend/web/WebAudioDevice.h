#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace dots::platform {

// The page's Web Audio context as the sound card: a script processor node
// pulls the mix in blocks of BufferFrames on the page's own thread, between
// frames (the browser build has no threads). The context is made suspended
// with the page, as browsers demand, and resumes at the first touch, click
// or key (Prepare); WebBackend hands the device to the audio system only
// once it runs, so until then the mix goes on offline from game time. Out of
// sight the context is suspended and the mixer's clock stands still.
class WebAudioDevice final : public AudioDevice {
 public:
  // 2048 frames at 48 kHz: 43 ms per block, the shortest that does not
  // stutter on a busy phone's main thread.
  static constexpr int RequestedBufferFrames = 2048;

  // Makes the page's context (suspended until a gesture); false, with
  // `error`, in a browser without Web Audio.
  static bool Prepare(std::string& error);
  // Whether the context is running: the first gesture has come.
  static bool Running();
  // Holds the context still (hidden page) or lets it run on.
  static void SetPaused(bool paused);

  WebAudioDevice() = default;
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  bool Start(AudioMixer& mixer, std::string& error) override;
  int BufferFrames() const override { return _bufferFrames; }

  // Called by the page's node: mixes `frames` into the interleaved block it reads.
  float* Pull(int frames);
  // What the device played so far, for the page's test mode.
  std::int64_t FramesPlayed() const { return _framesPlayed; }
  float Peak() const { return _peak; }
  int ContextRate() const { return _contextRate; }

 private:
  AudioMixer* _mixer = nullptr;
  int _bufferFrames = 0;
  int _contextRate = 0;
  std::vector<float> _block;
  std::int64_t _framesPlayed = 0;
  float _peak = 0;
};

}  // namespace dots::platform

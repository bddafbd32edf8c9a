#pragma once

#include <string>

namespace dots::platform {

class AudioMixer;

// A sound card (or anything else) that pulls the mix in real time on its own
// thread. One interface; each backend brings its own.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts pulling 48 kHz stereo float frames from `mixer`; false with
  // `error` set when there is no device to play on. Stopping is the
  // destructor's job: after it, the mixer is never called again.
  virtual bool Start(AudioMixer& mixer, std::string& error) = 0;
  // Frames the device asks for per call (0 before Start).
  virtual int BufferFrames() const = 0;
};

}  // namespace dots::platform

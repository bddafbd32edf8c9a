#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLogEntry.h"
#include "platform/audio/AudioMixer.h"

namespace dots::platform {

class Time;

// The engine's audio: the mixer, where its output goes, and the audio log.
//
// The clock is the mixer's: frames since the engine started, at 48 kHz.
// Without a device (headless runs, or no sound card) the engine mixes at the
// end of each frame exactly the frames its unscaled game time covers, so the
// clock is game time to the frame (and to the sample: rounding is carried).
// With a device, the device's thread mixes in real time and the clock is its
// frame count; the game then stamps its commands with the clock as it found
// it at its first audio call of the frame, so starts made in one frame keep
// their exact distances.
class AudioSystem {
 public:
  explicit AudioSystem(const Time& time);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();

  AudioMixer& Mixer() { return _mixer; }

  // Plays through `device` from now on. When it cannot start, one warning
  // for the whole run says why, and the mix goes on silently from game time.
  bool UseDevice(std::unique_ptr<AudioDevice> device);
  bool HasDevice() const { return _device != nullptr; }
  // Stops the device; the clock then goes on from game time, without a jump.
  void CloseDevice();
  // Frames per device call, 0 without a device.
  int DeviceBufferFrames() const { return _device != nullptr ? _device->BufferFrames() : 0; }

  // The clock frame that commands sent now apply at.
  std::int64_t Now();
  // Stamps `command` with Now() and queues it for the mixer.
  void Send(AudioMixer::Command command);

  // End of an engine frame: mixes offline up to the frame's time (without a
  // device), then collects the mixer's log events and released memory.
  void EndFrame();

  // Starts and stops so far, in clock order.
  const std::vector<AudioLogEntry>& AudioLog();
  void ClearAudioLog() { _log.clear(); }
  // Also writes each log line to `path` as "milliseconds<TAB>clip<TAB>event";
  // false, with a warning, when the file cannot be written.
  bool SetLogFile(const std::string& path);

  // Keeps up to `maxFrames` of the offline mix from now on (interleaved
  // stereo), for tests; 0 stops keeping it.
  void CaptureOutput(std::size_t maxFrames);
  const std::vector<float>& CapturedOutput() const { return _captured; }
  // The clock frame of CapturedOutput()[0].
  std::int64_t CaptureStartFrame() const { return _captureStart; }

  // Bounds on what a long run keeps in memory.
  static constexpr std::size_t MaxLogEntries = 100000;

 private:
  std::int64_t GameFrame() const;
  void MixOffline(std::int64_t until);
  void CollectEvents();

  const Time& _time;
  AudioMixer _mixer;
  std::unique_ptr<AudioDevice> _device;
  bool _deviceWarned = false;
  std::optional<std::int64_t> _frameNow;
  std::int64_t _offlineOffset = 0;  // clock minus game time's frame, after a device

  std::vector<float> _scratch;
  std::vector<float> _captured;
  std::size_t _captureLimit = 0;
  std::int64_t _captureStart = 0;

  std::vector<AudioMixer::Event> _events;
  std::vector<AudioLogEntry> _log;
  bool _logFull = false;
  std::ofstream _logFile;
};

}  // namespace dots::platform

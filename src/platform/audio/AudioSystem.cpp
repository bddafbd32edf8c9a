/*
 * Carries game audio commands to the mixer and its start and stop events back into a log, with the
 * mixing done either by a device's thread or here, once per frame. Send stamps a command with Now
 * and queues it; without a device, EndFrame then mixes up to Now, and in both cases it collects
 * events and has the mixer release what it retired. While a device runs, _frameNow caches the
 * clock for the frame, so ending the frame or switching the output resets it. After a device
 * closes, _offlineOffset ties game time to the mixer's clock.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/core/ServiceSlot.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

constexpr std::size_t ScratchFrames = 1024;

std::string FormatLine(const AudioLogEntry& entry) {
  char milliseconds[32];
  std::snprintf(milliseconds, sizeof milliseconds, "%.3f", entry.TimeMs);
  return std::string(milliseconds) + "\t" + entry.Clip + "\t" + std::string(AudioLogEventName(entry.Event)) + "\n";
}

}  // namespace

AudioSystem::AudioSystem(const Time& time) : _time(time) {}

AudioSystem::~AudioSystem() {
  // The device's thread stops first; what is still queued (the stops of the
  // sources that went with the scene) then applies here, for the log.
  _device.reset();
  _mixer.ApplyQueued();
  CollectEvents();
  _mixer.ReleaseRetired();
}

AudioSystem& AudioSystem::Current() {
  AudioSystem* system = ServiceSlot<AudioSystem>::Get();
  if (system == nullptr) throw std::logic_error("no Engine is running");
  return *system;
}

bool AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
  if (device == nullptr) return false;
  // The old device goes before the new one starts, so two never pull from the one mixer. If the
  // start then fails, the old device is not brought back and mixing goes on offline.
  CloseDevice();
  std::string error;
  if (!device->Start(_mixer, error)) {
    if (!_deviceWarned) {
      _deviceWarned = true;
      Log::Warning("No sound: " + error + "; the game goes on silently");
    }
    return false;
  }
  _device = std::move(device);
  _frameNow.reset();
  return true;
}

void AudioSystem::CloseDevice() {
  if (_device == nullptr) return;
  _device.reset();
  _mixer.ApplyQueued();
  // Taken once the device is gone and the clock stands still. With the clock at 96000 and game
  // time at frame 95000 the offset is 1000, so game frame 95800 later maps to 96800.
  _offlineOffset = _mixer.Clock() - GameFrame();
  _frameNow.reset();
  CollectEvents();
}

std::int64_t AudioSystem::GameFrame() const {
  // Rounds the total time, not each frame's share, so errors do not add up: at 144 fps the first
  // three frames end at 333, 667 and 1000.
  return static_cast<std::int64_t>(std::llround(_time.UnscaledTimeSinceStart() * AudioMixer::Rate));
}

std::int64_t AudioSystem::Now() {
  if (_device != nullptr) {
    if (!_frameNow) _frameNow = _mixer.Clock();
    return *_frameNow;
  }
  // The mixer's clock is the floor, so a stamp never lies before audio that is already mixed.
  return std::max(GameFrame() + _offlineOffset, _mixer.Clock());
}

void AudioSystem::Send(AudioMixer::Command command) {
  command.Stamp = Now();
  _mixer.Submit(std::move(command));
}

void AudioSystem::EndFrame() {
  if (_device == nullptr) MixOffline(Now());
  _frameNow.reset();
  CollectEvents();
  _mixer.ReleaseRetired();
}

void AudioSystem::MixOffline(std::int64_t until) {
  _scratch.resize(ScratchFrames * AudioMixer::OutputChannels);
  std::int64_t remaining = until - _mixer.Clock();
  // Even with no time passed, commands stamped now apply, so the log is current.
  if (remaining <= 0) _mixer.Mix(_scratch.data(), 0);
  while (remaining > 0) {
    // Works in blocks that fit _scratch: 2500 frames go as 1024, 1024 and 452.
    const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(remaining, ScratchFrames));
    _mixer.Mix(_scratch.data(), frames);
    remaining -= static_cast<std::int64_t>(frames);
    const std::size_t kept = _captured.size() / AudioMixer::OutputChannels;
    if (kept < _captureLimit) {
      // Cuts the last block to fit the limit: with 4000 of 4096 frames kept, a block of 1024 adds
      // only 96. The limit counts frames, while _captured holds one float per channel.
      const std::size_t take = std::min(frames, _captureLimit - kept) * AudioMixer::OutputChannels;
      _captured.insert(_captured.end(), _scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(take));
    }
  }
}

void AudioSystem::CaptureOutput(std::size_t maxFrames) {
  _captured.clear();
  _captured.shrink_to_fit();
  _captureLimit = maxFrames;
  _captureStart = _mixer.Clock();
}

const std::vector<AudioLogEntry>& AudioSystem::AudioLog() {
  CollectEvents();
  return _log;
}

bool AudioSystem::SetLogFile(const std::string& path) {
  // Pending events are collected while the previous file is still open, so they reach it as well
  // as the new one, which gets all of _log below.
  CollectEvents();
  _logFile.close();
  _logFile.clear();
  _logFile.open(path, std::ios::out | std::ios::trunc);
  if (!_logFile) {
    Log::Warning("Could not write the audio log to \"" + path + "\"");
    return false;
  }
  // Lines from before the file was named go first.
  for (const auto& entry : _log) _logFile << FormatLine(entry);
  _logFile.flush();
  return true;
}

void AudioSystem::CollectEvents() {
  _mixer.TakeEvents(_events);
  if (_events.empty()) return;
  for (const auto& event : _events) {
    AudioLogEntry entry;
    entry.Sample = event.Frame;
    entry.TimeMs = static_cast<double>(event.Frame) * 1000.0 / AudioMixer::Rate;
    entry.Clip = event.Source != nullptr ? event.Source->Label : std::string();
    entry.Event = event.Kind;
    // Written before the entry is moved into _log, since the move may leave its clip name empty.
    if (_logFile.is_open()) _logFile << FormatLine(entry);
    if (_log.size() < MaxLogEntries) {
      _log.push_back(std::move(entry));
    } else if (!_logFull) {
      _logFull = true;
      Log::Warning("The audio log keeps its first " + std::to_string(MaxLogEntries) +
                   " lines in memory; later ones go only to its file");
    }
  }
  if (_logFile.is_open()) _logFile.flush();
  _events.clear();
}

}  // namespace dots::platform

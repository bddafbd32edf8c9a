#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioLogEntry.h"

namespace dots::platform {

// Mixes every playing voice into 48 kHz stereo float, starting and stopping
// each one at an exact frame of its clock (the frames mixed so far).
//
// Two sides. The game side (the engine thread) queues commands stamped with
// the clock frame they apply at, reads each voice's published status, and
// collects log events and released memory. The mixing side (the audio
// device's thread, or the engine thread when mixing offline) applies the
// commands and mixes. They share only the lock-protected queues and atomics.
class AudioMixer {
 public:
  static constexpr int Rate = 48000;
  static constexpr int OutputChannels = 2;

  // What a voice plays: a clip's shared samples and the name the log uses.
  struct Clip {
    std::shared_ptr<const std::vector<float>> Samples;
    int Channels = 1;  // 1 or 2
    std::string Label;
    std::size_t FrameCount() const {
      return Samples != nullptr && Channels > 0 ? Samples->size() / static_cast<std::size_t>(Channels) : 0;
    }
  };

  enum class VoiceState : std::uint8_t { Stopped, Pending, Playing };

  struct VoiceStatus {
    VoiceState State = VoiceState::Stopped;
    std::uint32_t Sequence = 0;  // of the last command applied, modulo SequenceModulus
    std::uint64_t Position = 0;  // frame within the clip
  };
  static constexpr std::uint32_t SequenceModulus = 1u << 22;

  // One thing that plays (an audio source's). The game side creates it; the
  // mixer shares it while it plays. Only the status crosses threads.
  class Voice {
   public:
    VoiceStatus Status() const;

   private:
    friend class AudioMixer;
    void Publish();

    std::atomic<std::uint64_t> _status{0};
    // Mixing side only.
    std::shared_ptr<const Clip> _clip;
    VoiceState _state = VoiceState::Stopped;
    std::int64_t _startFrame = 0;
    std::uint64_t _cursor = 0;
    std::uint32_t _sequence = 0;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _listed = false;
  };

  enum class CommandType {
    Play,       // (re)start `PlayClip` from `Frames` at `StartFrame` (at once when that has passed)
    Stop,       // stop, or call off a pending start
    Seek,       // move to frame `Frames` of the clip
    SetVolume,  // `Volume`
    SetMute,    // `Mute`
    SetLoop,    // `Loop`
  };

  struct Command {
    CommandType Type = CommandType::Stop;
    std::shared_ptr<Voice> Target;
    std::uint32_t Sequence = 0;
    std::int64_t Stamp = 0;  // the clock frame it applies at; stamps never go back
    std::shared_ptr<const Clip> PlayClip;
    std::int64_t StartFrame = 0;
    std::uint64_t Frames = 0;
    float Volume = 1;
    bool Mute = false;
    bool Loop = false;
  };

  struct Event {
    std::int64_t Frame = 0;
    AudioLogEvent Kind = AudioLogEvent::Start;
    std::shared_ptr<const Clip> Source;
  };

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // --- game side ---
  void Submit(Command command);
  // Frames mixed so far.
  std::int64_t Clock() const { return _clock.load(std::memory_order_acquire); }
  // Appends the events since the last call, in clock order.
  void TakeEvents(std::vector<Event>& into);
  // Frees here what the mixing side let go of, so the audio thread never frees.
  void ReleaseRetired();

  // --- mixing side: one thread at a time ---
  // Fills `out` with the next `frames` stereo frames, applying the commands
  // due on the way. The sum is limited to [-1, 1]: a mix that stays within
  // full scale passes unchanged; a louder overlap is turned down, both sides
  // alike, and slowly back up, instead of having its peaks cut off.
  void Mix(float* out, std::size_t frames);
  // Applies every queued command at the current clock without mixing, for
  // when no device calls Mix any more.
  void ApplyQueued();

 private:
  void TakeIncoming();
  void ApplyDue(std::int64_t frame);
  void Apply(Command& command, std::int64_t frame);
  void Begin(Voice& voice, std::int64_t frame);
  void Finish(Voice& voice, std::int64_t frame, AudioLogEvent kind);
  void List(const std::shared_ptr<Voice>& voice);
  void MixVoice(Voice& voice, float* out, std::size_t from, std::size_t to);
  void Emit(const Voice& voice, std::int64_t frame, AudioLogEvent kind);
  void Limit(float* out, std::size_t frames);
  void PublishAndPrune();
  void HandOver();

  std::atomic<std::int64_t> _clock{0};

  // Shared under the lock.
  std::mutex _lock;
  std::vector<Command> _incoming;
  std::vector<Event> _events;
  std::vector<std::shared_ptr<const void>> _retired;

  // Mixing side only.
  std::int64_t _position = 0;
  std::vector<Command> _queue;
  std::size_t _queueHead = 0;
  std::vector<std::shared_ptr<Voice>> _active;
  std::vector<Event> _localEvents;
  std::vector<std::shared_ptr<const void>> _localRetired;
  float _limiterGain = 1;  // 1 until a sum passes full scale
};

}  // namespace dots::platform

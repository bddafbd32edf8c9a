#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace dots::platform {

class AudioClip;
class AudioSystem;

// Plays one clip through the engine's mixer. Commands take effect at the
// mixer frame of the call (AudioSystem::Now), a delayed start exactly
// `delay * 48000` frames later. The state it reports is the mixer's, as
// published after its last block, or what the last command made it while
// the mixer has not applied that command yet.
//
// A source with no clip (or a released one) plays nothing: Play is harmless
// and IsPlaying stays false. Disabling or destroying the source stops it.
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // Null once the clip has been released.
  std::shared_ptr<AudioClip> Clip() const;
  // A different clip stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float Volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to 0..1
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  bool Mute() const { return _mute; }
  // Silences without stopping: time goes on.
  void SetMute(bool mute);
  // Plays when the source first becomes live (at its Start, so that fields
  // set right after AddComponent count) and again whenever it is re-enabled.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  // Kept for the game to read; the mixer plays everything two-dimensional.
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);

  // Starts from the beginning (or from a time set while stopped); a playing
  // or pending source restarts.
  void Play();
  // Starts `delaySeconds` after now, at the exact mixer frame.
  void PlayDelayed(double delaySeconds);
  // Stops, and calls off a pending delayed start.
  void Stop();
  // True from Play or PlayDelayed (also while the delayed start is pending)
  // until the clip ends or the source is stopped.
  bool IsPlaying() const;

  // Position in the clip, seconds. Setting it while playing jumps there;
  // while stopped, it is where the next start begins. SetTime(0) rewinds.
  float Time() const;
  void SetTime(float seconds);
  std::int64_t TimeSamples() const;
  void SetTimeSamples(std::int64_t frames);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  AudioMixer::VoiceStatus Status() const;
  void Schedule(std::int64_t delayFrames);
  void Send(AudioMixer::Command command, AudioMixer::VoiceState expected, std::uint64_t position);
  std::uint64_t ClampToClip(std::int64_t frames) const;

  AudioSystem* _system = nullptr;
  std::shared_ptr<AudioMixer::Voice> _voice;
  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  float _spatialBlend = 0;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  bool _hasStarted = false;

  // What the last command made of the voice, until the mixer publishes it.
  std::uint32_t _sequence = 0;
  AudioMixer::VoiceState _expectedState = AudioMixer::VoiceState::Stopped;
  std::uint64_t _expectedPosition = 0;
  std::uint64_t _startOffset = 0;  // frames; where the next start begins
};

}  // namespace dots::platform

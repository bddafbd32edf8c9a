/*
 * Drives one mixer voice by sending it numbered commands, never touching its playback state
 * directly. Setters store their value and send a command only while the voice is pending or
 * playing, since the next Play carries the stored values anyway. Each command also records the
 * state it should lead to, and Status() answers with that prediction until the mixer publishes the
 * same sequence number. A position set while stopped waits in `_startOffset` for the next start.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ServiceSlot.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

using VoiceState = AudioMixer::VoiceState;

// Longer delays or offsets than a day are nonsense; the bound keeps the
// frame arithmetic far from overflowing.
constexpr double MaxSeconds = 86400;

// Rounds to the nearest frame, so 0.5 s gives 24000. Infinity gives 0 like NaN and negatives, not
// the one-day bound.
std::int64_t SecondsToFrames(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<std::int64_t>(std::llround(std::min(seconds, MaxSeconds) * AudioMixer::Rate));
}

}  // namespace

AudioSource::AudioSource() : _voice(std::make_shared<AudioMixer::Voice>()) {
  _system = ServiceSlot<AudioSystem>::Get();
}

// The Stop command holds its own reference to the voice, so the mixer can still finish it after
// this source is gone.
AudioSource::~AudioSource() {
  if (_system != nullptr && Status().State != VoiceState::Stopped) Stop();
}

std::shared_ptr<AudioClip> AudioSource::Clip() const { return _clip != nullptr && _clip->IsAlive() ? _clip : nullptr; }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  // Stopping also clears `_startOffset`, which was clamped to the old clip's length.
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  // Compared after clamping, so going from 1 to 1.5 sends nothing.
  if (volume == _volume) return;
  _volume = volume;
  const auto status = Status();
  if (status.State == VoiceState::Stopped) return;
  AudioMixer::Command command;
  command.Type = AudioMixer::CommandType::SetVolume;
  command.Volume = volume;
  Send(std::move(command), status.State, status.Position);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == _loop) return;
  _loop = loop;
  const auto status = Status();
  if (status.State == VoiceState::Stopped) return;
  AudioMixer::Command command;
  command.Type = AudioMixer::CommandType::SetLoop;
  command.Loop = loop;
  Send(std::move(command), status.State, status.Position);
}

void AudioSource::SetMute(bool mute) {
  if (mute == _mute) return;
  _mute = mute;
  const auto status = Status();
  if (status.State == VoiceState::Stopped) return;
  AudioMixer::Command command;
  command.Type = AudioMixer::CommandType::SetMute;
  command.Mute = mute;
  Send(std::move(command), status.State, status.Position);
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::Play() { Schedule(0); }

void AudioSource::PlayDelayed(double delaySeconds) { Schedule(SecondsToFrames(delaySeconds)); }

void AudioSource::Schedule(std::int64_t delayFrames) {
  if (_system == nullptr) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Cannot play the disabled audio source on \"" + Owner().Name() + "\"");
    return;
  }
  const std::shared_ptr<AudioClip> clip = Clip();
  // A missing or released clip still ends whatever an earlier Play left sounding.
  if (clip == nullptr) {
    Stop();
    return;
  }
  auto playing = std::make_shared<AudioMixer::Clip>();
  playing->Samples = clip->SharedSamples();
  playing->Channels = clip->Channels();
  playing->Label = clip->Label();

  AudioMixer::Command command;
  command.Type = AudioMixer::CommandType::Play;
  command.PlayClip = std::move(playing);
  // With the clock at 1000, a delay of 0.25 s starts at frame 13000.
  command.StartFrame = _system->Now() + delayFrames;
  command.Frames = ClampToClip(static_cast<std::int64_t>(_startOffset));
  command.Volume = _volume;
  command.Mute = _mute;
  command.Loop = _loop;
  const std::uint64_t position = command.Frames;
  // The offset serves one start only; a second Play begins at frame 0.
  _startOffset = 0;
  Send(std::move(command), delayFrames > 0 ? VoiceState::Pending : VoiceState::Playing, position);
}

void AudioSource::Stop() {
  // Cleared even when nothing plays, so Stop discards a time set beforehand.
  _startOffset = 0;
  if (_system == nullptr || Status().State == VoiceState::Stopped) return;
  AudioMixer::Command command;
  command.Type = AudioMixer::CommandType::Stop;
  Send(std::move(command), VoiceState::Stopped, 0);
}

bool AudioSource::IsPlaying() const { return Status().State != VoiceState::Stopped; }

float AudioSource::Time() const { return static_cast<float>(TimeSamples()) / AudioMixer::Rate; }

void AudioSource::SetTime(float seconds) { SetTimeSamples(SecondsToFrames(seconds)); }

std::int64_t AudioSource::TimeSamples() const {
  const auto status = Status();
  // A finished voice publishes position 0, so while stopped the offset is what tells where the
  // next start begins.
  const std::uint64_t frames = status.State == VoiceState::Stopped ? _startOffset : status.Position;
  return static_cast<std::int64_t>(frames);
}

void AudioSource::SetTimeSamples(std::int64_t frames) {
  const std::uint64_t position = ClampToClip(frames);
  const auto status = Status();
  if (status.State == VoiceState::Stopped || _system == nullptr) {
    _startOffset = position;
    return;
  }
  AudioMixer::Command command;
  command.Type = AudioMixer::CommandType::Seek;
  command.Frames = position;
  Send(std::move(command), status.State, position);
}

void AudioSource::OnEnable() {
  // Before Start has run this does nothing, otherwise a newly enabled source would start its clip
  // twice.
  if (_playOnAwake && _hasStarted) Play();
}

void AudioSource::Start() {
  _hasStarted = true;
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioMixer::VoiceStatus AudioSource::Status() const {
  const AudioMixer::VoiceStatus published = _voice->Status();
  // Both sides begin at sequence 0, so a fresh voice agrees at once. A mismatch means the mixer
  // has yet to publish the latest command, and its state would be out of date.
  if (published.Sequence == _sequence) return published;
  AudioMixer::VoiceStatus expected;
  expected.State = _expectedState;
  expected.Sequence = _sequence;
  expected.Position = _expectedPosition;
  return expected;
}

// Uses `_system` unchecked: without a system no command is ever sent, so the voice stays stopped
// and callers return before reaching this.
void AudioSource::Send(AudioMixer::Command command, AudioMixer::VoiceState expected, std::uint64_t position) {
  // Wraps from 4194303 to 0, matching the 22 bits the voice publishes; a wider count would stop
  // comparing equal.
  _sequence = (_sequence + 1) % AudioMixer::SequenceModulus;
  _expectedState = expected;
  _expectedPosition = position;
  command.Target = _voice;
  command.Sequence = _sequence;
  _system->Send(std::move(command));
}

// The clip's length itself is allowed: in a 100-frame clip 150 becomes 100, which ends at once or,
// when looping, wraps to 0. Negatives are caught before the unsigned cast would make them huge.
std::uint64_t AudioSource::ClampToClip(std::int64_t frames) const {
  if (frames <= 0) return 0;
  const std::shared_ptr<AudioClip> clip = Clip();
  const std::uint64_t length = clip != nullptr ? clip->FrameCount() : 0;
  return std::min(static_cast<std::uint64_t>(frames), length);
}

}  // namespace dots::platform

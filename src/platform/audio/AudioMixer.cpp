#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace dots::platform {

namespace {

// Status word: position (40 bits), sequence (22 bits), state (2 bits).
constexpr int SequenceShift = 40;
constexpr int StateShift = 62;
constexpr std::uint64_t PositionMask = (std::uint64_t{1} << SequenceShift) - 1;
constexpr std::size_t ReservedEvents = 256;
constexpr std::size_t ReservedCommands = 256;
// How fast the limiter gives back gain once the mix is quieter again: slow
// enough that its steps stay below a voice's period, fast enough that a
// caption after an overlap is soon at its own level (6 dB in 0.3 s).
constexpr float LimiterReleaseDbPerSecond = 20;
const float LimiterReleaseStep =
    std::pow(10.0f, LimiterReleaseDbPerSecond / 20.0f / static_cast<float>(AudioMixer::Rate));

// A NaN or an infinity is a broken sample, not a loud one: it plays as silence.
float Finite(float sample) { return std::fabs(sample) <= std::numeric_limits<float>::max() ? sample : 0.0f; }

}  // namespace

AudioMixer::VoiceStatus AudioMixer::Voice::Status() const {
  const std::uint64_t word = _status.load(std::memory_order_acquire);
  VoiceStatus status;
  status.Position = word & PositionMask;
  status.Sequence = static_cast<std::uint32_t>((word >> SequenceShift) & (SequenceModulus - 1));
  status.State = static_cast<VoiceState>(word >> StateShift);
  return status;
}

void AudioMixer::Voice::Publish() {
  const std::uint64_t word = std::min<std::uint64_t>(_cursor, PositionMask) |
                             (static_cast<std::uint64_t>(_sequence % SequenceModulus) << SequenceShift) |
                             (static_cast<std::uint64_t>(_state) << StateShift);
  _status.store(word, std::memory_order_release);
}

AudioMixer::AudioMixer() {
  // Room up front, so the audio thread seldom allocates.
  _incoming.reserve(ReservedCommands);
  _queue.reserve(ReservedCommands);
  _events.reserve(ReservedEvents);
  _localEvents.reserve(ReservedEvents);
  _retired.reserve(ReservedCommands);
  _localRetired.reserve(ReservedCommands);
  _active.reserve(ReservedCommands);
}

void AudioMixer::Submit(Command command) {
  std::lock_guard guard(_lock);
  _incoming.push_back(std::move(command));
}

void AudioMixer::TakeEvents(std::vector<Event>& into) {
  std::vector<Event> taken;
  {
    std::lock_guard guard(_lock);
    taken.swap(_events);
    _events.reserve(ReservedEvents);
  }
  // Within one mixed block, voices report in mixing order.
  std::stable_sort(taken.begin(), taken.end(), [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
  into.insert(into.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
}

void AudioMixer::ReleaseRetired() {
  std::vector<std::shared_ptr<const void>> retired;
  {
    std::lock_guard guard(_lock);
    if (_retired.empty()) return;
    retired.swap(_retired);
    _retired.reserve(ReservedCommands);
  }
}

void AudioMixer::TakeIncoming() {
  std::lock_guard guard(_lock);
  if (_incoming.empty()) return;
  if (_queueHead == _queue.size()) {
    // Applied commands hold nothing any more, so clearing frees nothing here.
    _queue.clear();
    _queueHead = 0;
    _queue.swap(_incoming);
  } else {
    for (auto& command : _incoming) _queue.push_back(std::move(command));
    _incoming.clear();
  }
}

void AudioMixer::ApplyDue(std::int64_t frame) {
  while (_queueHead < _queue.size() && _queue[_queueHead].Stamp <= frame) {
    Apply(_queue[_queueHead], frame);
    ++_queueHead;
  }
}

void AudioMixer::Apply(Command& command, std::int64_t frame) {
  if (command.Target == nullptr) return;
  Voice& voice = *command.Target;
  voice._sequence = command.Sequence % SequenceModulus;
  switch (command.Type) {
    case CommandType::Play: {
      if (voice._state == VoiceState::Playing) Finish(voice, frame, AudioLogEvent::Stop);
      if (voice._state == VoiceState::Pending) Finish(voice, frame, AudioLogEvent::Cancel);
      if (command.PlayClip == nullptr) break;
      voice._clip = std::move(command.PlayClip);
      voice._volume = command.Volume;
      voice._mute = command.Mute;
      voice._loop = command.Loop;
      voice._cursor = std::min<std::uint64_t>(command.Frames, voice._clip->FrameCount());
      voice._state = VoiceState::Pending;
      voice._startFrame = std::max(command.StartFrame, frame);
      List(command.Target);
      if (voice._startFrame <= frame) Begin(voice, frame);
      break;
    }
    case CommandType::Stop:
      if (voice._state == VoiceState::Playing) Finish(voice, frame, AudioLogEvent::Stop);
      if (voice._state == VoiceState::Pending) Finish(voice, frame, AudioLogEvent::Cancel);
      break;
    case CommandType::Seek:
      if (voice._clip != nullptr) voice._cursor = std::min<std::uint64_t>(command.Frames, voice._clip->FrameCount());
      break;
    case CommandType::SetVolume:
      voice._volume = command.Volume;
      break;
    case CommandType::SetMute:
      voice._mute = command.Mute;
      break;
    case CommandType::SetLoop:
      voice._loop = command.Loop;
      break;
  }
  voice.Publish();
  _localRetired.push_back(std::move(command.Target));
}

void AudioMixer::Begin(Voice& voice, std::int64_t frame) {
  voice._state = VoiceState::Playing;
  Emit(voice, frame, AudioLogEvent::Start);
  const std::size_t frames = voice._clip->FrameCount();
  if (voice._cursor < frames) return;
  if (voice._loop && frames > 0) {
    voice._cursor = 0;
  } else {
    Finish(voice, frame, AudioLogEvent::End);
  }
}

void AudioMixer::Finish(Voice& voice, std::int64_t frame, AudioLogEvent kind) {
  Emit(voice, frame, kind);
  voice._state = VoiceState::Stopped;
  voice._cursor = 0;
  if (voice._clip != nullptr) _localRetired.push_back(std::move(voice._clip));
  voice._clip.reset();
}

void AudioMixer::Emit(const Voice& voice, std::int64_t frame, AudioLogEvent kind) {
  _localEvents.push_back(Event{frame, kind, voice._clip});
}

void AudioMixer::List(const std::shared_ptr<Voice>& voice) {
  if (voice->_listed) return;
  voice->_listed = true;
  _active.push_back(voice);
}

void AudioMixer::MixVoice(Voice& voice, float* out, std::size_t from, std::size_t to) {
  if (voice._state == VoiceState::Stopped) return;
  std::size_t pos = from;
  if (voice._state == VoiceState::Pending) {
    const std::int64_t start = voice._startFrame - _position;
    if (start >= static_cast<std::int64_t>(to)) return;
    if (start > static_cast<std::int64_t>(pos)) pos = static_cast<std::size_t>(start);
    Begin(voice, _position + static_cast<std::int64_t>(pos));
    if (voice._state != VoiceState::Playing) return;
  }
  const Clip& clip = *voice._clip;
  const std::size_t frames = clip.FrameCount();
  const float* samples = clip.Samples->data();
  const float gain = voice._mute ? 0.0f : voice._volume;
  while (true) {
    if (voice._cursor >= frames) {
      if (!voice._loop || frames == 0) {
        Finish(voice, _position + static_cast<std::int64_t>(pos), AudioLogEvent::End);
        return;
      }
      voice._cursor = 0;
    }
    if (pos >= to) return;
    const auto cursor = static_cast<std::size_t>(voice._cursor);
    const std::size_t count = std::min(to - pos, frames - cursor);
    if (gain != 0.0f) {
      float* target = out + pos * OutputChannels;
      if (clip.Channels == 1) {
        // Mono plays at full level on both sides, as a centred sound does.
        const float* source = samples + cursor;
        for (std::size_t i = 0; i < count; ++i) {
          const float sample = source[i] * gain;
          target[2 * i] += sample;
          target[2 * i + 1] += sample;
        }
      } else {
        const float* source = samples + cursor * 2;
        for (std::size_t i = 0; i < count * 2; ++i) target[i] += source[i] * gain;
      }
    }
    voice._cursor += count;
    pos += count;
  }
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  TakeIncoming();
  std::fill(out, out + frames * OutputChannels, 0.0f);
  ApplyDue(_position);
  std::size_t done = 0;
  while (done < frames) {
    // Commands stamped inside the block split it, so each applies at its frame.
    std::size_t end = frames;
    if (_queueHead < _queue.size()) {
      const std::int64_t next = _queue[_queueHead].Stamp - _position;
      if (next < static_cast<std::int64_t>(frames)) end = static_cast<std::size_t>(next);
    }
    for (std::size_t i = 0; i < _active.size(); ++i) MixVoice(*_active[i], out, done, end);
    done = end;
    ApplyDue(_position + static_cast<std::int64_t>(done));
  }
  _position += static_cast<std::int64_t>(frames);
  // A start due exactly at the block's end shows now, not a block later.
  for (const auto& voice : _active) {
    if (voice->_state == VoiceState::Pending && voice->_startFrame <= _position) Begin(*voice, voice->_startFrame);
  }
  Limit(out, frames);
  PublishAndPrune();
  HandOver();
  _clock.store(_position, std::memory_order_release);
}

// A peak limiter without look-ahead, so every sound keeps its exact frame:
// the float sum has room above full scale, and where it goes past, the gain
// drops at once to bring that frame to full scale, then recovers slowly. A
// sum within full scale leaves the gain at 1 and passes bit for bit.
void AudioMixer::Limit(float* out, std::size_t frames) {
  const std::size_t count = frames * OutputChannels;
  if (_limiterGain == 1.0f) {
    std::size_t outside = 0;  // NaNs count too
    for (std::size_t i = 0; i < count; ++i) outside += !(std::fabs(out[i]) <= 1.0f);
    if (outside == 0) return;
  }
  for (std::size_t i = 0; i < count; i += OutputChannels) {
    const float left = Finite(out[i]);
    const float right = Finite(out[i + 1]);
    const float peak = std::fmax(std::fabs(left), std::fabs(right));
    _limiterGain = std::fmin(1.0f, _limiterGain * LimiterReleaseStep);
    if (peak * _limiterGain > 1.0f) _limiterGain = 1.0f / peak;
    // The clamp only catches the rounding of 1 / peak.
    out[i] = std::clamp(left * _limiterGain, -1.0f, 1.0f);
    out[i + 1] = std::clamp(right * _limiterGain, -1.0f, 1.0f);
  }
}

void AudioMixer::ApplyQueued() {
  TakeIncoming();
  while (_queueHead < _queue.size()) {
    Apply(_queue[_queueHead], _position);
    ++_queueHead;
  }
  PublishAndPrune();
  HandOver();
}

void AudioMixer::PublishAndPrune() {
  for (std::size_t i = 0; i < _active.size();) {
    Voice& voice = *_active[i];
    voice.Publish();
    if (voice._state != VoiceState::Stopped) {
      ++i;
      continue;
    }
    voice._listed = false;
    _localRetired.push_back(std::move(_active[i]));
    _active[i] = std::move(_active.back());
    _active.pop_back();
  }
}

// Gives the game side what this block produced, in one short lock.
void AudioMixer::HandOver() {
  if (_localEvents.empty() && _localRetired.empty()) return;
  std::lock_guard guard(_lock);
  for (auto& event : _localEvents) _events.push_back(std::move(event));
  for (auto& retired : _localRetired) _retired.push_back(std::move(retired));
  _localEvents.clear();
  _localRetired.clear();
}

}  // namespace dots::platform

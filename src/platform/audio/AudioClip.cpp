/*
 * Turns encoded bytes or raw floats into immutable sample buffers that a clip and the mixer can
 * hold jointly through a shared pointer. Both factories finish in the private constructor, so a
 * buffer is complete before other code sees it. Releasing a clip swaps its pointer for an empty
 * buffer rather than clearing the vector, which another thread may still be reading.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/audio/PcmData.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/WavDecoder.h"

namespace dots::platform {

namespace {

// One empty buffer serves every released clip, so `_samples` stays non-null and Samples() and
// FrameCount() can dereference it unchecked.
const std::shared_ptr<const std::vector<float>>& NoSamples() {
  static const auto empty = std::make_shared<const std::vector<float>>();
  return empty;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, std::vector<float> samples, int channels)
    : Asset(std::move(name), std::move(path)),
      _samples(std::make_shared<const std::vector<float>>(std::move(samples))),
      _channels(channels) {}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::string path, std::span<const std::uint8_t> bytes,
                                             std::string& error) {
  std::optional<PcmData> pcm;
  if (bytes.empty()) {
    error = "the file is empty";
  } else if (VorbisDecoder::LooksLikeOgg(bytes)) {
    pcm = VorbisDecoder::Decode(bytes, error);
  } else if (WavDecoder::LooksLikeWav(bytes)) {
    pcm = WavDecoder::Decode(bytes, error);
  } else {
    error = "neither Ogg Vorbis nor WAV data";
  }
  if (!pcm) return nullptr;
  std::vector<float> samples = Resampler::Convert(pcm->Samples, pcm->Channels, pcm->Rate, MixRate);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(path), std::move(samples), pcm->Channels));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels) {
  if (channels < 1 || channels > PcmData::MaxChannels) {
    interleaved.clear();
    channels = 1;
  }
  // Drops a trailing partial frame: 5 stereo values become 4. The channel check has to come first,
  // because a count of 0 would make this modulo divide by zero.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<std::size_t>(channels));
  // The same promise as decoded clips: finite and within [-1, 1].
  for (float& sample : interleaved) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, std::move(interleaved), channels));
}

// Whoever still plays the old samples keeps them until done.
void AudioClip::ReleaseData() { _samples = NoSamples(); }

}  // namespace dots::platform

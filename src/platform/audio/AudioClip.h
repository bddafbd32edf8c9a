#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace dots::platform {

// A decoded sound: interleaved float samples at the mixer's rate. The samples
// are shared, so the mixer keeps playing them safely even when the game
// releases the clip meanwhile.
class AudioClip final : public Asset {
 public:
  // The rate every clip is resampled to, and the mixer runs at.
  static constexpr int MixRate = 48000;

  // Decodes Ogg Vorbis or WAV bytes (told apart by their content); null with
  // `error` set when the bytes are not a sound we can play.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::string path, std::span<const std::uint8_t> bytes,
                                           std::string& error);
  // A clip made in code (tests, generated tones). Channels outside 1..2 make
  // an empty mono clip.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels);

  int Channels() const { return _channels; }
  int Frequency() const { return MixRate; }
  // Frames: one sample per channel.
  std::size_t FrameCount() const { return _samples->size() / static_cast<std::size_t>(_channels); }
  float Length() const { return static_cast<float>(FrameCount()) / MixRate; }
  const std::vector<float>& Samples() const { return *_samples; }
  // For the mixer: shares the samples with whoever plays them.
  const std::shared_ptr<const std::vector<float>>& SharedSamples() const { return _samples; }
  // What the audio log calls it: the store path, or the name of a clip made in code.
  const std::string& Label() const { return Path().empty() ? Name() : Path(); }

 protected:
  void ReleaseData() override;

 private:
  AudioClip(std::string name, std::string path, std::vector<float> samples, int channels);

  std::shared_ptr<const std::vector<float>> _samples;
  int _channels = 1;
};

}  // namespace dots::platform

#pragma once

#include <cstdint>
#include <vector>

namespace dots::platform {

// Decoded samples at the rate of their file, before resampling, and the
// bounds every decoder checks before it allocates.
struct PcmData {
  static constexpr int MinRate = 8000;
  static constexpr int MaxRate = 192000;
  static constexpr int MaxChannels = 2;
  // Longer sounds are refused: a game's sounds are short, and a bound keeps
  // a hostile header from asking for gigabytes.
  static constexpr int MaxSeconds = 600;

  static constexpr std::uint64_t MaxFrames(int rate) { return static_cast<std::uint64_t>(rate) * MaxSeconds; }

  std::vector<float> Samples;  // interleaved, in [-1, 1]
  int Channels = 0;
  int Rate = 0;
};

}  // namespace dots::platform

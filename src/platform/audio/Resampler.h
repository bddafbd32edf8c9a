#pragma once

#include <cstddef>
#include <vector>

namespace dots::platform {

// Converts interleaved samples to the mixer's rate by linear interpolation:
// cheap and click-free, good enough for speech and effects; it lets some
// imaging through when it upsamples (a windowed sinc would not).
class Resampler {
 public:
  // Frames that `frames` at `fromRate` become at `toRate`, rounded.
  static std::size_t OutputFrames(std::size_t frames, int fromRate, int toRate);
  static std::vector<float> Convert(const std::vector<float>& interleaved, int channels, int fromRate, int toRate);
};

}  // namespace dots::platform

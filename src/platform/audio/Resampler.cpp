/*
 * Changes the rate of interleaved audio by finding each output frame's position in the input and
 * blending the two input frames around it. OutputFrames fixes the length that Convert then fills,
 * channel by channel; bad rates or channel counts give an empty result, and equal rates return the
 * samples unchanged.
 */
#include "platform/audio/Resampler.h"

#include <cstdint>

namespace dots::platform {

std::size_t Resampler::OutputFrames(std::size_t frames, int fromRate, int toRate) {
  if (fromRate <= 0 || toRate <= 0) return 0;
  const auto from = static_cast<std::uint64_t>(fromRate);
  // Adding half the divisor rounds to nearest: 100 frames from 44100 to 48000 Hz are 108.84, which
  // gives 109 where plain division gives 108.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(toRate) + from / 2) /
                                  from);
}

std::vector<float> Resampler::Convert(const std::vector<float>& interleaved, int channels, int fromRate, int toRate) {
  if (channels <= 0 || fromRate <= 0 || toRate <= 0) return {};
  if (fromRate == toRate) return interleaved;
  const auto stride = static_cast<std::size_t>(channels);
  const std::size_t inFrames = interleaved.size() / stride;
  if (inFrames == 0) return {};
  const std::size_t outFrames = OutputFrames(inFrames, fromRate, toRate);
  std::vector<float> out(outFrames * stride);
  const auto from = static_cast<std::uint64_t>(fromRate);
  const auto to = static_cast<std::uint64_t>(toRate);
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Exact rational position, so long clips do not drift.
    const std::uint64_t numerator = static_cast<std::uint64_t>(i) * from;
    const auto index = static_cast<std::size_t>(numerator / to);
    const float frac = static_cast<float>(numerator % to) / static_cast<float>(to);
    // Upsampling can place outputs past the last input frame, which is then held. Two frames taken
    // from 24000 to 48000 Hz become four, at 0, 0.5, 1 and 1.5, and the last reads frame 1 twice.
    const std::size_t next = index + 1 < inFrames ? index + 1 : inFrames - 1;
    const std::size_t current = index < inFrames ? index : inFrames - 1;
    for (std::size_t c = 0; c < stride; ++c) {
      const float a = interleaved[current * stride + c];
      const float b = interleaved[next * stride + c];
      out[i * stride + c] = a + (b - a) * frac;
    }
  }
  return out;
}

}  // namespace dots::platform

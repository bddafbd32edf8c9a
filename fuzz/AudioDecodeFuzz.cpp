// libFuzzer target: any bytes given to AudioClip::Decode must give a clip or
// an error, never a crash, an overrun or an unbounded allocation.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
  std::string error;
  auto clip = dots::platform::AudioClip::Decode("fuzz", "Fuzz/input", bytes, error);
  if (clip == nullptr) {
    if (error.empty()) __builtin_trap();  // every refusal says why
    return;
  }
  const auto& samples = clip->Samples();
  if (clip->Channels() < 1 || clip->Channels() > 2) __builtin_trap();
  if (clip->FrameCount() * static_cast<std::size_t>(clip->Channels()) != samples.size()) __builtin_trap();
  for (float sample : samples) {
    if (!(sample >= -1.0f && sample <= 1.0f)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Check(bytes);
  // Random bytes seldom start with a valid tag; behind a RIFF/WAVE header
  // they also exercise the chunk walker.
  if (size >= 4 && std::memcmp(data, "RIFF", 4) != 0 && std::memcmp(data, "OggS", 4) != 0) {
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    wav.insert(wav.end(), data, data + size);
    Check(wav);
  }
  return 0;
}

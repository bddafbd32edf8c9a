#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmData.h"

namespace dots::platform {

// RIFF/WAVE files: PCM 16-bit or IEEE float 32-bit (plain or extensible),
// mono or stereo, 8 to 192 kHz. Chunks are walked with every size checked
// against the bytes that are there; anything else is refused with a reason.
class WavDecoder {
 public:
  static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
  static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace dots::platform

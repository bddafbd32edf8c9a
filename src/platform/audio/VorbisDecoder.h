#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/PcmData.h"

namespace dots::platform {

// Ogg Vorbis through stb_vorbis, mono or stereo. The decoder works in a
// fixed memory arena, so a hostile header cannot make it allocate without
// bound (nor use the stack, which stb does without an arena).
class VorbisDecoder {
 public:
  static bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
  static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace dots::platform

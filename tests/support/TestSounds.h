#pragma once

#include <cstdint>
#include <string>

namespace dots::testing {

// A mono 16-bit WAV of a quiet square tone, `seconds` long at 48 kHz.
inline std::string ToneWav(double seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * 48000);
  std::string wav;
  auto put32 = [&](std::uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](std::uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
  wav += "RIFF";
  put32(36 + frames * 2);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(48000);
  put32(48000 * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) put16(static_cast<std::uint16_t>(i % 64 < 32 ? 1000 : -1000));
  return wav;
}

}  // namespace dots::testing

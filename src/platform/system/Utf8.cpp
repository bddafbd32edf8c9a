/*
 * Decodes UTF-8 in one forward pass, taking the sequence length from the lead byte and six bits
 * from each following byte.
 */
#include "platform/system/Utf8.h"

namespace dots::platform {

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t Replacement = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    char32_t value = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
    // Keeps the loop below inside the text: lead 0xE2 wants two more bytes, so at i = 0 with size
    // 2 the test 2 < 2 fails.
    bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < size;
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
      valid = (next & 0xC0) == 0x80;
      // For 0xC3 0xA9 this gives (0x03 << 6) | 0x29 = 0xE9.
      value = (value << 6) | (next & 0x3Fu);
    }
    if (!valid || value > 0x10FFFF) {
      out.push_back(Replacement);
      // Skips one byte, not the announced length, so 0xC3 0x41 still yields the "A" after the
      // replacement.
      ++i;
      continue;
    }
    out.push_back(value);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace dots::platform

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dots::platform {

// Picture decoding through stb_image, kept in one file so that stb's names
// and macros reach nothing else. Reads PNG, JPEG and BMP: the picture kinds
// that carry a signature, so damaged bytes are not taken for a picture.
class StbImage {
 public:
  struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // row 0 is the top row
  };

  // The size the header claims, refused as Decode refuses it; reads no
  // pixels. Both may be called from any thread.
  static bool ReadSize(std::span<const std::uint8_t> bytes, int maxSide, int& width, int& height, std::string& error);
  // The header is read first: a picture wider or taller than `maxSide` is
  // refused before any pixel memory is taken, and every allocation during
  // decoding is bounded by the size the header claims.
  static std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int maxSide, std::string& error);
};

}  // namespace dots::platform

#include "platform/assets/StbImage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Set for the length of one decode. stb grows its inflate buffer by doubling
// while data keeps coming, so a small picture with a huge compressed stream
// could otherwise ask for gigabytes.
thread_local std::size_t allocationLimit = 0;
thread_local bool allocationRefused = false;

bool Allowed(std::size_t size) {
  allocationRefused = allocationRefused || size > allocationLimit;
  return size <= allocationLimit;
}
void* BoundedMalloc(std::size_t size) { return Allowed(size) ? std::malloc(size) : nullptr; }
void* BoundedRealloc(void* block, std::size_t size) { return Allowed(size) ? std::realloc(block, size) : nullptr; }

// stb copies zero bytes from or to a null buffer (an empty PNG chunk), which
// is undefined for memcpy and stops the sanitizer builds.
void* CopyBytes(void* target, const void* source, std::size_t count) {
  return count == 0 ? target : std::memcpy(target, source, count);
}

}  // namespace

// A private copy (static functions): other code may link libstb's own, and
// its global settings (such as flipping on load) cannot reach ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS (1 << 14)
#define STBI_MALLOC(size) BoundedMalloc(size)
#define STBI_REALLOC(block, size) BoundedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
// stb casts the results of these macros C-style, which the warning pins on this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#define memcpy CopyBytes
#include <stb_image.h>
#undef memcpy
#pragma GCC diagnostic pop

namespace dots::platform {

namespace {

struct LimitScope {
  explicit LimitScope(std::size_t limit) {
    allocationLimit = limit;
    allocationRefused = false;
  }
  ~LimitScope() { allocationLimit = 0; }
  LimitScope(const LimitScope&) = delete;
  LimitScope& operator=(const LimitScope&) = delete;
};

// Debian's stb_image (2.27) trusts two things in a JPEG that a damaged file
// can get wrong: a huffman table of more than 256 codes overruns its arrays,
// and a scan that decodes with a table never defined reads uninitialised
// memory. The segments are walked as stb walks them (stray bytes skipped,
// zeros read past the end) and such files refused before stb sees them.
bool JpegIsSafeForStb(std::span<const std::uint8_t> bytes) {
  const auto at = [&](std::size_t index) -> std::size_t { return index < bytes.size() ? bytes[index] : 0u; };
  std::size_t i = 0;
  while (at(i) == 0xFF) ++i;
  if (i == 0 || at(i) != 0xD8) return true;  // not a JPEG
  ++i;
  bool defined[2][4] = {};
  bool progressive = false;
  bool inScan = false;
  while (i < bytes.size()) {
    if (inScan) {
      // Entropy-coded data: 0xFF 0x00 is a data byte, restarts and fill bytes go on.
      const std::size_t next = at(i + 1);
      if (bytes[i] != 0xFF) {
        ++i;
        continue;
      }
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        i += 2;
        continue;
      }
      if (next == 0xFF) {
        ++i;
        continue;
      }
      inScan = false;
    }
    if (bytes[i] != 0xFF) {
      ++i;
      continue;
    }
    while (at(i) == 0xFF) ++i;
    if (i >= bytes.size()) break;
    const std::size_t marker = bytes[i++];
    if (marker == 0xD9) break;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    const std::size_t length = at(i) << 8 | at(i + 1);
    const std::size_t start = i + 2;
    if (marker == 0xC2) progressive = true;
    if (marker == 0xC4) {
      std::size_t p = start;
      long remaining = static_cast<long>(length) - 2;
      while (remaining > 0) {
        const std::size_t table = at(p++);
        const std::size_t kind = table >> 4;
        const std::size_t slot = table & 15u;
        if (kind > 1 || slot > 3) return true;  // stb refuses these itself
        std::size_t codes = 0;
        for (int bits = 0; bits < 16; ++bits) codes += at(p++);
        if (codes > 256) return false;
        defined[kind][slot] = true;
        p += codes;
        remaining -= 17 + static_cast<long>(codes);
      }
    }
    if (marker == 0xDA) {
      const std::size_t components = at(start);
      const std::size_t spectralStart = at(start + 1 + 2 * components);
      const std::size_t approximationHigh = at(start + 3 + 2 * components) >> 4;
      // Which tables stb decodes with: baseline both; progressive DC-first
      // scans the DC table, AC scans the AC table.
      const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
      const bool usesAc = !progressive || spectralStart != 0;
      for (std::size_t c = 0; c < components; ++c) {
        const std::size_t tables = at(start + 2 + 2 * c);
        const std::size_t dc = tables >> 4;
        const std::size_t ac = tables & 15u;
        if (dc > 3 || ac > 3) return true;  // stb refuses these itself
        if ((usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac])) return false;
      }
      inScan = true;
    }
    i += std::max<std::size_t>(length, 2);
  }
  return true;
}

// The size a PNG's or a JPEG's header claims, read without stb: stb refuses a
// huge one too, but its reason is then lost behind its try of the other kinds
// ("not of any known type"). False for other bytes, or a header cut short.
bool ClaimedSize(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
  const auto be = [&](std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
  };
  static constexpr std::uint8_t PngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  if (bytes.size() >= 24 && std::equal(std::begin(PngStart), std::end(PngStart), bytes.begin())) {
    width = be(16, 4);
    height = be(20, 4);
    return true;
  }
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  // JPEG: segments up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const std::uint32_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (at + 9 > bytes.size()) return false;
      height = be(at + 5, 2);
      width = be(at + 7, 2);
      return true;
    }
    at += 2 + be(at + 2, 2);
  }
  return false;
}

std::string Reason() {
  const char* reason = stbi_failure_reason();
  return reason != nullptr ? reason : "unknown";
}

}  // namespace

bool StbImage::ReadSize(std::span<const std::uint8_t> bytes, int maxSide, int& width, int& height, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = bytes.empty() ? "no bytes" : "too many bytes";
    return false;
  }
  if (!JpegIsSafeForStb(bytes)) {
    error = "damaged JPEG picture (its huffman tables are broken)";
    return false;
  }
  if (std::uint32_t claimedWidth = 0, claimedHeight = 0;
      ClaimedSize(bytes, claimedWidth, claimedHeight) &&
      (claimedWidth > static_cast<std::uint32_t>(maxSide) || claimedHeight > static_cast<std::uint32_t>(maxSide))) {
    error = "its size " + std::to_string(claimedWidth) + "x" + std::to_string(claimedHeight) + " is outside 1x1.." +
            std::to_string(maxSide) + "x" + std::to_string(maxSide);
    return false;
  }
  int channels = 0;
  {
    // Reading the header allocates only small, fixed buffers.
    LimitScope scope(1 << 20);
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0) {
      error = "not a PNG, JPEG or BMP picture (" + Reason() + ")";
      return false;
    }
  }
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
    error = "its size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1x1.." +
            std::to_string(maxSide) + "x" + std::to_string(maxSide);
    return false;
  }
  return true;
}

std::optional<StbImage::Image> StbImage::Decode(std::span<const std::uint8_t> bytes, int maxSide, std::string& error) {
  int width = 0;
  int height = 0;
  if (!ReadSize(bytes, maxSide, width, height, error)) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int channels = 0;

  // The largest buffer stb needs is the raw 16-bit RGBA rows plus a filter
  // byte each; room for a doubling on top of that, and slack for tables.
  const std::size_t raw =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 8u + static_cast<std::size_t>(height);
  LimitScope scope(raw * 4u + (1u << 20));
  int decodedWidth = 0;
  int decodedHeight = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &decodedWidth, &decodedHeight, &channels, 4);
  if (pixels == nullptr) {
    error = allocationRefused ? "damaged picture (it holds more data than its size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " allows)"
                              : "damaged picture (" + Reason() + ")";
    return std::nullopt;
  }
  Image image;
  if (decodedWidth == width && decodedHeight == height) {
    image.Width = width;
    image.Height = height;
    image.Rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  }
  stbi_image_free(pixels);
  if (image.Rgba.empty()) {
    error = "damaged picture (its size changed while decoding)";
    return std::nullopt;
  }
  return image;
}

}  // namespace dots::platform

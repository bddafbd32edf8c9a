/*
 * Turns the bytes of a RIFF/WAVE file into float samples, or returns nothing and puts the reason
 * in the error string. Decode walks the chunks until it has both a format and data, in whichever
 * order they come, and copies no samples on the way. Only then does CheckFormat judge the format,
 * and the frame count and conversion loops after it depend on that: they assume a block size above
 * zero and one of exactly two sample layouts.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dots::platform {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t PlainFormatBytes = 16;
constexpr std::size_t ExtensibleFormatBytes = 40;
constexpr std::size_t SubFormatOffset = 24;

// Builds the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of the pointer matters: 0x34, 0x12 reads as 0x1234.
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Chunk ids come from the file: show them without control bytes.
std::string PrintableId(const std::uint8_t* p) {
  std::string id;
  for (int i = 0; i < 4; ++i) id += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
  return id;
}

// The fmt fields as the file states them, unchecked until CheckFormat. For an extensible file, tag
// ends up holding the sub-format's tag.
struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// The caller must have checked that size bytes are readable at body; this only checks that size
// covers the fields it reads.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, Format& format, std::string& error) {
  if (size < PlainFormatBytes) {
    error = "fmt chunk is too short (" + std::to_string(size) + " bytes)";
    return false;
  }
  format.tag = ReadU16(body);
  format.channels = ReadU16(body + 2);
  format.rate = ReadU32(body + 4);
  format.blockAlign = ReadU16(body + 12);
  format.bits = ReadU16(body + 14);
  if (format.tag == FormatExtensible) {
    if (size < ExtensibleFormatBytes) {
      error = "extensible fmt chunk is too short (" + std::to_string(size) + " bytes)";
      return false;
    }
    // The sub-format GUID starts with the plain format tag.
    format.tag = ReadU16(body + SubFormatOffset);
  }
  return true;
}

bool CheckFormat(const Format& format, std::string& error) {
  if (format.channels == 0) {
    error = "the file declares no channels";
    return false;
  }
  // Downmixing surround needs its speaker layout; a game's sounds are mono or stereo.
  if (format.channels > PcmData::MaxChannels) {
    error = std::to_string(format.channels) + " channels: only mono and stereo are supported";
    return false;
  }
  if (format.rate < static_cast<std::uint32_t>(PcmData::MinRate) ||
      format.rate > static_cast<std::uint32_t>(PcmData::MaxRate)) {
    error = "sample rate " + std::to_string(format.rate) + " Hz is outside " + std::to_string(PcmData::MinRate) + ".." +
            std::to_string(PcmData::MaxRate) + " Hz";
    return false;
  }
  const bool pcm16 = format.tag == FormatPcm && format.bits == 16;
  const bool float32 = format.tag == FormatFloat && format.bits == 32;
  if (!pcm16 && !float32) {
    error = "unsupported sample format (tag " + std::to_string(format.tag) + ", " + std::to_string(format.bits) +
            " bits): only 16-bit PCM and 32-bit float are supported";
    return false;
  }
  // Stereo 16-bit must give 2 * 2 = 4. As channels and bits are known to be non-zero here, a match
  // also rules out a zero block size, by which Decode divides.
  if (format.blockAlign != format.channels * (format.bits / 8)) {
    error = "block size " + std::to_string(format.blockAlign) + " does not match " + std::to_string(format.channels) +
            " channels of " + std::to_string(format.bits) + " bits";
    return false;
  }
  return true;
}

float SafeFloat(float value) {
  // Infinities become silence too, not full scale, so this test comes before the clamp; a finite
  // 1.5 becomes 1.
  if (!std::isfinite(value)) return 0;
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

bool WavDecoder::LooksLikeWav(std::span<const std::uint8_t> bytes) {
  // Twelve bytes cover the RIFF id, its size field and the WAVE id. The length test comes first,
  // so shorter input is never read.
  return bytes.size() >= 12 && IsId(bytes.data(), "RIFF") && IsId(bytes.data() + 8, "WAVE");
}

std::optional<PcmData> WavDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  if (!LooksLikeWav(bytes)) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  const std::uint8_t* base = bytes.data();
  const std::uint64_t size = bytes.size();
  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  bool haveData = false;

  // The RIFF size is often wrong in the wild; the real bytes bound the walk.
  std::uint64_t offset = 12;
  // Stops as soon as both chunks are found, so damage after them does not fail the file. Offsets
  // are 64-bit, so adding a 32-bit chunk size cannot wrap. Fewer than eight bytes left over end
  // the walk without an error.
  while (offset + ChunkHeaderBytes <= size && !(format && haveData)) {
    const std::uint8_t* header = base + offset;
    const std::uint32_t chunkSize = ReadU32(header + 4);
    const std::uint64_t body = offset + ChunkHeaderBytes;
    // Cannot go below zero, because the loop condition has already fitted the chunk header inside
    // the file.
    const std::uint64_t available = size - body;
    if (chunkSize > available) {
      error = "chunk \"" + PrintableId(header) + "\" declares " + std::to_string(chunkSize) + " bytes but only " +
              std::to_string(available) + " are left in the file";
      return std::nullopt;
    }
    if (IsId(header, "fmt ")) {
      Format read;
      if (!ReadFormat(base + body, chunkSize, read, error)) return std::nullopt;
      // If fmt repeats before any data chunk, the last one counts.
      format = read;
    } else if (IsId(header, "data")) {
      // A view into the caller's bytes, not a copy; they must stay alive until the samples are
      // converted below.
      data = bytes.subspan(static_cast<std::size_t>(body), chunkSize);
      haveData = true;
    }
    // Chunks are padded to an even size.
    offset = body + chunkSize + (chunkSize & 1u);
  }
  if (!format) {
    error = "no fmt chunk";
    return std::nullopt;
  }
  if (!haveData) {
    error = "no data chunk";
    return std::nullopt;
  }
  if (!CheckFormat(*format, error)) return std::nullopt;

  // Whole frames only: 10 bytes with a block size of 4 give 2 frames, and the last 2 bytes are
  // dropped.
  const std::uint64_t frames = data.size() / format->blockAlign;
  // Tested before the resize below, so an overlong file is refused without allocating its samples.
  if (frames > PcmData::MaxFrames(static_cast<int>(format->rate))) {
    error = "longer than " + std::to_string(PcmData::MaxSeconds) + " s";
    return std::nullopt;
  }

  PcmData pcm;
  pcm.Channels = format->channels;
  pcm.Rate = static_cast<int>(format->rate);
  const std::size_t count = static_cast<std::size_t>(frames) * format->channels;
  pcm.Samples.resize(count);
  const std::uint8_t* in = data.data();
  if (format->bits == 16) {
    for (std::size_t i = 0; i < count; ++i) {
      // The cast to a signed type restores the sign, so 0xFFFF is -1. Dividing by 32768 maps
      // -32768 to exactly -1 and 32767 to just under 1, so no clamp is needed.
      pcm.Samples[i] = static_cast<float>(static_cast<std::int16_t>(ReadU16(in + 2 * i))) / 32768.0f;
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t raw = ReadU32(in + 4 * i);
      float value;
      // Copies the bits as they are; a cast would convert the integer's numeric value instead.
      std::memcpy(&value, &raw, sizeof value);
      pcm.Samples[i] = SafeFloat(value);
    }
  }
  return pcm;
}

}  // namespace dots::platform

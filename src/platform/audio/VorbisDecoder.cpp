#include "platform/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// Declarations only: the implementation is compiled in StbVorbis.cpp.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace dots::platform {

namespace {

// A normal file needs about 200 KB; the larger arena is a second chance for
// unusual encoders, and the bound for hostile headers.
constexpr int SmallArenaBytes = 1 << 20;
constexpr int LargeArenaBytes = 16 << 20;
constexpr int ChunkFrames = 4096;

std::string VorbisError(int code) {
  switch (code) {
    case VORBIS_outofmem:
      return "needs more decoder memory than allowed";
    case VORBIS_unexpected_eof:
      return "ends too early";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream:
    case VORBIS_invalid_first_page:
    case VORBIS_bad_packet_type:
    case VORBIS_incorrect_stream_serial_number:
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_stream_structure_version:
    case VORBIS_continued_packet_flag_invalid:
    case VORBIS_cant_find_last_page:
    case VORBIS_seek_failed:
    case VORBIS_ogg_skeleton_not_supported:
      return "damaged Ogg Vorbis data (stb_vorbis error " + std::to_string(code) + ")";
    case VORBIS_invalid_api_mixing:
    case VORBIS_need_more_data:
    case VORBIS_feature_not_supported:
    case VORBIS_too_many_channels:
    case VORBIS_file_open_failure:
    case VORBIS_seek_without_length:
    case VORBIS_seek_invalid:
    case VORBIS__no_error:
      break;
  }
  return "unsupported Ogg Vorbis data (stb_vorbis error " + std::to_string(code) + ")";
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::size_t PageHeaderBytes = 27;
constexpr std::size_t SegmentCountOffset = 26;
constexpr std::size_t FlagsOffset = 5;
constexpr std::uint8_t ContinuedFlag = 1;
constexpr std::size_t CommentHeaderTagBytes = 7;  // packet type 3, "vorbis"
constexpr std::uint32_t MaxComments = 4096;
// Room for the decoder's own state (a few KB) and all it sets up after the comments.
constexpr std::uint64_t ArenaHeadroom = 256 << 10;

// The comment header, assembled the way stb_vorbis reads it: from the page
// after the first one (which holds the identification header alone), across
// continued pages. False when the file does not hold all of it.
bool ReadCommentPacket(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& packet) {
  std::size_t offset = 0;
  bool firstPage = true;
  while (offset + PageHeaderBytes <= bytes.size()) {
    const std::uint8_t* page = bytes.data() + offset;
    if (std::memcmp(page, "OggS", 4) != 0) return false;
    const std::size_t segments = page[SegmentCountOffset];
    const std::size_t body = offset + PageHeaderBytes + segments;
    if (body > bytes.size()) return false;
    std::size_t total = 0;
    for (std::size_t i = 0; i < segments; ++i) total += page[PageHeaderBytes + i];
    if (total > bytes.size() - body) return false;
    if (!firstPage) {
      // stb reads a packet on across a page only when that page says it continues one.
      if (!packet.empty() && (page[FlagsOffset] & ContinuedFlag) == 0) return false;
      std::size_t at = body;
      for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t length = page[PageHeaderBytes + i];
        packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        if (length < 255) return true;
      }
    }
    firstPage = false;
    offset = body + total;
  }
  return false;
}

std::uint64_t Rounded(std::uint64_t size) { return (size + 7) & ~std::uint64_t{7}; }

// stb_vorbis trusts the comment header's lengths: one beyond the packet turns
// negative and writes outside its memory, and a comment list that does not
// fit makes its cleanup follow a null pointer. So the header is checked
// here first; the result is the arena memory it needs.
std::optional<std::uint64_t> CommentHeaderBytes(std::span<const std::uint8_t> bytes, std::string& error) {
  std::vector<std::uint8_t> packet;
  if (!ReadCommentPacket(bytes, packet)) {
    error = "damaged Ogg Vorbis data (incomplete comment header)";
    return std::nullopt;
  }
  // Not a comment header at all: stb refuses that by itself.
  if (packet.size() < CommentHeaderTagBytes || packet[0] != 3) return 0;
  std::size_t pos = CommentHeaderTagBytes;
  auto take32 = [&](std::uint32_t& value) {
    if (packet.size() - pos < 4) return false;
    value = ReadU32(packet.data() + pos);
    pos += 4;
    return true;
  };
  std::uint32_t vendor = 0;
  std::uint32_t count = 0;
  if (!take32(vendor) || vendor > packet.size() - pos) {
    error = "damaged Ogg Vorbis data (vendor string beyond its header)";
    return std::nullopt;
  }
  pos += vendor;
  if (!take32(count) || count > MaxComments) {
    error = "damaged Ogg Vorbis data (comment count)";
    return std::nullopt;
  }
  std::uint64_t needed = Rounded(std::uint64_t{vendor} + 1) + Rounded(std::uint64_t{count} * sizeof(char*));
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    if (!take32(length) || length > packet.size() - pos) {
      error = "damaged Ogg Vorbis data (comment beyond its header)";
      return std::nullopt;
    }
    pos += length;
    needed += Rounded(std::uint64_t{length} + 1);
  }
  return needed;
}

struct Closer {
  void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

std::optional<PcmData> DecodeWithArena(std::span<const std::uint8_t> bytes, int arenaBytes, int& failure,
                                       std::string& error) {
  auto arena = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(arenaBytes));
  stb_vorbis_alloc alloc{arena.get(), arenaBytes};
  failure = VORBIS__no_error;
  std::unique_ptr<stb_vorbis, Closer> vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, &alloc));
  if (vorbis == nullptr) {
    error = VorbisError(failure);
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels <= 0 || info.channels > PcmData::MaxChannels) {
    error = std::to_string(info.channels) + " channels: only mono and stereo are supported";
    return std::nullopt;
  }
  if (info.sample_rate < static_cast<unsigned>(PcmData::MinRate) ||
      info.sample_rate > static_cast<unsigned>(PcmData::MaxRate)) {
    error = "sample rate " + std::to_string(info.sample_rate) + " Hz is outside " + std::to_string(PcmData::MinRate) +
            ".." + std::to_string(PcmData::MaxRate) + " Hz";
    return std::nullopt;
  }

  PcmData pcm;
  pcm.Channels = info.channels;
  pcm.Rate = static_cast<int>(info.sample_rate);
  const std::uint64_t maxFrames = PcmData::MaxFrames(pcm.Rate);
  // No reserve from the declared length: it is the file's word, and may lie.
  std::vector<float> chunk(static_cast<std::size_t>(ChunkFrames) * static_cast<std::size_t>(pcm.Channels));
  std::uint64_t frames = 0;
  while (true) {
    const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), pcm.Channels, chunk.data(),
                                                             static_cast<int>(chunk.size()));
    if (got <= 0) break;
    frames += static_cast<std::uint64_t>(got);
    if (frames > maxFrames) {
      error = "longer than " + std::to_string(PcmData::MaxSeconds) + " s";
      return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(got) * static_cast<std::size_t>(pcm.Channels);
    pcm.Samples.insert(pcm.Samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  failure = stb_vorbis_get_error(vorbis.get());
  if (failure == VORBIS_outofmem) {
    error = VorbisError(failure);
    return std::nullopt;
  }
  if (frames == 0 && failure != VORBIS__no_error) {
    error = VorbisError(failure);
    return std::nullopt;
  }
  // The decoder can overshoot a little on loud material; NaN never reaches the mixer.
  for (float& sample : pcm.Samples) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return pcm;
}

}  // namespace

bool VorbisDecoder::LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmData> VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  if (!LooksLikeOgg(bytes)) {
    error = "not an Ogg file";
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file is too large";
    return std::nullopt;
  }
  const std::optional<std::uint64_t> comments = CommentHeaderBytes(bytes, error);
  if (!comments) return std::nullopt;
  const std::uint64_t header = *comments;
  if (header + ArenaHeadroom > static_cast<std::uint64_t>(LargeArenaBytes)) {
    error = "Ogg Vorbis comments are too large";
    return std::nullopt;
  }
  int failure = VORBIS__no_error;
  std::optional<PcmData> pcm;
  if (header + ArenaHeadroom <= static_cast<std::uint64_t>(SmallArenaBytes)) {
    pcm = DecodeWithArena(bytes, SmallArenaBytes, failure, error);
    if (pcm || failure != VORBIS_outofmem) return pcm;
  }
  return DecodeWithArena(bytes, LargeArenaBytes, failure, error);
}

}  // namespace dots::platform

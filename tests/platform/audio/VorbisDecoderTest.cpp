/*
 * Runs Ogg Vorbis data through AudioClip::Decode. Two good recordings must come out with the right
 * channels, length and loudness at the mix rate. Copies of one of them, cut short or patched at
 * computed offsets, must be refused with a message that names the cause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dots::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Made with sox (tests/data/audio): 0.5 s at 22050 Hz mono and 0.25 s at
// 44100 Hz stereo, a tone at half scale.
Bytes ReadFixture(const std::string& name) {
  // Climbs from this source file's folder to tests/, so the working directory does not matter. A
  // missing file gives empty bytes, which the callers check for.
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "audio" / name;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The loudest sample of all channels together, or 0 for no samples.
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

TEST(VorbisDecoderTest, DecodesFixturesToTheirLengthAtTheMixRate) {
  struct Case {
    const char* file;
    int channels;
    std::size_t frames;
  };
  // Frames are seconds times 48000: 0.5 s gives 24000 and 0.25 s gives 12000, whatever the source
  // rate.
  for (const Case& c : {Case{"Tone22050Mono.ogg", 1, 24000}, Case{"Tone44100Stereo.ogg", 2, 12000}}) {
    SCOPED_TRACE(c.file);
    const Bytes bytes = ReadFixture(c.file);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto clip = AudioClip::Decode("tone", "Sounds/tone", bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->FrameCount(), c.frames);
    EXPECT_NEAR(Peak(clip->Samples()), 0.5f, 0.1f);  // a low-quality encoding overshoots a little
  }
}

TEST(VorbisDecoderTest, RefusesDamagedStreams) {
  const Bytes good = ReadFixture("Tone22050Mono.ogg");
  // Makes sure the fixed offsets below lie inside the file.
  ASSERT_GT(good.size(), 200u);
  // The comment header starts the second page; the first holds 58 bytes.
  const std::size_t comments = 58 + 27 + good[58 + 26];
  // Packet type 3 marks the comment header. An Ogg page has 27 header bytes, the last holding the
  // length of the segment table, so a wrong offset is noticed here before anything is patched.
  ASSERT_EQ(good[comments], 3);
  // Skips the type byte and the six letters "vorbis".
  const std::size_t vendorField = comments + 7;
  // The low two bytes of a little-endian length, enough for a short vendor text.
  const std::size_t vendorLength = good[vendorField] | (good[vendorField + 1] << 8);
  const std::size_t countField = vendorField + 4 + vendorLength;
  // Overwrites four bytes, low byte first, in a fresh copy, so each case has just one fault.
  auto patched = [&](std::size_t at, std::uint32_t value) {
    Bytes bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
  };
  Bytes brokenSetup = good;
  // XOR with a non-zero value is sure to change every byte in the range.
  for (std::size_t i = countField + 40; i < countField + 400; ++i) brokenSetup[i] ^= 0x5A;

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"only the tag", Bytes{'O', 'g', 'g', 'S'}, "comment header"},
      {"cut inside the first page", Bytes(good.begin(), good.begin() + 40), "comment header"},
      {"cut inside the comments", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(countField)),
       "comment header"},
      // stb_vorbis would write outside its memory or follow a null pointer on these.
      {"vendor longer than its header", patched(vendorField, 0xFFFFFFFFu), "vendor"},
      {"absurd comment count", patched(countField, 0x7FFFFFFFu), "comment count"},
      {"comment longer than its header", patched(countField + 4, 0xFFFFFFF0u), "comment beyond"},
      {"damaged codebooks", brokenSetup, "Ogg Vorbis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(AudioClip::Decode("tone", "Sounds/tone", c.bytes, error), nullptr);
    // Looks for a part of the message, so a refusal for some other cause fails the test.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace dots::platform

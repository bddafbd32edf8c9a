/*
 * Builds WAV files in memory and runs them through AudioClip::Decode. WavShape describes a file,
 * RampData supplies its samples and MakeWav joins them, writing true sizes unless the shape asks
 * for false ones. Good files are checked against a ramp whose value is known at any time, also
 * after resampling to 48 kHz. Damaged ones must give no clip and a message with the expected
 * words.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dots::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV needs: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// Copies exactly four characters without the terminator, so an id must have that many; "fmt "
// needs its space.
void PutId(Bytes& out, const char* id) { out.insert(out.end(), id, id + 4); }

// The declared size is separate from the body so that a chunk can lie about its length. Padding
// follows the real size: a body of 3 bytes takes 8 + 3 + 1 = 12.
void PutChunk(Bytes& out, const char* id, const Bytes& body, std::uint32_t declared) {
  PutId(out, id);
  PutU32(out, declared);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
}

// The defaults describe a valid mono 16-bit file at 48 kHz, so a test sets only what it wants to
// differ.
struct WavShape {
  std::uint16_t tag = 1;  // 1 PCM, 3 float
  std::uint16_t channels = 1;
  std::uint32_t rate = 48000;
  std::uint16_t bits = 16;
  std::int64_t blockAlign = -1;  // -1: the right one
  // The number of data bytes to claim; below 0 the real size is written. The signed 64-bit type
  // leaves room for every 32-bit size beside that marker.
  std::int64_t dataDeclared = -1;
  Bytes before;  // raw chunks before "fmt "
  bool withData = true;
};

Bytes FormatBody(const WavShape& shape) {
  Bytes body;
  // The true block size is the bytes of one frame: 2 channels * 16 bits / 8 = 4.
  const auto align = shape.blockAlign >= 0 ? static_cast<std::uint16_t>(shape.blockAlign)
                                           : static_cast<std::uint16_t>(shape.channels * shape.bits / 8);
  PutU16(body, shape.tag);
  PutU16(body, shape.channels);
  PutU32(body, shape.rate);
  PutU32(body, shape.rate * align);
  PutU16(body, align);
  PutU16(body, shape.bits);
  return body;
}

Bytes MakeWav(const WavShape& shape, const Bytes& data) {
  Bytes chunks = shape.before;
  PutChunk(chunks, "fmt ", FormatBody(shape), 16);
  if (shape.withData) {
    const auto declared = shape.dataDeclared >= 0 ? static_cast<std::uint32_t>(shape.dataDeclared)
                                                  : static_cast<std::uint32_t>(data.size());
    PutChunk(chunks, "data", data, declared);
  }
  Bytes file;
  PutId(file, "RIFF");
  // The RIFF size counts what follows it: the chunks and the 4 bytes of "WAVE".
  PutU32(file, static_cast<std::uint32_t>(chunks.size() + 4));
  PutId(file, "WAVE");
  file.insert(file.end(), chunks.begin(), chunks.end());
  return file;
}

// A ramp up on the left (or only) channel and down on the right one:
// linear interpolation reproduces a ramp exactly, so resampled values can be
// predicted at any point.
float Ramp(std::size_t frame, std::size_t frames, int channel) {
  const float value = 0.5f * static_cast<float>(frame) / static_cast<float>(frames);
  return channel == 0 ? value : -value;
}

// Samples are interleaved, frame by frame. Tag 3 writes 32-bit floats; any other tag writes 16-bit
// integers, whatever `bits` says.
Bytes RampData(const WavShape& shape, std::size_t frames) {
  Bytes data;
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < shape.channels; ++c) {
      const float value = Ramp(i, frames, c);
      if (shape.tag == 3) {
        std::uint32_t raw;
        // Copies the float's bit pattern, so that it can be written low byte first like any
        // integer.
        std::memcpy(&raw, &value, sizeof raw);
        PutU32(data, raw);
      } else {
        // Goes through the signed type first so that negative values keep their two's complement
        // bits: -0.25 becomes -8192, written as 0xE000.
        PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0f))));
      }
    }
  }
  return data;
}

std::shared_ptr<AudioClip> Decode(const Bytes& bytes, std::string& error) {
  return AudioClip::Decode("test", "Sounds/test", bytes, error);
}

TEST(WavDecoderTest, DecodesAndResamplesGoodFiles) {
  const Bytes oddChunk = [] {
    Bytes chunk;
    PutChunk(chunk, "LIST", Bytes{'a', 'b', 'c'}, 3);  // odd size, padded
    return chunk;
  }();
  struct Case {
    const char* name;
    std::uint16_t tag;
    std::uint16_t bits;
    std::uint16_t channels;
    std::uint32_t rate;
    Bytes before;
  };
  const std::vector<Case> cases = {
      {"pcm16 mono 22050", 1, 16, 1, 22050, {}},
      {"pcm16 stereo 44100", 1, 16, 2, 44100, {}},
      {"pcm16 mono 48000", 1, 16, 1, 48000, {}},
      {"float stereo 22050", 3, 32, 2, 22050, {}},
      {"float mono 44100", 3, 32, 1, 44100, {}},
      {"float stereo 48000", 3, 32, 2, 48000, {}},
      {"odd unknown chunk first", 1, 16, 1, 44100, oddChunk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavShape shape;
    shape.tag = c.tag;
    shape.bits = c.bits;
    shape.channels = c.channels;
    shape.rate = c.rate;
    shape.before = c.before;
    // Half a second at any rate, so every case must end up with 24000 frames after resampling.
    const std::size_t frames = c.rate / 2;  // half a second
    std::string error;
    auto clip = Decode(MakeWav(shape, RampData(shape, frames)), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->FrameCount(), 24000u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    // Frame 12345 at 48 kHz lies at source position 12345 * rate / 48000.
    const double source = 12345.0 * c.rate / 48000.0;
    // At 22050 Hz the source position is 5670.98 of 11025 frames, which gives 0.2572. The other
    // rates give the same value, because the ramp depends only on time.
    const double expected = 0.5 * source / static_cast<double>(frames);
    for (int channel = 0; channel < c.channels; ++channel) {
      const float got = clip->Samples()[12345 * c.channels + static_cast<std::size_t>(channel)];
      // The tolerance is about three steps of a 16-bit sample, room for rounding but not for a
      // shift of several frames.
      EXPECT_NEAR(got, channel == 0 ? expected : -expected, 1e-4) << "channel " << channel;
    }
  }
}

TEST(WavDecoderTest, RefusesDamagedFilesWithAReason) {
  const Bytes tone = RampData(WavShape{}, 100);
  // Each case changes one thing in an otherwise good file and keeps the same 200 bytes of samples.
  auto wav = [&](auto change) {
    WavShape shape;
    change(shape);
    return MakeWav(shape, tone);
  };
  Bytes truncatedFormat = wav([](WavShape&) {});
  // 12 bytes of RIFF header, 8 of chunk header, then 6 of the body.
  truncatedFormat.resize(12 + 8 + 6);  // the fmt chunk stops after 6 of its 16 bytes
  Bytes random(4096);
  // A fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 generator(7);
  for (auto& byte : random) byte = static_cast<std::uint8_t>(generator());
  Bytes riffNoise = wav([](WavShape&) {});
  // Keeps only the valid RIFF and WAVE header, so the noise is read as chunks and not turned away
  // at the first tag.
  riffNoise.resize(12);
  riffNoise.insert(riffNoise.end(), random.begin(), random.begin() + 64);
  Bytes hugeUnknown;
  PutId(hugeUnknown, "junk");
  // The largest size the field can hold: adding the 8 header bytes in 32 bits would wrap round to
  // 7 and seem to fit.
  PutU32(hugeUnknown, 0xFFFFFFFFu);
  // Mono 16-bit at 8 kHz: 600 s is 9.6 MB of data; one frame more is refused.
  const Bytes tooLong(static_cast<std::size_t>(8000) * 600 * 2 + 2, 0);
  // The length limit is about time, so the rate matters: at the default 48 kHz the same bytes
  // would last only 100 s.
  WavShape eightKilohertz;
  eightKilohertz.rate = 8000;

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"only a RIFF tag", Bytes{'R', 'I', 'F', 'F', 0, 0}, "neither"},
      {"random bytes", random, "neither"},
      {"truncated fmt chunk", truncatedFormat, "declares"},
      {"data chunk beyond the file", wav([](WavShape& s) { s.dataDeclared = 1000000; }), "declares"},
      {"unknown chunk beyond the file", wav([&](WavShape& s) { s.before = hugeUnknown; }), "declares"},
      {"chunks of noise", riffNoise, ""},
      {"no data chunk", wav([](WavShape& s) { s.withData = false; }), "no data"},
      {"zero channels", wav([](WavShape& s) { s.channels = 0; }), "no channels"},
      {"six channels", wav([](WavShape& s) { s.channels = 6; }), "only mono and stereo"},
      {"absurd rate", wav([](WavShape& s) { s.rate = 4000000000u; }), "sample rate"},
      {"zero rate", wav([](WavShape& s) { s.rate = 0; }), "sample rate"},
      {"8-bit samples", wav([](WavShape& s) { s.bits = 8; }), "unsupported sample format"},
      {"24-bit float", wav([](WavShape& s) { s.tag = 3, s.bits = 24; }), "unsupported sample format"},
      {"block size lies", wav([](WavShape& s) { s.blockAlign = 64; }), "block size"},
      {"longer than ten minutes", MakeWav(eightKilohertz, tooLong), "longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(Decode(c.bytes, error), nullptr);
    EXPECT_FALSE(error.empty());
    // The words must match as well, so a file refused for another cause does not pass.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// NaN and infinity become 0, 2.0 is held to full scale and -0.25 passes unchanged.
TEST(WavDecoderTest, NonFiniteFloatSamplesBecomeSilence) {
  WavShape shape;
  shape.tag = 3;
  shape.bits = 32;
  Bytes data;
  for (float value : {NAN, INFINITY, 2.0f, -0.25f}) {
    std::uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    PutU32(data, raw);
  }
  std::string error;
  auto clip = Decode(MakeWav(shape, data), error);
  ASSERT_NE(clip, nullptr) << error;
  // The shape's rate is already the mix rate, so no interpolation blends neighbours and the values
  // can be compared exactly.
  EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 0.0f, 1.0f, -0.25f}));
}

}  // namespace
}  // namespace dots::platform

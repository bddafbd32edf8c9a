/*
 * Checks decoding, pixel access, change tracking and sprite cutting against pictures made in
 * memory. Encoders write valid PNG, JPEG and BMP bytes, and byte-level helpers alter or build
 * files whose headers, tables and data disagree. The tests load these bytes either at once or
 * deferred, then compare size, pixels and Version, the counter that tells a user of the texture
 * that its pixels changed. Tests that look for a log message create a TestEngine before the call
 * that writes it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// The callback the image writers call with their output. A writer may deliver a file in several
// pieces, so the bytes are added at the end and context must point to a live Bytes.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), begin, begin + size);
}

// Expects width * height * 4 bytes in rgba. The last argument of the writer is the row stride,
// here without padding between rows.
Bytes Png(int width, int height, const Bytes& rgba) {
  Bytes out;
  stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

// A 3 x 2 picture whose pixels all differ, so a flipped row or a swapped
// channel shows.
const Bytes Distinct = {
    255, 0,   0,   255, /**/ 0, 255, 0, 255, /**/ 0,  0,  255, 255,  // top row
    255, 255, 255, 255, /**/ 0, 0,   0, 128, /**/ 10, 20, 30,  40,   // bottom row
};

void PutBigEndian(Bytes& out, std::uint32_t value) {
  // Starts with the highest byte, the order PNG uses for its integers: 1024 becomes 0, 0, 4, 0.
  // The cast keeps the low eight bits of each shifted value.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t Crc(const std::uint8_t* begin, const std::uint8_t* end) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t* byte = begin; byte != end; ++byte) {
    crc ^= *byte;
    // Works bit by bit without a table. The subtraction gives all ones when the low bit is set and
    // zero otherwise, so the polynomial is mixed in just for set bits.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG that is only a well-formed header claiming the given size.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The chunk type is collected together with the data because a PNG checksum covers both, but not
  // the length in front of them.
  Bytes chunk = {'I', 'H', 'D', 'R'};
  PutBigEndian(chunk, width);
  PutBigEndian(chunk, height);
  // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
  // methods and no interlacing.
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  // The length counts the data without the type: 4 bytes of width, 4 of height and the 5 above.
  PutBigEndian(png, 13);
  png.insert(png.end(), chunk.begin(), chunk.end());
  PutBigEndian(png, Crc(chunk.data(), chunk.data() + chunk.size()));
  return png;
}

// A real 1024 x 1024 PNG relabelled 1 x 1: its 4 MB of pixel data inflate
// far beyond what the header allows.
Bytes PngBomb() {
  Bytes png = Png(1024, 1024, Bytes(1024u * 1024u * 4u, 0));
  Bytes size;
  PutBigEndian(size, 1);
  PutBigEndian(size, 1);
  // The width begins at offset 16, after 8 bytes of signature, 4 of length and 4 of chunk type.
  // The eight bytes of size cover width and height.
  std::copy(size.begin(), size.end(), png.begin() + 16);
  const Bytes crc = [&] {
    Bytes out;
    // Runs after the new size is in place. Offsets 12 to 28 hold the 4 type bytes and 13 data
    // bytes, and the checksum follows at 29. With the old checksum a reader could refuse the file
    // for that instead of for its excess data.
    PutBigEndian(out, Crc(png.data() + 12, png.data() + 29));
    return out;
  }();
  std::copy(crc.begin(), crc.end(), png.begin() + 29);
  return png;
}

Bytes Jpeg(int width, int height) {
  // The casts come before the multiplication so that it is done in std::size_t and not in int.
  Bytes rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 200);
  Bytes jpeg;
  stbi_write_jpg_to_func(Append, &jpeg, width, height, 4, rgba.data(), 90);
  return jpeg;
}

// The offset of the first segment with this marker.
std::size_t Segment(const Bytes& jpeg, std::uint8_t marker) {
  // Stops one byte early because it reads a pair. A result of 0 means not found for the markers
  // searched here, as a JPEG begins with a different one.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  }
  return 0;
}

// Huffman tables that claim 16 x 255 codes, more than a table can hold.
Bytes JpegWithOverfullTable() {
  Bytes jpeg = Jpeg(16, 16);
  const std::size_t table = Segment(jpeg, 0xC4);
  // The 16 code counts start 5 bytes into the segment, after 2 bytes of marker, 2 of length and 1
  // of table number. Setting them to 255 claims 4080 codes.
  std::fill(jpeg.begin() + static_cast<std::ptrdiff_t>(table + 5),
            jpeg.begin() + static_cast<std::ptrdiff_t>(table + 21), 255);
  return jpeg;
}

// A scan that decodes with table 3, which the file never defines.
Bytes JpegWithUndefinedTable() {
  Bytes jpeg = Jpeg(16, 16);
  // Six bytes in, after the marker, the length, the component count and the first component's
  // number, one byte names two tables. Each half of 0x33 selects table 3.
  jpeg[Segment(jpeg, 0xDA) + 6] = 0x33;
  return jpeg;
}

TEST(TextureTest, PngDecodesExactlyWithTheTopRowFirst) {
  auto texture = Texture::Create("t", 0, 0);
  ASSERT_TRUE(texture->LoadImage(Png(3, 2, Distinct)));
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(Bytes(texture->Pixels().begin(), texture->Pixels().end()), Distinct);
  EXPECT_EQ(texture->GetPixel(0, 0), Color::Red());
  EXPECT_EQ(texture->GetPixel(2, 0), Color::Blue());
  // The bytes 10, 20, 30, 40 are 0A, 14, 1E, 28 in hexadecimal, with red in the highest byte.
  EXPECT_EQ(texture->GetPixel(2, 1).ToRgba32(), 0x0A141E28u);
  // Width 3 ends at x = 2, so this read is outside and gives Clear instead of failing.
  EXPECT_EQ(texture->GetPixel(3, 0), Color::Clear());
  EXPECT_EQ(texture->GetPixel(0, -1), Color::Clear());
}

TEST(TextureTest, JpegAndBmpDecodeToo) {
  // The helpers that damage a JPEG rely on Segment finding these markers. At offset 0 they would
  // overwrite the start of the file, and the later tests would fail for another reason.
  ASSERT_NE(Segment(Jpeg(16, 16), 0xC4), 0u);
  ASSERT_NE(Segment(Jpeg(16, 16), 0xDA), 0u);
  Bytes orange;
  for (int i = 0; i < 16 * 16; ++i) orange.insert(orange.end(), {250, 128, 0, 255});
  Bytes jpeg;
  stbi_write_jpg_to_func(Append, &jpeg, 16, 16, 4, orange.data(), 95);
  Bytes bmp;
  stbi_write_bmp_to_func(Append, &bmp, 16, 16, 4, orange.data());
  for (const Bytes* file : {&jpeg, &bmp}) {
    auto texture = Texture::Create("t", 0, 0);
    ASSERT_TRUE(texture->LoadImage(*file));
    ASSERT_EQ(texture->Width(), 16);
    const Color pixel = texture->GetPixel(15, 15);
    // JPEG is lossy, so the colours get a tolerance of 0.03, between 7 and 8 steps of 255. Alpha
    // is compared exactly.
    EXPECT_NEAR(pixel.r, 250 / 255.0f, 0.03f);
    EXPECT_NEAR(pixel.g, 128 / 255.0f, 0.03f);
    EXPECT_NEAR(pixel.b, 0.0f, 0.03f);
    EXPECT_EQ(pixel.a, 1.0f);
  }
}

TEST(TextureTest, BadBytesFailAndLeaveTheTextureAsItWas) {
  Bytes noise(4096);
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
  Bytes picture;
  for (int i = 0; i < 64 * 64; ++i) {
    picture.insert(picture.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 64), 0, 255});
  }
  Bytes truncated = Png(64, 64, picture);
  // The header stands at the front and survives the cut, while the data behind it breaks off.
  truncated.resize(truncated.size() / 2);

  struct Case {
    const char* what;
    Bytes bytes;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"random bytes", noise, ""},
      {"a truncated PNG", truncated, ""},
      {"a PNG header alone", PngHeader(4, 4), ""},
      {"a header above our limit", PngHeader(10000, 10000), "10000x10000"},
      {"a header of 100000 x 100000", PngHeader(100000, 100000), ""},
      {"a header of 1 x 4 billion", PngHeader(1, 0xFFFFFFFFu), ""},
      {"more data than the header's size", PngBomb(), "more data than its size 1x1"},
      {"a JPEG table of too many codes", JpegWithOverfullTable(), "huffman"},
      {"a JPEG scan with an undefined table", JpegWithUndefinedTable(), "huffman"},
  };
  auto texture = Texture::Create("t", 2, 1);
  texture->SetPixel(0, 0, Color::Red());
  // Taken after SetPixel, which moves the version itself. The same texture goes through all the
  // cases, so a failed load that touched it would show in the checks below.
  const std::uint64_t version = texture->Version();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(texture->LoadImage(c.bytes, error));
    EXPECT_THAT(error, HasSubstr(c.errorMentions));
    // A failed load must explain itself even where the case does not fix the wording.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Version(), version);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Red());
  }
}

TEST(TextureTest, CreatedTexturesAreTransparentAndWithinTheLimit) {
  auto texture = Texture::Create("t", 2, 2);
  EXPECT_EQ(texture->GetPixel(1, 1), Color::Clear());
  EXPECT_EQ(texture->Pixels().size(), 16u);

  testing::TestEngine t;
  // Both dimensions are pulled into range: the width comes down to MaxSize and -3 goes up to 0.
  auto wide = Texture::Create("wide", Texture::MaxSize + 1, -3);
  EXPECT_EQ(wide->Width(), Texture::MaxSize);
  EXPECT_EQ(wide->Height(), 0);
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "\"wide\""));
}

TEST(TextureTest, VersionRisesWheneverThePixelsChange) {
  auto texture = Texture::Create("t", 2, 2);
  std::uint64_t version = texture->Version();
  // Moves its baseline at each call, so it reports just what happened since the call before.
  // Calling it twice for one change would give false the second time.
  auto changed = [&] {
    const bool rose = texture->Version() > version;
    version = texture->Version();
    return rose;
  };
  texture->SetPixel(1, 0, Color::Green());
  EXPECT_TRUE(changed());
  EXPECT_EQ(texture->GetPixel(1, 0), Color::Green());
  // 2 x 2 pixels need 16 bytes, so 15 are refused and the version must stand still.
  EXPECT_FALSE(texture->SetPixels(2, 2, Bytes(15)));
  EXPECT_FALSE(changed());
  // SetPixels may also change the size, here from 2 x 2 to 1 x 1.
  EXPECT_TRUE(texture->SetPixels(1, 1, {1, 2, 3, 4}));
  EXPECT_TRUE(changed());
  EXPECT_TRUE(texture->LoadImage(Png(3, 2, Distinct)));
  EXPECT_TRUE(changed());
  Object::Destroy(texture.get());
  EXPECT_TRUE(changed());
  EXPECT_FALSE(texture->IsAlive());
  EXPECT_EQ(texture->Width(), 0);
  EXPECT_TRUE(texture->Pixels().empty());
}

TEST(TextureTest, ADeferredDecodeKnowsItsSizeAtOnceAndEndsWithTheSamePixels) {
  Bytes picture;
  for (int i = 0; i < 300 * 200; ++i) {
    // The first two channels hold the low and high byte of i. With 60000 pixels, fewer than 65536,
    // no two are alike and a misplaced one shows.
    picture.insert(picture.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 7, 255});
  }
  const Bytes png = Png(300, 200, picture);
  auto texture = Texture::Create("t", 0, 0);
  const std::uint64_t version = texture->Version();
  std::string error;
  ASSERT_TRUE(texture->LoadImageDeferred(png, error)) << error;
  // Known from the header alone, before any pixel has been read.
  EXPECT_EQ(texture->Width(), 300);
  EXPECT_EQ(texture->Height(), 200);
  // Reading the pixels decodes them; their arrival moves the version, so a renderer uploads them.
  EXPECT_EQ(Bytes(texture->Pixels().begin(), texture->Pixels().end()), picture);
  EXPECT_TRUE(texture->IsReady());
  // Requires at least two steps since creation. A single step could come from the deferred load
  // itself and would not prove that the arrival of the pixels was counted.
  EXPECT_GT(texture->Version(), version + 1);

  // Polled without waiting: the first poll starts a worker, and it becomes ready by itself.
  auto polled = Texture::Create("p", 0, 0);
  ASSERT_TRUE(polled->LoadImageDeferred(png, error));
  EXPECT_FALSE(polled->IsReady());
  // Waits at least ten seconds in steps of a millisecond before giving up, so a worker that never
  // finishes fails the test instead of hanging it.
  for (int i = 0; i < 10000 && !polled->IsReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(polled->IsReady());
  // Pixel 5 of the top row was built from i = 5: red 5, green 0, blue 7, alpha 255.
  EXPECT_EQ(polled->GetPixel(5, 0), Color(5 / 255.0f, 0, 7 / 255.0f, 1));
}

TEST(TextureTest, ADeferredDecodeRefusesBadHeadersAtOnceAndDamageLater) {
  testing::TestEngine t;
  auto texture = Texture::Create("t", 2, 1);
  std::string error;
  EXPECT_FALSE(texture->LoadImageDeferred(PngHeader(10000, 10000), error));
  EXPECT_THAT(error, HasSubstr("10000x10000"));
  EXPECT_EQ(texture->Width(), 2);

  // The header is sound, the data is not: found by the worker, logged, and the texture is left empty.
  Bytes picture(64u * 64u * 4u, 90);
  Bytes truncated = Png(64, 64, picture);
  truncated.resize(truncated.size() / 2);
  ASSERT_TRUE(texture->LoadImageDeferred(truncated, error));
  EXPECT_EQ(texture->Width(), 64);
  // This read waits for the decode and so brings out its failure. The order matters: the width is
  // still 64 before it and 0 after it.
  EXPECT_TRUE(texture->Pixels().empty());
  EXPECT_EQ(texture->Width(), 0);
  EXPECT_EQ(texture->GetPixel(0, 0), Color::Clear());
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "cannot be decoded"));

  // Released while decoding: the result is dropped, nothing leaks or crashes.
  auto released = Texture::Create("r", 0, 0);
  ASSERT_TRUE(released->LoadImageDeferred(Png(64, 64, picture), error));
  // Called to start the worker, not for its answer, so that Destroy can meet a decode in progress.
  released->IsReady();
  Object::Destroy(released.get());
  EXPECT_EQ(released->Width(), 0);
  EXPECT_TRUE(released->Pixels().empty());
}

TEST(TextureTest, PixelsFreedAfterUploadAreGoneUnlessTheTextureIsReadable) {
  testing::TestEngine t;
  auto texture = Texture::Create("freed", 2, 2);
  texture->SetPixel(1, 1, Color::Red());
  texture->FreePixelsAfterUpload();
  EXPECT_TRUE(texture->PixelsFreed());
  EXPECT_TRUE(texture->Pixels().empty());
  EXPECT_EQ(texture->Width(), 2);  // layout still knows its size
  EXPECT_EQ(texture->GetPixel(1, 1), Color::Clear());
  texture->SetPixel(0, 0, Color::Blue());  // nothing to change: ignored, with one warning
  texture->GetPixel(0, 0);
  // Two calls of GetPixel and one of SetPixel share a single warning. It speaks of reading because
  // a read came first.
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "\"freed\" cannot read pixels: they were freed once drawn"));
  // New pixels bring it back.
  ASSERT_TRUE(texture->SetPixels(1, 1, {0, 255, 0, 255}));
  EXPECT_FALSE(texture->PixelsFreed());
  EXPECT_EQ(texture->GetPixel(0, 0), Color::Green());

  auto readable = Texture::Create("readable", 2, 2);
  // Must be set before the pixels are freed, since it makes FreePixelsAfterUpload keep them.
  readable->SetReadable(true);
  readable->SetPixel(1, 1, Color::Red());
  readable->FreePixelsAfterUpload();
  EXPECT_FALSE(readable->PixelsFreed());
  EXPECT_EQ(readable->GetPixel(1, 1), Color::Red());
}

TEST(TextureTest, SpriteRectsAreClippedToThePicture) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Rect rect;
    Rect expected;
    bool warns;
  };
  // The picture is 8 x 4. The rect at (6, 2) reaches x = 10 and y = 6, is cut at 8 and 4, and
  // keeps 2 x 2. The one at x = -2 loses its left part and keeps its right edge at 2, so its width
  // falls from 4 to 2. A rect with nothing inside the picture, a negative width or a NaN becomes
  // empty.
  const Case cases[] = {
      {{0, 0, 8, 4}, {0, 0, 8, 4}, false},
      {{2, 1, 4, 2}, {2, 1, 4, 2}, false},
      {{6, 2, 4, 4}, {6, 2, 2, 2}, true},
      {{-2, 0, 4, 4}, {0, 0, 2, 4}, true},
      {{8, 0, 4, 4}, {}, true},
      {{0, -9, 4, 4}, {}, true},
      {{0, 0, -4, 4}, {}, true},
      {{NaN, 0, 4, 4}, {}, true},
  };
  auto texture = Texture::Create("sheet", 8, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rect));
    // A new engine for each case, so the warning count covers this sprite alone.
    testing::TestEngine t;
    auto sprite = Sprite::Create(texture, c.rect);
    EXPECT_EQ(sprite->GetRect(), c.expected);
    EXPECT_EQ(sprite->IsEmpty(), c.expected.width == 0);
    EXPECT_EQ(t.Log().Count(LogLevel::Warning), c.warns ? 1 : 0);
  }
}

TEST(TextureTest, SpriteUvScaleAndRelease) {
  auto texture = Texture::Create("sheet", 8, 4);
  auto sprite = Sprite::Create(texture, {2, 1, 4, 2}, {0.5f, 0.5f}, 0.0f, "s");
  // The rect divided by the picture size: 2/8, 1/4, 4/8 and 2/4.
  EXPECT_EQ(sprite->UvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
  // A stored 0 stands for no scale of its own, and EffectivePixelsPerUnit then gives the default.
  // The negative scale below is stored as 0 too, with a warning.
  EXPECT_EQ(sprite->PixelsPerUnit(), 0.0f);
  EXPECT_EQ(sprite->EffectivePixelsPerUnit(), Sprite::DefaultPixelsPerUnit);
  EXPECT_EQ(Sprite::Create(texture, {0, 0, 1, 1}, {0, 0}, 32.0f)->EffectivePixelsPerUnit(), 32.0f);
  {
    testing::TestEngine t;
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 1, 1}, {0, 0}, -1.0f, "bad")->PixelsPerUnit(), 0.0f);
    EXPECT_TRUE(t.HasLog(LogLevel::Warning, "\"bad\""));
  }

  // Ends the sprite's hold on the texture but not the texture itself, which other sprites may
  // share.
  Object::Destroy(sprite.get());
  EXPECT_EQ(sprite->GetTexture(), nullptr);
  EXPECT_EQ(sprite->UvRect(), Rect());
  EXPECT_TRUE(texture->IsAlive());
}

}  // namespace
}  // namespace dots::platform

/*
 * Draws small lists of batches into a 64 by 48 offscreen target and compares the pixels read back
 * with colours worked out by hand. The fixture holds one draw list and one device for each test: a
 * test fills the list, calls Draw, and only then samples pixels, which stay those of the latest
 * draw. The texture tests also read the inner device's upload and cache counters, since a needless
 * upload would not show in the picture. Warnings are counted through the test engine's log.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

constexpr int Width = 64;
constexpr int Height = 48;

using Pixel = std::array<int, 4>;

// Splits the packed colour into the order in which pixels are read back, with red in the highest
// byte and alpha in the lowest.
Pixel Bytes(Color c) {
  const std::uint32_t v = c.ToRgba32();
  return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255u), static_cast<int>((v >> 8) & 255u),
          static_cast<int>(v & 255u)};
}

// A quad as the toolkit makes one: corners clockwise from the top-left, two triangles.

DrawBatch& AddQuad(DrawList& list, Rect rect, Color color, std::shared_ptr<const Texture> texture = nullptr,
                   Rect uv = {0, 0, 1, 1}) {
  // Every quad gets a batch of its own. Without a texture it is drawn in plain vertex colour, and
  // the default uv spans the whole texture.
  DrawBatch& batch = list.batches.emplace_back();
  batch.texture = std::move(texture);
  batch.AppendQuad(rect, color, uv);
  return batch;
}

std::shared_ptr<Texture> Solid(Color color, int width = 4, int height = 4) {
  auto texture = Texture::Create("solid", width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
  }
  return texture;
}

const Rect Screen{0, 0, Width, Height};
// These components times 255 are 51, 102 and 153, whole bytes, so the background can be compared
// with a tolerance of 0.
const Color Backdrop{0.2f, 0.4f, 0.6f, 1};

class RenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_device.IsValid());
    list.clearColor = Backdrop;
  }

  // The list is left as it is, so a second call draws the same batches again. That is how the
  // tests tell cached work from repeated work.
  void Draw() {
    _device.Draw(list);
    _pixels = _device.ReadPixels();
    ASSERT_EQ(_pixels.size(), std::size_t{Width * Height * 4});
  }

  Pixel At(int x, int y) const {
    // Rows run from the top with four bytes per pixel: (1, 1) starts at byte (64 + 1) * 4 = 260.
    // Coordinates are not checked, and Draw must have run first or the buffer is empty.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  ::testing::AssertionResult Near(int x, int y, Pixel expected, int tolerance = 2) const {
    // Compares channel by channel and reports the whole pixel on a mismatch. The default tolerance
    // of 2 allows for rounding in blending and filtering; callers pass 0 where no rounding can
    // occur.
    const Pixel actual = At(x, y);
    for (int i = 0; i < 4; ++i) {
      if (std::abs(actual[i] - expected[i]) > tolerance) {
        return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): " << ::testing::PrintToString(actual)
                                             << ", expected " << ::testing::PrintToString(expected);
      }
    }
    return ::testing::AssertionSuccess();
  }

  const SdlRenderDevice& Inner() const { return *_device.Inner(); }

  // Declared before the device, so the engine and its log exist before the device is made and
  // outlive it.
  dots::testing::TestEngine _test;
  DrawList list;

 private:
  OffscreenRenderDevice _device{Width, Height};
  std::vector<std::uint8_t> _pixels;
};

TEST_F(RenderDeviceTest, EachDrawStartsFromTheClearColour) {
  AddQuad(list, Screen, Color::Red());
  Draw();
  // Clearing the list drops the batches but must keep the clear colour from SetUp, which the
  // second draw is checked against.
  list.Clear();
  Draw();
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) ASSERT_TRUE(Near(x, y, Bytes(Backdrop), 0));
  }
}

TEST_F(RenderDeviceTest, UntexturedQuadCoversItsPixels) {
  // Starting at (8, 4) with size 16 by 12, the quad owns columns 8 to 23 and rows 4 to 15. The
  // right and bottom edges are exclusive, so column 24 and row 16 stay background.
  AddQuad(list, {8, 4, 16, 12}, Color::Yellow());
  Draw();
  EXPECT_TRUE(Near(8, 4, {255, 255, 0, 255}, 0));
  EXPECT_TRUE(Near(23, 15, {255, 255, 0, 255}, 0));
  for (auto [x, y] : {std::pair{7, 8}, {24, 8}, {12, 3}, {12, 16}}) EXPECT_TRUE(Near(x, y, Bytes(Backdrop), 0));
}

TEST_F(RenderDeviceTest, TextureKeepsItsOrientation) {
  auto texture = Texture::Create("corners", 2, 2);
  texture->SetPixel(0, 0, Color::Red());
  texture->SetPixel(1, 0, Color::Green());
  texture->SetPixel(0, 1, Color::Blue());
  texture->SetPixel(1, 1, Color::White());
  // Point filtering keeps neighbouring texels from mixing. Each of the four then fills a plain
  // block of 16 by 12 pixels in the first quad.
  texture->SetFilterMode(FilterMode::Point);
  AddQuad(list, {0, 0, 32, 24}, Color::White(), texture);
  // The top-right texel alone, stretched.
  AddQuad(list, {32, 24, 32, 24}, Color::White(), texture, {0.5f, 0, 0.5f, 0.5f});
  Draw();
  EXPECT_TRUE(Near(4, 4, Bytes(Color::Red())));
  EXPECT_TRUE(Near(28, 4, Bytes(Color::Green())));
  EXPECT_TRUE(Near(4, 20, Bytes(Color::Blue())));
  EXPECT_TRUE(Near(28, 20, Bytes(Color::White())));
  EXPECT_TRUE(Near(34, 26, Bytes(Color::Green())));
  EXPECT_TRUE(Near(62, 46, Bytes(Color::Green())));
}

TEST_F(RenderDeviceTest, VertexColourMultipliesTheTexture) {
  struct Case {
    Color texel;
    Color vertex;
    Pixel expected;
  };
  // Channels multiply as fractions: 0.5 * 0.5 * 255 is 63.75, hence 64, and 0.5 * 1 * 255 is
  // 127.5, hence 128.
  const Case cases[] = {
      {Color::White(), Color::Red(), {255, 0, 0, 255}},
      {Color::Yellow(), {0.5f, 1, 1, 1}, {128, 255, 0, 255}},
      {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 1, 0, 1}, {64, 128, 0, 255}},
  };
  for (const Case& c : cases) {
    list.Clear();
    AddQuad(list, Screen, c.vertex, Solid(c.texel));
    Draw();
    EXPECT_TRUE(Near(32, 24, c.expected)) << c.texel << " x " << c.vertex;
  }
}

TEST_F(RenderDeviceTest, HalfTransparentSourcesBlendOverWhatIsBelow) {
  // Red at half over blue: straight alpha, so (128, 0, 127).
  struct Case {
    const char* name;
    Color vertex;
    Color texel;  // alpha 0: untextured
  };
  // Texture and vertex alpha multiply. In the last case 0.7071 squared is 0.5, so all four cases
  // have the same effective alpha and must give the same pixel.
  const Case cases[] = {
      {"untextured", {1, 0, 0, 0.5f}, Color::Clear()},
      {"texture alpha", Color::White(), {1, 0, 0, 0.5f}},
      {"vertex alpha on an opaque texture", {1, 0, 0, 0.5f}, Color::White()},
      {"both alphas", {1, 0, 0, 0.70710678f}, {1, 1, 1, 0.70710678f}},
  };
  for (const Case& c : cases) {
    list.Clear();
    AddQuad(list, Screen, Color::Blue());
    AddQuad(list, {16, 0, 32, Height}, c.vertex, c.texel.a > 0 ? Solid(c.texel) : nullptr);
    Draw();
    EXPECT_TRUE(Near(24, 24, {128, 0, 127, 255})) << c.name;
    EXPECT_TRUE(Near(8, 24, {0, 0, 255, 255}, 0)) << c.name;
  }
}

TEST_F(RenderDeviceTest, LaterBatchesAndTrianglesDrawOverEarlierOnes) {
  AddQuad(list, {0, 0, 40, 40}, Color::Red());
  DrawBatch& shared = AddQuad(list, {10, 10, 40, 30}, Color::Green(), Solid(Color::White()));
  // Puts a second quad into the same batch, so order is tested within a batch as well as between
  // batches. Pixel (30, 30) lies in all three quads and must show the last one.
  shared.AppendQuad({20, 20, 40, 20}, Color::Blue());
  Draw();
  EXPECT_TRUE(Near(5, 5, Bytes(Color::Red())));
  EXPECT_TRUE(Near(15, 15, Bytes(Color::Green())));
  EXPECT_TRUE(Near(30, 30, Bytes(Color::Blue())));
}

TEST_F(RenderDeviceTest, ClipRectCutsToTheWholePixelsItTouches) {
  DrawBatch& clipped = AddQuad(list, Screen, Color::Red());
  clipped.clipped = true;
  // The far edges are 30.5 and 14.2, so pixel column 30 and row 14 are still touched. Rounding the
  // start down and keeping the width of 20 would end at column 29 and lose one.
  clipped.clip = {10.5f, 4.2f, 20, 10};  // pixels 10..30 by 4..14
  DrawBatch& empty = AddQuad(list, Screen, Color::Green());
  empty.clipped = true;
  // A clip of zero width has to hide the batch entirely and must not be taken for no clip.
  empty.clip = {40, 0, 0, Height};
  // Unclipped again: the clip must not carry over.
  AddQuad(list, {0, 40, Width, 8}, Color::Blue());
  Draw();
  EXPECT_TRUE(Near(10, 4, Bytes(Color::Red())));
  EXPECT_TRUE(Near(30, 14, Bytes(Color::Red())));
  for (auto [x, y] : {std::pair{9, 8}, {31, 8}, {20, 3}, {20, 15}, {40, 20}, {39, 20}}) {
    EXPECT_TRUE(Near(x, y, Bytes(Backdrop), 0));
  }
  EXPECT_TRUE(Near(0, 44, Bytes(Color::Blue())));
  EXPECT_TRUE(Near(63, 44, Bytes(Color::Blue())));
}

TEST_F(RenderDeviceTest, RotatedAndShadedTrianglesAreFilled) {
  // A diamond around the middle, red at the left corner and green at the right.
  DrawBatch& diamond = list.batches.emplace_back();
  diamond.vertices = {{{12, 24}, {}, Color::Red()},
                      {{32, 4}, {}, {0.5f, 0.5f, 0, 1}},
                      {{52, 24}, {}, Color::Green()},
                      {{32, 44}, {}, {0.5f, 0.5f, 0, 1}}};
  // Both triangles share the edge from the left corner to the right one, so the centre is an even
  // mix of red and green. Pixel (16, 24) is about a tenth of the way along, leaving red near 230.
  diamond.indices = {0, 1, 2, 0, 2, 3};
  Draw();
  EXPECT_TRUE(Near(32, 24, {128, 128, 0, 255}, 8));
  EXPECT_GT(At(16, 24)[0], 200);
  EXPECT_GT(At(48, 24)[1], 200);
  // These points are inside the diamond's bounding box but outside its edges, so filling the box
  // instead of the triangles would fail here.
  for (auto [x, y] : {std::pair{14, 8}, {50, 8}, {14, 40}, {50, 40}}) EXPECT_TRUE(Near(x, y, Bytes(Backdrop), 0));
}

TEST_F(RenderDeviceTest, UploadsATextureAgainOnlyWhenItsVersionMoves) {
  auto texture = Solid(Color::Red());
  texture->SetReadable(true);  // its pixels are changed one by one after it is drawn
  AddQuad(list, Screen, Color::White(), texture);
  Draw();
  Draw();
  EXPECT_EQ(Inner().UploadCount(), 1u);
  EXPECT_TRUE(Near(32, 24, Bytes(Color::Red())));

  // Replaces the 4 by 4 picture with a single green pixel, so the device must cope with a changed
  // size as well as a new version.
  ASSERT_TRUE(texture->SetPixels(1, 1, {0, 255, 0, 255}));
  Draw();
  EXPECT_EQ(Inner().UploadCount(), 2u);
  EXPECT_TRUE(Near(32, 24, Bytes(Color::Green())));
  texture->SetPixel(0, 0, Color::Blue());
  Draw();
  EXPECT_TRUE(Near(32, 24, Bytes(Color::Blue())));
  // Three uploads of one texture still leave one cache entry: a new version replaces the old one.
  EXPECT_EQ(Inner().CachedTextureCount(), 1u);
}

TEST_F(RenderDeviceTest, UploadedPixelsAreFreedUnlessReadAndTheDrawingStaysExact) {
  auto freed = Solid(Color::Red());
  auto readable = Solid(Color::Green());
  readable->SetReadable(true);
  AddQuad(list, {0, 0, 32, Height}, Color::White(), freed);
  AddQuad(list, {32, 0, 32, Height}, Color::White(), readable);
  Draw();
  // Freeing drops only the pixel data. The size stays known, and later draws use the copy the
  // device already holds.
  EXPECT_TRUE(freed->PixelsFreed());
  EXPECT_TRUE(freed->Pixels().empty());
  EXPECT_EQ(freed->Width(), 4);
  EXPECT_FALSE(readable->PixelsFreed());
  EXPECT_EQ(readable->GetPixel(0, 0), Color::Green());
  for (int i = 0; i < 2; ++i) {
    Draw();
    EXPECT_TRUE(Near(16, 24, Bytes(Color::Red()))) << i;
    EXPECT_TRUE(Near(48, 24, Bytes(Color::Green()))) << i;
  }
  // One upload for each texture, although three draws have used them.
  EXPECT_EQ(Inner().UploadCount(), 2u);

  // New pixels come back for one upload, and go again.
  ASSERT_TRUE(freed->SetPixels(1, 1, {0, 0, 255, 255}));
  Draw();
  EXPECT_TRUE(Near(16, 24, Bytes(Color::Blue())));
  EXPECT_TRUE(freed->PixelsFreed());

  // A second device finds nothing to upload: it says so once and leaves the texture out.
  OffscreenRenderDevice other(Width, Height);
  other.Draw(list);
  other.Draw(list);
  // Only the freed texture causes a warning, since the readable one still has pixels for the
  // second device. Drawing twice shows that the warning is not repeated.
  EXPECT_EQ(_test.Log().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(_test.HasLog(LogLevel::Warning, "no pixels left to upload"));
}

// The PNG writer may hand over its output in several pieces, so each call appends to the vector
// passed as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
}

// A picture large enough that its decode takes a while.
std::vector<std::uint8_t> RedPng(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  // The buffer starts zeroed, so blue stays 0. Green only takes the values 0 to 2, which keeps
  // every pixel within the default tolerance of pure red.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 255;
    rgba[i + 1] = static_cast<std::uint8_t>(i % 3);  // defeats the compressor a little
    rgba[i + 3] = 255;
  }
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

TEST_F(RenderDeviceTest, ADeferredPictureIsLeftOutOnAWindowUntilDecodedAndDecodedAtOnceOffscreen) {
  const std::vector<std::uint8_t> png = RedPng(1500, 1000);
  std::string error;
  // Created without a size, since the picture brings its own.
  auto waited = Texture::Create("waited", 0, 0);
  ASSERT_TRUE(waited->LoadImageDeferred(png, error)) << error;
  AddQuad(list, Screen, Color::White(), waited);
  Draw();  // offscreen: screenshots must show every picture
  EXPECT_TRUE(Near(32, 24, Bytes(Color::Red())));
  // Its decode moved its version; drawn again, it is not uploaded again (its pixels are freed by now).
  Draw();
  EXPECT_EQ(Inner().UploadCount(), 1u);
  EXPECT_TRUE(Near(32, 24, Bytes(Color::Red())));

  auto skipped = Texture::Create("skipped", 0, 0);
  ASSERT_TRUE(skipped->LoadImageDeferred(png, error));
  // A software renderer on a plain surface lets the window behaviour be tested without opening a
  // window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The block destroys the device before the renderer, because SDL textures belong to the
    // renderer that made them. The renderer in turn goes before the surface it draws on.
    SdlRenderDevice window(renderer, SdlRenderDevice::Target::Window);
    DrawList pending;
    AddQuad(pending, Screen, Color::White(), skipped);
    window.Draw(pending);
    // Its decode started on a worker: not uploaded this time, nor waited for; once ready, it is.
    EXPECT_EQ(window.UploadCount(), 0u);
    skipped->Pixels();  // waits
    window.Draw(pending);
    EXPECT_EQ(window.UploadCount(), 1u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(RenderDeviceTest, DeadTexturesAreSkippedAndGoneOnesForgotten) {
  auto dead = Solid(Color::Red());
  auto kept = Solid(Color::Green());
  AddQuad(list, {0, 0, 32, Height}, Color::White(), dead);
  AddQuad(list, {32, 0, 32, Height}, Color::White(), kept);
  Draw();
  EXPECT_EQ(Inner().CachedTextureCount(), 2u);

  // The test and the list still hold the texture, so the object is marked dead while its memory
  // remains. The device must notice this itself, skip the batch and drop its cache entry.
  Object::Destroy(dead.get());
  Draw();
  EXPECT_TRUE(Near(16, 24, Bytes(Backdrop), 0));
  EXPECT_TRUE(Near(48, 24, Bytes(Color::Green())));
  EXPECT_EQ(Inner().CachedTextureCount(), 1u);

  // Let go of by everyone, the cache forgets it after the next draw.
  list.Clear();
  // The list's batches shared ownership as well, so the texture is gone only after both the list
  // is cleared and this pointer is reset.
  kept.reset();
  Draw();
  EXPECT_EQ(Inner().CachedTextureCount(), 0u);
}

TEST_F(RenderDeviceTest, BrokenBatchesAreSkippedWithOneWarningEach) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  // Four vertices allow indices 0 to 3, so 4 points past the end. The next batch keeps five
  // indices, which is not a whole number of triangles, and the third has a position that is not a
  // number.
  AddQuad(list, {0, 0, 16, 16}, Color::Red()).indices.back() = 4;
  AddQuad(list, {16, 0, 16, 16}, Color::Red()).indices.pop_back();
  AddQuad(list, {32, 0, 16, 16}, Color::Red()).vertices[1].position.x = NaN;
  AddQuad(list, {0, 0, 0, 0}, Color::Red(), Texture::Create("empty", 0, 0));
  // A sound batch at the end shows that skipping the others does not stop the rest of the list.
  AddQuad(list, {48, 0, 16, 16}, Color::Green());
  Draw();
  Draw();
  for (int x : {8, 24, 40}) EXPECT_TRUE(Near(x, 8, Bytes(Backdrop), 0));
  EXPECT_TRUE(Near(56, 8, Bytes(Color::Green())));
  // The second draw adds nothing: the total is two warnings, although three malformed batches were
  // drawn twice. The texture without pixels is left out quietly.
  EXPECT_EQ(_test.Log().Count(LogLevel::Warning), 2);
  EXPECT_EQ(_test.Log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace dots::platform

// Drawing a busy game screen: offscreen (SDL's software renderer, as headless
// runs draw) and through a window's renderer when a display is there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/PngWriter.h"
#include "platform/assets/Texture.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderDevice.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

namespace {

using namespace dots::platform;

constexpr int Width = 1920;
constexpr int Height = 1200;

// The values are bits, so a scene is chosen by or-ing them. AllLayers is 1 + 2 + 4 + 8 + 16 = 31
// and therefore leaves out the variants below it.
enum Layer : int {
  Background = 1,
  Picture = 2,
  Sprites = 4,
  Labels = 8,
  Lines = 16,
  AllLayers = 31,
  // Variants, to see what the software renderer is slow at.
  UntintedLabels = 32,  // text colour in the texels, white vertices
  RotatedSprites = 64,
  ShadedSprites = 128,  // a different colour at each corner
};

// Calls texel(x, y) for each texel, row by row, and unpacks the result from the highest byte down
// as red, green, blue, alpha: 0x302010FF becomes 48, 32, 16, 255.
std::shared_ptr<Texture> MakeTexture(const std::string& name, int width, int height, auto&& texel) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = texel(x, y);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(c >> 24);
      p[1] = static_cast<std::uint8_t>(c >> 16);
      p[2] = static_cast<std::uint8_t>(c >> 8);
      p[3] = static_cast<std::uint8_t>(c);
    }
  }
  auto texture = Texture::Create(name, width, height);
  texture->SetPixels(width, height, std::move(rgba));
  return texture;
}

// The textures live as long as the scene: the device's cache keeps only weak references.
struct Scene {
  std::vector<std::shared_ptr<Texture>> textures;
  DrawList list;
};

// A puzzle screen: an opaque backdrop, the line-art picture (transparent
// around its lines, 1250x750 stretched to the screen), 40 tinted dots from
// one atlas in one batch, 40 number labels with a texture each, 40 rotated
// connecting lines.
Scene MakeScene(int layers) {
  // Each block below appends its batches in a fixed order: backdrop, picture, lines, dots, labels.
  // The lines come before the dots although their bit is higher.
  Scene scene;
  DrawList& list = scene.list;
  if (layers & Background) {
    auto texture = MakeTexture("backdrop", Width, Height, [](int x, int y) {
      return (static_cast<std::uint32_t>(120 + x / 16) << 24) | (static_cast<std::uint32_t>(160 + y / 10) << 16) |
             (200u << 8) | 255u;
    });
    DrawBatch& batch = list.batches.emplace_back();
    batch.texture = texture;
    batch.AppendQuad({0, 0, Width, Height}, Color::White());
    scene.textures.push_back(texture);
  }
  if (layers & Picture) {
    auto texture = MakeTexture("picture", 1250, 750, [](int x, int y) {
      // Integer division makes blocks of 3x5 texels, and every 23rd diagonal of blocks is ink. The
      // second test adds a ring of radius 300, just under 6 texels wide, around the picture's
      // centre.
      const bool ink = (x / 3 + y / 5) % 23 == 0 || std::abs(std::hypot(x - 625, y - 375) - 300.0) < 3.0;
      return ink ? 0x302010FFu : 0xFFFFFF00u;
    });
    DrawBatch& batch = list.batches.emplace_back();
    batch.texture = texture;
    batch.AppendQuad({0, 0, Width, Height}, Color::White());
    scene.textures.push_back(texture);
  }
  // No texture is set on this batch, so the lines take their colour from the vertices alone and
  // their texture coordinates stay zero.
  if (layers & Lines) {
    DrawBatch& batch = list.batches.emplace_back();
    for (int i = 0; i < 40; ++i) {
      const Vector2 from{200.0f + 37.0f * i, 300.0f + 13.0f * (i % 9)};
      const float angle = 0.3f + 0.15f * i;
      const Vector2 along = Vector2{std::cos(angle), std::sin(angle)} * 180.0f;
      // The line's direction turned a quarter and cut to length 3, which is half the thickness:
      // the quad reaches 3 to each side and is 6 wide.
      const Vector2 across = Vector2{-along.y, along.x}.Normalized() * 3.0f;
      const int first = static_cast<int>(batch.vertices.size());
      const Color ink{0.2f, 0.3f, 0.8f, 1};
      batch.vertices.push_back({from - across, {}, ink});
      batch.vertices.push_back({from + along - across, {}, ink});
      batch.vertices.push_back({from + along + across, {}, ink});
      batch.vertices.push_back({from + across, {}, ink});
      for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + k);
    }
  }
  if (layers & (Sprites | RotatedSprites | ShadedSprites)) {
    // The atlas holds 8x8 cells of 64 texels, each a white disc, so the vertex tint alone gives a
    // dot its colour. Alpha falls from full to zero between distances 29 and 30 from the cell's
    // centre; 29.5 gives 127.
    auto atlas = MakeTexture("atlas", 512, 512, [](int x, int y) {
      const float dx = static_cast<float>(x % 64) - 31.5f;
      const float dy = static_cast<float>(y % 64) - 31.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const auto alpha = static_cast<std::uint32_t>(std::clamp(30.0f - d, 0.0f, 1.0f) * 255.0f);
      return 0xFFFFFF00u | alpha;
    });
    DrawBatch& batch = list.batches.emplace_back();
    batch.texture = atlas;
    for (int i = 0; i < 40; ++i) {
      // The cell is in fractions of the atlas, 64 / 512 = 0.125. Dot 13 takes column 5, row 1, so
      // its cell starts at (0.625, 0.125); i / 8 must stay an integer division to give the row.
      const Rect cell{static_cast<float>(i % 8) / 8.0f, static_cast<float>(i / 8) / 8.0f, 0.125f, 0.125f};
      const Color tint = i % 3 == 0 ? Color{1, 0.5f, 0.2f, 1} : (i % 3 == 1 ? Color{0.3f, 0.7f, 1, 1} : Color::White());
      // Taken before AppendQuad so that the loop below can find and change the four vertices just
      // added.
      const int first = static_cast<int>(batch.vertices.size());
      batch.AppendQuad({100.0f + 43.0f * i, 200.0f + 17.0f * (i % 11), 64, 64}, tint, cell);
      for (int k = 0; k < 4; ++k) {
        DrawVertex& vertex = batch.vertices[static_cast<std::size_t>(first + k)];
        // Corners alternate between the tint and white. Every third dot is tinted white already,
        // so it stays one colour.
        if (layers & ShadedSprites) vertex.color = k % 2 == 0 ? tint : Color::White();
        if (layers & RotatedSprites) {
          // The quad's corner at (100, 200) plus half its size of 64. These numbers must follow
          // any change to the quad above, or the dots would swing around a point off their middle.
          const Vector2 centre{132.0f + 43.0f * i, 232.0f + 17.0f * (i % 11)};
          const Vector2 d = vertex.position - centre;
          const float c = std::cos(0.2f);
          const float s = std::sin(0.2f);
          // Turns the corner by 0.2 radians around the centre: an offset of (-32, -32) becomes
          // about (-25.0, -37.7). Texture coordinates are left as they were.
          vertex.position = centre + Vector2{c * d.x - s * d.y, s * d.x + c * d.y};
        }
      }
    }
    scene.textures.push_back(atlas);
  }
  if (layers & (Labels | UntintedLabels)) {
    for (int i = 0; i < 40; ++i) {
      auto label = MakeTexture("label" + std::to_string(i), 200, 40, [i, layers](int x, int y) {
        // Stands in for text: stripes of 8 inked texels and 4 clear ones, in rows 7 to 33. The
        // inked width grows with the number, from 60 texels for label 0 to 177 for label 39.
        const bool ink = ((x + i) / 4) % 3 != 0 && y > 6 && y < 34 && x < 60 + 3 * i;
        const std::uint32_t colour = (layers & UntintedLabels) ? 0x1A1A4D00u : 0xFFFFFF00u;
        return ink ? colour | 0xFFu : colour;
      });
      DrawBatch& batch = list.batches.emplace_back();
      batch.texture = label;
      // The tint is 0x1A1A4D as fractions (0.1 * 255 is about 26), so both variants show the same
      // ink colour and differ only in whether the vertices or the texels carry it.
      const Color tint = (layers & UntintedLabels) ? Color::White() : Color{0.1f, 0.1f, 0.3f, 1};
      batch.AppendQuad({90.0f + 43.0f * i, 270.0f + 17.0f * (i % 11), 200, 40}, tint);
      scene.textures.push_back(label);
    }
  }
  return scene;
}

// The batches counter is 44 for AllLayers: one each for backdrop, picture, lines and dots, and 40
// for the labels.
void BM_OffscreenScene(benchmark::State& state, int layers) {
  OffscreenRenderDevice device(Width, Height);
  const Scene scene = MakeScene(layers);
  device.Draw(scene.list);  // uploads happen once, outside the timing
  for (auto _ : state) device.Draw(scene.list);
  state.counters["batches"] = static_cast<double>(scene.list.batches.size());
}
BENCHMARK_CAPTURE(BM_OffscreenScene, all, AllLayers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, background, Background)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, picture, Picture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, sprites, Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, labels, Labels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, lines, Lines)->Unit(benchmark::kMillisecond);
// With no bits set the list has no batches, which gives the fixed cost of a Draw to hold the other
// results against.
BENCHMARK_CAPTURE(BM_OffscreenScene, clear_only, 0)->Unit(benchmark::kMillisecond);
// Each variant runs on its own bit, without the plain layer, so it compares directly with labels
// or sprites above.
BENCHMARK_CAPTURE(BM_OffscreenScene, labels_untinted, UntintedLabels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, sprites_rotated, RotatedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OffscreenScene, sprites_shaded, ShadedSprites)->Unit(benchmark::kMillisecond);

// What a headless screenshot adds on top of drawing: read back and PNG.
void BM_OffscreenReadPixels(benchmark::State& state) {
  OffscreenRenderDevice device(Width, Height);
  const Scene scene = MakeScene(AllLayers);
  device.Draw(scene.list);
  // The scene is drawn once before the loop, so only the read back is timed.
  for (auto _ : state) benchmark::DoNotOptimize(device.ReadPixels().data());
}
BENCHMARK(BM_OffscreenReadPixels)->Unit(benchmark::kMillisecond);

void BM_WritePngScreenshot(benchmark::State& state) {
  OffscreenRenderDevice device(Width, Height);
  const Scene scene = MakeScene(AllLayers);
  device.Draw(scene.list);
  const std::vector<std::uint8_t> rgba = device.ReadPixels();
  // The process id keeps two runs at the same time from writing to one file. Every iteration
  // overwrites it, and it is removed after the loop, also when a write failed.
  const std::string path = "/tmp/dots-render-bench-" + std::to_string(::getpid()) + ".png";
  for (auto _ : state) {
    std::string error;
    if (!WritePng(path, Width, Height, rgba, error)) {
      state.SkipWithError(error.c_str());
      // SkipWithError does not leave a range-based loop by itself, so the break is needed.
      break;
    }
  }
  ::unlink(path.c_str());
}
BENCHMARK(BM_WritePngScreenshot)->Unit(benchmark::kMillisecond);

// Draw and present on a real window; skipped with no display.
void BM_WindowScene(benchmark::State& state) {
  Engine engine;
  SdlBackend::Options options;
  options.width = Width;
  options.height = Height;
  SdlBackend backend(options);
  std::string error;
  if (!backend.Open(engine, error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  SdlRenderDevice device(backend.Renderer());
  const Scene scene = MakeScene(static_cast<int>(state.range(0)));
  // One frame is drawn and presented before timing, so first-use work such as texture uploads
  // stays out of the result.
  device.Draw(scene.list);
  backend.Present(engine);
  for (auto _ : state) {
    device.Draw(scene.list);
    backend.Present(engine);
  }
  state.counters["pixels"] = static_cast<double>(device.Width()) * device.Height();
}
// Each Arg is a layer mask that the benchmark reads back through state.range(0); 0 is the empty
// scene.
BENCHMARK(BM_WindowScene)
    ->Arg(AllLayers)
    ->Arg(0)
    ->Arg(Background)
    ->Arg(Picture)
    ->Arg(Sprites)
    ->Arg(Labels)
    ->Arg(Lines)
    ->Unit(benchmark::kMillisecond);

}  // namespace

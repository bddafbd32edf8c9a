// Loading a full-screen picture through the resource store: read, decode, release.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/Texture.h"

namespace {

using namespace dots::platform;
namespace fs = std::filesystem;

constexpr int Width = 1920;
constexpr int Height = 1200;

// Gradients with discs and stripes over them, anti-aliased at the edges, so
// the PNG compresses about as well as the game's art does.
std::vector<std::uint8_t> Scene() {
  // The buffer holds four bytes a pixel, rows from y = 0 without padding: 1920 * 1200 * 4 =
  // 9,216,000 bytes. The cast comes first so that the whole product is computed as size_t.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      float r = 40.0f + 180.0f * x / Width;
      float g = 90.0f + 120.0f * y / Height;
      float b = 200.0f - 100.0f * (x + y) / (Width + Height);
      for (int disc = 0; disc < 12; ++disc) {
        const float cx = 160.0f * disc + 80.0f;
        const float cy = 300.0f + 250.0f * std::sin(disc * 1.3f);
        const float radius = 60.0f + 10.0f * (disc % 4);
        // Coverage is 1 inside the disc, 0 outside and fractional over the last pixel before the
        // rim: with radius 60, a pixel 59.5 from the centre gets 0.5 and is blended half and half.
        const float coverage = std::clamp(radius - std::hypot(x - cx, y - cy), 0.0f, 1.0f);
        r += (250.0f - r) * coverage;
        g += (200.0f - 20.0f * disc - g) * coverage;
        b += (40.0f - b) * coverage;
      }
      // Integer division cuts the picture into 40-pixel squares, and those whose column plus row
      // divides by 7 turn light: x = 0, y = 840 gives 0 + 21. Coming after the discs, they cover
      // them.
      if ((x / 40 + y / 40) % 7 == 0 && y > 800) r = g = b = 245.0f;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
      p[3] = 255;
    }
  }
  return rgba;
}

// The picture is written once per run and removed at exit.
struct PictureFolder {
  // The process id keeps runs going on at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("dots-texture-bench-" + std::to_string(::getpid()));
  PictureFolder() {
    fs::create_directories(root);
    const std::vector<std::uint8_t> rgba = Scene();
    stbi_write_png((root / "Picture.png").c_str(), Width, Height, 4, rgba.data(), Width * 4);
  }
  ~PictureFolder() {
    // With an error code, a failed removal is dropped; an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

const PictureFolder& Folder() {
  // Built on the first call and shared by both benchmarks, which call this before their loops, so
  // making the picture is not timed.
  static const PictureFolder folder;
  return folder;
}

void BM_TextureLoadPng1920x1200(benchmark::State& state) {
  ResourceStore store(Folder().root);
  for (auto _ : state) {
    std::shared_ptr<Texture> texture = store.LoadTexture("Picture");
    if (texture == nullptr || texture->Width() != Width) {
      state.SkipWithError("the picture did not load");
      break;
    }
    benchmark::DoNotOptimize(texture->Pixels().data());
    // The release sits inside the timed loop, so its cost counts towards the result.
    store.Release(*texture);
  }
  state.counters["file_KiB"] = static_cast<double>(fs::file_size(Folder().root / "Picture.png")) / 1024.0;
}
BENCHMARK(BM_TextureLoadPng1920x1200)->Unit(benchmark::kMillisecond);

// The decode alone, from bytes in memory, to tell it from the file reading.
void BM_TextureDecodePng1920x1200(benchmark::State& state) {
  std::ifstream in(Folder().root / "Picture.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // One texture takes every decode, whereas the load benchmark asks the store for its texture in
  // each iteration.
  auto texture = Texture::Create("Picture", 0, 0);
  for (auto _ : state) {
    if (!texture->LoadImage(bytes)) {
      state.SkipWithError("the picture did not decode");
      break;
    }
    benchmark::DoNotOptimize(texture->Pixels().data());
  }
}
BENCHMARK(BM_TextureDecodePng1920x1200)->Unit(benchmark::kMillisecond);

}  // namespace

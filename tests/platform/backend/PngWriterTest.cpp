/*
 * Writes pixels drawn by the offscreen device to a PNG, decodes it again and expects identical
 * bytes, then checks that unusable sizes, buffers and paths are refused with an error text.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/PngWriter.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "support/TempFolder.h"

namespace dots::platform {
namespace {

// Asking for 4 channels gives RGBA whatever the file holds. The pixels are copied so the decoder's
// buffer can be freed here, and an unreadable file gives an empty vector.
std::vector<std::uint8_t> ReadPng(const std::string& path, int& width, int& height) {
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (data == nullptr) return {};
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return rgba;
}

TEST(PngWriterTest, FileReadsBackAsTheDrawnPixels) {
  OffscreenRenderDevice device(64, 48);
  DrawList list;
  DrawBatch& batch = list.batches.emplace_back();
  batch.vertices = {{{0, 0}, {}, Color::Red()}, {{64, 0}, {}, {0, 1, 0, 0.5f}}, {{0, 48}, {}, Color::Blue()}};
  batch.indices = {0, 1, 2};
  device.Draw(list);
  const std::vector<std::uint8_t> drawn = device.ReadPixels();

  dots::testing::TempFolder folder;
  // None of these folders exist yet, so the writer has to create them.
  const std::string path = (folder / "not/there/yet/shot.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(path, 64, 48, drawn, error)) << error;
  int width = 0;
  int height = 0;
  EXPECT_EQ(ReadPng(path, width, height), drawn);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
}

TEST(PngWriterTest, RefusesWhatCannotBeWritten) {
  dots::testing::TempFolder folder;
  const std::string blocker = folder.Write("file", "x").string();
  struct Case {
    std::string path;
    int width;
    int height;
    std::size_t bytes;
  };
  // A 2 by 2 picture needs 16 bytes, so 15 is too few. For -2 by -2 the product is also 16, so
  // only a check of the sign can refuse it. The last two paths lead through a regular file and
  // name an existing folder.
  const Case cases[] = {
      {(folder / "a.png").string(), 2, 2, 15},   {(folder / "b.png").string(), 0, 0, 0},
      {(folder / "c.png").string(), -2, -2, 16}, {blocker + "/inside.png", 1, 1, 4},
      {folder.Path().string(), 1, 1, 4},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.path, c.width, c.height, std::vector<std::uint8_t>(c.bytes, 7), error)) << c.path;
    EXPECT_FALSE(error.empty()) << c.path;
  }
}

}  // namespace
}  // namespace dots::platform

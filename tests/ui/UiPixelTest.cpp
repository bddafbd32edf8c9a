/*
 * Renders scenes into an offscreen picture and checks the colour of single pixels, covering the
 * path from widget setup to the bytes read back. A test builds the scene, runs one frame, reads
 * the picture as RGBA bytes with the top row first, and samples points away from the edges of the
 * shapes, so that edge blending cannot upset the result. Where SDL cannot make the picture, the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "UiScene.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/ui/LineRenderer.h"

namespace dots::ui {
namespace {

using platform::Color;
using testing::UiScene;

struct Rgb {
  int r, g, b;
};

// Four bytes a pixel, row after row: at width 200, pixel (50, 50) starts at byte (50 * 200 + 50) *
// 4 = 40200. Nothing checks the range here, so callers assert the buffer's size first.
Rgb PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

// Strongly one channel: the others well below it.
bool Mostly(Rgb p, int channel) {
  const int values[3] = {p.r, p.g, p.b};
  for (int c = 0; c < 3; ++c) {
    if (c != channel && values[c] > 60) return false;
  }
  return values[channel] > 200;
}

TEST(UiPixels, ASmallSceneDrawsEndToEnd) {
  UiScene scene;
  platform::OffscreenRenderDevice device(200, 100);
  if (!device.IsValid()) GTEST_SKIP() << "SDL could not make an offscreen picture here";
  scene.stage.SetDevice(&device);
  scene.stage.SetClearColor(Color::Black());

  // Plain white lets each widget's colour come through unchanged when it tints the texture.
  auto white = platform::Texture::Create("white", 2, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) white->SetPixel(x, y, Color::White());
  }
  UITexture* red = scene.AddPicture("red", nullptr, {-50, 0, 0});  // pixels 30..70 x 40..60
  red->mainTexture = white;
  red->color = Color::Red();

  UIPanel* panel = scene.AddPanel("clipped", 1, nullptr, {50, 0, 0});  // clip: 130..170 x 30..70
  panel->clipping = UIClipping::AlphaClip;
  panel->baseClipRegion = {0, 0, 40, 40};
  // At 80 x 80 it would cover 110..190 x 10..90, so the clip has something to cut on each side.
  UITexture* green = scene.AddPicture("green", &panel->Owner(), {}, 80, 80);
  green->mainTexture = white;
  green->color = Color::Green();

  auto* line = scene.Add("line")->AddComponent<LineRenderer>();  // pixels 10..190 x 87..93
  line->SetPosition(0, {-90, -40, 0});
  line->SetPosition(1, {90, -40, 0});
  line->SetWidth(6, 6);
  line->SetColors(Color::Blue(), Color::Blue());

  scene.Frame();
  const std::vector<std::uint8_t> rgba = device.ReadPixels();
  ASSERT_EQ(rgba.size(), 200u * 100u * 4u);
  EXPECT_TRUE(Mostly(PixelAt(rgba, 200, 50, 50), 0));
  EXPECT_TRUE(Mostly(PixelAt(rgba, 200, 150, 50), 1));
  EXPECT_TRUE(Mostly(PixelAt(rgba, 200, 100, 90), 2));
  // (120, 50) and (150, 20) are inside the green picture but outside its clip; (100, 80) is just
  // above the line.
  for (auto [x, y] : {std::pair{120, 50}, std::pair{150, 20}, std::pair{5, 5}, std::pair{100, 80}}) {
    const Rgb p = PixelAt(rgba, 200, x, y);
    EXPECT_LT(p.r + p.g + p.b, 30) << "at " << x << ", " << y;  // cut by the clip, or never covered
  }
}

// A picture covering a large screen, in four coloured quarters: each quarter
// lands where it belongs, in both triangles of the quad (the software
// renderer mishandles some vertex orders of a large quad).
TEST(UiPixels, ALargePictureDrawsBothHalvesOfItsQuad) {
  constexpr int width = 1920;
  constexpr int height = 1200;
  UiScene scene(width, height);
  platform::OffscreenRenderDevice device(width, height);
  if (!device.IsValid()) GTEST_SKIP() << "SDL could not make an offscreen picture here";
  scene.stage.SetDevice(&device);

  auto quarters = platform::Texture::Create("quarters", 1875, 1125);
  const Color colours[4] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
  for (int y = 0; y < 1125; ++y) {
    // Rows from 562 on add 2 and columns from 937 on add 1, so (1000, 600) takes index 3, white.
    for (int x = 0; x < 1875; ++x) quarters->SetPixel(x, y, colours[(y < 562 ? 0 : 2) + (x < 937 ? 0 : 1)]);
  }
  UITexture* picture = scene.AddPicture("picture", nullptr, {}, width, height);
  picture->mainTexture = quarters;

  scene.Frame();
  const std::vector<std::uint8_t> rgba = device.ReadPixels();
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4u);
  // Top rows of the picture are its first rows (stored top row first).
  const Rgb topLeft = PixelAt(rgba, width, 300, 200), topRight = PixelAt(rgba, width, 1700, 150);
  const Rgb bottomLeft = PixelAt(rgba, width, 200, 1000), bottomRight = PixelAt(rgba, width, 1700, 1000);
  // If the quad is split from top left to bottom right, the diagonal passes y 937 at x 1500 and y
  // 1062 at x 1700, so (1500, 1100) and (1700, 1000) lie in different triangles.
  const Rgb nearDiagonal = PixelAt(rgba, width, 1500, 1100);
  EXPECT_TRUE(Mostly(topLeft, 0) && Mostly(topRight, 1) && Mostly(bottomLeft, 2));
  // White needs its weakest channel above 200; Mostly would reject it because the other channels
  // are high.
  for (const Rgb p : {bottomRight, nearDiagonal}) EXPECT_GT(std::min({p.r, p.g, p.b}), 200);
}

}  // namespace
}  // namespace dots::ui

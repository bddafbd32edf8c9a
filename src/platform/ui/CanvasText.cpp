/*
 * Splits text into lines and turns it into one textured quad per placed glyph. Measuring and
 * filling share the same decoding, font lookup and pixel size, so PrintedSize agrees with what
 * OnFill lays out. A fill also stores the font's atlas, which MainTexture hands out, so that
 * texture is only as current as the last fill.
 */
#include "platform/ui/CanvasText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/system/Utf8.h"
#include "platform/ui/Canvas.h"

namespace dots::ui {

using platform::Rect;
using platform::Vector2;

namespace {

// Lines of code points; carriage returns are dropped.
std::vector<std::u32string> DecodeLines(const std::string& text) {
  // Starting with one line makes "a\n" two lines, so a trailing newline adds to the height.
  std::vector<std::u32string> lines(1);
  for (char32_t c : platform::DecodeUtf8(text)) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

Vector2 AlignmentFraction(CanvasText::Alignment alignment) {
  // Relies on the enum's row-by-row order: the column gives x, the row gives y from the top.
  // MiddleRight is 5, so 5 % 3 = 2 gives x 1 and 5 / 3 = 1 gives y 0.5.
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

const std::shared_ptr<UIFont>& CanvasText::ActiveFont() const { return _namedFont.Resolve(font, fontName); }

int CanvasText::PixelSize() const {
  const Canvas* canvas = GetCanvas();
  const float scale = canvas != nullptr ? canvas->EffectiveScale() : 1.0f;
  return UIFont::ClampSize(platform::Mathf::RoundToInt(static_cast<float>(fontSize) * scale));
}

Vector2 CanvasText::PrintedSize() {
  UIFont* active = ActiveFont().get();
  if (active == nullptr || text.empty()) return {};
  const int size = PixelSize();
  const auto lines = DecodeLines(text);
  float width = 0.0f;
  for (const auto& line : lines) width = std::max(width, active->LineWidth(line, size));
  return {width, static_cast<float>(size) * static_cast<float>(lines.size())};
}

void CanvasText::OnFill(UIGeometry& geometry) {
  // Dropped first, so an early return leaves no texture from an earlier fill.
  _texture.reset();
  UIFont* active = ActiveFont().get();
  if (active == nullptr || text.empty()) return;
  const int size = PixelSize();
  const Rect box = ScreenRect();
  const auto lines = DecodeLines(text);
  const Vector2 f = AlignmentFraction(alignment);
  const float blockHeight = static_cast<float>(size) * static_cast<float>(lines.size());
  // The spare height above the block depends on f.y: with YMax 100, height 100 and a block of 40,
  // middle alignment starts at 100 - 60 * 0.5 = 70. A block taller than the box makes the spare
  // height negative and spills out.
  const float top = std::round(box.YMax() - (box.height - blockHeight) * (1.0f - f.y));
  const float ascent = std::round(active->Ascent(size));

  std::vector<UIFont::PlacedGlyph> placed;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Each line is aligned by its own width, then rounded to start on a whole pixel.
    const float pen = std::round(box.XMin() + (box.width - active->LineWidth(lines[l], size)) * f.x);
    const float baseline = top - ascent - static_cast<float>(l) * static_cast<float>(size);
    active->PlaceLine(lines[l], size, pen, baseline, 0, placed);
  }
  // The picture may have grown while the glyphs were made: take its size last.
  _texture = active->Atlas(size);
  if (placed.empty() || _texture == nullptr || _texture->Width() <= 0 || _texture->Height() <= 0) return;
  const auto texW = static_cast<float>(_texture->Width());
  const auto texH = static_cast<float>(_texture->Height());
  for (const UIFont::PlacedGlyph& glyph : placed) {
    const Rect uv{glyph.pixels.x / texW, glyph.pixels.y / texH, glyph.pixels.width / texW, glyph.pixels.height / texH};
    geometry.AddQuad(glyph.min, glyph.max, uv, color);
  }
}

}  // namespace dots::ui

#include "platform/ui/CanvasText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Mathf.h"
#include "platform/Utf8.h"
#include "platform/ui/Canvas.h"

namespace dots::ui {

using platform::Rect;
using platform::Vector2;

namespace {

// Lines of code points; carriage returns are dropped.
std::vector<std::u32string> DecodeLines(const std::string& text) {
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
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

float LineWidth(UIFont& font, const std::u32string& line, int size) {
  float width = 0.0f;
  char32_t previous = 0;
  for (char32_t c : line) {
    if (previous != 0) width += font.Kerning(previous, c, size);
    width += font.GetGlyph(c, size).advance;
    previous = c;
  }
  return width;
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
  for (const auto& line : lines) width = std::max(width, LineWidth(*active, line, size));
  return {width, static_cast<float>(size) * static_cast<float>(lines.size())};
}

void CanvasText::OnFill(UIGeometry& geometry) {
  _texture.reset();
  UIFont* active = ActiveFont().get();
  if (active == nullptr || text.empty()) return;
  const int size = PixelSize();
  const Rect box = ScreenRect();
  const auto lines = DecodeLines(text);
  const Vector2 f = AlignmentFraction(alignment);
  const float blockHeight = static_cast<float>(size) * static_cast<float>(lines.size());
  const float top = std::round(box.YMax() - (box.height - blockHeight) * (1.0f - f.y));
  const float ascent = std::round(active->Ascent(size));

  struct Placed {
    Vector2 min;
    Vector2 max;
    Rect pixels;
  };
  std::vector<Placed> placed;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float pen = std::round(box.XMin() + (box.width - LineWidth(*active, lines[l], size)) * f.x);
    const float baseline = top - ascent - static_cast<float>(l) * static_cast<float>(size);
    char32_t previous = 0;
    for (char32_t c : lines[l]) {
      if (previous != 0) pen += active->Kerning(previous, c, size);
      const UIFont::Glyph& glyph = active->GetGlyph(c, size);
      if (glyph.rect.width > 0.0f) {
        const float left = std::round(pen + glyph.left);
        const float glyphTop = baseline + glyph.top;
        placed.push_back({{left, glyphTop - glyph.rect.height}, {left + glyph.rect.width, glyphTop}, glyph.rect});
      }
      pen += glyph.advance;
      previous = c;
    }
  }
  // The picture may have grown while the glyphs were made: take its size last.
  _texture = active->Atlas(size);
  if (placed.empty() || _texture == nullptr || _texture->Width() <= 0 || _texture->Height() <= 0) return;
  const auto texW = static_cast<float>(_texture->Width());
  const auto texH = static_cast<float>(_texture->Height());
  for (const Placed& glyph : placed) {
    const Rect uv{glyph.pixels.x / texW, glyph.pixels.y / texH, glyph.pixels.width / texW, glyph.pixels.height / texH};
    geometry.AddQuad(glyph.min, glyph.max, uv, color);
  }
}

}  // namespace dots::ui

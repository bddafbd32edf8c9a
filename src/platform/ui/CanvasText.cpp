#include "platform/ui/CanvasText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Mathf.h"
#include "platform/ui/Canvas.h"

namespace dots::ui {

using platform::Rect;
using platform::Vector2;

namespace {

constexpr char32_t Replacement = 0xFFFD;

// UTF-8 to lines of code points; a broken sequence reads as one replacement character.
std::vector<std::u32string> DecodeLines(const std::string& text) {
  std::vector<std::u32string> lines(1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    char32_t value = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
    bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < size;
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
      valid = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3Fu);
    }
    if (!valid || value > 0x10FFFF) {
      lines.back().push_back(Replacement);
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (value == U'\r') continue;
    if (value == U'\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(value);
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

const std::shared_ptr<UIFont>& CanvasText::ActiveFont() const {
  if (font != nullptr) return font;
  if (!_namedFontResolved || _namedFontName != fontName) {
    _namedFontResolved = true;
    _namedFontName = fontName;
    _namedFont = UIFont::Find(fontName);
  }
  return _namedFont;
}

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

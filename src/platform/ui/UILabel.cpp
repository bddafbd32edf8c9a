/*
 * Turns a string into positioned glyph quads and feeds them to the widget's geometry. ProcessText
 * gathers all layout inputs into a key and runs Layout only when the key differs or MarkAsChanged
 * cleared the flag. Layout wraps the text, aligns each line and has the font place glyphs relative
 * to the block's top-left. OnFill then moves those quads into the widget's box and scales their
 * pixel rectangles to texture coordinates. PrintedSize, Lines and OnFill call ProcessText
 * themselves, while MainTexture returns whatever the last layout left.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/system/Utf8.h"

namespace dots::ui {

using platform::Rect;
using platform::Vector2;
using platform::Vector4;

namespace {

std::u32string Decode(const std::string& text) { return platform::DecodeUtf8(text); }

// Writes one to four UTF-8 bytes per code point. U+20AC takes the three-byte branch: E0|2 = E2,
// 80|02 = 82, 80|2C = AC.
std::string Encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

const std::shared_ptr<UIFont>& UILabel::ActiveFont() const { return _namedFont.Resolve(font, fontName); }

UILabel::Alignment UILabel::EffectiveAlignment() const {
  if (alignment != Alignment::Automatic) return alignment;
  const float x = PivotOffset().x;
  // The bounds themselves, 0.25 and 0.75, count as centred.
  return x < 0.25f ? Alignment::Left : (x > 0.75f ? Alignment::Right : Alignment::Center);
}

void UILabel::MarkAsChanged() { _laidOut = false; }

void UILabel::ProcessText() {
  const std::shared_ptr<UIFont>& active = ActiveFont();
  const bool wraps = overflow != Overflow::ResizeFreely;
  // Width and height enter the key only when the overflow mode lays out by them. Otherwise they
  // are 0, so the sizes written back below do not cause another layout.
  Key key{text,
          active.get(),
          UIFont::ClampSize(fontSize),
          EffectiveAlignment(),
          overflow,
          spacingX,
          spacingY,
          std::max(maxLineCount, 0),
          wraps ? width : 0,
          overflow == Overflow::ClampContent ? height : 0};
  if (!_laidOut || !(key == _key)) {
    _key = std::move(key);
    Layout();
    _laidOut = true;
  }
  // With no font or no text the box keeps its present size instead of collapsing to zero.
  if (active == nullptr || text.empty()) return;
  // Rounded up so that a fractional text size still fits the whole-number box.
  if (overflow == Overflow::ResizeFreely) width = static_cast<int>(std::ceil(_printedSize.x));
  if (overflow != Overflow::ClampContent) height = static_cast<int>(std::ceil(_printedSize.y));
}

void UILabel::Layout() {
  // Results are cleared before the early returns, so a missing font or empty text leaves nothing
  // old to draw.
  _glyphs.clear();
  _lines.clear();
  _printedSize = {};
  _texture.reset();
  UIFont* active = ActiveFont().get();
  if (active == nullptr || _key.text.empty()) return;

  const int size = _key.fontSize;
  const float lineStep = static_cast<float>(size + _key.spacingY);
  const float spacing = static_cast<float>(_key.spacingX);
  // A negative width means no wrapping, which also covers a wrapping mode whose width is 0 or
  // less.
  const float wrapWidth =
      _key.overflow != Overflow::ResizeFreely && _key.width > 0 ? static_cast<float>(_key.width) : -1.0f;
  int maxLines = _key.maxLineCount;
  if (_key.overflow == Overflow::ClampContent) {
    // The first line needs the font size, each further one a full step. Size 32, spacing 4 and
    // height 110 give 1 + 78/36 = 3 lines. The divisor is kept at 1 or more because negative
    // spacing could make the step zero or less.
    const int fitting = _key.height >= size
                            ? 1 + static_cast<int>((static_cast<float>(_key.height - size)) / std::max(lineStep, 1.0f))
                            : 0;
    maxLines = maxLines > 0 ? std::min(maxLines, fitting) : fitting;
    // Must return here, because further down a limit of 0 means no limit.
    if (maxLines == 0) return;
  }

  auto measure = [&](const std::u32string& line) { return active->LineWidth(line, size, spacing); };

  // Breaks into lines: at "\n", and before a word that would pass the wrap
  // width; a word wider than a line is cut between characters.
  std::vector<std::u32string> lines;
  auto stripLeading = [](std::u32string token) {
    token.erase(token.begin(), std::find_if_not(token.begin(), token.end(), IsSpace));
    return token;
  };
  auto wrapParagraph = [&](const std::u32string& paragraph) {
    if (wrapWidth < 0.0f) {
      lines.push_back(paragraph);
      return;
    }
    std::u32string current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      // A token is a run of spaces plus the word after it: "ab  cd" gives "ab" and "  cd". The
      // spaces thus vanish when their word starts a new line.
      std::size_t end = i;
      while (end < paragraph.size() && IsSpace(paragraph[end])) ++end;
      while (end < paragraph.size() && !IsSpace(paragraph[end])) ++end;
      const std::u32string token = paragraph.substr(i, end - i);
      i = end;
      std::u32string candidate = current.empty() ? stripLeading(token) : current + token;
      if (measure(candidate) <= wrapWidth) {
        current = std::move(candidate);
        continue;
      }
      // The word does not fit after the current text, so that line is closed and the word tried
      // alone. If it is still too wide, it falls through to the cutting loop.
      if (!current.empty()) {
        lines.push_back(current);
        current = stripLeading(token);
        if (measure(current) <= wrapWidth) continue;
      } else {
        current = std::move(candidate);
      }
      std::u32string piece;
      for (char32_t c : current) {
        // A piece takes at least one character even when that alone is too wide, so no empty lines
        // are produced.
        if (!piece.empty() && measure(piece + c) > wrapWidth) {
          lines.push_back(piece);
          piece.clear();
        }
        piece.push_back(c);
      }
      // The last piece stays open so that following words can join it.
      current = std::move(piece);
    }
    // Also runs for an empty paragraph, so a blank line in the text keeps its row.
    lines.push_back(current);
  };
  std::u32string paragraph;
  for (char32_t c : Decode(_key.text)) {
    // Dropped so that "\r\n" counts as one break.
    if (c == U'\r') continue;
    if (c == U'\n') {
      wrapParagraph(paragraph);
      paragraph.clear();
    } else {
      paragraph.push_back(c);
    }
  }
  wrapParagraph(paragraph);
  if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<std::size_t>(maxLines));

  const float ascent = active->Ascent(size);
  std::vector<float> widths;
  float blockWidth = 0.0f;
  for (const auto& line : lines) {
    widths.push_back(measure(line));
    blockWidth = std::max(blockWidth, widths.back());
  }
  // Without wrapping, lines are aligned against the widest of them.
  const float boxWidth = wrapWidth > 0.0f ? wrapWidth : blockWidth;
  const Alignment align = _key.alignment;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float pen = 0.0f;
    if (align == Alignment::Center) pen = std::round((boxWidth - widths[l]) * 0.5f);
    if (align == Alignment::Right) pen = boxWidth - widths[l];
    // Y points up, so baselines are negative. Ascent 25 and step 36 put the second line at -61;
    // rounding keeps baselines on whole units.
    const float baseline = -std::round(ascent + static_cast<float>(l) * lineStep);
    active->PlaceLine(lines[l], size, pen, baseline, spacing, _glyphs);
    _lines.push_back(Encode(lines[l]));
  }
  const auto count = static_cast<float>(lines.size());
  // Spacing counts only between lines: three lines of size 32 with spacing 4 are 96 + 8 = 104
  // high.
  _printedSize = {blockWidth, count * static_cast<float>(size) + (count - 1.0f) * static_cast<float>(_key.spacingY)};
  _texture = active->Atlas(size);
}

Vector2 UILabel::PrintedSize() {
  ProcessText();
  return _printedSize;
}

const std::vector<std::string>& UILabel::Lines() {
  ProcessText();
  return _lines;
}

void UILabel::MakePixelPerfect() {
  ProcessText();
  if (_printedSize.x <= 0.0f) return;
  if (overflow == Overflow::ResizeFreely) width = static_cast<int>(std::ceil(_printedSize.x));
  // Unlike ProcessText, this sets the height under ClampContent too, which changes the key and
  // brings a new layout on the next call.
  height = static_cast<int>(std::ceil(_printedSize.y));
}

const std::shared_ptr<platform::Texture>& UILabel::MainTexture() const { return _texture; }

void UILabel::OnFill(UIGeometry& geometry) {
  ProcessText();
  // A texture without size would make the divisions below divide by zero.
  if (_glyphs.empty() || _texture == nullptr || _texture->Width() <= 0 || _texture->Height() <= 0) return;
  const float texW = static_cast<float>(_texture->Width());
  const float texH = static_cast<float>(_texture->Height());
  const Vector4 d = DrawingDimensions();
  // Extra height in the box is shared out by the pivot, as the alignment shares out width.
  const float spare = std::max((d.w - d.y) - _printedSize.y, 0.0f);
  // Pivot y 1 puts the text at the top of the box and 0 at the bottom. With 40 spare and pivot 0.5
  // it starts 20 below the top. Text taller than the box has no spare and starts at the top.
  const Vector2 origin{d.x, d.w - std::round(spare * (1.0f - PivotOffset().y))};
  for (const PlacedGlyph& glyph : _glyphs) {
    const Rect uv{glyph.pixels.x / texW, glyph.pixels.y / texH, glyph.pixels.width / texW, glyph.pixels.height / texH};
    geometry.AddQuad(origin + glyph.min, origin + glyph.max, uv, color);
  }
}

}  // namespace dots::ui

#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dots::ui {

// stb_truetype follows every offset and count in a font file without knowing
// the file's length. This checks, before stb is given the bytes, each thing
// it reads on the way from a character to a drawn glyph: the table directory,
// head, maxp, hhea, hmtx, loca, every glyph's outline and components, the
// character map stb picks, and the kerning it reads (GPOS, else kern). A
// font that passes can be drawn by stb without reading outside the bytes,
// recursing without end or allocating without bound, as long as the glyph
// indices given to stb stay below GlyphCount().
class TrueTypeCheck {
 public:
  // Nesting of composite glyphs (real fonts use two or three levels).
  static constexpr int MaxComponentDepth = 8;
  // Outline points of one glyph with its components, which also bounds
  // stb's memory and time for a glyph.
  static constexpr int MaxGlyphPoints = 1 << 14;

  struct Result {
    std::string error;   // empty when stb may read the font; else what is wrong, for the log
    int fontStart = 0;   // the offset to give stbtt_InitFont
    int glyphCount = 0;  // glyph indices at or above it must not reach stb
  };

  static Result Check(std::span<const std::uint8_t> bytes);
};

}  // namespace dots::ui

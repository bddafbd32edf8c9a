#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/math/Rect.h"

namespace dots::ui {

// A TrueType font read from the resource store ("Fonts/<name>.ttf") and
// rasterised with stb_truetype, once TrueTypeCheck has found that all stb
// reads of it lie inside the file (a damaged font is refused). Glyphs are
// made on first use, one white picture per pixel size holding every glyph of
// that size (the coverage in alpha), so the labels of one font and size share
// a texture and batch together. Fonts are cached by name until the engine is
// torn down.
class UIFont {
 public:
  static constexpr int MinSize = 1;
  static constexpr int MaxSize = 256;
  // The widest and tallest a size's glyph picture may grow.
  static constexpr int MaxAtlasSize = 2048;

  struct Glyph {
    platform::Rect rect;  // pixels of the size's picture, origin top-left; empty for blanks
    float left = 0;       // left edge right of the pen
    float top = 0;        // top edge above the baseline
    float advance = 0;    // pen movement
  };

  ~UIFont();
  UIFont(const UIFont&) = delete;
  UIFont& operator=(const UIFont&) = delete;

  // The cached font of that name, loaded on first use. When the file is
  // missing or not a font that can be read, the first fallback file that is
  // one stands in; null when none does. One warning per name says what is
  // wrong with the file (and what stands in).
  static std::shared_ptr<UIFont> Find(std::string_view name);
  // Font files outside the resource store (the system's own) that stand in
  // for a missing or refused font, tried in order; none until set, and none
  // again after the engine's teardown.
  static void SetFallbackFiles(std::vector<std::filesystem::path> files);
  // A font from TrueType bytes; null when they are not a font that can be
  // read safely, with `error` saying what is wrong.
  static std::shared_ptr<UIFont> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
  static std::shared_ptr<UIFont> FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error);

  const std::string& Name() const { return _name; }
  static int ClampSize(int size);

  // Metrics in pixels for a size (clamped): one line is `size` pixels from
  // the ascender to the descender.
  float Ascent(int size) const;
  float Descent(int size) const;  // below the baseline, negative
  float Kerning(char32_t left, char32_t right, int size) const;

  // Rasterised into the size's picture on first use; a glyph that no longer
  // fits there is blank, with one warning per size.
  const Glyph& GetGlyph(char32_t codepoint, int size);
  // A glyph's quad: corners relative to the line's origin (y up), and its
  // rectangle in the size's picture.
  struct PlacedGlyph {
    platform::Vector2 min;
    platform::Vector2 max;
    platform::Rect pixels;
  };
  // The width of a line with `spacing` between characters (none after the last).
  float LineWidth(const std::u32string& line, int size, float spacing = 0);
  // Lays out a line starting at `pen` on `baseline`, appending a quad per visible glyph.
  void PlaceLine(const std::u32string& line, int size, float pen, float baseline, float spacing,
                 std::vector<PlacedGlyph>& out);
  // The glyph picture of a size (made on first use, never null).
  const std::shared_ptr<platform::Texture>& Atlas(int size);
  // Puts glyphs made since the last call into their pictures.
  void Apply();
  // Apply for every live font; the render stage calls it once per frame.
  static void ApplyAll();

 private:
  struct Impl;
  UIFont(std::string name, std::unique_ptr<Impl> impl);

  std::string _name;
  std::unique_ptr<Impl> _impl;
};

}  // namespace dots::ui

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/FontByName.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

// A widget showing text in one colour, `fontSize` pixels per line at scale 1.
// The text is laid out again only when it, the font, the size or the box
// change. Lines break at "\n" and, unless the overflow is ResizeFreely, where
// a word would pass `width`. A missing font draws nothing (the font cache
// warns once per name).
class UILabel : public UIWidget {
 public:
  // Automatic follows the pivot: left, centre or right.
  enum class Alignment { Automatic, Left, Center, Right };
  enum class Overflow {
    ResizeFreely,  // one line per "\n"; width and height become the text's size
    ResizeHeight,  // wraps at width; height becomes the text's height
    ClampContent,  // wraps at width; lines below height are dropped
  };

  static constexpr const char* DefaultFontName = "Default";

  std::string text;
  int fontSize = 32;
  // Used when `font` is not set; looked up in the font cache.
  std::string fontName = DefaultFontName;
  std::shared_ptr<UIFont> font;
  Alignment alignment = Alignment::Automatic;
  Overflow overflow = Overflow::ResizeFreely;
  int spacingX = 0;      // extra pixels between characters
  int spacingY = 0;      // extra pixels between lines
  int maxLineCount = 0;  // 0: no limit

  // The font in use: `font`, or the one named fontName; null when missing.
  const std::shared_ptr<UIFont>& ActiveFont() const;
  // Lays the text out now if anything changed (the render stage does it each
  // frame); widths and heights follow the overflow rule.
  void ProcessText();
  // The size of the laid-out text in local units.
  platform::Vector2 PrintedSize();
  // The laid-out lines, after wrapping.
  const std::vector<std::string>& Lines();

  void MarkAsChanged() override;
  // Sizes the widget to its text.
  void MakePixelPerfect() override;
  const std::shared_ptr<platform::Texture>& MainTexture() const override;
  void OnFill(UIGeometry& geometry) override;

 private:
  // Relative to the text block's top-left, y up.
  using PlacedGlyph = UIFont::PlacedGlyph;

  void Layout();
  Alignment EffectiveAlignment() const;

  // What the last layout was made from.
  struct Key {
    std::string text;
    const UIFont* font = nullptr;
    int fontSize = 0;
    Alignment alignment = Alignment::Automatic;
    Overflow overflow = Overflow::ResizeFreely;
    int spacingX = 0;
    int spacingY = 0;
    int maxLineCount = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Key&) const = default;
  };

  Key _key;
  bool _laidOut = false;
  std::vector<PlacedGlyph> _glyphs;
  std::vector<std::string> _lines;
  platform::Vector2 _printedSize;
  std::shared_ptr<platform::Texture> _texture;

  FontByName _namedFont;
};

}  // namespace dots::ui

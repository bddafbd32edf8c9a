#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/CanvasElement.h"
#include "platform/ui/FontByName.h"
#include "platform/ui/UIFont.h"

namespace dots::ui {

// Text in one colour, placed in its rectangle by `alignment`. Lines break at
// "\n" only. `fontSize` is in canvas units (the glyphs are made at the
// canvas's pixel size). A missing font draws nothing (the font cache warns
// once per name). Unlike images, text does not stop pointers unless asked.
class CanvasText : public CanvasElement {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  CanvasText() { raycastTarget = false; }

  std::string text;
  int fontSize = 32;
  // Used when `font` is not set; looked up in the font cache.
  std::string fontName = "Default";
  std::shared_ptr<UIFont> font;
  Alignment alignment = Alignment::UpperLeft;

  // `font`, or the one named fontName; null when missing.
  const std::shared_ptr<UIFont>& ActiveFont() const;
  // The laid-out text's size in screen pixels.
  platform::Vector2 PrintedSize();

  const std::shared_ptr<platform::Texture>& MainTexture() const override { return _texture; }
  void OnFill(UIGeometry& geometry) override;

 private:
  int PixelSize() const;

  std::shared_ptr<platform::Texture> _texture;
  FontByName _namedFont;
};

}  // namespace dots::ui

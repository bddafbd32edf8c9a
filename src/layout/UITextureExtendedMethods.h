#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/Texture.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UITexture.h"

namespace dots {

// Reading and writing a texture widget's size and place.
class UITextureExtendedMethods {
 public:
  // The texture's pixel size.
  static platform::Vector2 GetScale(const platform::Texture& texture);
  // The widget's size.
  static platform::Vector2 GetScale(const ui::UITexture& widget);
  // Width and height from the scale, cut to whole pixels.
  static void SetScale(ui::UITexture& widget, platform::Vector2 scale);
  // The widget's local scale (not its size); 0 without a widget.
  static float Widht(const ui::UITexture* widget);
  static float Height(const ui::UITexture* widget);
  static void SetPosition(ui::UITexture& widget, platform::Vector3 position);
  static platform::Vector3 GetPosition(const ui::UITexture& widget);
  static float X(const ui::UITexture& widget);
  static float Y(const ui::UITexture& widget);
  // Shows the picture at `path` (through the resource loader) at its pixel size.
  static void LoadTexture(ui::UITexture& widget, std::string_view path);
};

}  // namespace dots

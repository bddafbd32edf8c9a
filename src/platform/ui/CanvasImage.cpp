/*
 * Emits one tinted quad, with the sprite taking precedence over the texture.
 */
#include "platform/ui/CanvasImage.h"

namespace dots::ui {

const std::shared_ptr<platform::Texture>& CanvasImage::MainTexture() const {
  return sprite != nullptr ? sprite->GetTexture() : texture;
}

void CanvasImage::OnFill(UIGeometry& geometry) {
  // Without this, a sprite with no texture would come out as a plain coloured rectangle.
  if (sprite != nullptr && (sprite->GetTexture() == nullptr || sprite->IsEmpty())) return;
  const platform::Rect rect = ScreenRect();
  // A missing canvas gives an empty rectangle and ends here too.
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const platform::Rect uv = sprite != nullptr ? sprite->UvRect() : platform::Rect{0.0f, 0.0f, 1.0f, 1.0f};
  geometry.AddQuad({rect.XMin(), rect.YMin()}, {rect.XMax(), rect.YMax()}, uv, color);
}

}  // namespace dots::ui

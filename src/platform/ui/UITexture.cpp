/*
 * Draws a picture as one quad over the widget's rectangle and can size the widget to the picture.
 * Both jobs ask MainTexture, so a texture taken from the material behaves like the widget's own.
 */
#include "platform/ui/UITexture.h"

#include "platform/math/Mathf.h"

namespace dots::ui {

const std::shared_ptr<platform::Texture>& UITexture::MainTexture() const {
  static const std::shared_ptr<platform::Texture> none;
  if (mainTexture != nullptr) return mainTexture;
  return material != nullptr ? material->mainTexture : none;
}

void UITexture::MakePixelPerfect() {
  const auto& texture = MainTexture();
  if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return;
  // Abs keeps the size positive for a negative uv extent: 256 pixels at -0.5 become 128.
  width = platform::Mathf::RoundToInt(static_cast<float>(texture->Width()) * platform::Mathf::Abs(uvRect.width));
  height = platform::Mathf::RoundToInt(static_cast<float>(texture->Height()) * platform::Mathf::Abs(uvRect.height));
}

void UITexture::OnFill(UIGeometry& geometry) {
  if (MainTexture() == nullptr) return;
  const platform::Vector4 d = DrawingDimensions();
  geometry.AddQuad({d.x, d.y}, {d.z, d.w}, uvRect, color);
}

}  // namespace dots::ui

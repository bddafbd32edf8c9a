#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/ui/CanvasElement.h"

namespace dots::ui {

// A picture stretched over its rectangle: the sprite, or the whole texture
// when there is no sprite, tinted by `color`; with neither, a plain `color`
// rectangle. A sprite whose picture was released draws nothing.
class CanvasImage : public CanvasElement {
 public:
  std::shared_ptr<platform::Sprite> sprite;
  std::shared_ptr<platform::Texture> texture;

  const std::shared_ptr<platform::Texture>& MainTexture() const override;
  void OnFill(UIGeometry& geometry) override;
};

}  // namespace dots::ui

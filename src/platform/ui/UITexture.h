#pragma once

#include <memory>

#include "platform/assets/Texture.h"
#include "platform/math/Rect.h"
#include "platform/ui/Material.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

// A widget showing a whole picture (or the part `uvRect` selects) stretched
// to its size. It draws mainTexture, or the material's main texture when
// mainTexture is not set, and nothing when neither is. The material's render
// order does not move the widget: it is drawn in its panel's widget order.
class UITexture : public UIWidget {
 public:
  std::shared_ptr<platform::Texture> mainTexture;
  std::shared_ptr<Material> material;
  // Fractions of the picture, origin top-left.
  platform::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // Takes the size of the shown part of the picture in pixels.
  void MakePixelPerfect() override;
  const std::shared_ptr<platform::Texture>& MainTexture() const override;
  void OnFill(UIGeometry& geometry) override;
};

}  // namespace dots::ui

/*
 * Works out one factor and sets it as the object's local scale on all three axes. Scale picks the
 * view, GetSmartScaleCoefficient may settle on the graphic coefficient, and otherwise Stretch fits
 * or covers the view.
 */
#include "layout/Scaler.h"

#include "layout/Stretch.h"
#include "layout/ViewSize.h"
#include "platform/core/SceneObject.h"
#include "resources/GraphicCoefficient.h"

namespace dots {

using platform::Vector2;
using platform::Vector3;

void Scaler::Scale() {
  // Without a container the screen is the view.
  const ui::UIPanel* container = Container.Get();
  const Vector2 view = container != nullptr ? ViewSize::Of(*container) : ViewSize::OfScreen();
  const float c = GetSmartScaleCoefficient(IsSmartScaler, IsUniform, view, SourceSize, WorkareaSize);
  Owner().SetLocalScale(Vector3(c, c, c));
}

Vector3 Scaler::ScaledSize() const { return Owner().LocalScale(); }

float Scaler::GetSmartScaleCoefficient(bool isSmartScaler, bool isUniform, Vector2 containerSize, Vector2 sourceSize,
                                       Vector2 workareaSize) {
  const float g = GraphicCoefficient::GetCoefficient();
  if (isSmartScaler) {
    const Vector2 s = sourceSize * g;
    const Vector2 w = workareaSize * g;
    const Vector2 screen = ViewSize::OfScreen();
    // Compared with the screen, not with containerSize. On a 1000 x 600 screen with g = 0.5, a
    // 2400 x 1400 source becomes 1200 x 700 and an 1800 x 1000 work area becomes 900 x 500, so 0.5
    // is returned.
    if (s.x > screen.x && w.y <= screen.y && w.x <= screen.x && screen.y < s.y) return g;
  }
  return GetSimpleScaleCoefficient(isUniform, containerSize, sourceSize);
}

float Scaler::GetSimpleScaleCoefficient(bool isUniform, Vector2 containerSize, Vector2 sourceSize) {
  return isUniform ? Stretch::FindScaleCoefficientUniform(containerSize, sourceSize)
                   : Stretch::FindScaleCoefficientUniformToFill(containerSize, sourceSize);
}

}  // namespace dots

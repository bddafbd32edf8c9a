#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots {

namespace ui {
class UIPanel;
}

// Scales its object evenly so that a picture of SourceSize fits into
// (IsUniform) or covers the view of Container. A smart scaler keeps the art's
// own density (the graphic coefficient) when the picture is wider and taller
// than the screen but its work area still fits: the overflow is decoration.
// Once before the first frame, and again on Scale().
class Scaler : public platform::Component {
 public:
  platform::Ref<ui::UIPanel> Container;
  bool IsSmartScaler = false;
  bool IsUniform = false;
  platform::Vector2 SourceSize;
  platform::Vector2 WorkareaSize;

  void Scale();
  platform::Vector3 ScaledSize() const;

  static float GetSmartScaleCoefficient(bool isSmartScaler, bool isUniform, platform::Vector2 containerSize,
                                        platform::Vector2 sourceSize, platform::Vector2 workareaSize);
  static float GetSimpleScaleCoefficient(bool isUniform, platform::Vector2 containerSize,
                                         platform::Vector2 sourceSize);

 protected:
  void Start() override { Scale(); }
};

}  // namespace dots

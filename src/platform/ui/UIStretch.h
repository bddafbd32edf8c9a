#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace dots::ui {

class UIWidget;

// Sizes its object's widget relative to a container: the container widget,
// or the screen when none is set. The target is relativeSize times the
// container's size (in world units, so scaled parents are allowed for):
//   Horizontal: width; Vertical: height; Both: both;
//   BasedOnHeight: width from the container's height times relativeSize.x,
//     height times relativeSize.y;
//   FillKeepingRatio / FitInternalKeepingRatio: initialSize scaled evenly
//     to cover / fit inside the target.
// Widget sizes are rounded to whole units. Without a widget it sets the
// object's scale instead (one unit of size is a scale of 1). initialSize is
// taken from the widget (or the scale) at start when it is zero. It runs
// every frame, or with runOnlyOnce once at start; disable it to size the
// widget by hand.
class UIStretch : public platform::Component {
 public:
  enum class Style { None, Horizontal, Vertical, Both, BasedOnHeight, FillKeepingRatio, FitInternalKeepingRatio };

  Style style = Style::None;
  platform::Vector2 relativeSize{1.0f, 1.0f};
  platform::Vector2 initialSize;
  platform::Ref<UIWidget> container;
  bool runOnlyOnce = false;

  // Sizes the object now.
  void Apply();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace dots::ui

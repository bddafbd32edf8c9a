#pragma once

#include "layout/BoxColliderExtension.h"
#include "layout/Position.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace dots {

// A widget kept at a corner of the screen (or of a parent) with a margin:
// placed once before the first frame, and every frame unless RunOnlyOnce.
class UICornerLayoutBase : public platform::Component {
 public:
  Position PositionLayout = Position::LeftBottom;
  platform::Vector2 DefaultMarginSize{10.0f, 10.0f};
  BoxColliderExtension ColliderExtensionMode = BoxColliderExtension::None;
  // With Equally: the part of the widget's size added on each side.
  float BoxColliderExtensionPart = 0.1f;
  bool RunOnlyOnce = true;

  // Sizes and places the widget now.
  virtual void Redraw() = 0;

 protected:
  UICornerLayoutBase() = default;

  void Start() override { Redraw(); }
  void Update() override {
    if (!RunOnlyOnce) Redraw();
  }
};

}  // namespace dots

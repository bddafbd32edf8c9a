#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dots::ui {

// Where a canvas object lies within its parent's rectangle (the canvas
// itself for its direct children). The anchors are fractions of the parent
// rectangle; the object's size is the anchors' span plus sizeDelta, and its
// pivot sits at anchoredPosition from the anchors' point at that pivot. An
// object without one takes its parent's rectangle whole.
class CanvasRect : public platform::Component {
 public:
  platform::Vector2 anchorMin{0.5f, 0.5f};
  platform::Vector2 anchorMax{0.5f, 0.5f};
  platform::Vector2 pivot{0.5f, 0.5f};
  platform::Vector2 anchoredPosition;
  platform::Vector2 sizeDelta{100.0f, 100.0f};

  // Fills the parent rectangle exactly.
  void FillParent();
  // The rectangle within a parent rectangle.
  platform::Rect Compute(const platform::Rect& parent) const;

  // An object's rectangle in canvas units (origin at the canvas's
  // bottom-left); empty when it is not under a canvas.
  static platform::Rect RectOf(const platform::SceneObject& object);
};

}  // namespace dots::ui

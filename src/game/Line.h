#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace dots {

namespace ui {
class UITexture;
class UIWidget;
}  // namespace ui

// A straight line drawn as a stretched widget (pivot at the middle of its
// left edge) from _begin to _end, redrawn at every fixed step while drawing.
// The drag hint uses it for the line that follows the demonstrating hand.
class Line : public platform::Component {
 public:
  platform::Color Color = platform::Color::White();
  std::int32_t Thickness = 12;  // pixels
  std::int32_t Depth = 0;
  platform::Ref<ui::UIWidget> Widget;
  platform::Ref<ui::UITexture> Texture;

  void StartDrawing();
  // Both in the local units of the line's parent.
  void UpdatePositions(platform::Vector2 begin, platform::Vector2 end) {
    _begin = begin;
    _end = end;
  }
  void StopDrawing();

  bool IsRedrawing() const { return _redrawing; }

 protected:
  void FixedUpdate() override;

 private:
  void Redraw();

  bool _redrawing = false;
  platform::Vector2 _begin;
  platform::Vector2 _end;
};

}  // namespace dots

/*
 * Stretches, places and turns a widget so that it spans two points. StartDrawing redraws at once
 * with the stored ends, so UpdatePositions should come before it; later changes show at the next
 * fixed step.
 */
#include "game/Line.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"

namespace dots {

void Line::StartDrawing() {
  _redrawing = true;
  Owner().SetActive(true);
  // At once: until the next fixed step the widget would show its old size.
  Redraw();
}

void Line::StopDrawing() {
  _redrawing = false;
  _begin = _end = platform::Vector2();
  if (ui::UIWidget* widget = Widget.Get()) widget->SetDimensions(0, 0);
  Owner().SetActive(false);
}

void Line::FixedUpdate() {
  if (_redrawing) Redraw();
}

void Line::Redraw() {
  if (ui::UITexture* texture = Texture.Get()) texture->color = Color;
  const platform::Vector2 d = _end - _begin;
  // The angle carries no direction, so the heights of the ends give the sign: from (0, 0) to (0,
  // -10) it is 90, applied as -90.
  const float angle = platform::Vector2::Angle(d, platform::Vector2(1.0f, 0.0f));
  if (ui::UIWidget* widget = Widget.Get()) {
    widget->Owner().SetLocalPosition(platform::Vector3(_begin.x, _begin.y, 0.0f));
    widget->SetDimensions(static_cast<int>(d.Magnitude()), Thickness);
    widget->depth = Depth;
  }
  Owner().SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, _begin.y > _end.y ? -angle : angle));
}

}  // namespace dots

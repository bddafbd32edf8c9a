#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots {

namespace ui {
class UICamera;
class UIWidget;
}  // namespace ui

// Pushes a widget back inside the screen's safe area (clear of a notch or
// rounded corners), and Offset pixels further in. Sideways first, as on a
// phone held sideways; a widget that crosses the top or the bottom edge of
// the safe area (a phone held upright) is pushed down or up the same way.
// Runs once before the first frame; put it after the component that places
// the widget (a UICornerLayout) so it sees the widget where that put it.
class NotchLayoutUi : public platform::Component {
 public:
  // The camera that shows the widget; the current UI camera when empty.
  platform::Ref<ui::UICamera> MainCamera;
  platform::Ref<ui::UIWidget> Widget;
  // Extra distance from the safe area's edge, in screen pixels.
  float Offset = 0.0f;

  void UpdatePosition();
  // Where the page holding `object` stands against its place at rest (zero when it is not sliding).
  static platform::Vector3 PageOffset(const platform::SceneObject& object);

  // How far (screen pixels) a rectangle from `bottomLeft` to `topRight` must
  // move to lie inside `safeArea`, plus `offset` on each axis it moves along.
  static platform::Vector2 PushInside(platform::Vector2 bottomLeft, platform::Vector2 topRight,
                                      const platform::Rect& safeArea, float offset);

 protected:
  void Start() override { UpdatePosition(); }
};

}  // namespace dots

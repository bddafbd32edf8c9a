#include "layout/NotchLayoutUi.h"

#include "platform/core/Screen.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dots {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

Vector2 NotchLayoutUi::PushInside(Vector2 bottomLeft, Vector2 topRight, const Rect& safeArea, float offset) {
  Vector2 move;
  if (bottomLeft.x < safeArea.XMin()) {
    move.x = safeArea.XMin() - bottomLeft.x + offset;
  } else if (topRight.x > safeArea.XMax()) {
    move.x = -(topRight.x - safeArea.XMax() + offset);
  }
  if (topRight.y > safeArea.YMax()) {
    move.y = -(topRight.y - safeArea.YMax() + offset);
  } else if (bottomLeft.y < safeArea.YMin()) {
    move.y = safeArea.YMin() - bottomLeft.y + offset;
  }
  return move;
}

// Pages are the outermost panels under the UI root and rest on its origin.
Vector3 NotchLayoutUi::PageOffset(const platform::SceneObject& object) {
  const platform::SceneObject* page = nullptr;
  for (const platform::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at->GetComponent<ui::UIRoot>() != nullptr) break;
    if (at->GetComponent<ui::UIPanel>() != nullptr) page = at;
  }
  return page != nullptr ? page->Position() : Vector3::Zero();
}

void NotchLayoutUi::UpdatePosition() {
  if (MainCamera == nullptr) MainCamera = ui::UICamera::Current();
  ui::UIWidget* widget = Widget.Get();
  if (MainCamera == nullptr || widget == nullptr || !IsActiveAndEnabled()) return;

  // The UI camera shows world units as screen pixels around the screen's centre.
  // Measured with the page at rest: a page that is sliding in is off by its slide.
  const Vector3 slide = PageOffset(widget->Owner());
  const auto corners = widget->WorldCorners();
  const Vector2 bottomLeft = ui::UIRoot::WorldToScreenPoint(corners[0] - slide);
  const Vector2 topRight = ui::UIRoot::WorldToScreenPoint(corners[2] - slide);
  const Vector2 move = PushInside(bottomLeft, topRight, platform::Screen::Current().SafeArea(), Offset);
  if (move == Vector2::Zero()) return;
  // Moved in world units, so scaled parents and a scaled widget move by exactly the pixels needed.
  platform::SceneObject& object = widget->Owner();
  object.SetPosition(object.Position() + Vector3(move.x, move.y, 0.0f));
}

}  // namespace dots

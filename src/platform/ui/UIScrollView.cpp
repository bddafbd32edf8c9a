/*
 * Scrolls by measuring the content and the visible window in the panel's local units, working out
 * how far they should differ, and passing the resulting content move to MoveRelative. Press and
 * Drag move the content directly and record how far it went; LateUpdate turns that into a
 * velocity, lets it coast after release, then springs back past an edge. Bounds refreshes the
 * cached bounds and _hasContent that the other calculations read, so it has to run before them.
 * Scroll bars are followed in both directions, with _updatingScrollbars stopping one direction
 * from setting off the other.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

namespace {

// How far the window [wMin, wMax] must move to lie within the content
// [cMin, cMax]; content shorter than the window lines up with its start
// (the left edge, or the top edge when `startAtMax`).
float WindowShift(float wMin, float wMax, float cMin, float cMax, bool startAtMax) {
  // Aligning the start edges, window [0, 100] over content [20, 60] gives 60 - 100 = -40 with
  // startAtMax, and 20 without it. Past this line the content is at least as long as the window,
  // so the window can stick out at one end only.
  if (cMax - cMin < wMax - wMin) return startAtMax ? cMax - wMax : cMin - wMin;
  if (wMin < cMin) return cMin - wMin;
  if (wMax > cMax) return cMax - wMax;
  return 0.0f;
}

// Where the window sits in the scrollable range: 0 at the start, 1 at the end.
float Fraction(float travelled, float range) { return range > 0.0f ? Mathf::Clamp01(travelled / range) : 0.0f; }

}  // namespace

// The lookup is cached, and repeated on later calls for as long as it finds nothing. Window and
// MeasureContent read _panel directly, so they depend on an earlier call here having filled it.
UIPanel* UIScrollView::Panel() const {
  if (!_panel) _panel = GetComponent<UIPanel>();
  if (!_panel && !_warned) {
    _warned = true;
    platform::Log::Error("UIScrollView on \"" + Owner().Name() + "\" needs a UIPanel on the same object");
  }
  return _panel.Get();
}

Vector4 UIScrollView::MeasureContent() const {
  const UIPanel* panel = _panel.Get();
  if (panel == nullptr) return {};
  const platform::Matrix4x4 toLocal = panel->Owner().WorldToLocal();
  // The extremes start inverted so that the first corner replaces all four; `any` keeps these
  // starting values from being returned when no enabled widget is found.
  float xMin = std::numeric_limits<float>::max();
  float yMin = xMin;
  float xMax = -xMin;
  float yMax = -xMin;
  bool any = false;
  for (const UIWidget* widget : Owner().GetComponentsInChildren<UIWidget>()) {
    if (!widget->Enabled()) continue;
    // Taking all four corners into panel space gives an upright box around a widget even when it
    // is rotated or scaled relative to the panel.
    for (const Vector3& corner : widget->WorldCorners()) {
      const Vector3 local = toLocal.MultiplyPoint3x4(corner);
      xMin = std::min(xMin, local.x);
      yMin = std::min(yMin, local.y);
      xMax = std::max(xMax, local.x);
      yMax = std::max(yMax, local.y);
    }
    any = true;
  }
  return any ? Vector4{xMin, yMin, xMax, yMax} : Vector4{};
}

Vector4 UIScrollView::Bounds() {
  if (Panel() == nullptr) return {};
  // Held still while a pointer drags, so content that changes meanwhile cannot jolt it.
  if (!_pressed) {
    _bounds = MeasureContent();
    // An extent on one axis is enough to count as content. Widgets that all have zero size count
    // as none, and the callers then leave the position alone.
    _hasContent = _bounds.z > _bounds.x || _bounds.w > _bounds.y;
  }
  return _bounds;
}

Vector4 UIScrollView::Window() const {
  // The clip region is a centre (x, y) and a size (z, w): (10, 0, 200, 100) becomes the edges
  // (-90, -50, 110, 50).
  const Vector4 region = _panel->FinalClipRegion();
  return {region.x - region.z * 0.5f, region.y - region.w * 0.5f, region.x + region.z * 0.5f,
          region.y + region.w * 0.5f};
}

Vector3 UIScrollView::ConstrainOffset() {
  const Vector4 content = Bounds();
  if (!_hasContent) return {};
  const Vector4 window = Window();
  Vector3 move;
  // WindowShift tells how the window would have to move; the content is what really moves, so the
  // sign is turned round.
  if (MovesX()) move.x = -WindowShift(window.x, window.z, content.x, content.z, false);
  if (MovesY()) move.y = -WindowShift(window.y, window.w, content.y, content.w, true);
  return move;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  const Vector3 offset = ConstrainOffset();
  if (offset.SqrMagnitude() < 1e-6f) return false;
  if (instant) {
    MoveRelative(offset);
    _velocity = {};
  } else {
    const float dt = platform::Engine::Current().GetTime().UnscaledDeltaTime();
    // Covers a share of the remaining distance that depends on the elapsed time, so the pace
    // hardly varies with the frame rate. At strength 13 and 1/60 s the share is about 0.195, so an
    // offset of 100 moves by about 19.5 in this frame.
    Vector3 step = offset * (1.0f - std::exp(-springStrength * dt));
    if ((offset - step).Magnitude() < 0.5f) step = offset;  // close enough: settle exactly
    MoveRelative(step);
  }
  return true;
}

void UIScrollView::MoveRelative(const Vector3& localDelta) {
  UIPanel* panel = Panel();
  if (panel == nullptr) return;
  platform::SceneObject& object = panel->Owner();
  // The delta goes through the object's own transform, so it follows the panel's rotation and
  // scale. The scroll bars are not refreshed here; callers that need that call UpdateScrollbars
  // afterwards.
  object.SetPosition(object.TransformPoint({localDelta.x, localDelta.y, 0.0f}));
  panel->clipOffset -= Vector2{localDelta.x, localDelta.y};
}

void UIScrollView::MoveAbsolute(const Vector3& worldDelta) {
  UIPanel* panel = Panel();
  if (panel == nullptr) return;
  const platform::SceneObject& object = panel->Owner();
  // The object's position is the origin of its local space, so the local coordinates of position
  // plus delta are the delta itself in local units.
  const Vector3 local = object.InverseTransformPoint(object.Position() + worldDelta);
  MoveRelative(local);
}

Vector2 UIScrollView::ScrollValue() {
  const Vector4 content = Bounds();
  if (!_hasContent) return {};
  const Vector4 window = Window();
  // Vertical travel is counted from the top: content 0..300 with the window at 150..250 gives (300
  // - 250) / (300 - 100) = 0.25.
  return {Fraction(window.x - content.x, (content.z - content.x) - (window.z - window.x)),
          Fraction(content.w - window.w, (content.w - content.y) - (window.w - window.y))};
}

void UIScrollView::SetDragAmount(float x, float y) {
  const Vector4 content = Bounds();
  if (!_hasContent) return;
  const Vector4 window = Window();
  x = std::isnan(x) ? 0.0f : Mathf::Clamp01(x);
  y = std::isnan(y) ? 0.0f : Mathf::Clamp01(y);
  Vector3 move;
  if (MovesX()) {
    // The reverse of ScrollValue. With content 0..300, window 50..150 and x = 0.5, the range is
    // 200 and the left edge belongs at 100, so the window shifts by 50 and the content by -50.
    // Without a positive range there is nothing to scroll through, and the start edges are aligned
    // instead.
    const float range = (content.z - content.x) - (window.z - window.x);
    const float shift =
        range > 0.0f ? content.x + x * range - window.x : WindowShift(window.x, window.z, content.x, content.z, false);
    move.x = -shift;
  }
  if (MovesY()) {
    const float range = (content.w - content.y) - (window.w - window.y);
    const float shift =
        range > 0.0f ? content.w - y * range - window.w : WindowShift(window.y, window.w, content.y, content.w, true);
    move.y = -shift;
  }
  MoveRelative(move);
  UpdateScrollbars();
}

void UIScrollView::ResetPosition() {
  _velocity = {};
  SetDragAmount(0.0f, 0.0f);
}

void UIScrollView::Listen() {
  auto follow = [this](platform::Ref<UISlider>& listened, UISlider* bar, bool horizontal) {
    // The bars are public fields that can be replaced at any time, so LateUpdate calls this every
    // frame. Returning for an unchanged bar keeps the handler from being added twice.
    if (listened.Get() == bar) return;
    if (UISlider* old = listened.Get(); old != nullptr) old->onChange.Remove(*this, "UIScrollView");
    listened = bar;
    if (bar != nullptr)
      bar->onChange.Add(*this, "UIScrollView", [this, horizontal](float v) { OnScrollBar(horizontal, v); });
  };
  follow(_listenedHorizontal, horizontalScrollBar.Get(), true);
  follow(_listenedVertical, verticalScrollBar.Get(), false);
}

void UIScrollView::UpdateScrollbars() {
  // UISlider::SetValue raises onChange before it returns, which leads straight back to
  // OnScrollBar. The flag breaks that loop, and also keeps a bar that is moving the view from
  // being rewritten by the view.
  if (_updatingScrollbars) return;
  Listen();
  const Vector2 value = ScrollValue();
  _updatingScrollbars = true;
  if (UISlider* bar = horizontalScrollBar.Get(); bar != nullptr) bar->SetValue(value.x);
  if (UISlider* bar = verticalScrollBar.Get(); bar != nullptr) bar->SetValue(value.y);
  _updatingScrollbars = false;
}

void UIScrollView::OnScrollBar(bool horizontal, float value) {
  if (_updatingScrollbars || _pressed) return;
  const Vector2 now = ScrollValue();
  _velocity = {};
  _updatingScrollbars = true;
  // The axis the bar does not control gets its present scroll value, so it stays where it is.
  SetDragAmount(horizontal ? value : now.x, horizontal ? now.y : value);
  _updatingScrollbars = false;
}

void UIScrollView::Press(bool pressed) {
  if (Panel() == nullptr) return;
  const int pointer = UICamera::CurrentTouchId();
  if (pressed) {
    if (_pressed) return;  // another finger already drives it
    // Has to come before _pressed is set, because Bounds stops measuring from then on and the
    // whole drag works with this result.
    Bounds();
    _pressed = true;
    _pointer = pointer;
    _dragging = false;
    _travel = {};
    _frameMove = {};
    _velocity = {};
  } else if (_pressed && pointer == _pointer) {
    _pressed = false;
    _dragging = false;
    // The velocity gathered during the drag becomes the throw, scaled by momentumAmount; a
    // negative amount counts as 0.
    _velocity = _velocity * std::max(momentumAmount, 0.0f);
  }
}

void UIScrollView::Drag(Vector2 delta) {
  if (!_pressed || UICamera::CurrentTouchId() != _pointer || Panel() == nullptr) return;
  Vector3 move{MovesX() ? delta.x : 0.0f, MovesY() ? delta.y : 0.0f, 0.0f};
  if (!_dragging) {
    // Deltas are added as vectors, so moving back and forth cancels out. With a threshold of 10,
    // drags of 6 and 6 start on the second one; the first 6 are not made up for, so the content
    // does not jump.
    _travel += Vector2{move.x, move.y};
    if (_travel.Magnitude() < dragThreshold) return;
    _dragging = true;
    UICamera::CancelClick();
  }
  if (disableDragIfFits && _hasContent) {
    const Vector4 window = Window();
    if (_bounds.z - _bounds.x <= window.z - window.x) move.x = 0.0f;
    if (_bounds.w - _bounds.y <= window.w - window.y) move.y = 0.0f;
  }
  if (move.SqrMagnitude() == 0.0f) return;
  const platform::SceneObject& object = _panel->Owner();
  const Vector3 local = object.InverseTransformPoint(object.Position() + move);
  MoveRelative(local);
  // Several drags can arrive in one frame; their sum waits here for LateUpdate to turn it into a
  // speed.
  _frameMove += Vector3{local.x, local.y, 0.0f};
  UpdateScrollbars();
}

void UIScrollView::Start() {
  if (Panel() != nullptr) UpdateScrollbars();
}

void UIScrollView::LateUpdate() {
  if (Panel() == nullptr) return;
  Listen();
  const float dt = platform::Engine::Current().GetTime().UnscaledDeltaTime();
  if (_pressed) {
    // The speed of the last frames, so a finger that stops before lifting throws nothing.
    if (dt > 0.0f) _velocity = Vector3::Lerp(_velocity, _frameMove / dt, 0.5f);
    // Cleared on frames without a drag too, so a resting finger halves the velocity each frame:
    // 800, 400, 200.
    _frameMove = {};
    return;
  }
  bool moved = false;
  if (_velocity.SqrMagnitude() > 0.0f) {
    MoveRelative(_velocity * dt);
    // At strength 9 and 1/60 s this keeps about 86% of the speed. Such a decay does not reach zero
    // by itself, hence the cut-off below 1 unit per second.
    _velocity = _velocity * std::exp(-dampenStrength * dt);
    if (_velocity.Magnitude() < 1.0f) _velocity = {};
    moved = true;
  }
  if (restrictWithinPanel && ConstrainOffset().SqrMagnitude() >= 1e-6f) {
    _velocity = {};  // past an edge the spring takes over
    moved = RestrictWithinBounds(false) || moved;
  }
  if (moved) UpdateScrollbars();
}

void UIScrollView::OnDisable() {
  // A press left set would make Press ignore the next finger and keep Bounds from measuring again.
  _pressed = false;
  _dragging = false;
  _velocity = {};
}

}  // namespace dots::ui

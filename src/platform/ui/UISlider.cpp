/*
 * Converts a pointer position into a value along the track and shows that value on the foreground
 * and thumb. Press and drag both go through ValueAt, which finds the track and snaps the result,
 * then SetValue, which redraws before telling listeners. The foreground is both the track and the
 * part that shrinks, so its full size is kept in fullSize before its width or height is first
 * changed.
 */
#include "platform/ui/UISlider.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;

bool UISlider::Horizontal() const {
  return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
}

bool UISlider::Reversed() const {
  return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
}

float UISlider::Snap(float value) const {
  value = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
  // Fewer than two steps would leave no interval to divide by. With 5 steps there are 4 intervals,
  // so 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps < 2) return value;
  const auto intervals = static_cast<float>(numberOfSteps - 1);
  return std::round(value * intervals) / intervals;
}

void UISlider::SetValue(float value) {
  const float snapped = Snap(value);
  // Compares after snapping, so dragging within one step raises nothing.
  if (snapped == _value) return;
  _value = snapped;
  ForceUpdate();
  // A listener may set another slider; restoring the previous pointer keeps `current` right for
  // the outer notification.
  UISlider* previous = current;
  current = this;
  onChange.Raise(_value);
  current = previous;
}

bool UISlider::FindTrack(Track& track) {
  if (UIWidget* foreground = foregroundWidget.Get(); foreground != nullptr) {
    if (fullSize.x <= 0.0f && fullSize.y <= 0.0f) fullSize = foreground->LocalSize();
    const Vector2 offset = foreground->PivotOffset();
    track.object = &foreground->Owner();
    // The pivot offset is a fraction of the size: (0, 0.5) with 200 x 20 gives a track from (0,
    // -10) to (200, 10).
    track.min = {-offset.x * fullSize.x, -offset.y * fullSize.y, 0.0f};
    track.max = {track.min.x + fullSize.x, track.min.y + fullSize.y, 0.0f};
    return fullSize.x > 0.0f || fullSize.y > 0.0f;
  }
  if (BoxCollider* box = GetComponent<BoxCollider>(); box != nullptr) {
    track.object = &Owner();
    track.min = box->center - box->size * 0.5f;
    track.max = box->center + box->size * 0.5f;
    return box->size.x > 0.0f || box->size.y > 0.0f;
  }
  return false;
}

float UISlider::ValueAt(Vector2 screenPoint) {
  Track track;
  if (!FindTrack(track)) return _value;
  const Vector3 local = track.object->InverseTransformPoint(UIRoot::ScreenPointToWorld(screenPoint));
  const float t = Horizontal() ? Mathf::InverseLerp(track.min.x, track.max.x, local.x)
                               : Mathf::InverseLerp(track.min.y, track.max.y, local.y);
  // Turned round before snapping: for TopToBottom, a touch a quarter of the way up gives 0.75.
  return Snap(Reversed() ? 1.0f - t : t);
}

void UISlider::ForceUpdate() {
  if (UIWidget* foreground = foregroundWidget.Get(); foreground != nullptr) {
    if (fullSize.x <= 0.0f && fullSize.y <= 0.0f) fullSize = foreground->LocalSize();
    if (Horizontal()) {
      foreground->width = Mathf::RoundToInt(fullSize.x * _value);
    } else {
      foreground->height = Mathf::RoundToInt(fullSize.y * _value);
    }
  }
  platform::SceneObject* knob = thumb.Get();
  Track track;
  if (knob == nullptr || !FindTrack(track)) return;
  const float t = Reversed() ? 1.0f - _value : _value;
  const Vector3 mid = (track.min + track.max) * 0.5f;
  const Vector3 local = Horizontal() ? Vector3{Mathf::LerpUnclamped(track.min.x, track.max.x, t), mid.y, 0.0f}
                                     : Vector3{mid.x, Mathf::LerpUnclamped(track.min.y, track.max.y, t), 0.0f};
  const Vector3 world = track.object->TransformPoint(local);
  // The thumb keeps its own z, so its depth is unaffected.
  knob->SetPosition({world.x, world.y, knob->Position().z});
}

void UISlider::Start() { ForceUpdate(); }

void UISlider::OnPress(bool pressed) {
  if (pressed) SetValue(ValueAt(UICamera::CurrentPosition()));
}

// Reads the pointer's position instead of adding up deltas, so the value cannot drift away from
// the finger.
void UISlider::OnDrag(Vector2 /*delta*/) { SetValue(ValueAt(UICamera::CurrentPosition())); }

}  // namespace dots::ui

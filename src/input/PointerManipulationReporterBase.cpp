/*
 * Builds a frame's pointer list and hands it to OnManipulated. RaiseEvent asks GetTouchList first
 * and falls back on GetMouseList only when that list is empty, which includes frames whose touches
 * are all excluded or outside. Excluded fingers, the mouse flags and the last mouse position carry
 * over between frames, so both list builders change state and are meant to run at most once per
 * frame.
 */
#include "input/PointerManipulationReporterBase.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"

namespace dots {

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

void PointerManipulationReporterBase::OnManipulated(const std::vector<Pointer>& pointers) {
  if (Manipulated.HasHandlers()) Manipulated.Raise(this, pointers);
}

// Climbs from the collider under the point through its parents, so a hit on ExcludedArea itself or
// at any depth below it counts. With no area set, or nothing hit, the answer is false.
bool PointerManipulationReporterBase::BeginsOnExcludedArea(Vector2 screenPoint) const {
  const platform::SceneObject* area = ExcludedArea.Get();
  if (area == nullptr) return false;
  const ui::BoxCollider* hit = ui::UICamera::Raycast(screenPoint);
  for (const platform::SceneObject* object = hit != nullptr ? &hit->Owner() : nullptr; object != nullptr;
       object = object->Parent()) {
    if (object == area) return true;
  }
  return false;
}

std::vector<Pointer> PointerManipulationReporterBase::GetTouchList() {
  std::vector<Pointer> pointers;
  for (const platform::Touch& touch : Input::Current().Touches()) {
    const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    const auto excluded = std::find(_excludedFingers.begin(), _excludedFingers.end(), touch.fingerId);
    if (excluded != _excludedFingers.end()) {
      // The id is forgotten in the frame the finger ends, so a later touch that reuses it is
      // judged afresh.
      if (ends) _excludedFingers.erase(excluded);
      continue;
    }
    if (touch.phase == TouchPhase::Began && BeginsOnExcludedArea(touch.position)) {
      _excludedFingers.push_back(touch.fingerId);
      continue;
    }
    const Vector3 position(touch.position.x, touch.position.y, 0);
    // A finger that leaves the area simply drops out, without an Up.
    if (!IsPointInner(position)) continue;
    PointerActionEnum action = PointerActionEnum::Move;
    switch (touch.phase) {
      case TouchPhase::Began:
        action = PointerActionEnum::Down;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        action = PointerActionEnum::Up;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        action = PointerActionEnum::Move;
        break;
    }
    pointers.emplace_back(touch.fingerId, action, position, touch.deltaPosition);
  }
  return pointers;
}

std::vector<Pointer> PointerManipulationReporterBase::GetMouseList() {
  std::vector<Pointer> pointers;
  const Input& input = Input::Current();
  const bool down = input.GetMouseButton(0);
  const Vector2 mouse = input.MousePosition();
  // _wasLMBDown stays false while the mouse is excluded, so neither dragging into the area nor
  // letting go reports anything. The frame of the release clears the flag and still returns an
  // empty list.
  if (_mouseExcluded || (down && !_wasLMBDown && BeginsOnExcludedArea(mouse))) {
    _mouseExcluded = down;
    return pointers;
  }
  if (!down && !_wasLMBDown) return pointers;
  const Vector3 position(mouse.x, mouse.y, 0);
  const bool inner = IsPointInner(position);
  if (_wasLMBDown && !down) {
    pointers.emplace_back(Pointer::MouseId, PointerActionEnum::Up, position, Vector2());
    _wasLMBDown = false;
    return pointers;
  }
  // With the flag cleared, coming back in with the button still held counts as a new Down.
  if (_wasLMBDown && !inner) {  // still held, but gone outside
    pointers.emplace_back(Pointer::MouseId, PointerActionEnum::Up, position, Vector2());
    _wasLMBDown = false;
  }
  if (down && inner && !_wasLMBDown) {
    pointers.emplace_back(Pointer::MouseId, PointerActionEnum::Down, position, Vector2());
    _lastMousePosition = position;
    _wasLMBDown = true;
  } else if (down && inner && _wasLMBDown) {
    // Measured from the last position reported inside: going from (100, 50) to (104, 47) gives a
    // delta of (4, -3).
    const Vector3 moved = position - _lastMousePosition;
    pointers.emplace_back(Pointer::MouseId, PointerActionEnum::Move, position, Vector2(moved.x, moved.y));
    _lastMousePosition = position;
  }
  return pointers;
}

void PointerManipulationReporterBase::RaiseEvent() {
  std::vector<Pointer> pointers = GetTouchList();
  if (pointers.empty()) pointers = GetMouseList();
  if (!pointers.empty()) {
    _pointsCountEqualZero = false;
    OnManipulated(pointers);
  } else if (!_pointsCountEqualZero) {
    // The frame after the last pointer raises this empty list once; the flag then keeps idle
    // frames silent until a pointer appears again.
    OnManipulated(pointers);
    _pointsCountEqualZero = true;
  }
}

}  // namespace dots

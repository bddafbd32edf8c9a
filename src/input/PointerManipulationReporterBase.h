#pragma once

#include <vector>

#include "input/Pointer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

// Once per frame, the touches (or, in frames without a touch inside, the left
// mouse button) that lie inside this reporter's area, as one list of
// pointers; after the last pointer is gone, one empty list.
class PointerManipulationReporterBase : public platform::Component {
 public:
  using ManipulatedEventHandler = platform::Event<platform::Object*, const std::vector<Pointer>&>;

  ManipulatedEventHandler Manipulated;
  // A finger (or the mouse) that goes down on a collider under this object —
  // a panel hanging over the area — is not the area's for its whole touch.
  platform::Ref<platform::SceneObject> ExcludedArea;

  virtual bool IsPointInner(const platform::Vector3& point) const = 0;

 protected:
  virtual void OnManipulated(const std::vector<Pointer>& pointers);

  std::vector<Pointer> GetTouchList();
  std::vector<Pointer> GetMouseList();

  void OnEnable() override { _pointsCountEqualZero = true; }
  void Update() override { RaiseEvent(); }

 private:
  void RaiseEvent();
  bool BeginsOnExcludedArea(platform::Vector2 screenPoint) const;

  bool _wasLMBDown = false;
  bool _pointsCountEqualZero = true;
  platform::Vector3 _lastMousePosition;
  std::vector<int> _excludedFingers;
  bool _mouseExcluded = false;
};

}  // namespace dots

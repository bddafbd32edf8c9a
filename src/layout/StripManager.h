#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "layout/DragEventArgs.h"
#include "layout/PressEventArgs.h"
#include "layout/StripItemBase.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots {

class Storyboard;

namespace ui {
class UICamera;
}

namespace platform {
class Rigidbody2D;
class SpringJoint2D;
}  // namespace platform

// A horizontal row of items that follows the finger, glides on with an
// ease-out when let go and comes to rest with an item on a correction point;
// past its first or last item a spring pulls it back. The row (`Strip`)
// carries a Rigidbody2D, kinematic while the code moves it and dynamic while
// a spring (LeftSpring, RightSpring, on their own objects whose positions are
// the springs' points) brings it back. Items are StripItemBase components on
// the row's children, laid out edge to edge from the row's origin by Redraw.
//
// World units are the UI's (screen pixels from the screen centre). Build it
// with its object inactive and set the fields before activating it: it takes
// the screen, the springs and the row's children when it wakes.
class StripManager : public platform::Component {
 public:
  static constexpr int QueueCapacity = 50;
  // A press that moves the strip this far (screen pixels) ends in no click on its item.
  static constexpr float SwipeTravelPixels = 10.0f;

  platform::Ref<platform::SceneObject> Strip;
  bool AutoCorrectPosition = true;
  bool BorderControl = true;
  platform::Ref<platform::SpringJoint2D> LeftSpring;
  platform::Ref<platform::SpringJoint2D> RightSpring;
  platform::Ref<platform::SceneObject> AutoCorrectingPoint;
  // Divides drag pixels into the row's local units; must be positive before the first drag.
  float ScaleCoeffForDrag = 0.0f;
  float DragFactorForOnePosition = 100.0f;
  float MinimumOneSwipeDragFactor = 5.0f;
  float MaximumOneSwipeDragFactor = 60.0f;
  // World units per unit of swipe factor.
  float SenseCoefficient = 0.02f;
  float AnimationTimeInSeconds = 0.4f;
  bool OneItemStep = false;
  platform::Vector2 InitScreenSize{1920.0f, 1200.0f};
  bool IsManipulationsEnabled = true;
  bool AutoLayoutRightSpring = false;
  // Left to right. A destroyed item reads null and is passed over.
  std::vector<platform::Ref<StripItemBase>> Items;
  // The camera the strip is seen through. UI cameras here all see the whole
  // screen, so the view's half width comes from the UI root's mapping
  // whichever one is named (or none).
  platform::Ref<ui::UICamera> Camera;

  // Takes the screen's size again (after the window changed): how swipes
  // scale and where the view's right edge is.
  void FitScreen();
  // Appends to Items; Redraw lays it out.
  void AddNewItem(StripItemBase* item);
  // Destroys every child of Strip; Items is left to the caller to clear.
  void RemoveAllItems();
  void SetRightSpringLocalPosition(platform::Vector2 position);
  // Lays the items out and subscribes to their drags and presses, once each.
  void Redraw();
  // Puts the right spring where the last item's centre is when the first
  // item's centre is at the left spring, never right of its standard place.
  void UpdateRightSpringPostion();
  // The item nearest AutoCorrectingPoint (the earlier on a tie); null when none.
  StripItemBase* FindNearestItem() const;

  // No finger on the screen and the primary mouse button up.
  static bool NoActualTouches();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  virtual void ScrollIfNeed(platform::Object* sender, const DragEventArgs& eventArgs);
  virtual void PressEventHandler(platform::Object* sender, const PressEventArgs& e);
  // The release's swipe factor from the drags queued since the press.
  float CalculateResultDragFactor() const;
  void MoveStrip(float resultDragFactor);
  // The strip's world position that brings the chosen item where the first one maps to.
  platform::Vector3 OneItemOffset(platform::Vector3 offset) const;
  void AnimateStripToPlace(platform::Vector3 newPlace, std::function<void()> onComplete);
  void ActivateBorderSpringIfNeed();
  void EnablePhisycsIfNeed();

 private:
  void Initialize();
  platform::Vector3 CorrectedDistance(platform::Vector3 offset) const;
  platform::Vector3 PointPosition() const;
  StripItemBase* FirstItem() const;
  StripItemBase* LastItem() const;
  void SetKinematic(bool kinematic);
  void StopGlide();
  void ClearQueue();
  void Enqueue(float delta);

  bool _initialized = false;
  bool _scaleWarned = false;
  float _screenCoeff = 1.0f;
  float _dragCoeff = 1.0f;
  platform::Ref<StripItemBase> _startManipulationItem;
  float _worldRightPosition = 1.0f;
  std::optional<platform::Vector2> _rightSpringLocalPosition;
  platform::Ref<Storyboard> _animatingStoryboard;
  platform::Ref<platform::Rigidbody2D> _cashedRigidbody2D;
  // Ring of the drags since the press, oldest at _queueHead.
  std::array<float, QueueCapacity> _deltaPositions{};
  int _queueHead = 0;
  int _queueCount = 0;
  float _borderSlowCoefficient = 1.0f;
  float _pressTravel = 0.0f;
  bool _clickCancelled = false;
};

}  // namespace dots

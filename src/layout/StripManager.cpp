/*
 * Lays the items out in a row and moves it by three means: drags shift it directly, a release
 * starts an animated glide, and a spring pulls it back once an end has come too far in. A press
 * makes the body kinematic, empties the drag queue, stops the glide and notes the nearest item;
 * drags then fill the queue, and the release averages it into an offset. The physics step picks
 * the spring and the slowdown that later drags use. Redraw must run before an item's drags and
 * presses count, since it does the subscribing.
 */
#include "layout/StripManager.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <variant>

#include "animation/EasingMode.h"
#include "animation/QuarticEase.h"
#include "animation/Storyboard.h"
#include "animation/Vector3Animation.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/system/TimeSpan.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"

namespace dots {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Offsets smaller than this count as no motion, so they have no direction to search in.
constexpr float NoOffset = 0.000001f;

Vector3 PositionOf(const StripItemBase& item) { return item.Owner().Position(); }

}  // namespace

void StripManager::Awake() {
  if (Strip) Initialize();
}

// Second chance for a Strip assigned after Awake; the flag keeps the set-up from running twice.
void StripManager::Start() {
  if (_initialized) return;
  if (Strip) {
    Initialize();
  } else {
    platform::Log::Warning("StripManager \"" + Owner().Name() + "\": no Strip is set; the strip does nothing.");
  }
}

void StripManager::Initialize() {
  _initialized = true;
  SceneObject& strip = *Strip;
  _cashedRigidbody2D = strip.GetComponent<platform::Rigidbody2D>();
  if (!_cashedRigidbody2D) {
    auto* body = strip.AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    // The springs may then move the row only sideways.
    body->FreezePositionY = true;
    _cashedRigidbody2D = body;
  }

  FitScreen();

  // The right spring's present place becomes the limit for UpdateRightSpringPostion, unless
  // SetRightSpringLocalPosition has already given one.
  if (!_rightSpringLocalPosition && RightSpring) {
    _rightSpringLocalPosition = static_cast<Vector2>(RightSpring->Owner().LocalPosition());
  }
  // The physics step turns on the spring an end needs.
  if (LeftSpring) LeftSpring->SetEnabled(false);
  if (RightSpring) RightSpring->SetEnabled(false);

  // Children already added by hand keep their place in Items; the rest are appended behind them.
  for (StripItemBase* item : strip.GetComponentsInChildren<StripItemBase>(true)) {
    bool listed = false;
    for (const auto& known : Items) listed = listed || known.Get() == item;
    if (!listed) Items.emplace_back(item);
  }
}

void StripManager::FitScreen() {
  const platform::Screen& screen = platform::Screen::Current();
  const float width = static_cast<float>(screen.Width());
  const float height = static_cast<float>(screen.Height());
  if (InitScreenSize.x > 0.0f && InitScreenSize.y > 0.0f && std::isfinite(InitScreenSize.x) &&
      std::isfinite(InitScreenSize.y)) {
    // Compares aspect ratios, then widths. With InitScreenSize 1920 x 1200, a 1280 x 800 screen
    // gives 1.6 / 1.6 = 1 and 1280 / 1920 = 0.67, so the upper swipe limit of 60 falls to 40
    // pixels.
    _screenCoeff = (width / height) / (InitScreenSize.x / InitScreenSize.y);
    _dragCoeff = width / InitScreenSize.x;
  } else {
    platform::Log::Warning("StripManager \"" + Owner().Name() +
                           "\": InitScreenSize is not a screen size; swipes are not scaled to the screen.");
  }
  // The right edge of the view in world units: the UI root maps the whole screen.
  _worldRightPosition = ui::UIRoot::ScreenPointToWorld({width, height * 0.5f}).x;
}

void StripManager::AddNewItem(StripItemBase* item) {
  if (item != nullptr) Items.emplace_back(item);
}

void StripManager::RemoveAllItems() { SceneObjectExtendetMethods::RemoveAllChild(Strip.Get()); }

void StripManager::SetRightSpringLocalPosition(Vector2 position) { _rightSpringLocalPosition = position; }

// May be called again after any change to Items. Destroyed items are skipped and leave no gap,
// because the spacing is counted from the last live item.
void StripManager::Redraw() {
  SceneObject* strip = Strip.Get();
  if (strip == nullptr) return;
  float sum = 0.0f;
  const StripItemBase* previous = nullptr;
  for (const auto& ref : Items) {
    StripItemBase* item = ref.Get();
    if (item == nullptr) continue;
    // Neighbouring centres lie half of each width apart: widths 100, 60 and 80 put the centres at
    // 0, 80 and 150. The first centre sits on the row's origin, which OneItemOffset relies on.
    if (previous != nullptr) sum += previous->Width() * 0.5f + item->Width() * 0.5f;
    previous = item;
    SceneObject& object = item->Owner();
    if (object.Parent() != strip) object.SetParent(strip, false);
    object.SetLocalScale(Vector3::One());
    object.SetLocalPosition({sum, 0.0f, 0.0f});

    // Removing the named handler first keeps one subscription per item; without it a second Redraw
    // would make every drag count twice.
    item->DragEvent.Remove(*this, "ScrollIfNeed");
    item->DragEvent.Add(*this, "ScrollIfNeed",
                        [this](platform::Object* sender, const DragEventArgs& args) { ScrollIfNeed(sender, args); });
    item->PressEvent.Remove(*this, "PressEventHandler");
    item->PressEvent.Add(*this, "PressEventHandler", [this](platform::Object* sender, const PressEventArgs& args) {
      PressEventHandler(sender, args);
    });
  }
  if (AutoLayoutRightSpring && previous != nullptr) UpdateRightSpringPostion();
}

// Mixes local positions of the springs with item widths, so the springs and Strip need a common
// parent and an unscaled row.
void StripManager::UpdateRightSpringPostion() {
  const StripItemBase* first = FirstItem();
  const StripItemBase* last = LastItem();
  if (first == nullptr || !RightSpring || !Strip) return;
  float widths = 0.0f;
  for (const auto& ref : Items) {
    if (const StripItemBase* item = ref.Get()) widths += item->Width();
  }
  const float leftX = LeftSpring ? LeftSpring->Owner().LocalPosition().x : 0.0f;
  // The sum of widths less half of both end items is the distance between the end centres. Widths
  // 100, 60 and 80 with the left spring at -200 give 240 - 200 - 90 = -50, which is 150 right of
  // the left spring.
  float x = widths + leftX - (last->Width() + first->Width()) * 0.5f;
  if (_rightSpringLocalPosition && _rightSpringLocalPosition->x < x) x = _rightSpringLocalPosition->x;
  RightSpring->Owner().SetLocalPosition({x, Strip->LocalPosition().y, 0.0f});
}

// Null means that no live item is left; LastItem is then null too, so callers test only one of
// them.
StripItemBase* StripManager::FirstItem() const {
  for (const auto& ref : Items) {
    if (StripItemBase* item = ref.Get()) return item;
  }
  return nullptr;
}

StripItemBase* StripManager::LastItem() const {
  for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
    if (StripItemBase* item = it->Get()) return item;
  }
  return nullptr;
}

// Without a correcting point, the world origin serves.
Vector3 StripManager::PointPosition() const {
  return AutoCorrectingPoint ? AutoCorrectingPoint->Position() : Vector3::Zero();
}

StripItemBase* StripManager::FindNearestItem() const {
  const Vector3 point = PointPosition();
  StripItemBase* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : Items) {
    StripItemBase* item = ref.Get();
    if (item == nullptr) continue;
    const float distance = Vector3::Distance(PositionOf(*item), point);
    // The null test accepts the first live item whatever its distance, so a list with a live item
    // never yields null; MoveStrip's one-item path depends on that.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = item;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool StripManager::NoActualTouches() {
  const platform::Input& input = platform::Input::Current();
  return input.TouchCount() == 0 && !input.GetMouseButton(0);
}

void StripManager::ClearQueue() {
  _queueHead = 0;
  _queueCount = 0;
}

// When the ring is full the oldest drag gives way: with head 0 and count 50, head becomes 1, count
// 49, and the new value goes to slot (1 + 49) % 50 = 0.
void StripManager::Enqueue(float delta) {
  if (_queueCount == QueueCapacity) {
    _queueHead = (_queueHead + 1) % QueueCapacity;
    --_queueCount;
  }
  _deltaPositions[static_cast<std::size_t>((_queueHead + _queueCount) % QueueCapacity)] = delta;
  ++_queueCount;
}

void StripManager::ScrollIfNeed(platform::Object* /*sender*/, const DragEventArgs& eventArgs) {
  if (!IsManipulationsEnabled || !Strip) return;
  const float delta = eventArgs.DeltaPosition.x;
  // A single bad value would spoil both the average and the strip's position.
  if (!std::isfinite(delta)) return;
  // Written as a negation so that NaN is refused as well as zero and negative values.
  if (!(ScaleCoeffForDrag > 0.0f) || !std::isfinite(ScaleCoeffForDrag)) {
    if (!_scaleWarned) {
      platform::Log::Warning("StripManager \"" + Owner().Name() +
                             "\": ScaleCoeffForDrag is not positive; drags do not move the strip.");
    }
    _scaleWarned = true;
    return;
  }
  // A change of direction forgets the drag so far.
  if (_queueCount > 0 &&
      platform::Mathf::Sign(_deltaPositions[static_cast<std::size_t>(_queueHead)]) != platform::Mathf::Sign(delta)) {
    ClearQueue();
  }
  Enqueue(delta);
  // A finger that moves the strip is swiping, not tapping the icon it started on.
  _pressTravel += std::abs(delta);
  if (!_clickCancelled && _pressTravel >= SwipeTravelPixels) {
    _clickCancelled = true;
    ui::UICamera::CancelClick();
  }
  // A drag of 12 pixels at slowdown 0.5 and ScaleCoeffForDrag 2 moves the row by 3 units.
  Strip->SetLocalPosition(Strip->LocalPosition() +
                          Vector3(delta * _borderSlowCoefficient / ScaleCoeffForDrag, 0.0f, 0.0f));
}

void StripManager::PressEventHandler(platform::Object* /*sender*/, const PressEventArgs& e) {
  if (!IsManipulationsEnabled) return;
  if (e.IsDown) {
    _pressTravel = 0.0f;
    _clickCancelled = false;
    // From here the finger alone moves the row: a dynamic body would still answer to a spring, and
    // a running glide would overwrite the dragged position on its next tick.
    SetKinematic(true);
    ClearQueue();
    StopGlide();
    _startManipulationItem = FindNearestItem();
    return;
  }
  // The springs are settled before the glide is considered; once one is enabled, physics brings
  // the row back and no glide may start.
  if (BorderControl) ActivateBorderSpringIfNeed();
  if ((LeftSpring && LeftSpring->Enabled()) || (RightSpring && RightSpring->Enabled())) return;
  MoveStrip(CalculateResultDragFactor());
  // Cleared only after MoveStrip, because OneItemOffset reads it.
  _startManipulationItem.Reset();
}

// With default settings and both screen coefficients 1, drags of -8, -12 and -10 average -10,
// which lies between 5 and 60 and becomes -100. An average of 80 keeps its own size, and one of 3,
// or an empty queue, gives 0.
float StripManager::CalculateResultDragFactor() const {
  float average = 0.0f;
  if (_queueCount > 0) {
    float sum = 0.0f;
    for (int i = 0; i < _queueCount; ++i) {
      sum += _deltaPositions[static_cast<std::size_t>((_queueHead + i) % QueueCapacity)];
    }
    average = sum / static_cast<float>(_queueCount);
  }
  const float size = std::abs(average);
  if (MinimumOneSwipeDragFactor < size && size < MaximumOneSwipeDragFactor * _dragCoeff) {
    average = average > 0.0f ? DragFactorForOnePosition : -DragFactorForOnePosition;
  }
  return _screenCoeff * (size < MinimumOneSwipeDragFactor ? 0.0f : average);
}

void StripManager::MoveStrip(float resultDragFactor) {
  if (!Strip) return;
  // A factor of -100 at SenseCoefficient 0.02 is a step of -2 world units. OneItemStep uses only
  // its direction, or its absence.
  const Vector3 offset(SenseCoefficient * resultDragFactor, 0.0f, 0.0f);
  Vector3 target;
  if (OneItemStep) {
    target = OneItemOffset(offset);
  } else {
    target = Strip->Position() + offset;
    if (AutoCorrectPosition) target += CorrectedDistance(offset);
  }
  AnimateStripToPlace(target, [this] { SetKinematic(true); });
}

// The row's origin is the first item's centre, so first minus chosen is the row position that puts
// the chosen item at world x 0: first at -100 and chosen at 50 give -150.
Vector3 StripManager::OneItemOffset(Vector3 offset) const {
  const StripItemBase* first = FirstItem();
  if (first == nullptr) return Strip->Position();
  const Vector3 firstPosition = PositionOf(*first);
  const auto nearest = [&] {
    const StripItemBase* chosen = FindNearestItem();
    return firstPosition - PositionOf(*chosen);
  };
  const StripItemBase* start = _startManipulationItem.Get();
  // No item was noted at the press, or it has been destroyed since; the row settles on the nearest
  // one.
  if (start == nullptr) return nearest();
  const float startX = PositionOf(*start).x;
  // No swipe, so the row settles on the item it started with.
  if (std::abs(offset.x) < NoOffset) return firstPosition - PositionOf(*start);

  const StripItemBase* found = nullptr;
  float foundDistance = 0.0f;
  for (const auto& ref : Items) {
    const StripItemBase* item = ref.Get();
    if (item == nullptr || item == start) continue;
    const float dx = startX - PositionOf(*item).x;
    // A swipe to the left brings the next item on the right, and the other way round.
    const bool onTheWay = offset.x < 0.0f ? dx < 0.0f : dx > 0.0f;
    // Starting at 0 with items at 80 and 150, a left swipe finds both on the way and takes the one
    // at 80.
    if (onTheWay && (found == nullptr || std::abs(dx) < foundDistance)) {
      found = item;
      foundDistance = std::abs(dx);
    }
  }
  // The swipe began at the end of the row and has no next item.
  if (found == nullptr) return nearest();
  return {firstPosition.x - PositionOf(*found).x, 0.0f, 0.0f};
}

// Moves back the item that has just passed the point in the direction of
// motion, so that it rests exactly on it.
Vector3 StripManager::CorrectedDistance(Vector3 offset) const {
  const Vector3 point = PointPosition();
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (const auto& ref : Items) {
    const StripItemBase* item = ref.Get();
    if (item == nullptr) continue;
    const Vector3 p = PositionOf(*item) + offset;
    const bool passed = offset.x <= 0.0f ? p.x < point.x : p.x > point.x;
    // With the point at 0 and an offset of -2, items at 1 and 81 would land at -1 and 79. Only the
    // first has passed, so the correction is +1 and the row moves -1 in all. Without motion,
    // either side qualifies.
    if (Vector3::Distance(p, point) < std::abs(best) && (std::abs(offset.x) <= NoOffset || passed)) {
      best = p.x - point.x;
      found = true;
    }
  }
  return found ? Vector3(-best, 0.0f, 0.0f) : Vector3::Zero();
}

void StripManager::AnimateStripToPlace(Vector3 newPlace, std::function<void()> onComplete) {
  SceneObject* strip = Strip.Get();
  if (strip == nullptr) return;
  const SceneObject* parent = strip->Parent();
  const float seconds =
      AnimationTimeInSeconds > 0.0f && std::isfinite(AnimationTimeInSeconds) ? AnimationTimeInSeconds : 0.0f;

  auto animation = std::make_shared<Vector3Animation>();
  animation->Duration = platform::TimeSpan::FromSeconds(seconds);
  animation->From = strip->LocalPosition();
  // The target comes in world units, but each tick writes a local position.
  animation->To = parent != nullptr ? parent->InverseTransformPoint(newPlace) : newPlace;
  auto easing = std::make_shared<QuarticEase>();
  easing->SetEasingMode(EasingMode::EaseOut);
  animation->SetEasingFunction(std::move(easing));
  // Holds a Ref, so a strip destroyed during the glide is skipped.
  animation->Tick.Add([target = Strip](const AnimationValue& value) {
    if (SceneObject* moving = target.Get()) moving->SetLocalPosition(std::get<Vector3>(value));
  });

  Storyboard* storyboard = _animatingStoryboard.Get();
  if (storyboard == nullptr) {
    storyboard = Owner().AddComponent<Storyboard>();
    storyboard->IsDestroyOnStop = false;  // a press stops it and the next glide reuses it
    _animatingStoryboard = storyboard;
  }
  // Children is not emptied here: StopGlide does that at the press. A glide started without it
  // would also replay the previous animation.
  storyboard->Children.push_back(std::move(animation));
  // Every glide ends the same way, so a reused storyboard keeps one completion, not one per glide.
  storyboard->Completed.Remove(*this, "glide");
  storyboard->Completed.Add(*this, "glide",
                            [done = std::move(onComplete)](platform::Object*, const platform::EventArgs&) {
                              if (done) done();
                            });
  storyboard->Begin();
}

void StripManager::FixedUpdate() {
  if (FirstItem() == nullptr) return;
  // Reset before the border check, which lowers it again near an end; without BorderControl drags
  // keep full strength.
  _borderSlowCoefficient = 1.0f;
  if (BorderControl) ActivateBorderSpringIfNeed();
}

// Runs in every physics step and at a release. A spring is chosen only while nothing touches the
// screen, and the left one is tried first.
void StripManager::ActivateBorderSpringIfNeed() {
  StripItemBase* first = FirstItem();
  StripItemBase* last = LastItem();
  if (first == nullptr || !Strip) return;
  platform::SpringJoint2D* left = LeftSpring.Get();
  platform::SpringJoint2D* right = RightSpring.Get();
  const bool untouched = NoActualTouches();
  const float firstX = PositionOf(*first).x;
  const float lastX = PositionOf(*last).x;

  platform::SpringJoint2D* chosen = nullptr;
  StripItemBase* anchor = nullptr;
  if (left != nullptr && firstX - left->Owner().Position().x > 0.0f && untouched) {
    chosen = left;
    anchor = first;
  } else {
    if (left != nullptr) left->SetEnabled(false);
    if (right != nullptr && lastX - right->Owner().Position().x < 0.0f && untouched) {
      chosen = right;
      anchor = last;
    } else {
      if (right != nullptr) right->SetEnabled(false);
      // The drag gives less and less as an end nears the edge of the view.
      if (firstX > 0.0f) _borderSlowCoefficient = std::abs(firstX - _worldRightPosition) / _worldRightPosition;
      if (lastX < 0.0f) _borderSlowCoefficient = std::abs(lastX + _worldRightPosition) / _worldRightPosition;
      return;
    }
  }
  chosen->SetEnabled(true);
  chosen->ConnectedBody = _cashedRigidbody2D;
  // The anchor is the end item's centre in the row's own space, so the spring pulls that item, not
  // the row's origin, to its point.
  chosen->ConnectedAnchor = static_cast<Vector2>(Strip->InverseTransformPoint(PositionOf(*anchor)));
  EnablePhisycsIfNeed();
}

void StripManager::EnablePhisycsIfNeed() {
  if (!NoActualTouches()) return;
  // The spring needs a dynamic body, and a glide left running would fight it. The body stays
  // dynamic after the spring is switched off, until the next press.
  SetKinematic(false);
  StopGlide();
}

void StripManager::SetKinematic(bool kinematic) {
  if (platform::Rigidbody2D* body = _cashedRigidbody2D.Get()) {
    body->SetBodyType(kinematic ? platform::RigidbodyType2D::Kinematic : platform::RigidbodyType2D::Dynamic);
  }
}

void StripManager::StopGlide() {
  Storyboard* storyboard = _animatingStoryboard.Get();
  if (storyboard == nullptr) return;
  storyboard->Stop();
  // Emptied so that the next glide starts with its own animation alone; the storyboard itself is
  // kept.
  storyboard->Children.clear();
}

}  // namespace dots

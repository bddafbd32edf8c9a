/*
 * Gives the hand hints their common parts: finding the animator, placing the moved object and
 * running a timed move on a Storyboard component. Awake routes the clips' events to OnClipEvent,
 * which a derived hint overrides to go from one step to the next. The derived hint keeps the Ref
 * to its move; BeginMove fills it and EndMove empties it.
 */
#include "hints/HandHintBase.h"

#include <cmath>
#include <memory>
#include <utility>

#include "animation/Vector2Animation.h"
#include "platform/log/Log.h"
#include "platform/system/TimeSpan.h"

namespace dots {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

void HandHintBase::Awake() {
  // An animator assigned beforehand is kept.
  if (!Animator) Animator = Owner().GetComponentInChildren<platform::Animator>(true);
  if (!Animator) {
    platform::Log::Error("Hand hint on \"" + Owner().Name() +
                         "\": no animation controller on its object or below it; the hand will not animate");
  } else {
    Animator->ClipEvent.Add(*this, "HandHint", [this](const std::string& name) { OnClipEvent(name); });
  }
  if (Owner().Parent() == nullptr) {
    platform::Log::Warning("Hand hint on \"" + Owner().Name() + "\" has no holder object; it moves its own object");
  }
}

void HandHintBase::Update() {
  // _initObject is the object last read, so a position is taken when the object changes and not on
  // every frame.
  if (InitObject && InitObject != _initObject) UpdateInitPosition();
}

// This also runs for a hint already stopped or never played, so each Stop must bear being called
// again.
void HandHintBase::OnDisable() { Stop(); }

void HandHintBase::Init(Vector2 from, bool isLocalPosition) {
  _isAnimating = false;
  InitPosition = from;
  IsLocalPosition = isLocalPosition;
}

void HandHintBase::UpdateInitPosition() {
  if (!InitObject) return;
  InitPosition = WorldPoint(*InitObject);
  _initObject = InitObject;
}

void HandHintBase::UpdatePosition(SceneObject& targetTransform, Vector2 value) const {
  // Whatever depth the moved object had is replaced by 0.
  const Vector3 position(value.x, value.y, 0.0f);
  if (IsLocalPosition) {
    targetTransform.SetLocalPosition(position);
  } else {
    targetTransform.SetPosition(position);
  }
}

SceneObject& HandHintBase::Holder() const {
  SceneObject* parent = Owner().Parent();
  return parent != nullptr ? *parent : Owner();
}

void HandHintBase::SetTrigger(const char* name) const {
  if (Animator) Animator->SetTrigger(name);
}

void HandHintBase::ResetTrigger(const char* name) const {
  if (Animator) Animator->ResetTrigger(name);
}

void HandHintBase::PlayState(const char* name) const {
  if (Animator) Animator->Play(name);
}

Vector2 HandHintBase::WorldPoint(const SceneObject& object) {
  const Vector3 position = object.Position();
  return {position.x, position.y};
}

void HandHintBase::BeginMove(platform::Ref<Storyboard>& storyboard, Vector2 from, Vector2 to, float seconds,
                             std::function<void(Vector2)> tick, std::function<void()> completed) {
  EndMove(storyboard);
  auto move = std::make_shared<Vector2Animation>();
  move->From = from;
  move->To = to;
  // Rounding drops the float's error: 0.3f is about 0.300000012, which gives 300.000012 and then
  // 300 ms.
  move->Duration = platform::TimeSpan::FromMilliseconds(std::round(static_cast<double>(seconds) * 1000.0));
  move->Tick.Add(*this, "Move", [tick = std::move(tick)](const AnimationValue& value) { tick(std::get<Vector2>(value)); });
  auto* board = Owner().AddComponent<Storyboard>();
  board->Children.push_back(std::move(move));
  board->Completed.Add(*this, "Move", [completed = std::move(completed)](platform::Object*, const platform::EventArgs&) {
    completed();
  });
  // Stored before Begin, so that if the move completes at once, its callback resets a Ref that is
  // already set and no stale one is left behind.
  storyboard = board;
  board->Begin();
}

void HandHintBase::EndMove(platform::Ref<Storyboard>& storyboard) {
  // An empty Ref is fine here, so callers need not check whether a move is running.
  if (storyboard) platform::Object::Destroy(storyboard.Get());
  storyboard.Reset();
}

}  // namespace dots

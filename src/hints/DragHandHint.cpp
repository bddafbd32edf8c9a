/*
 * Runs the drag as a chain of clip events and moves. Play places the hand and sets "Press"; the
 * "Taken" event starts the move to the target; the end of that move sets "Unpress" and, if wanted,
 * starts the object's way back; "UnpressFinished" clears the animating flag. Both moves share
 * _movingStoryboard, so Stop has just one to end.
 */
#include "hints/DragHandHint.h"

#include <utility>

namespace dots {

using platform::Ref;
using platform::SceneObject;
using platform::TimeSpan;
using platform::Vector2;

void DragHandHint::Init(Vector2 from, Vector2 to, TimeSpan movingTime, Ref<SceneObject> objectToMove,
                        bool needMoveBack, TimeSpan movingBackTime, Vector2 attachPointOffset, bool isLocalPosition) {
  // InitObject and TargetObject are left alone, so one that is set still replaces `from` or `to`
  // at the next Play.
  HandHintBase::Init(from, isLocalPosition);
  TargetPosition = to;
  ObjectToMove = std::move(objectToMove);
  MovingTimeSeconds = static_cast<float>(movingTime.TotalSeconds());
  MovingBackTimeSeconds = static_cast<float>(movingBackTime.TotalSeconds());
  NeedMoveObjectBack = needMoveBack;
  AttachPointOffset = attachPointOffset;
}

void DragHandHint::Init(Vector2 from, Vector2 to, TimeSpan movingTime, Ref<SceneObject> objectToMove,
                        bool needMoveBack, TimeSpan movingBackTime, bool isLocalPosition) {
  Init(from, to, movingTime, std::move(objectToMove), needMoveBack, movingBackTime, Vector2::Zero(), isLocalPosition);
}

void DragHandHint::Init(Vector2 from, Vector2 to, TimeSpan movingTime, Ref<SceneObject> objectToMove,
                        bool isLocalPosition) {
  // This form turns the way back off, although NeedMoveObjectBack starts out true.
  Init(from, to, movingTime, std::move(objectToMove), false, TimeSpan::Zero(), Vector2::Zero(), isLocalPosition);
}

void DragHandHint::Play() {
  _isAnimating = true;
  UpdateTargetPosition();
  UpdateInitPosition();
  // The offset applies to the hand alone: with a start of (100, 50) and an offset of (20, -10) the
  // hand goes to (120, 40) and the object to (100, 50).
  UpdatePosition(Holder(), InitPosition + AttachPointOffset);
  if (ObjectToMove) UpdatePosition(*ObjectToMove, InitPosition);
  SetTrigger("Press");
}

void DragHandHint::Stop() {
  _isAnimating = false;
  EndMove(_movingStoryboard);
  // Clears triggers that were set but not yet used, so that they cannot lead out of "Idle"
  // afterwards.
  ResetTrigger("Press");
  ResetTrigger("Unpress");
  PlayState("Idle");
  OnStopped();
}

void DragHandHint::Update() {
  HandHintBase::Update();
  // Notices a different object, not the same one moving; Play reads the position afresh. A move
  // under way keeps the end point it was given.
  if (TargetObject && TargetObject != _targetObject) UpdateTargetPosition();
}

void DragHandHint::OnClipEvent(const std::string& name) {
  if (name == "Taken") {
    StartMove();
  } else if (name == "VisualUnpressed") {
    OnUnpressed();
  } else if (name == "UnpressFinished") {
    _isAnimating = false;
  }
}

void DragHandHint::OnPressed() {
  if (_onpressed) _onpressed();
}

void DragHandHint::OnUnpressed() {
  if (_unpressed) _unpressed();
}

void DragHandHint::OnStopped() {
  if (_stopped) _stopped();
}

void DragHandHint::UpdateTargetPosition() {
  if (!TargetObject) return;
  TargetPosition = WorldPoint(*TargetObject);
  _targetObject = TargetObject;
}

void DragHandHint::StartMove() {
  BeginMove(
      _movingStoryboard, InitPosition, TargetPosition, MovingTimeSeconds,
      [this](Vector2 value) {
        UpdatePosition(Holder(), value + AttachPointOffset);
        if (ObjectToMove) UpdatePosition(*ObjectToMove, value);
      },
      [this] { OnMoveCompleted(); });
  // Called once the move is stored, so a handler that calls Stop finds a move to end.
  OnPressed();
}

void DragHandHint::OnMoveCompleted() {
  // Without this, BeginMove below would destroy the storyboard whose callback is still running.
  _movingStoryboard.Reset();  // it ends itself once this returns
  SetTrigger("Unpress");
  if (!NeedMoveObjectBack || !ObjectToMove) return;
  // The hand stays at the target and lets go; only the carried object goes back.
  BeginMove(
      _movingStoryboard, TargetPosition, InitPosition, MovingBackTimeSeconds,
      [this](Vector2 value) {
        if (ObjectToMove) UpdatePosition(*ObjectToMove, value);
      },
      [this] { _movingStoryboard.Reset(); });
}

}  // namespace dots

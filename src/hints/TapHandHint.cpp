/*
 * Runs appear, glide and tap in turn: Play shows the hand at the start, "Appeared" begins the
 * move, the end of the move plays the tap, and "Finished" clears the animating flag. Stop breaks
 * the chain by destroying the move and going idle.
 */
#include "hints/TapHandHint.h"

namespace dots {

using platform::Vector2;

void TapHandHint::Init(Vector2 from, Vector2 to, platform::TimeSpan movingTime, bool isLocalPosition) {
  HandHintBase::Init(from, isLocalPosition);
  TargetPosition = to;
  MovingTimeSeconds = static_cast<float>(movingTime.TotalSeconds());
}

void TapHandHint::Play() {
  _isAnimating = true;
  UpdateTargetPosition();
  UpdateInitPosition();
  UpdatePosition(Holder(), InitPosition);
  PlayState("hand_Appears");
}

void TapHandHint::Stop() {
  _isAnimating = false;
  EndMove(_moveStoryboard);
  PlayState("hand_Idle");
}

void TapHandHint::Update() {
  HandHintBase::Update();
  // A new target seen during the glide changes TargetPosition only; the running move keeps its end
  // point.
  if (TargetObject && TargetObject != _targetObject) UpdateTargetPosition();
}

void TapHandHint::OnClipEvent(const std::string& name) {
  if (name == "Appeared") {
    BeginMove(
        _moveStoryboard, InitPosition, TargetPosition, MovingTimeSeconds,
        [this](Vector2 value) { UpdatePosition(Holder(), value); },
        [this] {
          _moveStoryboard.Reset();
          PlayState("hand_Taps");
        });
  } else if (name == "Finished") {
    _isAnimating = false;
  }
}

void TapHandHint::UpdateTargetPosition() {
  if (!TargetObject) return;
  TargetPosition = WorldPoint(*TargetObject);
  _targetObject = TargetObject;
}

}  // namespace dots

/*
 * Serves four directions with one clip by posing the hint's own object, while the holder takes the
 * start point. Play sets the pose and starts the clip; "Finished" or Stop clears the animating
 * flag.
 */
#include "hints/SwipeHandHint.h"

namespace dots {

using platform::Vector3;

void SwipeHandHint::Init(platform::Vector2 from, SwipeDirection direction, bool isLocalPosition) {
  HandHintBase::Init(from, isLocalPosition);
  Direction = direction;
}

void SwipeHandHint::Play() {
  _isAnimating = true;
  UpdateInitPosition();
  UpdatePosition(Holder(), InitPosition);
  platform::SceneObject& self = Owner();
  const Vector3 angles = self.LocalEulerAngles();
  float turn = 0.0f;
  Vector3 scale = Vector3::One();
  switch (Direction) {
    case SwipeDirection::LeftToRight:
      break;
    case SwipeDirection::RightToLeft:
      // A turn of 180 degrees would also point left, but with the hand upside down.
      scale = Vector3(-1.0f, 1.0f, 1.0f);  // mirrored
      break;
    case SwipeDirection::BottomToTop:
      turn = 90.0f;
      break;
    case SwipeDirection::TopToBottom:
      turn = -90.0f;
      break;
  }
  // Both are written for each direction, so the turn or mirroring of an earlier Play does not
  // linger.
  self.SetLocalEulerAngles(Vector3(angles.x, angles.y, turn));
  self.SetLocalScale(scale);
  PlayState("hand_swipe");
}

void SwipeHandHint::Stop() {
  _isAnimating = false;
  PlayState("Idle");
}

void SwipeHandHint::OnClipEvent(const std::string& name) {
  if (name == "Finished") _isAnimating = false;
}

}  // namespace dots

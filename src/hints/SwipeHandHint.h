#pragma once

#include <string>

#include "hints/HandHintBase.h"

namespace dots {

enum class SwipeDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// The hand swipes from the start point. Its clip is made for left to right
// and carries the motion; the hint turns or mirrors its own object for the
// other directions. Controller states "hand_swipe" and "Idle"; clip event
// "Finished" (the swipe has ended).
class SwipeHandHint : public HandHintBase {
 public:
  SwipeDirection Direction = SwipeDirection::LeftToRight;

  void Init(platform::Vector2 from, SwipeDirection direction, bool isLocalPosition);

  void Play() override;
  void Stop() override;

 protected:
  void OnClipEvent(const std::string& name) override;
};

}  // namespace dots

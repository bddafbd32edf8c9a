#pragma once

#include "animation/SimpleAnimationBase.h"
#include "platform/math/Vector2.h"

namespace dots {

// Animates a 2D vector, each component along the same eased progress.
class Vector2Animation : public SimpleAnimationBase {
 public:
  platform::Vector2 From;
  platform::Vector2 To;

  void InitAnimation() override;

 protected:
  AnimationValue InternalTick() override;

  platform::Vector2 _deltaValue;
};

}  // namespace dots

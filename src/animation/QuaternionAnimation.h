#pragma once

#include "animation/SimpleAnimationBase.h"
#include "platform/math/Quaternion.h"

namespace dots {

// Animates a rotation along the great arc from From to To. The eased progress
// is not clamped, so an overshooting curve overshoots the rotation too.
class QuaternionAnimation : public SimpleAnimationBase {
 public:
  platform::Quaternion From;
  platform::Quaternion To;

  void InitAnimation() override;

 protected:
  AnimationValue InternalTick() override;
};

}  // namespace dots

#pragma once

#include "animation/SimpleAnimationBase.h"
#include "platform/math/Vector3.h"

namespace dots {

// Animates a 3D vector, each component along the same eased progress.
class Vector3Animation : public SimpleAnimationBase {
 public:
  platform::Vector3 From;
  platform::Vector3 To;

  void InitAnimation() override;

 protected:
  AnimationValue InternalTick() override;

  platform::Vector3 _deltaValue;
};

}  // namespace dots

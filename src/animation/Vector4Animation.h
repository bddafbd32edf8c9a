#pragma once

#include "animation/SimpleAnimationBase.h"
#include "platform/math/Vector4.h"

namespace dots {

// Animates a 4D vector, each component along the same eased progress.
class Vector4Animation : public SimpleAnimationBase {
 public:
  platform::Vector4 From;
  platform::Vector4 To;

  void InitAnimation() override;

 protected:
  AnimationValue InternalTick() override;

  platform::Vector4 _deltaValue;
};

}  // namespace dots

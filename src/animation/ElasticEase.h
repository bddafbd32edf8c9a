#pragma once

#include "animation/EasingFunctionBase.h"

namespace dots {

// A growing oscillation, like a spring wound up; pinned to 1 at t = 1 so it lands exactly.
class ElasticEase : public EasingFunctionBase {
 public:
  float Function(float timeProgress) const override;
};

}  // namespace dots

#pragma once

#include "game/NumbersCaptionStrategy.h"

namespace dots {

// The numbers of the sequence, counted down from the last dot.
class NumbersReversedCaptionStrategy final : public NumbersCaptionStrategy {
 public:
  using NumbersCaptionStrategy::NumbersCaptionStrategy;

  bool IsReversable() const override { return true; }
};

}  // namespace dots

#pragma once

#include "game/NumbersCaptionStrategy.h"

namespace dots {

// 10, 20, 30, ... whatever the sequence (offset and step are kept, unused).
class NumbersBy10CaptionStrategy final : public NumbersCaptionStrategy {
 public:
  using NumbersCaptionStrategy::NumbersCaptionStrategy;

  std::string GetCaption(std::int32_t index) const override {
    return std::to_string(static_cast<std::int64_t>(index) * 10 + 10);
  }
};

}  // namespace dots

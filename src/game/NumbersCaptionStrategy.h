/*
 * Computes a number caption from an index, 0 giving the offset itself, and builds the sound name
 * from the finished caption.
 */
#pragma once

#include "game/ICaptionStrategy.h"

namespace dots {

// offset, offset + step, offset + 2 step, ...; sounds "n" + caption.
class NumbersCaptionStrategy : public ICaptionStrategy {
 public:
  NumbersCaptionStrategy(std::int32_t offset, std::int32_t step) : _offset(offset), _step(step) {}

  std::string GetCaption(std::int32_t index) const override {
    // Widened to 64 bits before multiplying, so a large index cannot overflow: offset 1, step 2,
    // index 3 gives "7".
    return std::to_string(static_cast<std::int64_t>(_offset) + static_cast<std::int64_t>(index) * _step);
  }
  std::string GetSoundName(const std::string& caption) const final { return "n" + caption; }
  bool IsReversable() const override { return false; }

 protected:
  std::int32_t _offset;
  std::int32_t _step;
};

}  // namespace dots

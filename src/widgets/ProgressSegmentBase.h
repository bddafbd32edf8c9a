#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace dots {

// The bar between two stars of a progress bar; its marked part grows from
// the left as the bar fills.
class ProgressSegmentBase : public platform::Component {
 public:
  using FillCallback = std::function<void()>;

  // The segment's index: how many stars after the first lie before it.
  float CountMarketStarsBefore = 0.0f;

  virtual void SetEmpty() = 0;
  // Shows `progress` (in stars after the first; this segment is full from
  // CountMarketStarsBefore + 1 on) and calls `callback` when its marked part
  // has reached it. Returns whether it will call: when the marked part is
  // there already it stops any fill under way and does not call.
  virtual bool FillProgress(float progress, FillCallback callback, bool animate) = 0;
  virtual void SetWidth(int width) = 0;

 protected:
  ProgressSegmentBase() = default;
};

}  // namespace dots

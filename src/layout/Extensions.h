#pragma once

#include <utility>

namespace dots {

class Extensions {
 public:
  // Calls `action` on each element in order; an error from it passes on.
  template <class Range, class Action>
  static void ForEach(Range&& range, Action&& action) {
    for (auto&& element : range) action(element);
  }
};

}  // namespace dots

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace dots {

class DispatcherTimer;

// What `dots` shows until the game's own pages exist: a repeating timer that
// starts one storyboard per easing curve and writes what the curve did to
// the log, so a run shows the frame loop, the fixed step and the animations
// working together.
class DemoScene : public platform::Component {
 public:
  // Builds the demo under a new top-level object and returns it.
  static DemoScene* Build();

  static constexpr int IntervalMilliseconds = 1000;
  static constexpr double AnimationSeconds = 0.8;

 protected:
  void Start() override;

 private:
  void AnimateNextCurve();

  DispatcherTimer* _timer = nullptr;
  std::size_t _nextCurve = 0;
};

}  // namespace dots

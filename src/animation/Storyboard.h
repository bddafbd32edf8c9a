#pragma once

#include <memory>
#include <vector>

#include "animation/SimpleAnimationBase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/EventArgs.h"

namespace dots {

// Ticks a group of animations once per frame with the scaled frame time and
// raises Completed in the frame after the last of them ended. A storyboard
// runs once: it destroys itself right after Completed.
class Storyboard : public platform::Component {
 public:
  std::vector<std::shared_ptr<SimpleAnimationBase>> Children;
  bool IsEnabled = false;
  bool IsDestroyOnStop = true;
  // Sender: this storyboard.
  platform::Event<platform::Object*, const platform::EventArgs&> Completed;

  // Starts every child from its begin time, in list order.
  void Begin();
  // Stops ticking; destroys this component when IsDestroyOnStop is set.
  void Stop();

 protected:
  virtual void OnCompleted();
  void Update() override;
};

}  // namespace dots

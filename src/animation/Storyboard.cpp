/*
 * Drives the enabled child animations from one frame update. Begin has to come first, as it sets
 * the running flag and starts the children's clocks. The end is noticed in an update that finds no
 * enabled child.
 */
#include "animation/Storyboard.h"

#include "platform/core/Time.h"

namespace dots {

void Storyboard::Begin() {
  IsEnabled = true;
  for (const auto& child : Children) {
    if (child != nullptr) child->InitAnimation();
  }
}

// Stopping does not raise Completed.
void Storyboard::Stop() {
  IsEnabled = false;
  if (IsDestroyOnStop) platform::Object::Destroy(this);
}

void Storyboard::OnCompleted() {
  if (Completed.HasHandlers()) Completed.Raise(this, platform::EventArgs::Empty());
}

void Storyboard::Update() {
  if (!IsEnabled) return;
  const float timeDelta = platform::Time::Current().DeltaTime();
  bool allEnded = true;
  // By index and holding each child, because a Tick handler may change the list.
  for (std::size_t i = 0; i < Children.size(); ++i) {
    const std::shared_ptr<SimpleAnimationBase> child = Children[i];
    if (child == nullptr || !child->IsEnabled) continue;
    child->OnTick(timeDelta);
    // Cleared even if this tick ended the child, so completion waits for the next update.
    allEnded = false;
  }
  // An empty list, or one whose children all start disabled, completes on the first update.
  if (allEnded) {
    IsEnabled = false;
    OnCompleted();
    platform::Object::Destroy(this);
  }
}

}  // namespace dots

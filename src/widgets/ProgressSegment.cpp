/*
 * Draws one stretch of a progress bar by changing the width of Marked over Unmarked. SetWidth sets
 * the full length and the left edge, FillProgress turns a progress value into a target width and
 * runs a Storyboard towards it. The full width is read when a fill starts, so SetWidth has to come
 * before FillProgress.
 */
#include "widgets/ProgressSegment.h"

#include <algorithm>
#include <memory>

#include "animation/DoubleAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/system/TimeSpan.h"

namespace dots {

void ProgressSegment::SetDepth(int depth) {
  if (ui::UISprite* unmarked = Unmarked.Get()) unmarked->depth = depth - 2;
  if (ui::UISprite* marked = Marked.Get()) marked->depth = depth - 1;
}

void ProgressSegment::SetEmpty() {
  if (ui::UISprite* marked = Marked.Get()) marked->width = 1;
}

void ProgressSegment::SetWidth(int width) {
  ui::UISprite* unmarked = Unmarked.Get();
  if (unmarked == nullptr) return;
  unmarked->width = width;
  if (ui::UISprite* marked = Marked.Get()) {
    marked->pivot = ui::UIPivot::Left;
    const platform::Vector3 at = unmarked->Owner().LocalPosition();
    // The shift is for an Unmarked centred on its position: at x 100 with width 60, Marked starts
    // at 70.
    marked->Owner().SetLocalPosition(platform::Vector3(at.x - static_cast<float>(width) * 0.5f, at.y, at.z));
  }
}

bool ProgressSegment::FillProgress(float progress, FillCallback callback, bool animate) {
  ui::UISprite* marked = Marked.Get();
  const ui::UISprite* unmarked = Unmarked.Get();
  if (marked == nullptr || unmarked == nullptr) return false;
  // Capped at 1 but not at 0: with 2 stars before and width 200, progress 2.25 gives 50, 3.5 gives
  // 200 and 1.5 gives -100.
  const int target =
      static_cast<int>(std::min(1.0f, progress - CountMarketStarsBefore) * static_cast<float>(unmarked->width));
  // A fill still under way would carry the segment away from where it must stay.
  if (Storyboard* previous = _storyboard.Get()) platform::Object::Destroy(previous);
  if (marked->width == target) return false;

  auto animation = std::make_shared<DoubleAnimation>();
  animation->From = static_cast<float>(marked->width);
  animation->To = static_cast<float>(target);
  // Without animation the storyboard still runs, with zero length, so the callback comes through
  // Completed either way.
  animation->Duration = platform::TimeSpan::FromSeconds(animate ? FillSeconds : 0.0);
  platform::Ref<ui::UISprite> markedRef = Marked;
  animation->Tick.Add([markedRef](const AnimationValue& value) {
    if (ui::UISprite* sprite = markedRef.Get()) sprite->width = static_cast<int>(std::get<float>(value));
  });
  auto* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(animation);
  if (callback) {
    storyboard->Completed.Add([callback](platform::Object*, const platform::EventArgs&) { callback(); });
  }
  _storyboard = storyboard;
  storyboard->Begin();
  return true;
}

}  // namespace dots

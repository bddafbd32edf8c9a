#pragma once

#include "animation/Storyboard.h"
#include "platform/core/Ref.h"
#include "platform/ui/UISprite.h"
#include "widgets/ProgressSegmentBase.h"

namespace dots {

// A segment drawn as two sprites: Unmarked, the whole bar, and Marked, the
// filled part over it, which grows from the bar's left end (its pivot is
// put on its left side). A width below zero draws as nothing.
class ProgressSegment : public ProgressSegmentBase {
 public:
  static constexpr float FillSeconds = 0.5f;

  platform::Ref<ui::UISprite> Marked;
  platform::Ref<ui::UISprite> Unmarked;

  // Unmarked at depth - 2, Marked at depth - 1: under the stars at `depth`.
  void SetDepth(int depth);

  void SetEmpty() override;
  bool FillProgress(float progress, FillCallback callback, bool animate) override;
  void SetWidth(int width) override;

  // The fill animation running now; null when none.
  Storyboard* RunningFill() const { return _storyboard.Get(); }

 protected:
  void Start() override { SetEmpty(); }

 private:
  platform::Ref<Storyboard> _storyboard;
};

}  // namespace dots

#pragma once

#include "widgets/ProgressBarBase.h"

namespace dots {

// The progress bar on the widget toolkit: the stars and segments are
// children of the bar's own object, centred on it, at ItemDepth; the bar
// keeps YScreenOffset of the screen's height from its edge (its x is the
// parent's centre). Scale the bar's parent to fit a long row to the screen.
class ProgressBar : public ProgressBarBase {
 public:
  int ItemDepth = 36;

  void DrawProgressItems() override;
  void LayoutItems() override;
  void LayoutProgressBar() override;
  void InitProgressSegment(ProgressSegmentBase& segment) override;
  void InitProgressItem(ProgressItemBase& item) override;
};

}  // namespace dots

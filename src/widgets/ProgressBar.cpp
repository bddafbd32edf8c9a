/*
 * Arranges the stars and segments in a centred row and sets the bar near its screen edge. The
 * base's DrawProgressItems drives the order: it builds the items under Root, passes each to the
 * Init hooks for its depth, then calls LayoutItems and LayoutProgressBar.
 */
#include "widgets/ProgressBar.h"

#include "platform/core/Screen.h"
#include "platform/ui/UIRoot.h"
#include "widgets/ProgressSegment.h"
#include "widgets/ProgressStar.h"

namespace dots {

using platform::Vector3;

void ProgressBar::DrawProgressItems() {
  // Must come before the base call, which removes Root's children and then builds under it; other
  // objects should not be kept under the bar.
  Root = &Owner();
  ProgressBarBase::DrawProgressItems();
}

void ProgressBar::InitProgressSegment(ProgressSegmentBase& segment) {
  if (auto* drawn = dynamic_cast<ProgressSegment*>(&segment)) drawn->SetDepth(ItemDepth);
}

void ProgressBar::InitProgressItem(ProgressItemBase& item) {
  if (auto* star = dynamic_cast<ProgressStar*>(&item)) star->SetDepth(ItemDepth);
}

void ProgressBar::LayoutItems() {
  if (ProgressItems.empty() || ProgressItems.front() == nullptr) return;
  const ProgressItemBase& first = *ProgressItems.front();
  const float w = static_cast<float>(first.GetWidth());
  const float h = static_cast<float>(first.GetHeight());
  // Stars hang below the origin at the top of the screen and stand above it at the bottom, so
  // their full height lies inward from the edge.
  const float y = Layout == ProgressBarLayout::TopOfScreen ? -0.5f * h : 0.5f * h;
  // Counts the gaps, not the stars. Three stars 100 wide with XItemOffset 0.4 are 140 apart and
  // start at -0.5 * 140 * 2 = -140, giving -140, 0 and 140.
  const float count = static_cast<float>(ProgressItems.size() - 1);
  // Equal stars come out centred on the bar's origin.
  float x = (XItemOffset + 1.0f) * w * -0.5f * count;
  std::vector<float> xs;
  xs.reserve(ProgressItems.size());
  for (const auto& ref : ProgressItems) {
    // Stored even for a missing star, so that xs keeps the same indices as ProgressItems.
    xs.push_back(x);
    if (ProgressItemBase* item = ref.Get()) {
      item->Owner().SetLocalPosition(Vector3(x, y, 0.0f));
      x += (XItemOffset + 1.0f) * static_cast<float>(item->GetWidth());
    }
  }
  const int segmentWidth = static_cast<int>(XItemPadding * 2.0f * w);
  // A segment needs a star position on both sides, as it sits at their midpoint; the second test
  // guards xs[i + 1] when there are fewer stars than expected.
  for (std::size_t i = 0; i < ProgressSegments.size() && i + 1 < xs.size(); ++i) {
    if (ProgressSegmentBase* segment = ProgressSegments[i].Get()) {
      segment->Owner().SetLocalPosition(Vector3((xs[i] + xs[i + 1]) * 0.5f, y, 0.0f));
      segment->SetWidth(segmentWidth);
    }
  }
}

void ProgressBar::LayoutProgressBar() {
  const float screenHeight = static_cast<float>(platform::Screen::Current().Height());
  const float screenY = Layout == ProgressBarLayout::BottomOfScreen ? YScreenOffset * screenHeight
                                                                     : screenHeight - YScreenOffset * screenHeight;
  // The UI camera shows world units as screen pixels around the screen's centre.
  const Vector3 world = ui::UIRoot::ScreenPointToWorld({0.0f, screenY});
  platform::SceneObject& object = Owner();
  const platform::SceneObject* parent = object.Parent();
  // The edge is found in world units, but the position is set relative to the parent. Only y is
  // taken over; x stays 0.
  const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  object.SetLocalPosition(Vector3(0.0f, local.y, 0.0f));
}

}  // namespace dots

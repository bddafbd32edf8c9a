#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "widgets/ProgressBarLayout.h"
#include "widgets/ProgressItemBase.h"
#include "widgets/ProgressSegmentBase.h"

namespace dots {

// A row of ItemsCount + 1 stars joined by ItemsCount segments that shows how
// far a child got through a series: filling it lights the stars up to the
// reached one (the first is always lit) and grows the segments; newly
// reached stars can pop. Built from the star and segment templates by
// DrawProgressItems, under Root. Toolkit-neutral: the drawing is the
// derived class's (ProgressBar).
class ProgressBarBase : public platform::Component {
 public:
  // More items than this make a row nobody can read (and would cost without
  // bound): such a bar is left empty, with one error.
  static constexpr std::int32_t MaxItemsCount = 100;
  static constexpr const char* IncorrectItemsCountMessage = "ProgressBar: incorrect ItemsCount";

  std::int32_t ItemsCount = 0;
  // The gap between stars, as a part of a star's width.
  float XItemOffset = 0.4f;
  // Half a segment's width, as a part of a star's width.
  float XItemPadding = 0.32f;
  // The bar's distance from its screen edge, as a part of the screen's height.
  float YScreenOffset = 0.02f;
  ProgressBarLayout Layout = ProgressBarLayout::TopOfScreen;
  platform::Template ProgressItemTemplate;     // builds an object with a ProgressItemBase
  platform::Template ProgressSegmentTemplate;  // builds an object with a ProgressSegmentBase
  // Left to right; empty until drawn.
  std::vector<platform::Ref<ProgressItemBase>> ProgressItems;
  std::vector<platform::Ref<ProgressSegmentBase>> ProgressSegments;
  // The last star the previous fill reached.
  std::int32_t ItemsAlreadyMarked = 0;
  platform::Ref<platform::SceneObject> Root;

  virtual void LayoutItems() = 0;
  virtual void LayoutProgressBar() = 0;
  virtual void InitProgressSegment(ProgressSegmentBase& /*segment*/) {}
  virtual void InitProgressItem(ProgressItemBase& /*item*/) {}
  // Builds and lays out the bar (again) for the current ItemsCount, empty.
  virtual void DrawProgressItems();
  virtual void InitItems();
  // Removes the stars and segments.
  virtual void DestroyProgress();
  // Shows `progress` of the series (0..1): stars up to the reached one lit,
  // segments grown; stars reached since the last fill light when their
  // segments are there, popping when `animateNewItems`.
  virtual void FillProgress(float progress, bool animateNewItems);
  // The same for `markedItems` of ItemsCount done.
  virtual void FillProgress(std::int32_t markedItems, bool animateNewItems);

  // Whether the stars and segments are built.
  bool IsDrawn() const { return _drawn; }

 protected:
  ProgressBarBase() = default;

 private:
  void LightNewlyReached(std::int32_t before, std::int32_t toMark, bool animate);

  bool _drawn = false;
};

}  // namespace dots

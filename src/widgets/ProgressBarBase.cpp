#include "widgets/ProgressBarBase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace dots {

using platform::SceneObject;

namespace {
constexpr float WholeStarTolerance = 1e-4f;
}  // namespace

void ProgressBarBase::DrawProgressItems() {
  DestroyProgress();
  if (ItemsCount <= 0) {
    platform::Log::Error(std::string(IncorrectItemsCountMessage) + " (" + std::to_string(ItemsCount) + ") on \"" +
                         Owner().Name() + "\"");
    return;
  }
  if (ItemsCount > MaxItemsCount) {
    platform::Log::Error(std::string(IncorrectItemsCountMessage) + " (" + std::to_string(ItemsCount) +
                         ", at most " + std::to_string(MaxItemsCount) + ") on \"" + Owner().Name() +
                         "\"; the bar is left empty");
    return;
  }
  InitItems();
  LayoutItems();
  LayoutProgressBar();
  ItemsAlreadyMarked = 0;
}

void ProgressBarBase::InitItems() {
  ProgressItems.clear();
  ProgressSegments.clear();
  SceneObject* root = Root.Get();
  for (std::int32_t i = 0; i < ItemsCount; ++i) {
    auto* segment = SceneObjectExtendetMethods::AddChildByComponent<ProgressSegmentBase>(root, ProgressSegmentTemplate);
    if (segment == nullptr) continue;
    InitProgressSegment(*segment);
    segment->CountMarketStarsBefore = static_cast<float>(i);
    segment->SetEmpty();
    ProgressSegments.emplace_back(segment);
  }
  for (std::int32_t j = 0; j <= ItemsCount; ++j) {
    auto* item = SceneObjectExtendetMethods::AddChildByComponent<ProgressItemBase>(root, ProgressItemTemplate);
    if (item == nullptr) continue;
    item->SetIsFirst(j == 0);
    item->SetIsLast(j == ItemsCount);
    InitProgressItem(*item);
    item->SetEmpty();
    ProgressItems.emplace_back(item);
  }
  // A template without its component gives a bar with gaps; say so once.
  if (static_cast<std::int32_t>(ProgressSegments.size()) != ItemsCount ||
      static_cast<std::int32_t>(ProgressItems.size()) != ItemsCount + 1) {
    platform::Log::Error("ProgressBar on \"" + Owner().Name() + "\": the star or segment template makes no star or " +
                         "segment; the bar shows " + std::to_string(ProgressItems.size()) + " stars and " +
                         std::to_string(ProgressSegments.size()) + " segments");
  }
  _drawn = true;
}

void ProgressBarBase::DestroyProgress() {
  SceneObjectExtendetMethods::RemoveAllChild(Root.Get());
  ProgressItems.clear();
  ProgressSegments.clear();
  _drawn = false;
}

void ProgressBarBase::FillProgress(std::int32_t markedItems, bool animateNewItems) {
  if (ItemsCount <= 0) return;
  FillProgress(static_cast<float>(markedItems) / static_cast<float>(ItemsCount), animateNewItems);
}

void ProgressBarBase::FillProgress(float progress, bool animateNewItems) {
  const SceneObject* root = Root.Get();
  if (!_drawn || ProgressItems.empty() || !Owner().ActiveInHierarchy() || root == nullptr ||
      !root->ActiveInHierarchy()) {
    return;
  }
  // Beyond the ends (or not a number) reads as the nearest end.
  progress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
  const std::int32_t last = static_cast<std::int32_t>(ProgressItems.size()) - 1;
  // In stars after the first. Within rounding of a whole star it is that
  // star, so 7 of 10 done reaches star 7 however 0.7 rounds.
  float reached = static_cast<float>(last) * progress;
  if (std::abs(reached - std::round(reached)) < WholeStarTolerance) reached = std::round(reached);
  const std::int32_t toMark = std::clamp(static_cast<std::int32_t>(std::floor(reached)), 0, last);

  const std::int32_t before = std::min(ItemsAlreadyMarked, last);
  for (std::int32_t i = 0; i <= before; ++i) {
    if (ProgressItemBase* item = ProgressItems[static_cast<std::size_t>(i)].Get()) item->SetFill();
  }
  for (std::int32_t i = toMark + 1; i <= last; ++i) {
    if (ProgressItemBase* item = ProgressItems[static_cast<std::size_t>(i)].Get()) item->SetEmpty();
  }
  // Every segment that moves calls back when it is there; the newly reached
  // stars light at the first call (they all end in the same frame), so each
  // pops once.
  auto lit = std::make_shared<bool>(false);
  platform::Ref<ProgressBarBase> self(this);
  bool anyMoves = false;
  for (const auto& ref : ProgressSegments) {
    ProgressSegmentBase* segment = ref.Get();
    if (segment == nullptr) continue;
    anyMoves |= segment->FillProgress(
        reached,
        [self, lit, before, toMark, animateNewItems] {
          ProgressBarBase* bar = self.Get();
          if (bar == nullptr || *lit) return;
          *lit = true;
          bar->LightNewlyReached(before, toMark, animateNewItems);
        },
        animateNewItems);
  }
  // Every segment is where it must be already (a fill back and forth within
  // a frame): nobody will call back, so the reached stars light now.
  if (!anyMoves) {
    *lit = true;
    LightNewlyReached(before, toMark, animateNewItems);
  }
  ItemsAlreadyMarked = toMark;
}

void ProgressBarBase::LightNewlyReached(std::int32_t before, std::int32_t toMark, bool animate) {
  const std::int32_t last = static_cast<std::int32_t>(ProgressItems.size()) - 1;
  for (std::int32_t i = before + 1; i <= std::min(toMark, last); ++i) {
    ProgressItemBase* item = ProgressItems[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    if (animate) {
      item->AnimateFill();
    } else {
      item->SetFill();
    }
  }
}

}  // namespace dots

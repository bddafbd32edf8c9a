/*
 * Builds the two templates a progress bar repeats, star and segment, and a bar wired to both.
 * MakeStar and MakeSegment each load the atlas and return a template whose builder gives a new
 * root two sprites, then the component that refers to them. MakeBar makes fresh templates for its
 * bar, assigns them with the item count and draws it.
 */
#include "scene/ProgressTemplates.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "widgets/ProgressBar.h"
#include "widgets/ProgressSegment.h"
#include "widgets/ProgressStar.h"
#include "widgets/ZoomInOutAnimator.h"

namespace dots {

using platform::SceneObject;

namespace {

ui::UISprite* AddSprite(SceneObject& parent, const char* name, const std::shared_ptr<ui::UIAtlas>& atlas,
                        std::string_view sprite) {
  auto* widget = SceneObject::Create(name, &parent)->AddComponent<ui::UISprite>();
  widget->atlas = atlas;
  widget->spriteName = std::string(sprite);
  // Atlas and sprite name are set first, because the pixel-perfect size comes from the picture
  // they select.
  widget->MakePixelPerfect();
  return widget;
}

}  // namespace

platform::Template ProgressTemplates::MakeStar() {
  // Captured by value below, so the template itself keeps the atlas alive between copies.
  auto atlas = ui::UIAtlas::Load(AtlasPath);
  return platform::Template("ProgressStar", [atlas](SceneObject& root) {
    // Built inactive, so that the star wakes up complete and finds its animator.
    root.SetActive(false);
    ui::UISprite* background = AddSprite(root, "Background", atlas, ProgressStar::UnmarkedSprite);
    ui::UISprite* foreground = AddSprite(root, "Foreground", atlas, ProgressStar::MarkedSprite);
    foreground->Owner().AddComponent<ZoomInOutAnimator>();
    auto* star = root.AddComponent<ProgressStar>();
    star->Background = background;
    star->Foreground = foreground;
    star->AppearingSound = StarSound;
    root.SetActive(true);
  });
}

platform::Template ProgressTemplates::MakeSegment() {
  auto atlas = ui::UIAtlas::Load(AtlasPath);
  return platform::Template("ProgressSegment", [atlas](SceneObject& root) {
    ui::UISprite* unmarked = AddSprite(root, "Unmarked", atlas, "segment");
    ui::UISprite* marked = AddSprite(root, "Marked", atlas, "segment_marked");
    // With the pivot at its left edge, a change of width moves the right end only.
    marked->pivot = ui::UIPivot::Left;
    auto* segment = root.AddComponent<ProgressSegment>();
    segment->Unmarked = unmarked;
    segment->Marked = marked;
  });
}

ProgressBar* ProgressTemplates::MakeBar(SceneObject& parent, int itemsCount) {
  auto* bar = SceneObject::Create("Progress Bar", &parent)->AddComponent<ProgressBar>();
  bar->ProgressItemTemplate = MakeStar();
  bar->ProgressSegmentTemplate = MakeSegment();
  bar->ItemsCount = itemsCount;
  // Drawing comes last, since it needs both templates and the count.
  bar->DrawProgressItems();
  return bar;
}

}  // namespace dots

/*
 * Prepares the recipe from which dots are instantiated: Make returns a template whose lambda
 * furnishes one root object per dot, sharing the captured atlas and line material among them all.
 */
#include "scene/DotTemplate.h"

#include "game/Dot.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Material.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace dots {

platform::Template DotTemplate::Make(std::shared_ptr<ui::UIAtlas> atlas) {
  // One material for every dot's line, so that they all draw beneath the dots.
  auto lineMaterial = ui::Material::Create(nullptr, nullptr, "DotLines");
  return platform::Template("Dot", [atlas = std::move(atlas), lineMaterial](platform::SceneObject& root) {
    auto* disc = root.AddComponent<ui::UISprite>();
    disc->atlas = atlas;
    disc->spriteName = "dot";
    disc->depth = DotDepth;

    auto* caption = platform::SceneObject::Create("Caption", &root)->AddComponent<ui::UILabel>();
    caption->fontSize = CaptionFontSize;
    caption->color = platform::Color::White();
    // One above the disc, 11 against 10, so the caption is not hidden by its own dot.
    caption->depth = DotDepth + 1;

    auto* line = root.AddComponent<ui::LineRenderer>();
    // Line points are relative to the dot's root, so the line follows when the dot moves.
    line->useWorldSpace = false;
    line->sharedMaterial = lineMaterial;
    line->SetPositionCount(2);

    // Comes last because it needs the disc and caption made above.
    auto* dot = root.AddComponent<Dot>();
    dot->MyWidget = disc;
    dot->MyCaptionLabel = caption;
  });
}

}  // namespace dots

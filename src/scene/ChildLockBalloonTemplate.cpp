#include "scene/ChildLockBalloonTemplate.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "widgets/UIChildLockBannerBalloon.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

namespace {

// The picture is 420 x 220 with the tail's tip at (44, 14) from its
// top-left; the tip sits on the balloon's origin, the anchor at the button.
constexpr Vector3 PictureAtTip{-44.0f, 14.0f, 0.0f};
// The middle of the balloon's body, from the tip.
constexpr Vector3 TextAtBody{166.0f, -118.0f, 0.0f};

}  // namespace

platform::Template ChildLockBalloonTemplate::Make() {
  auto atlas = ui::UIAtlas::Load(AtlasPath);
  return platform::Template("ChildLockBalloon", [atlas](SceneObject& root) {
    // Built inactive, so that the balloon wakes up complete.
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>();

    SceneObject* background = SceneObject::Create("Background", &root);
    background->SetLocalPosition(PictureAtTip);
    auto* picture = background->AddComponent<ui::UISprite>();
    picture->atlas = atlas;
    picture->spriteName = "balloon";
    picture->pivot = ui::UIPivot::TopLeft;
    picture->MakePixelPerfect();

    SceneObject* text = SceneObject::Create("Text", &root);
    text->SetLocalPosition(TextAtBody);
    auto* seconds = SceneObject::Create("Seconds", text)->AddComponent<ui::UISprite>();
    seconds->Owner().SetLocalPosition(Vector3(-188.0f, 0.0f, 0.0f));
    seconds->atlas = atlas;
    seconds->spriteName = "3";
    seconds->pivot = ui::UIPivot::Left;
    seconds->depth = 1;
    seconds->MakePixelPerfect();
    auto* suffix = SceneObject::Create("Suffix", text)->AddComponent<ui::UISprite>();
    // The word's baseline lines up with the digit's foot.
    suffix->Owner().SetLocalPosition(Vector3(-92.0f, -18.0f, 0.0f));
    suffix->atlas = atlas;
    suffix->spriteName = "plural_suffix";
    suffix->pivot = ui::UIPivot::Left;
    suffix->depth = 1;
    suffix->MakePixelPerfect();

    auto* balloon = root.AddComponent<UIChildLockBannerBalloon>();
    balloon->Background = background;
    balloon->Text = text;
    balloon->Seconds = seconds;
    balloon->Suffix = suffix;
    // About a sixth of the screen's width on any device.
    balloon->DefaultScreenSize = platform::Vector2(1920.0f, 1200.0f);
    balloon->DefaultLocalScale = platform::Vector2(0.75f, 0.75f);
    root.SetActive(true);
  });
}

}  // namespace dots
